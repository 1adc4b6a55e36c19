#pragma once

#include "meeting/controllers/MeetingController.h"

// The call's states from connecting to its end, and the alerts they bring.
class MeetingCallStateController : public MeetingController
{
public:
    using MeetingController::MeetingController;
};
