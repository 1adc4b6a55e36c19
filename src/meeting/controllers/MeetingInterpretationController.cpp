#include "meeting/controllers/MeetingInterpretationController.h"
