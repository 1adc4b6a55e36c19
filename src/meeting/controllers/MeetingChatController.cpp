#include "meeting/controllers/MeetingChatController.h"
