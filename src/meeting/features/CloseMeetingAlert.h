#pragma once

#include "ui/widgets/ZkDialog.h"

#include <functional>

// The confirmation every leave of a meeting passes: leave, end for everyone,
// leave as host, or leave for another meeting.
class CloseMeetingAlert : public ZkDialog
{
    Q_OBJECT

public:
    enum CloseMeetingAlertType {
        AlertLeave = 0,
        AlertEnd = 1,
        AlertPWHostLeave = 2,
        AlertJoinNewMeeting = 3,
    };

    enum CloseMeetingAlertClickedType {
        ClickedCancel = 0,
        ClickedLeave = 1,
        ClickedEndAll = 2,
    };

    explicit CloseMeetingAlert(QWidget* parent = nullptr);
    ~CloseMeetingAlert() override;

    // Shows the alert without a nested event loop: the answer reaches the
    // callback from the click. A nested loop, run from the queued slot that
    // asks, would re-enter the meeting window, and a meeting that ends
    // meanwhile would delete the alert under its own loop.
    void showWithType(CloseMeetingAlertType type, std::function<void(CloseMeetingAlertClickedType)> callback);

public slots:
    void btnClickAction(int index);

private:
    void _setLeaveUI();
    void _setEndUI();
    void _setPWHostLeaveUI();
    void _setJoinNewMeetingUI();

    int m_type = AlertLeave;
    std::function<void(CloseMeetingAlertClickedType)> m_callback;
};
