#include "meeting/controllers/MeetingBehaviourController.h"
