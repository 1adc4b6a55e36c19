#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "meeting/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kAcceptCallSlot = 54;
constexpr int kRejectCallSlot = 55;
} // namespace

// What the meeting window leaves behind for a later start to offer a rejoin,
// and how it presents an incoming call.
class TestMeetingWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void resumeKeysFollowTheCall();
    void closingByTheCreatorEndsNothing();
    void incomingCallAcceptedOrDeclined_data();
    void incomingCallAcceptedOrDeclined();

private:
    void _state(int state, const char* reason, const char* remote);

    FakeKorvSdk m_sdk;
};

void TestMeetingWindow::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    KorvSdkAdaptor::getInstance()->signedInAccount().account = QStringLiteral("ann@mivolane.test");
}

void TestMeetingWindow::init()
{
    m_sdk.clearRequests();
    ZkCache::instance()->remove(QStringList{ZkCacheKey::meetingResumeNum(), ZkCacheKey::meetingResumeAccount(),
                                            ZkCacheKey::meetingResumeEndReason(),
                                            ZkCacheKey::meetingResumeLastTime()});
}

void TestMeetingWindow::_state(int state, const char* reason, const char* remote)
{
    QSignalSpy states(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigConfStateChanged);
    const QByteArray r(reason);
    const QByteArray n(remote);
    m_sdk.fire(
        [state, r, n](IKorvSDKCallbacks& callbacks) {
            ZkCallStateInfo info;
            info.callState = state;
            info.disconnectReason = ZkString(r.constData());
            info.remoteNumber = ZkString(n.constData());
            callbacks.onCallStateChanged(info);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(states.count(), 1);
    QCoreApplication::processEvents();
}

void TestMeetingWindow::resumeKeysFollowTheCall()
{
    ZkCache* cache = ZkCache::instance();
    QScopedPointer<ZkMeetingWindow> window(ZkMeetingWindow::create(false, nullptr));
    window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                     ZkCallMode(0));
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    _state(0, "", "90001");
    QCOMPARE(cache->getString(ZkCacheKey::meetingResumeNum()), QStringLiteral("90001"));
    QCOMPARE(cache->getString(ZkCacheKey::meetingResumeAccount()), QStringLiteral("ann@mivolane.test"));
    QCOMPARE(cache->getString(ZkCacheKey::meetingResumeEndReason()), QString());
    QVERIFY(cache->getInt64(ZkCacheKey::meetingResumeLastTime(), 0) >= before);
    // While the call lasts the time is refreshed every 30 s.
    bool refreshing = false;
    for (QTimer* timer : window->findChildren<QTimer*>())
        refreshing |= timer->isActive() && timer->interval() == 30000;
    QVERIFY(refreshing);

    QSignalSpy finished(window.data(), &ZkMeetingWindow::sigMeetingFinished);
    _state(1, "SIG:496", "90001");
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().value(0).toString(), QStringLiteral("SIG:496"));
    QCOMPARE(cache->getString(ZkCacheKey::meetingResumeEndReason()), QStringLiteral("SIG:496"));
    for (QTimer* timer : window->findChildren<QTimer*>())
        QVERIFY(!(timer->isActive() && timer->interval() == 30000));
}

void TestMeetingWindow::closingByTheCreatorEndsNothing()
{
    ZkMeetingWindow* window = ZkMeetingWindow::create(false, nullptr);
    window->makeCall(QStringLiteral("90001"), QStringLiteral("Ann"), QString(), false, false, QString(), QString(),
                     ZkCallMode(0));
    QSignalSpy finished(window, &ZkMeetingWindow::sigMeetingFinished);
    QPointer<ZkMeetingWindow> guard(window);
    window->closeWindow(ZkMeetingWindowCloseByHome);
    QCOMPARE(finished.count(), 0);
    QTRY_VERIFY(guard.isNull());
}

void TestMeetingWindow::incomingCallAcceptedOrDeclined_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("accepts");
    QTest::addColumn<int>("rejects");
    QTest::addColumn<int>("ends");
    QTest::newRow("accept") << "bt_accept_call" << 1 << 0 << 0;
    QTest::newRow("decline") << "bt_reject_call" << 0 << 1 << 1;
}

void TestMeetingWindow::incomingCallAcceptedOrDeclined()
{
    QFETCH(QString, button);
    QScopedPointer<ZkMeetingWindow> window(ZkMeetingWindow::create(false, nullptr));
    ZkCallInfo info;
    info.callerNumber = ZkString("200001");
    info.callerName = ZkString("Alice");
    window->onMeetingInvited(QStringLiteral("Ann"), info, true, false);
    QVERIFY(window->isVisible());
    QVERIFY(window->isInvitationPending());
    QSignalSpy accepted(window.data(), &ZkMeetingWindow::sigAcceptedCall);
    QSignalSpy finished(window.data(), &ZkMeetingWindow::sigMeetingFinished);
    window->findChild<QPushButton*>(button)->click();
    QTEST(m_sdk.requests(kAcceptCallSlot).size(), "accepts");
    QTEST(accepted.count(), "accepts");
    QTEST(m_sdk.requests(kRejectCallSlot).size(), "rejects");
    QTEST(finished.count(), "ends");
    QVERIFY(!window->isInvitationPending());
}

ZK_TEST_MAIN(TestMeetingWindow)
#include "tst_meetingwindow.moc"
