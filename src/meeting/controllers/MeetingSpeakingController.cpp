#include "meeting/controllers/MeetingSpeakingController.h"
