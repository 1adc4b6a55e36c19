#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkCapability.h"
#include "chat/IMManager.h"
#include "chat/IMWindow.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/SubtitleBar.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarButton.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/controllers/MeetingCallController.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingShareChooser.h"
#include "meeting/controllers/MeetingShareController.h"
#include "meeting/controllers/MeetingSpeakingController.h"
#include "meeting/features/DtmfDialog.h"
#include "meeting/features/InvitedCallingDialog.h"
#include "meeting/features/MeetingMuteRequestDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/MenuButton.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/ShareToolbar.h"
#include "share/ShareToolbarButton.h"
#include "share/ZkShareSelectionWidget.h"
#include "support/TestEnvironment.h"
#include "support/ToolBarLooks.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "ui/widgets/ZkDialog.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <QStackedWidget>

namespace {
// The pre-meeting page the stack shows.
int shownPage(const QWidget* pages)
{
    return pages->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex();
}
} // namespace

using namespace KorvSDK;

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

const QString kCameraOnIcon = QStringLiteral(":/res/meeting/camera_normal.png");
constexpr int kToolbarCameraSlot = 5;
} // namespace

// The meeting window against the stand-in service in this process: what the
// service's own moves (audio only, the waiting room, the host's camera
// orders, an invitation during the meeting) do to the window, the sharing
// toolbar and the floating window, and what the service is asked in return.
class TestMeetingService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void audioOnlyMeetingMinimisesIntoTheFloatingWindow();
    void admissionWhileMinimisedGoesToTheFloatingWindow();
    void moveToTheWaitingRoomClosesTheMeetingsPieces();
    void hostCameraOrdersReachTheSharingWindows();
    void acceptedInvitationJoinsTheInvitedMeeting();
    void leavingABreakoutGroupHidesTheChat();

private:
    MeetingWindow* _join(const QString& number, bool muteCamera = false);
    QString _log() const;
    bool _logged(const QString& line, int from = 0) const { return _log().indexOf(line, from) >= 0; }

    QTemporaryDir m_folder;
    QPointer<MeetingWindow> m_window;
};

void TestMeetingService::initTestCase()
{
    QVERIFY(m_folder.isValid());
    KorvSdkMetaTypes::registerAll();
    qunsetenv("ZK_RTCSDK_SCENARIO");
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    QCOMPARE(adaptor()->init(configs), 0);
    QSignalSpy login(adaptor(), &KorvSdkAdaptor::sigLoginResult);
    adaptor()->login("demo@mivolane.test", "Demo-2024!", false);
    QVERIFY(login.wait(10000));
    QTRY_VERIFY_WITH_TIMEOUT(_logged(QStringLiteral("rtcsdk: callHistory")) || !adaptor()->getCallUri().isEmpty(),
                             10000);
    ZkCache::instance()->initWithUserId(100001);
    // The host's camera orders count only where the service confirms the ability.
    QSignalSpy updated(ZkCapability::instance(), &ZkCapability::sigCapabilityUpdated);
    ZkCapability::instance()->updateCapability();
    QVERIFY(updated.wait(5000));
}

void TestMeetingService::cleanupTestCase()
{
    adaptor()->shutdown();
}

void TestMeetingService::cleanup()
{
    if (m_window) {
        adaptor()->dropCall();
        delete m_window;
    }
    // Deleted without closing: the chat ends as the window's close would end it.
    IMManager::instance()->exitMeeting();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The next meeting starts after the stand-in has ended this one.
    QTRY_VERIFY_WITH_TIMEOUT(_log().lastIndexOf(QLatin1String("rtcsdk: call ended")) >
                                 _log().lastIndexOf(QLatin1String("rtcsdk: call connected")),
                             5000);
}

