/*
 * Runs the home widget against a fake SDK and follows the first-video dialog from the client
 * configuration's arrival to its closing. The SDK, the navigator and the signed-in account are set
 * up once, while each test gets a new home widget and cleared cache entries. _configure() delivers
 * the configuration that brings up the dialog. Two cache entries can hold it back: a flag that it
 * was already presented and a list of account identifiers.
 */
#include "app/ConfigurationManager.h"
#include "app/ZkApp.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "home/FirstVideoDialog.h"
#include "home/HomeWidget.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/RecordingNavigator.h"
#include "support/TestEnvironment.h"

#include "ui_FirstVideoDialog.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Selects the call requests among those the fake SDK has recorded.
constexpr int kFirstVideoMakeCallSlot = 51;

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}
} // namespace

// The first-video invitation of a public deployment: once per user, and a
// call to the pre-sales centre when taken.
class TestFirstVideo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void presentedOncePerUser();
    void listedAccountIsNotInvited();
    void takingItCallsThePreSalesCentre();
    void comesBackAfterAMeeting();
    void incomingCallHidesIt();

private:
    void _configure();

    // The adaptor and the navigator's installer are given pointers to these two in initTestCase(),
    // so they live as long as the test object.
    FakeKorvSdk m_sdk;
    ZkTest::RecordingNavigator m_navigator;
    // Becomes null when the widget is deleted, instead of dangling between tests.
    QPointer<HomeWidget> m_home;
};

void TestFirstVideo::initTestCase()
{
    // Set before the edition is asked for; the next line ends the run if the public one did not
    // take effect.
    qputenv("ZK_EDITION", "public");
    QVERIFY(!ZkApp::isPrivate());
    // The fake has to be in place before init(), so that the initialisation already goes to it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkWindowNavigator::install(&m_navigator);
    ZkTest::signInAs(m_sdk, 31);
    // Listed by the account's identifier, not by the text signed in with.
    adaptor()->signedInAccount().account = QStringLiteral("ann@mivolane.test");
    // Differs from the account text above, so a lookup that mixed up the two would be noticed.
    adaptor()->signedInAccount().text12 = QStringLiteral("acct-7f31");
}

void TestFirstVideo::init()
{
    // The tests count requests from zero, so those of an earlier test must go.
    m_sdk.clearRequests();
    ZkCache* cache = ZkCache::instance();
    // The flag outlives a test: left true by presentedOncePerUser(), it would keep the dialog away
    // in the tests after it.
    cache->remove(ZkCacheKey::usedFirstVideo());
    cache->remove(ZkCacheKey::firstVideoUserIds());
    m_home = new HomeWidget(nullptr);
    m_home->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_home));
}

void TestFirstVideo::cleanup()
{
    ZkTest::deleteHomeAndMeetingWindows();
}

void TestFirstVideo::_configure()
{
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigClientConfigResult);
    // The callback comes from a foreign thread. QTRY_COMPARE keeps the event loop running until
    // the adaptor's signal has arrived, and processEvents() then handles what is still queued
    // before the caller looks for the dialog.
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkClientConfigResult config;
            config.switches[ZkClientConfigResult::ServiceEntry] = true;
            callbacks.onClientConfigResult(config);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(answers.count(), 1);
    QCoreApplication::processEvents();
}

void TestFirstVideo::presentedOncePerUser()
{
    _configure();
    QPointer<FirstVideoDialog> dialog = m_home->firstVideoDialog();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(m_home->cover()->isVisible());
    // The flag is set while the dialog is still up, so it does not depend on how the user answers.
    QVERIFY(ZkCache::instance()->getBool(ZkCacheKey::usedFirstVideo(), false));
    QTest::mouseClick(dialog->form()->bt_close, Qt::LeftButton);
    QVERIFY(!m_home->cover()->isVisible());
    QVERIFY(!m_home->firstVideoDialog());
    // The same configuration again: the flag alone now keeps the dialog away.
    _configure();
    QVERIFY(!m_home->firstVideoDialog());
    QCOMPARE(m_sdk.requests(kFirstVideoMakeCallSlot).size(), 0);
}

void TestFirstVideo::listedAccountIsNotInvited()
{
    // The account is the second of two entries separated by a comma, so comparing the whole text
    // would miss it.
    ZkCache::instance()->set(QStringLiteral("acct-11aa,acct-7f31"), ZkCacheKey::firstVideoUserIds());
    _configure();
    QVERIFY(!m_home->firstVideoDialog());
    // Being listed leaves the flag unset, which is why the second half of this test can still get
    // the dialog.
    QVERIFY(!ZkCache::instance()->getBool(ZkCacheKey::usedFirstVideo(), false));
    // The text signed in with is not the identifier: listing it invites still.
    ZkCache::instance()->set(QStringLiteral("ann@mivolane.test"), ZkCacheKey::firstVideoUserIds());
    _configure();
    QVERIFY(m_home->firstVideoDialog());
}

void TestFirstVideo::takingItCallsThePreSalesCentre()
{
    _configure();
    QVERIFY(m_home->firstVideoDialog());
    QTest::mouseClick(m_home->firstVideoDialog()->form()->bt_call188, Qt::LeftButton);
    QTRY_COMPARE(m_sdk.requests(kFirstVideoMakeCallSlot).size(), 1);
    // The number called is the request's first argument, recorded as UTF-8 bytes.
    QCOMPARE(QString::fromUtf8(m_sdk.requests(kFirstVideoMakeCallSlot).first().arguments.value(0).toByteArray()),
             ZkConfig::preSaleCustomerService());
}

void TestFirstVideo::comesBackAfterAMeeting()
{
    _configure();
    FirstVideoDialog* dialog = m_home->firstVideoDialog();
    QVERIFY(dialog);
    // Hidden together with the home window while a meeting ran.
    dialog->hide();
    m_home->hide();
    // Called directly, with no meeting run before it; it has to show the home window and the
    // dialog hidden above.
    m_home->onMeetingEnd(QString());
    QVERIFY(m_home->isVisible());
    QVERIFY(dialog->isVisible());
}

void TestFirstVideo::incomingCallHidesIt()
{
    _configure();
    QPointer<FirstVideoDialog> dialog = m_home->firstVideoDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    ZkCallInfo info;
    info.callerNumber = ZkString("200001");
    info.callerName = ZkString("Alice");
    m_home->onCallInvited(info);
    QVERIFY(m_home->meetingWindow());
    QVERIFY(m_home->meetingWindow()->findChild<QPushButton*>(QStringLiteral("bt_invite_accept"))->isVisible());
    QVERIFY(!m_home->isVisible());
    // Modal: left on screen it would take the input from the call's window.
    QVERIFY(!dialog->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    // Stands for the end of the call. The dialog is checked with no event loop in between, so it
    // has to be back by the time the signal's handlers return.
    emit m_home->meetingWindow()->sigMeetingFinished(QStringLiteral("STATE:200"));
    QVERIFY(dialog->isVisible());
}

ZK_TEST_MAIN(TestFirstVideo)
#include "tst_firstvideo.moc"
