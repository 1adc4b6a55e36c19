#pragma once

#include "meeting/controllers/MeetingController.h"

// The shared whiteboard and annotation.
class MeetingWhiteboardController : public MeetingController
{
public:
    using MeetingController::MeetingController;
};
