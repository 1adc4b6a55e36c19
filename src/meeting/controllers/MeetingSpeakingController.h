#pragma once

#include "meeting/controllers/MeetingController.h"

// Asking to speak, interactive tools, renaming oneself and far-end camera control.
class MeetingSpeakingController : public MeetingController
{
public:
    using MeetingController::MeetingController;
};
