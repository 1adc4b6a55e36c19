#pragma once

#include "meeting/controllers/MeetingController.h"

// The host's orders: conference management, host requests and the microphone's state.
class MeetingHostController : public MeetingController
{
public:
    using MeetingController::MeetingController;
};
