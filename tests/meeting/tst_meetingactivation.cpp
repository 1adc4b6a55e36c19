#include "app/QtSingleApplication.h"
#include "home/HomeWidget.h"
#include "meeting/MeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "shell/ZkApplication.h"
#include "shell/ZkShell.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "ui/framework/ZkWindowNavigator.h"

#include <QPointer>
#include <QtTest>

using ZkTest::FakeKorvSdk;

// A second start raises the single-instance activation window: the meeting
// window while a meeting runs, the home window before and after it.
class TestMeetingActivation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void secondStartRaisesTheMeetingWindow();
    void homeWindowTakesItBackAfterTheMeeting();

private:
    static QtSingleApplication* app()
    {
        return qobject_cast<QtSingleApplication*>(QCoreApplication::instance());
    }
    MeetingWindow* _startMeeting(QWidget* home);

    FakeKorvSdk m_sdk;
    QPointer<QWidget> m_home;
    QPointer<MeetingWindow> m_meeting;
};

void TestMeetingActivation::initTestCase()
{
    QVERIFY(app());
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestMeetingActivation::cleanup()
{
    delete m_meeting;
    delete m_home;
}

MeetingWindow* TestMeetingActivation::_startMeeting(QWidget* home)
{
    // As the home window does when a meeting starts: it hides, the meeting window shows.
    m_meeting = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    home->hide();
    m_meeting->show();
    return m_meeting;
}

void TestMeetingActivation::secondStartRaisesTheMeetingWindow()
{
    m_home = ZkWindowNavigator::instance()->returnToHome(nullptr);
    QVERIFY(qobject_cast<HomeWidget*>(m_home));
    QCOMPARE(app()->activationWindow(), m_home.data());

    MeetingWindow* meeting = _startMeeting(m_home);
    QCOMPARE(app()->activationWindow(), meeting);

    // A second start while the meeting window is hidden away brings it back,
    // and leaves the home window hidden.
    meeting->hide();
    emit app()->messageReceived(ZkApplication::wakeUpMessage());
    QVERIFY(meeting->isVisible());
    QVERIFY(m_home->isHidden());
    QCOMPARE(app()->activationWindow(), meeting);
}

void TestMeetingActivation::homeWindowTakesItBackAfterTheMeeting()
{
    m_home = ZkWindowNavigator::instance()->returnToHome(nullptr);
    _startMeeting(m_home);
    QCOMPARE(app()->activationWindow(), m_meeting.data());

    // The meeting ends: its window goes and the home window shows again.
    delete m_meeting;
    m_home->show();
    QCOMPARE(app()->activationWindow(), m_home.data());
    m_home->hide();
    emit app()->messageReceived(ZkApplication::wakeUpMessage());
    QVERIFY(m_home->isVisible());

    // The same for a home window that was already shown when the meeting began.
    QWidget* again = ZkWindowNavigator::instance()->returnToHome(m_home);
    QCOMPARE(again, m_home.data());
    _startMeeting(m_home);
    QCOMPARE(app()->activationWindow(), m_meeting.data());
    delete m_meeting;
    QCOMPARE(ZkWindowNavigator::instance()->returnToHome(m_home), m_home.data());
    QCOMPARE(app()->activationWindow(), m_home.data());
}

int main(int argc, char* argv[])
{
    ZkTest::isolatePaths();
    ZkWebEngineSetup::prepareBeforeApplication();
    // The test's own arguments are no launch text for the application object.
    int appArgc = 1;
    QtSingleApplication app(QStringLiteral("tst_meetingactivation"), appArgc, argv);
    ZkShell::wireLayers();
    TestMeetingActivation test;
    const int failed = QTest::qExec(&test, argc, argv);
    ZkTest::endLikeTheClient(app);
    return failed;
}

#include "tst_meetingactivation.moc"
