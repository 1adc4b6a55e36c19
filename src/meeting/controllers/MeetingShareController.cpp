#include "meeting/controllers/MeetingShareController.h"
