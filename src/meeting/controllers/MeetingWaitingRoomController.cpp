#include "meeting/controllers/MeetingWaitingRoomController.h"
