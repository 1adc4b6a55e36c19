#pragma once

#include "meeting/controllers/MeetingController.h"

// The extra windows on a second display.
class MeetingDualController : public MeetingController
{
public:
    using MeetingController::MeetingController;
};
