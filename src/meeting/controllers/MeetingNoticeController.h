#pragma once

#include "meeting/controllers/MeetingController.h"

// The second tick, the title bar's indicators and their tips, the network statistics.
class MeetingNoticeController : public MeetingController
{
public:
    using MeetingController::MeetingController;
};
