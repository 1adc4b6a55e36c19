#pragma once

#include <QtGlobal>

class QString;
class QWidget;

namespace KorvSDK {
struct ZkScheduleMeetingInfo;
}

// Hand-overs between the windows of different features. A feature's window
// never creates another feature's window: it asks the navigator, which the
// application shell installs at start-up. Until then every request is ignored.
class ZkWindowNavigator
{
public:
    enum LoginReason
    {
        LoginAfterLogout,
        LoginAfterKickOut,
    };

    // Never null: a navigator that does nothing until one is installed.
    static ZkWindowNavigator* instance();
    // Kept for the rest of the process; the latest one installed answers.
    static void install(ZkWindowNavigator* navigator);

    virtual ~ZkWindowNavigator() = default;

    // Shows the home window after a sign-in, creating it centred when `current`
    // is null, and loads its default audio and video choices. Returns it.
    virtual QWidget* openHome(QWidget* current) = 0;
    // Shows the home window again after a meeting, creating it when `current`
    // is null. Returns it.
    virtual QWidget* returnToHome(QWidget* current) = 0;
    // Hands a scheduled-meeting notice kept since the sign-in to the home window.
    virtual void handScheduledMeeting(QWidget* home, const KorvSDK::ZkScheduleMeetingInfo& notice) = 0;
    // Opens a new login window; `authenticationFailed` only counts after a kick-out.
    virtual void openLogin(LoginReason reason, bool authenticationFailed) = 0;
    virtual void showAbout() = 0;
    // The host console of a meeting the user controls: one window, reused.
    virtual void openHostConsole(const QString& title, const QString& url) = 0;
    virtual void closeHostConsole() = 0;
    virtual bool isHostConsoleVisible() const = 0;
    // Starts the client again, as after a proxy change.
    virtual void restartClient() = 0;

    // Upgrade hand-overs for the home window: whether its upgrade notice is
    // due (a newer package is downloaded and intact, and not put off), and
    // opening the upgrade prompt with the release notes from that notice.
    virtual bool isUpgradeNoticeDue() = 0;
    virtual void showUpgradeDetail() = 0;
    // The downloaded package as the upgrade controller sees it.
    struct UpgradePackage
    {
        bool exists = false;
        bool intact = false;
        bool putOff = false;
    };
    virtual UpgradePackage upgradePackage() { return {}; }
    // A meeting window opened or closed; a forced upgrade waits for it.
    virtual void setMeetingWindowShown(bool shown) = 0;
    // Dismisses a co-host notice still open: it spoke of a meeting that is over.
    virtual void closeCoChairDialog() {}
    // Whether the running version is below the service's minimum.
    virtual bool isUpgradeForced() = 0;
    // Fetches the offered package in the background unless an intact one is there.
    virtual void fetchUpgradePackage() = 0;
    // Keeps the display awake (or lets it sleep again) while a meeting runs.
    virtual void keepDisplayAwake(bool on) { Q_UNUSED(on) }
};
