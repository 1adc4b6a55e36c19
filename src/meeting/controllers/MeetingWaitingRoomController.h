#pragma once

#include "meeting/controllers/MeetingController.h"

// The waiting room and the content put on hold.
class MeetingWaitingRoomController : public MeetingController
{
public:
    using MeetingController::MeetingController;
};
