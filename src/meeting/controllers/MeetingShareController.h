#pragma once

#include "meeting/controllers/MeetingController.h"

// Sharing: the chooser, the shared source, the frame, the toolbar and the floating window.
class MeetingShareController : public MeetingController
{
public:
    using MeetingController::MeetingController;
};
