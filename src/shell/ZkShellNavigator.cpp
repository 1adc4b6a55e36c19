#include "shell/ZkShellNavigator.h"

#include "home/HomeWidget.h"
#include "login/LoginWindow.h"
#include "shell/ZkApplication.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "upgrade/DialogContext.h"

namespace {
HomeWidget* showHome(QWidget* current, bool centreNew)
{
    auto* home = qobject_cast<HomeWidget*>(current);
    if (!home) {
        home = new HomeWidget(nullptr);
        if (centreNew)
            ZkFramelessHelper::moveToFrameLessCenter(home, nullptr);
    }
    home->show();
    // From now on a second start raises the home window.
    if (ZkApplication* application = ZkApplication::instance())
        application->setActivationWindow(home, true);
    return home;
}
} // namespace

QWidget* ZkShellNavigator::openHome(QWidget* current)
{
    HomeWidget* home = showHome(current, true);
    home->loadAVDefaultSetting();
    return home;
}

QWidget* ZkShellNavigator::returnToHome(QWidget* current)
{
    return showHome(current, false);
}

void ZkShellNavigator::handScheduledMeeting(QWidget* home, const KorvSDK::ZkScheduleMeetingInfo& notice)
{
    if (auto* window = qobject_cast<HomeWidget*>(home))
        window->scheduleMeetingNotification(notice);
}

void ZkShellNavigator::openLogin(LoginReason reason, bool authenticationFailed)
{
    if (reason == LoginAfterLogout) {
        auto* login = new LoginWindow(LoginWindow::AfterLogout, nullptr);
        login->show();
        return;
    }
    auto* login = new LoginWindow(LoginWindow::AfterKickOut, nullptr);
    login->setKickoutByAuthFail(authenticationFailed);
    login->show();
}

void ZkShellNavigator::showAbout()
{
    DialogContext::getInstance()->onAboutExec();
}

void ZkShellNavigator::restartClient()
{
    // Only the client's own application object can start the client again.
    if (ZkApplication* application = ZkApplication::instance())
        application->reboot();
}
