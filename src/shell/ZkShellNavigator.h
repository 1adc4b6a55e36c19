#pragma once

#include "ui/framework/ZkWindowNavigator.h"

#include <QPointer>

class ZkHostConsole;

// The shell's answers to the feature windows' hand-overs: it alone knows
// the login, home and upgrade windows together.
class ZkShellNavigator : public ZkWindowNavigator
{
public:
    QWidget* openHome(QWidget* current) override;
    QWidget* returnToHome(QWidget* current) override;
    void handScheduledMeeting(QWidget* home, const KorvSDK::ZkScheduleMeetingInfo& notice) override;
    void openLogin(LoginReason reason, bool authenticationFailed) override;
    void showAbout() override;
    void openHostConsole(const QString& title, const QString& url) override;
    void closeHostConsole() override;
    bool isHostConsoleVisible() const override;
    void restartClient() override;
    bool isUpgradeNoticeDue() override;
    UpgradePackage upgradePackage() override;
    void showUpgradeDetail() override;
    void setMeetingWindowShown(bool shown) override;
    void closeCoChairDialog() override;
    bool isUpgradeForced() override;
    void fetchUpgradePackage() override;
    void keepDisplayAwake(bool on) override;

    // Milliseconds between the home window's appearance and its version check.
    static constexpr int kUpgradeCheckDelayMs = 3000;
    // Milliseconds between a meeting window's appearance and the heap's trim.
    static constexpr int kMeetingSettledMs = 10000;

private:
    void _scheduleUpgradeCheck(QWidget* home);

    QPointer<ZkHostConsole> m_hostConsole;
};
