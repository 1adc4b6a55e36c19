#include "meeting/controllers/MeetingHostController.h"
