#include "shell/ZkShellNavigator.h"

#include "app/QtSingleApplication.h"
#include "login/LoginAccountStore.h"
#include "login/LoginWindow.h"
#include "shell/ZkApplication.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "ui/framework/ZkHomeWindow.h"
#include "ui/framework/ZkHostConsole.h"
#include "ui/framework/ZkUpgradeController.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <malloc.h>

namespace {
// The upgrade controller, started at start-up (init does nothing more then).
ZkUpgradeController* upgradeController()
{
    ZkUpgradeController* upgrades = ZkUpgradeController::instance();
    upgrades->init();
    return upgrades;
}

void makeActivationWindow(QWidget* window)
{
    if (auto* application = qobject_cast<QtSingleApplication*>(QCoreApplication::instance()))
        application->setActivationWindow(window, true);
}

// The home window takes the second-start wake-up back whenever it shows
// again, e.g. after a meeting window that had it is gone.
class ActivationOnShow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            makeActivationWindow(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }
};

// The about page asks the upgrade controller for a version check and follows its state.
void wireAboutPage(ZkHomeWindow* home)
{
    ZkUpgradeController* upgrades = upgradeController();
    QObject::connect(home, &ZkHomeWindow::sigUpgradeCheckRequested, upgrades,
                     &ZkUpgradeController::onUpgradeCheckClicked);
    QObject::connect(upgrades, &ZkUpgradeController::sigUpgradeState, home, &ZkHomeWindow::onUpgradeStateChange);
    QObject::connect(upgrades, &ZkUpgradeController::sigLoadUpgradeState, home,
                     &ZkHomeWindow::onAboutLoadUpgradeState);
    QObject::connect(upgrades, &ZkUpgradeController::sigShowManualCopyUrl, home, &ZkHomeWindow::onShowManualCopyUrl);
}

// A remembered account keeps signing in automatically after its password
// changed; one the user did not remember stays so.
void rememberChangedPassword(const QString& account, const QString& password)
{
    LoginAccountStore store;
    for (const QPair<QString, QString>& remembered : store.load()) {
        if (remembered.first == account.trimmed() && !remembered.second.isEmpty()) {
            store.save(account, password);
            return;
        }
    }
}

ZkHomeWindow* showHome(QWidget* current, bool centreNew)
{
    auto* home = qobject_cast<ZkHomeWindow*>(current);
    if (!home) {
        home = ZkHomeWindow::create(nullptr);
        QObject::connect(home, &ZkHomeWindow::sigPasswordChanged, home, &rememberChangedPassword);
        wireAboutPage(home);
        if (centreNew)
            ZkFramelessHelper::moveToFrameLessCenter(home, nullptr);
        home->installEventFilter(new ActivationOnShow(home));
    }
    home->show();
    // From now on a second start raises the home window.
    makeActivationWindow(home);
    return home;
}
} // namespace

QWidget* ZkShellNavigator::openHome(QWidget* current)
{
    ZkHomeWindow* home = showHome(current, true);
    home->loadAVDefaultSetting();
    _scheduleUpgradeCheck(home);
    return home;
}

QWidget* ZkShellNavigator::returnToHome(QWidget* current)
{
    return showHome(current, false);
}

void ZkShellNavigator::handScheduledMeeting(QWidget* home, const KorvSDK::ZkScheduleMeetingInfo& notice)
{
    if (auto* window = qobject_cast<ZkHomeWindow*>(home))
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
    upgradeController()->onAboutExec();
}

void ZkShellNavigator::openHostConsole(const QString& title, const QString& url)
{
    if (!m_hostConsole)
        m_hostConsole = ZkHostConsole::create();
    m_hostConsole->loadCompere(title, url);
}

void ZkShellNavigator::closeHostConsole()
{
    if (!m_hostConsole)
        return;
    m_hostConsole->reset();
    m_hostConsole->hide();
    m_hostConsole->deleteLater();
    m_hostConsole = nullptr;
}

bool ZkShellNavigator::isHostConsoleVisible() const
{
    return m_hostConsole && m_hostConsole->isVisible();
}

void ZkShellNavigator::restartClient()
{
    // Only the client's own application object can start the client again.
    if (ZkApplication* application = ZkApplication::instance())
        application->reboot();
}

void ZkShellNavigator::_scheduleUpgradeCheck(QWidget* home)
{
    ZkUpgradeController* upgrades = upgradeController();
    // The home window decides on the banner and the background download.
    if (auto* window = qobject_cast<ZkHomeWindow*>(home)) {
        QObject::connect(upgrades, &ZkUpgradeController::sigUpgradeVersionCheckResult, window,
                         &ZkHomeWindow::onUpgradeVersionCheckResult, Qt::UniqueConnection);
        QObject::connect(upgrades, &ZkUpgradeController::sigDownloadState, window, &ZkHomeWindow::onDownloadState,
                         Qt::UniqueConnection);
        QObject::connect(upgrades, &ZkUpgradeController::sigLoadUpgradeState, window,
                         &ZkHomeWindow::onLoadUpgradeState, Qt::UniqueConnection);
    }
    QTimer::singleShot(kUpgradeCheckDelayMs, home,
                       [upgrades] { upgrades->upgradeVersionCheck(UpgradeCheckFromHome); });
}

bool ZkShellNavigator::isUpgradeNoticeDue()
{
    return upgradeController()->needUpdateAppTipsVisible();
}

ZkWindowNavigator::UpgradePackage ZkShellNavigator::upgradePackage()
{
    ZkUpgradeController* upgrades = upgradeController();
    UpgradePackage package;
    package.exists = upgrades->isAppFileExist();
    package.intact = upgrades->isAppmd5Available();
    package.putOff = upgrades->isUpdateDialogHidden();
    return package;
}

void ZkShellNavigator::showUpgradeDetail()
{
    upgradeController()->showDetailUpgradeDialog();
}

bool ZkShellNavigator::isUpgradeForced()
{
    return upgradeController()->isUpgradeForced();
}

void ZkShellNavigator::fetchUpgradePackage()
{
    upgradeController()->beginDownloadAction(true, true);
}

void ZkShellNavigator::setMeetingWindowShown(bool shown)
{
    upgradeController()->setMeetingWindowShowState(shown);
    // What signing in, the home window and building the meeting window left
    // free in the heap goes back to the system once the call has settled,
    // instead of staying with the process for the whole meeting.
    if (shown)
        QTimer::singleShot(kMeetingSettledMs, QCoreApplication::instance(), [] { ::malloc_trim(0); });
}

void ZkShellNavigator::closeCoChairDialog()
{
    // Before the controller's library is loaded no notice can be open.
    if (ZkUpgradeController* upgrades = ZkUpgradeController::ifLoaded())
        upgrades->closeCoChairDialog();
}

void ZkShellNavigator::keepDisplayAwake(bool on)
{
    if (auto* application = qobject_cast<ZkApplication*>(QCoreApplication::instance()))
        application->setSystemRequiredFlag(ZkSystemInfo::DisplayRequired, on);
}
