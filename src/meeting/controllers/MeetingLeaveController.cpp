#include "meeting/controllers/MeetingLeaveController.h"
