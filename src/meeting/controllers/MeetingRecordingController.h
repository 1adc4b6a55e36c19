#pragma once

#include "meeting/controllers/MeetingController.h"

// Cloud and local recording, and the recording buttons of both toolbars.
class MeetingRecordingController : public MeetingController
{
public:
    using MeetingController::MeetingController;
};
