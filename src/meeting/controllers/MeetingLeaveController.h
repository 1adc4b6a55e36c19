#pragma once

#include "meeting/controllers/MeetingController.h"

// Leaving: the one funnel every end of the meeting goes through.
class MeetingLeaveController : public MeetingController
{
public:
    using MeetingController::MeetingController;
};
