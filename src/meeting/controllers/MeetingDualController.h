#pragma once

#include "meeting/controllers/MeetingController.h"

#include <QString>

class DualWindowHandler;
class QWidget;

// The extra windows beside the meeting window: the handler that keeps them,
// and what the meeting window does when they change, close or minimise.
class MeetingDualController : public MeetingController
{
public:
    using MeetingController::MeetingController;

    void initDualHandler();
    void onDualDisplayChanged();
    void onDualWindowMinimized();
    void onDualWindowClosed(bool initiative);
    void handleDualShareMainWindowPos(const QString& sharedScreenName);
    QWidget* _noticeParent() const;
    DualWindowHandler* dualHandler() const { return m_dualHandler; }

private:
    DualWindowHandler* m_dualHandler = nullptr;
};
