/*
 * Stands in for the window navigator in tests, so that code asking for another window or for an
 * upgrade can run without either. Requests of interest are counted or stored in public fields, the
 * upgrade questions are answered from fields the test sets beforehand, and the remaining calls do
 * nothing.
 */
#pragma once

#include "ui/framework/ZkWindowNavigator.h"

#include <QString>

namespace ZkTest {

// A navigator that opens no other window: it records the hand-overs and
// answers the upgrade questions as a test sets them.
class RecordingNavigator : public ZkWindowNavigator
{
public:
    // Handing back the caller's own widget means the current window simply stays the current one.
    QWidget* openHome(QWidget* current) override { return current; }
    QWidget* returnToHome(QWidget* current) override { return current; }
    void handScheduledMeeting(QWidget*, const KorvSDK::ZkScheduleMeetingInfo&) override {}
    void openLogin(LoginReason, bool) override { ++loginsOpened; }
    void showAbout() override {}
    void openHostConsole(const QString& title, const QString& url) override
    {
        ++consolesOpened;
        // A later call overwrites title and address, so they belong to the latest opening.
        consoleTitle = title;
        consoleUrl = url;
    }
    void closeHostConsole() override {}
    bool isHostConsoleVisible() const override { return false; }
    void restartClient() override {}
    bool isUpgradeNoticeDue() override { return noticeDue; }
    void showUpgradeDetail() override { ++detailShown; }
    UpgradePackage upgradePackage() override { return package; }
    void setMeetingWindowShown(bool) override {}
    bool isUpgradeForced() override { return forced; }
    void fetchUpgradePackage() override { ++fetches; }

    bool noticeDue = false;
    UpgradePackage package;
    bool forced = false;
    int detailShown = 0;
    int fetches = 0;
    int consolesOpened = 0;
    int loginsOpened = 0;
    QString consoleTitle;
    QString consoleUrl;
};

} // namespace ZkTest
