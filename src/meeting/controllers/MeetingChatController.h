#pragma once

#include "meeting/controllers/MeetingController.h"

// Chat and its bubble.
class MeetingChatController : public MeetingController
{
public:
    using MeetingController::MeetingController;
};