QString TestMeetingService::_log() const
{
    QFile file(m_folder.filePath(QStringLiteral("rtcsdk.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

MeetingWindow* TestMeetingService::_join(const QString& number, bool muteCamera)
{
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    m_window->makeCall(number, QStringLiteral("Demo User"), QString(), muteCamera, false, QString(), QString(),
                       ZkCallMode(0));
    m_window->show();
    MeetingWindow* window = m_window;
    return QTest::qWaitFor([window] { return window->call().connectedOnce; }, 10000) ? window : nullptr;
}

void TestMeetingService::audioOnlyMeetingMinimisesIntoTheFloatingWindow()
{
    MeetingWindow* window = _join(QStringLiteral("90005"));
    QVERIFY(window);
    window->_showShareToolbar(0);
    ShareToolbarButton* toolbarCamera = window->concerns().shareToolbar()->buttonAt(kToolbarCameraSlot);
    QVERIFY(toolbarCamera->currentEvent() != STBEventDisabled);
    QTRY_COMPARE_WITH_TIMEOUT(int(window->call().callMode), 1, 10000);
    // No camera in an audio-only call, from either toolbar.
    QCOMPARE(toolbarCamera->currentEvent(), STBEventDisabled);
    window->handleMinimized(true);
    QTRY_VERIFY(window->isMinimized());
    QVERIFY(window->concerns().isMinimizedToFloating());
    ShareScreen_SuspendedWindow* floating = window->concerns().floatingShareWindow();
    QVERIFY(floating);
    // Something stands in for the meeting while it is audio only.
    QTRY_VERIFY(floating->isVisible());
    QTRY_VERIFY(_log().contains(QRegularExpression(QStringLiteral("changeLayout windows=2 modes=\\d+,10"))));
    // Video is allowed again: the camera can be turned on from the sharing toolbar.
    QTRY_COMPARE_WITH_TIMEOUT(int(window->call().callMode), 0, 10000);
    QVERIFY(toolbarCamera->currentEvent() != STBEventDisabled);
}

void TestMeetingService::admissionWhileMinimisedGoesToTheFloatingWindow()
{
    ZkCache::instance()->set(false, ZkCacheKey::videoMuteForWaitingRoom());
    m_window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    MeetingWindow* window = m_window;
    window->makeCall(QStringLiteral("90008"), QStringLiteral("Demo User"), QString(), false, false, QString(),
                     QString(), ZkCallMode(0));
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(window->isOnHold(), 10000);
    window->handleMinimized(true);
    QTRY_VERIFY(window->isMinimized());
    ShareScreen_SuspendedWindow* floating = window->concerns().floatingShareWindow();
    QVERIFY(floating);
    QTRY_VERIFY(floating->isVisible());
    QVERIFY(floating->isInWaitingRoom());

    QTRY_VERIFY_WITH_TIMEOUT(_logged(QStringLiteral("rtcsdk: admitted from the waiting room")), 20000);
    const int admitted = _log().indexOf(QLatin1String("rtcsdk: admitted from the waiting room"));
    QTRY_VERIFY(!window->isOnHold());
    // The camera runs as chosen, and the floating window's button says so.
    QTRY_VERIFY(!adaptor()->isCameraClosed());
    QTRY_COMPARE(floating->cameraButton()->normalIcon(), kCameraOnIcon);
    // The first layout after admission is the floating window's own, in mode 10;
    // the meeting window's request waits for its return.
    const QRegularExpression floatingOnly(QStringLiteral("rtcsdk: changeLayout windows=1 modes=10\\b"));
    QTRY_VERIFY_WITH_TIMEOUT(_log().indexOf(floatingOnly, admitted) >= 0, 5000);
    const QString after = _log().mid(admitted);
    QVERIFY2(!after.contains(QRegularExpression(QStringLiteral("changeLayout windows=1 modes=0\\b"))),
             qPrintable(after));
    QCOMPARE(window->meetingLayout()->currentLayoutMode(), MeetingLayout::kInitialLayoutMode);
}

void TestMeetingService::moveToTheWaitingRoomClosesTheMeetingsPieces()
{
    MeetingWindow* window = _join(QStringLiteral("90084"));
    QVERIFY(window);
    MeetingSpeakingController& speaking = window->concerns().speaking();
    QTRY_VERIFY_WITH_TIMEOUT(speaking.muteRequestDialog()->isVisible(), 10000);
    window->showDtmfDialog();
    window->showMeetingControlAlert(MeetingControlDialogInfo(), {MeetingControlBtn()},
                                    MeetingControlAlertType(0));
    QVERIFY(speaking.meetingControlAlert());
    window->shareButtonClicked();
    QTRY_VERIFY(window->concerns().share().chooser().shareSelectionWidget() &&
                window->concerns().share().chooser().shareSelectionWidget()->isVisible());
    adaptor()->startContentSharing(ZkDualStreamMode(2), false, false);
    QTRY_VERIFY(adaptor()->isContentSharing());
    // The window is minimised, as a share leaves it.
    window->showMinimized();
    QTRY_VERIFY(window->isMinimized());

    QTRY_VERIFY_WITH_TIMEOUT(_logged(QStringLiteral("rtcsdk: moved to the waiting room by the host")), 15000);
    const int moved = _log().indexOf(QLatin1String("rtcsdk: moved to the waiting room by the host"));
    QTRY_VERIFY(window->isOnHold());
    QCOMPARE(shownPage(window->stateWidget()), int(MeetingStateWidget::StateWaitingRoom));
    // The share stops at the service too.
    QTRY_VERIFY(_logged(QStringLiteral("rtcsdk: content sharing stopped"), moved));
    QVERIFY(!window->concerns().share().chooser().shareSelectionWidget()->isVisible());
    QTRY_VERIFY(!window->dtmfDialog());
    QTRY_VERIFY(!speaking.meetingControlAlert());
    QVERIFY(!speaking.muteRequestDialog()->isVisible());
    // The window comes back to show the waiting room: the floating window is gone with the share.
    QTRY_VERIFY(window->isVisible() && !window->isMinimized());
    ShareScreen_SuspendedWindow* floating = window->concerns().floatingShareWindow();
    QVERIFY(!floating || !floating->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(!window->isOnHold(), 10000);
    QTRY_VERIFY(window->stateWidget()->isHidden());
}

void TestMeetingService::hostCameraOrdersReachTheSharingWindows()
{
    MeetingWindow* window = _join(QStringLiteral("90085"));
    QVERIFY(window);
    QTRY_VERIFY(!adaptor()->isCameraClosed());
    window->_showShareToolbar(0);
    ShareToolbar* toolbar = window->concerns().shareToolbar();
    QVERIFY(toolbar);
    ShareScreen_SuspendedWindow* floating = window->getSuspendingWindow();
    ShareToolbarButton* toolbarCamera = toolbar->buttonAt(kToolbarCameraSlot);
    QCOMPARE(int(toolbarCamera->buttonState()), 0);

    QSignalSpy properties(adaptor(), &KorvSdkAdaptor::sigConfPropertyChanged);
    // Forced off, allowed again, forced off: both windows follow each time.
    const struct
    {
        const char* line;
        bool on;
    } orders[] = {{"rtcsdk: camera request forcedOff=1", false},
                  {"rtcsdk: camera request forcedOff=0 allowed=1", true},
                  {"rtcsdk: camera forbidden=1", false}};
    for (const auto& order : orders) {
        QTRY_VERIFY_WITH_TIMEOUT(_logged(QLatin1String(order.line)), 15000);
        QTRY_COMPARE(adaptor()->isCameraClosed(), !order.on);
        QTRY_COMPARE(int(toolbarCamera->buttonState()), order.on ? 0 : 1);
        QCOMPARE(floating->cameraButton()->normalIcon() == kCameraOnIcon, order.on);
    }
    QVERIFY(_logged(QStringLiteral("rtcsdk: replyMeetingControlMuteAction agree=1")));

    // The conference forbids the camera while it is closed; turned on from the
    // sharing toolbar, both toolbars still offer to close it: the user can
    // always stop their own camera.
    const auto forbidden = [&properties] {
        for (const QList<QVariant>& args : qAsConst(properties)) {
            if (args.value(0).value<KorvSDK::ZkConfProperty>().cameraForbidden)
                return true;
        }
        return false;
    };
    QTRY_VERIFY(forbidden());
    // The window handles the property in the same queue as the spy's copy.
    QCoreApplication::processEvents();
    QVERIFY(ZkTest::toolBarButton(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonCamera)->isEnabled());
    emit toolbar->eventReport(ShareEventCameraOn);
    QTRY_VERIFY(!adaptor()->isCameraClosed());
    QVERIFY(ZkTest::toolBarButton(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonCamera)->isEnabled());
    QVERIFY(toolbarCamera->currentEvent() != STBEventDisabled);
    QCOMPARE(floating->cameraButton()->normalIcon(), kCameraOnIcon);
    ZkToolBarButton* camera = ZkTest::toolBarButton(window->toolBarController()->toolBar(), ZkToolBarButton::ButtonCamera);
    QVERIFY(camera->isEnabled());
    camera->click();
    QTRY_VERIFY(adaptor()->isCameraClosed());
}

void TestMeetingService::acceptedInvitationJoinsTheInvitedMeeting()
{
    MeetingWindow* window = _join(QStringLiteral("90082"));
    QVERIFY(window);
    // As the home window passes invitations on.
    connect(adaptor(), &KorvSdkAdaptor::sigCallInvited, window, [window](const ZkCallInfo& info) {
        window->onMeetingInvited(QStringLiteral("Demo User"), info, false, false);
    });
    QTRY_VERIFY_WITH_TIMEOUT(window->concerns().subtitleBar() && window->concerns().subtitleBar()->isVisible(),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(window->concerns().calls().invitedDialog(), 10000);
    const int accepted = _log().size();
    window->concerns().calls().invitedDialog()->accept();

    QTRY_VERIFY_WITH_TIMEOUT(_logged(QStringLiteral("rtcsdk: invitation accepted, joining 90001"), accepted),
                             20000);
    QTRY_VERIFY_WITH_TIMEOUT(window->call().remoteNumber == QLatin1String("90001") &&
                                 window->call().lastState.callState == 0,
                             10000);
    // The new meeting asks for its first layout, and the old one never ended the window.
    QTRY_VERIFY_WITH_TIMEOUT(
        _log().indexOf(QRegularExpression(QStringLiteral("changeLayout windows=1 modes=0\\b")), accepted) >= 0,
        5000);
    QVERIFY(!window->isMeetingFinish());
    QVERIFY(!_log().mid(accepted).contains(QLatin1String("rtcsdk: call ended")));
    // The old meeting's caption went with it.
    QVERIFY(!window->concerns().subtitleBar());
    QVERIFY(window->concerns().caption().content.isEmpty());
}

void TestMeetingService::leavingABreakoutGroupHidesTheChat()
{
    MeetingWindow* window = _join(QStringLiteral("90083"));
    QVERIFY(window);
    IMManager* chat = IMManager::instance();
    // The chat opens once its page runs; the group entry comes meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(
        [chat] {
            chat->show();
            return chat->chatWindow() && chat->chatWindow()->isVisible();
        }(),
        8000);
    QVERIFY(!_logged(QStringLiteral("rtcsdk: group type=0")));
    QTRY_VERIFY_WITH_TIMEOUT(_logged(QStringLiteral("rtcsdk: group type=0")), 15000);
    QTRY_VERIFY(!chat->chatWindow()->isVisible());
}

ZK_TEST_MAIN(TestMeetingService)
#include "tst_meetingservice.moc"
