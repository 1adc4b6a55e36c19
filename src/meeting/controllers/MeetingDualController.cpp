#include "meeting/controllers/MeetingDualController.h"
