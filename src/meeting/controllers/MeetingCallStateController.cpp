#include "meeting/controllers/MeetingCallStateController.h"
