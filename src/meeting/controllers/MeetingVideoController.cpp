#include "meeting/controllers/MeetingVideoController.h"
