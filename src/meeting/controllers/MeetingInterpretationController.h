#pragma once

#include "meeting/controllers/MeetingController.h"

// Simultaneous interpretation, captions and the live side panel.
class MeetingInterpretationController : public MeetingController
{
public:
    using MeetingController::MeetingController;
};
