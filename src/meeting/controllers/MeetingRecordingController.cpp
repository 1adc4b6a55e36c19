#include "meeting/controllers/MeetingRecordingController.h"
