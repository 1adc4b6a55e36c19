#include "meeting/controllers/MeetingNoticeController.h"
