/*
 * Holds one navigator pointer for the process and falls back to a do-nothing object while it is
 * null, so callers need no null check.
 */
#include "ui/framework/ZkWindowNavigator.h"

#include <atomic>

namespace {
// Hands back the window it was given, so openHome(nullptr) gives null here, and answers false to
// the queries.
class NoWindowNavigator : public ZkWindowNavigator
{
public:
    QWidget* openHome(QWidget* current) override { return current; }
    QWidget* returnToHome(QWidget* current) override { return current; }
    void handScheduledMeeting(QWidget*, const KorvSDK::ZkScheduleMeetingInfo&) override {}
    void openLogin(LoginReason, bool) override {}
    void showAbout() override {}
    void openHostConsole(const QString&, const QString&) override {}
    void closeHostConsole() override {}
    bool isHostConsoleVisible() const override { return false; }
    void restartClient() override {}
    bool isUpgradeNoticeDue() override { return false; }
    void showUpgradeDetail() override {}
    void setMeetingWindowShown(bool) override {}
    bool isUpgradeForced() override { return false; }
    void fetchUpgradePackage() override {}
};

std::atomic<ZkWindowNavigator*> g_navigator{nullptr};
} // namespace

ZkWindowNavigator* ZkWindowNavigator::instance()
{
    // Acquire pairs with the release in install(): a thread that sees the pointer also sees the
    // finished object.
    if (ZkWindowNavigator* navigator = g_navigator.load(std::memory_order_acquire))
        return navigator;
    static NoWindowNavigator none;
    return &none;
}

void ZkWindowNavigator::install(ZkWindowNavigator* navigator)
{
    // The replaced navigator is not deleted; storing null brings the do-nothing one back.
    g_navigator.store(navigator, std::memory_order_release);
}
