#pragma once

#include "meeting/controllers/MeetingController.h"

// How the window behaves: minimising, the hand-over to the floating window, shortcuts.
class MeetingBehaviourController : public MeetingController
{
public:
    using MeetingController::MeetingController;
};
