#include "meeting/controllers/MeetingCallController.h"
