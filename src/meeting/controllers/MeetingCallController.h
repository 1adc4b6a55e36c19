#pragma once

#include "meeting/controllers/MeetingController.h"

// Placing, answering and ringing calls, the call-centre page and the title.
class MeetingCallController : public MeetingController
{
public:
    using MeetingController::MeetingController;
};
