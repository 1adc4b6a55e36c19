#include "meeting/controllers/MeetingWhiteboardController.h"
