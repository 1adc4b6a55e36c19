#pragma once

#include "meeting/controllers/MeetingController.h"

// The tiles, their layout and pages.
class MeetingVideoController : public MeetingController
{
public:
    using MeetingController::MeetingController;
};
