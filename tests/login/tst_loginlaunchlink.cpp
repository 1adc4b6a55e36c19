/*
 * Posts launch links and sign-on answers on the event bus, as if the system had handed them over,
 * and checks which sign-in the login and join windows request from a fake SDK. A link travels from
 * the bus to the LoginWindow, which opens a join window; that window signs in without a click, and
 * the SDK's answers, fired from a foreign thread, lead to the call, a notice or the form. The
 * adaptor's launch-URL flag decides between a visible and a hidden join window and has to be set
 * before the link is posted. That flag, the cache and the pending event outlive a single test, so
 * they are reset around the tests or inside them.
 */
#include "app/ConfigurationManager.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkEvent.h"
#include "app/ZkEventBus.h"
#include "app/ZkTools.h"
#include "login/LoginAccountStore.h"
#include "login/LoginSignOnPending.h"
#include "login/LoginWindow.h"
#include "login/joinmeetingwithurl.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/KorvSdkSignedInAccount.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include "ui_LoginWindow.h"
#include "ui_joinmeetingwithurl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

// Meeting links and sign-on answers reaching the login window of the generic
// edition, with the SDK faked: which sign-in each link makes, and where the
// user lands.
namespace {
// The numbers under which the fake records requests. Tests compare both the requests that came and
// those that must not have come, so a wrong number could let a check for "none" pass unnoticed.
constexpr int kExternalSlot = 17;
constexpr int kAnonymousSlot = 18;
constexpr int kTokenSlot = 19;
constexpr int kSsoSlot = 22;
constexpr int kThirdPartySlot = 23;
constexpr int kLogSlot = 138;
constexpr int kAutoLoginSlot = 24;
constexpr int kMakeCallSlot = 51;
constexpr int kUpdateRestServerSlot = 3;
// Ends with the question mark, so that tests append the query alone.
const QString Join = QStringLiteral("kestro-private-mivo://joinmeeting?");

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// Counts the wake-up events a later window asking the bus would receive.
class AwakeCatcher : public QObject
{
public:
    // Raised once per wake-up event delivered to this object, whatever link the event carries.
    int count = 0;
    // The type is compared as int because the application's event types are an enum of their own.
    // Every event still goes on to QObject, which keeps its usual handling.
    bool event(QEvent* event) override
    {
        if (int(event->type()) == int(ZkEventTypeAwake))
            ++count;
        return QObject::event(event);
    }
};

// Answers the join window's failure notice from inside the notice's own event
// loop, noting what it showed and whether it held the application modal.
class NoticeAnswerer : public QObject
{
public:
    // Text and flags are taken when the notice is shown, the modal state a moment later from the
    // timer. All of them keep their initial values if no notice appears.
    QString text;
    bool modal = false;
    Qt::WindowFlags flags;
    int shown = 0;

    // A filter on the application object sees the events of other objects too, so the notice is
    // caught although the test has no pointer to it and cannot know when it is created.
    NoticeAnswerer() { qApp->installEventFilter(this); }
    ~NoticeAnswerer() override { qApp->removeEventFilter(this); }

    // Picks out the Show event of a dialog by its class name, which needs no header of that class.
    // It returns false in every case, so the notice is shown as usual.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* notice = qobject_cast<QDialog*>(object);
        if (event->type() != QEvent::Show || !notice
            || qstrcmp(notice->metaObject()->className(), "HandupDialog") != 0)
            return false;
        ++shown;
        text = notice->findChild<QLabel*>(QStringLiteral("label_2"))->text();
        flags = notice->windowFlags();
        // The notice may be gone by the time the timer fires, so it is held by a guarded pointer.
        QPointer<QDialog> guarded(notice);
        // The click is put off until the event loop turns again, because at the Show event the
        // dialog is still in the middle of being shown. With this object as context, the timer is
        // dropped if the answerer is destroyed first.
        QTimer::singleShot(0, this, [this, guarded] {
            modal = guarded && QApplication::activeModalWidget() == guarded.data();
            if (guarded)
                guarded->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        });
        return false;
    }
};
} // namespace

// One fake SDK serves all tests, while each test and data row builds its own windows. The helpers
// stand in the plain private section, as QtTest would run them as tests if they were private
// slots.
class TestLoginLaunchLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void linkSignsInByItsRoad_data();
    void linkSignsInByItsRoad();
    void externalLinkWithoutNameGoesBack();
    void linkServerIsPassedOnByItsKind_data();
    void linkServerIsPassedOnByItsKind();
    void failureInTheHiddenWindowCasesIsANotice_data();
    void failureInTheHiddenWindowCasesIsANotice();
    void guestMeetingIsCalledOnceAndEndsOnTheForm();
    void joinBeforeAnyLinkDoesNothing();
    void closeButtonOnlyCloses();
    void linkMuteChoicesLastAsLongAsTheWindow();
    void cameraSwitchedOnForTheLinkKeepsTheDefault();
    void signOnAnswerCountsOnlyWhilePending();
    void signOnPendingRule();
    void linkSignInAnswersLeaveTheFormAlone();
    void linkDuringAutomaticSignInIsLeftForHome();

private:
    // The callback runs on a foreign thread, so what it causes in the windows has to be awaited
    // after this returns.
    void _fire(const std::function<void(IKorvSDKCallbacks&)>& callback)
    {
        m_sdk.fire(callback, FakeKorvSdk::Thread::Foreign);
    }
    // A login window that has taken the link and made its join window.
    LoginWindow* _windowWithLink(const QString& url, ZkAwakeType type = ZkAwakeTypeJoinMeeting);

    // Installed in the adaptor for the whole run; init() empties its request list before each
    // test.
    FakeKorvSdk m_sdk;
};

// The edition is set before the configuration is first asked for, and the fake is installed before
// the adaptor is initialised with it.
void TestLoginLaunchLink::initTestCase()
{
    qputenv("ZK_EDITION", "standard");
    QVERIFY(!ConfigurationManager::getInstance()->isMivoCustomized());
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

// Besides the requests, two things outside the windows could carry over: the launch-URL flag in
// the adaptor and a link still waiting on the bus, which the next login window would otherwise
// receive.
void TestLoginLaunchLink::init()
{
    m_sdk.clearRequests();
    adaptor()->setSDKSchemeLoginStatus(false);
    ZkEventBus::instance()->clearPendingEvent(ZkEventTypeAwake);
}

// The windows are collected first and deleted afterwards through guarded pointers, since a login
// window may take its join window along. The flag is cleared last, once their destructors have
// run.
void TestLoginLaunchLink::cleanup()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<LoginWindow*>(widget) || qobject_cast<joinmeetingwithurl*>(widget)
            || qobject_cast<ZkMeetingWindow*>(widget))
            windows.append(widget);
    }
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    adaptor()->setSDKSchemeLoginStatus(false);
}

// The window is built and shown before the link is posted. The caller gets a plain pointer and has
// to wait for the join window, which need not exist yet; whatever the caller does not delete is
// removed by cleanup().
LoginWindow* TestLoginLaunchLink::_windowWithLink(const QString& url, ZkAwakeType type)
{
    auto* window = new LoginWindow(LoginWindow::StartUp);
    window->show();
    ZkAwakeEvent event(url, type);
    ZkEventBus::instance()->pendingEvent(&event);
    return window;
}

// Each row gives the link's query, the launch-URL flag, the slot expected to receive the sign-in
// and the exact arguments. The rows fix the precedence: token with login path first, but only with
// the flag off, then external ids, then the anonymous sign-in.
void TestLoginLaunchLink::linkSignsInByItsRoad_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("schemeLogin");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QVariantList>("arguments");

    // The name a guest gets when the link brings none, so rows without displayName expect it as
    // the anonymous argument.
    const QString host = ZkTools::getHostName();
    // Both tokens are given and "ut" wins over "lt". The inner list ends in false and an empty
    // value because the link has neither withMcuDetect nor loginType.
    QTest::newRow("token: userToken before loginToken")
        << "number=90001&loginToken=lt&userToken=ut&loginPath=/p" << false << kTokenSlot
        << QVariantList{host.toUtf8(), QVariantList{QByteArray("/p"), QByteArray("ut"), false, QByteArray()}, false};
    // The external ids are complete but must be ignored. Here withMcuDetect=1 and loginType=login
    // turn up in the inner list as true and "login".
    QTest::newRow("token before external ids")
        << "number=90001&userToken=ut&loginPath=/p&loginType=login&withMcuDetect=1&externalId=e1&externalUserId=u1"
        << false << kTokenSlot
        << QVariantList{host.toUtf8(), QVariantList{QByteArray("/p"), QByteArray("ut"), true, QByteArray("login")},
                        false};
    // The token road needs both the login path and the user token.
    QTest::newRow("loginToken alone is no token")
        << "number=90001&loginToken=lt&loginPath=/p" << false << kAnonymousSlot << QVariantList{host.toUtf8()};
    // The counterpart of the row before: now the path is missing instead of the user token, and
    // the sign-in is anonymous again.
    QTest::newRow("user token without login path is no token")
        << "number=90001&userToken=ut" << false << kAnonymousSlot << QVariantList{host.toUtf8()};
    // Path and user token are both present, as in the token rows; only the flag differs, and it
    // alone sends the link down the anonymous road.
    QTest::newRow("a launch-URL sign-in in progress ignores the token")
        << "number=90001&userToken=ut&loginPath=/p&accessServer=meet.example" << true << kAnonymousSlot
        << QVariantList{host.toUtf8()};
    // Display names come Base64-encoded ("Ann Lee", "Guest One").
    QTest::newRow("external ids with an encoded name")
        << "number=90001&displayName=QW5uIExlZQ%3D%3D&externalId=e1&externalUserId=u1" << true << kExternalSlot
        << QVariantList{QByteArray("e1"), QByteArray("u1"), QByteArray("Ann%20Lee")};
    // accessServer does not change the sign-in request itself: it is anonymous and still carries
    // just the name.
    QTest::newRow("anonymous on the link's server")
        << "number=90001&accessServer=meet.example" << true << kAnonymousSlot << QVariantList{host.toUtf8()};
    // "Guest One" has nine bytes, which make twelve Base64 characters without padding; "Ann Lee"
    // has seven and needs two equals signs, written as %3D in the link. The name goes out plain
    // here, while the external road sends it percent-encoded as Ann%20Lee.
    QTest::newRow("anonymous on the default server")
        << "number=90001&displayName=R3Vlc3QgT25l" << true << kAnonymousSlot << QVariantList{QByteArray("Guest One")};
    // The same link as in the row before with the flag off: the request must be the same, only the
    // join window is visible this time.
    QTest::newRow("anonymous from the form")
        << "number=90001&displayName=R3Vlc3QgT25l" << false << kAnonymousSlot << QVariantList{QByteArray("Guest One")};
}

// Checks the windows while the link is waiting, then the request, then that the other roads stayed
// unused.
void TestLoginLaunchLink::linkSignsInByItsRoad()
{
    QFETCH(QString, query);
    QFETCH(bool, schemeLogin);
    QFETCH(int, slot);
    QFETCH(QVariantList, arguments);

    adaptor()->setSDKSchemeLoginStatus(schemeLogin);
    QPointer<LoginWindow> window = _windowWithLink(Join + query);
    QTRY_VERIFY(window->joinMeetingWindow());
    joinmeetingwithurl* join = window->joinMeetingWindow();
    // The window can exist before the link has filled it in, so the number is awaited as well.
    QTRY_COMPARE(join->form()->meetingNumberlineEdit->text(), QStringLiteral("90001"));
    QVERIFY(window->isHidden());
    // Shown only for the form's own road; a launch-URL sign-in runs out of sight.
    QCOMPARE(join->isVisible(), !schemeLogin);

    // Nothing is clicked: the sign-in starts by itself a little after the link has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!m_sdk.requests(slot).isEmpty(), 3000);
    QCOMPARE(m_sdk.requests(slot).first().arguments, arguments);
    // Read only after the expected request has come. A link that signed in twice, by two roads,
    // would fail here.
    for (int other : {kExternalSlot, kAnonymousSlot, kTokenSlot}) {
        if (other != slot)
            QCOMPARE(m_sdk.requests(other).size(), 0);
    }
    QVERIFY(join->isHidden());
}

// The ids alone are not enough for an external sign-in: without displayName the join window gives
// up, and it does not fall back to an anonymous sign-in either.
void TestLoginLaunchLink::externalLinkWithoutNameGoesBack()
{
    adaptor()->setSDKSchemeLoginStatus(true);
    QPointer<LoginWindow> window = _windowWithLink(Join + "number=90001&externalId=e1&externalUserId=u1");
    QTRY_VERIFY(window->joinMeetingWindow());
    QPointer<joinmeetingwithurl> join = window->joinMeetingWindow();
    // Attached as soon as the join window exists, because the signal comes without further action
    // and would be missed by a later spy.
    QSignalSpy ended(join.data(), &joinmeetingwithurl::joinWithUrlEnd);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 3000);
    QCOMPARE(ended.first().at(1).toBool(), false);
    // A sum of zero means that both lists are empty.
    QCOMPARE(m_sdk.requests(kExternalSlot).size() + m_sdk.requests(kAnonymousSlot).size(), 0);
    // The external ids sign in by themselves: the log tells only that they came.
    QByteArray logged;
    // value(0) yields an empty entry where a request has no arguments, and the line break keeps a
    // match from running across two log lines. The collected log is printed if the check fails.
    for (const FakeKorvSdk::Request& line : m_sdk.requests(kLogSlot))
        logged += line.arguments.value(0).toString().toUtf8() + '\n';
    QVERIFY2(logged.contains("exid = ***97sfsfs797, exuserid = ***uijoj2228"), logged.constData());
    QVERIFY(!logged.contains("exid = e1") && !logged.contains("exuserid = u1"));
    // Going back ends the launch-URL sign-in; the window is deleted later, never inside its signal.
    QVERIFY(!adaptor()->getSDKSchemeLoginStatus());
    QTRY_VERIFY(!join);
}

// The link's kind is kept as int in its column and cast back in the test. Only the link with
// accessServer may cause a request to change the server.
void TestLoginLaunchLink::linkServerIsPassedOnByItsKind_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("restServerRequests");

    QTest::newRow("join link naming a server") << Join + "number=90001&accessServer=meet.example&httpsPort=8443"
                                               << int(ZkAwakeTypeJoinMeeting) << 1;
    QTest::newRow("join link naming none") << Join + "number=90001" << int(ZkAwakeTypeJoinMeeting) << 0;
}

void TestLoginLaunchLink::linkServerIsPassedOnByItsKind()
{
    QFETCH(QString, url);
    QFETCH(int, type);
    QFETCH(int, restServerRequests);

    auto* window = new LoginWindow(LoginWindow::StartUp);
    window->show();
    ZkAwakeEvent event(url, ZkAwakeType(type));
    ZkEventBus::instance()->pendingEvent(&event);
    QTRY_VERIFY(window->joinMeetingWindow());
    // Compared without waiting: by the time the join window exists, the server must already have
    // been passed on.
    QCOMPARE(m_sdk.requests(kUpdateRestServerSlot).size(), restServerRequests);
}

// Code 60001 has a text of its own that names externalId; 5705 stands for the remaining refusals,
// which share the general text.
void TestLoginLaunchLink::failureInTheHiddenWindowCasesIsANotice_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown external id") << 60001 << QStringLiteral("externalId参数错误，请检查是否正确！");
    QTest::newRow("any other refusal") << 5705 << QStringLiteral("参数错误，请检查是否正确！");
}

// The flag keeps the join window hidden, so a refusal cannot be shown inside it and comes up as a
// separate dialog. The link carries a name, because without one no request would go out that could
// be refused.
void TestLoginLaunchLink::failureInTheHiddenWindowCasesIsANotice()
{
    QFETCH(int, error);
    QFETCH(QString, text);

    adaptor()->setSDKSchemeLoginStatus(true);
    QPointer<LoginWindow> window =
        _windowWithLink(Join + "number=90001&displayName=QW5uIExlZQ%3D%3D&externalId=e1&externalUserId=u1");
    QTRY_VERIFY_WITH_TIMEOUT(!m_sdk.requests(kExternalSlot).isEmpty(), 3000);
    QPointer<joinmeetingwithurl> join = window->joinMeetingWindow();
    QSignalSpy ended(join.data(), &joinmeetingwithurl::joinWithUrlEnd);
    // Has to exist before the refusal is fired. The notice runs its own event loop inside the wait
    // below, and without somebody to press its button the test would not get past it.
    NoticeAnswerer answerer;
    _fire([error](IKorvSDKCallbacks& callbacks) {
        callbacks.onLoginStateChanged(ZkLoginStateLoggedOut, ZkError(error), ZkAccountInfo());
    });
    // The notice runs modally; its button ends the launch-URL sign-in and goes back.
    QTRY_COMPARE(ended.count(), 1);
    // The signal count shows that the window went back once, this one that the user was asked
    // once.
    QCOMPARE(answerer.shown, 1);
    QCOMPARE(answerer.text, text);
    QVERIFY(answerer.modal);
    // A window without parent is a top-level Window besides.
    QCOMPARE(answerer.flags, Qt::Window | Qt::SubWindow | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint
                                 | Qt::WindowStaysOnTopHint);
    QCOMPARE(ended.first().at(1).toBool(), false);
    QVERIFY(!adaptor()->getSDKSchemeLoginStatus());
    // The join window is deleted with a delay, so it may be gone already or still exist; in the
    // second case it must at least be hidden.
    QVERIFY(!join || join->isHidden());
}

// Takes a guest from the link through the meeting and back to the form. The call must wait for the
// server configuration, and a second configuration report must not repeat it.
void TestLoginLaunchLink::guestMeetingIsCalledOnceAndEndsOnTheForm()
{
    QPointer<LoginWindow> window = _windowWithLink(Join + "number=90001&displayName=R3Vlc3QgT25l");
    QTRY_VERIFY_WITH_TIMEOUT(!m_sdk.requests(kAnonymousSlot).isEmpty(), 3000);
    QVERIFY(adaptor()->isAnomousLogin());
    // The connection is reported before the server configuration.
    _fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, ZkAccountInfo());
        callbacks.onNetworkStateChanged(true, "127.0.0.1");
    });
    // Being signed in and connected is enough to close the join window; the configuration is not
    // needed for that.
    QTRY_VERIFY(!window->joinMeetingWindow());
    _fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onServerConfigChanged(ZkServerConfig());
        // Sent twice on purpose: two reports, one call.
        callbacks.onServerConfigChanged(ZkServerConfig());
    });
    QTRY_COMPARE(m_sdk.requests(kMakeCallSlot).size(), 1);
    // A second call would come late, if at all, so the count is read once more after a pause.
    QTest::qWait(100);
    QCOMPARE(m_sdk.requests(kMakeCallSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kMakeCallSlot).first().arguments.first().toByteArray(), QByteArray("90001"));
    QVERIFY(window->isHidden());

    // A guest meeting that ends signs the guest out and shows the form again.
    window->onMeetingEnd(QStringLiteral("STATE:200"));
    // Checked without waiting, so the form has to be back when onMeetingEnd() returns.
    QVERIFY(window->isVisible());
    QVERIFY(!window->meetingWindow());
    QTRY_VERIFY(!window->joinMeetingWindow());
}

void TestLoginLaunchLink::joinBeforeAnyLinkDoesNothing()
{
    // Built on the stack without a login window, so no link reaches it. It is destroyed when the
    // test function returns, before cleanup() looks for windows to delete.
    joinmeetingwithurl join(nullptr, false);
    join.show();
    QTest::mouseClick(join.form()->joinMeetingButton, Qt::LeftButton);
    // Leaves time for a sign-in that is started with a delay, as links start theirs; only then
    // does the empty list mean something.
    QTest::qWait(100);
    QVERIFY(join.isVisible());
    QVERIFY(m_sdk.requests(kAnonymousSlot).isEmpty());
}

// Closing is not the same as going back: it emits no end signal and leaves the launch-URL flag
// set, whereas going back clears it.
void TestLoginLaunchLink::closeButtonOnlyCloses()
{
    adaptor()->setSDKSchemeLoginStatus(true);
    joinmeetingwithurl join(nullptr, false);
    join.show();
    QSignalSpy ended(&join, &joinmeetingwithurl::joinWithUrlEnd);
    QTest::mouseClick(join.form()->close_button, Qt::LeftButton);
    QVERIFY(join.isHidden());
    QCOMPARE(ended.count(), 0);
    QVERIFY(adaptor()->getSDKSchemeLoginStatus());
}

// The link's mute settings reach the adaptor, survive the closing of the window and are undone by
// its destruction.
void TestLoginLaunchLink::linkMuteChoicesLastAsLongAsTheWindow()
{
    // Both start unmuted, so the final checks can tell restored values from those the link set.
    adaptor()->setMicMute(false);
    adaptor()->setVideoMute(false);
    // On the heap, since the test has to look at the adaptor both before and after the window is
    // destroyed. If a check fails earlier, cleanup() deletes it.
    auto* join = new joinmeetingwithurl(nullptr, false);
    ZkAwakeEvent event(Join + "number=90001&autoAudioMute=true&autoVideoMute=true", ZkAwakeTypeJoinMeeting);
    ZkEventBus::instance()->pendingEvent(&event);
    QTRY_VERIFY(join->form()->camera_checkBox->isChecked());
    QVERIFY(join->form()->mute_checkBox->isChecked());
    QCOMPARE(join->form()->meetingNumberlineEdit->text(), QStringLiteral("90001"));
    QVERIFY(adaptor()->isMicMuted());
    QVERIFY(adaptor()->isVideoMuted());
    // close() only hides the window here; the object lives on, and the muting with it.
    join->close();
    QVERIFY(adaptor()->isMicMuted());
    delete join;
    QVERIFY(!adaptor()->isMicMuted());
    QVERIFY(!adaptor()->isVideoMuted());
}

void TestLoginLaunchLink::cameraSwitchedOnForTheLinkKeepsTheDefault()
{
    // The stored default keeps the camera off; the link says nothing of it.
    ZkCache* cache = ZkCache::instance();
    // The stored value is put back by the scope guard, which also runs when a failed check leaves
    // the test early.
    const bool cameraDefault = cache->getBool(ZkCacheKey::cameraMuteDefault(), false);
    const auto restore = qScopeGuard([cache, cameraDefault] {
        cache->set(cameraDefault, ZkCacheKey::cameraMuteDefault());
    });
    cache->set(true, ZkCacheKey::cameraMuteDefault());
    cache->set(false, ZkCacheKey::useMicCameraMuteDefault());
    QPointer<LoginWindow> window = _windowWithLink(Join + "number=90001&displayName=R3Vlc3QgT25l");
    QTRY_VERIFY(window->joinMeetingWindow());
    // The user switches the camera on in the join-by-link window.
    QCheckBox* camera = window->joinMeetingWindow()->form()->camera_checkBox;
    // A checked box means camera off. Setting it to true first makes the following false a real
    // change, whatever the box held before, because toggled signals are emitted only on a change.
    // It must happen before the sign-in starts by itself.
    camera->setChecked(true);
    camera->setChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(!m_sdk.requests(kAnonymousSlot).isEmpty(), 3000);
    _fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, ZkAccountInfo());
        callbacks.onNetworkStateChanged(true, "127.0.0.1");
        callbacks.onServerConfigChanged(ZkServerConfig());
    });
    // The argument at index 6, read next, is true when the call starts with the camera off. The
    // stored default gives true and the user's box gives false, so the value shows which one was
    // used.
    QTRY_COMPARE(m_sdk.requests(kMakeCallSlot).size(), 1);
    // The call goes out with the camera off all the same.
    QVERIFY(m_sdk.requests(kMakeCallSlot).first().arguments.at(6).toBool());
}

// The same answer is posted twice: first without a sign-on being awaited, where it must be
// ignored, then after the browser page was opened, where it signs in.
void TestLoginLaunchLink::signOnAnswerCountsOnlyWhilePending()
{
    const QString answer = QStringLiteral("kestro-private-mivo://thridauth?code=c1&type=t1");
    QPointer<LoginWindow> window = _windowWithLink(answer, ZkAwakeTypeThirdAuth);
    // Long enough for a delayed sign-in to show up, since the missing request cannot be awaited.
    QTest::qWait(1500);
    QCOMPARE(m_sdk.requests(kSsoSlot).size(), 0);
    QCOMPARE(window->form()->stackedWidget->currentIndex(), int(LoginWindow::PageSignIn));
    delete window.data();

    window = new LoginWindow(LoginWindow::StartUp);
    // Marks a sign-on as under way, which is the only difference from the first half of the test.
    window->signOnPending().browserPageOpened();
    ZkAwakeEvent event(answer, ZkAwakeTypeThirdAuth);
    ZkEventBus::instance()->pendingEvent(&event);
    QTRY_COMPARE(window->form()->stackedWidget->currentIndex(), int(LoginWindow::PageSigningIn));
    QTRY_COMPARE_WITH_TIMEOUT(m_sdk.requests(kSsoSlot).size(), 1, 3000);
    QCOMPARE(m_sdk.requests(kSsoSlot).first().arguments, (QVariantList{QByteArray("c1"), QByteArray("t1")}));
    // The answer used up the pending state, so a second answer would be ignored. That is why
    // browserPageOpened() is called again for the next part.
    QVERIFY(!window->signOnPending().isPending());

    // An external platform's answer names the person.
    window->signOnPending().browserPageOpened();
    ZkAwakeEvent third(answer + "&personId=p7", ZkAwakeTypeThirdAuth);
    ZkEventBus::instance()->pendingEvent(&third);
    // With personId in the link the request goes to the third-party slot instead, and the person
    // is its argument at index 2.
    QTRY_COMPARE_WITH_TIMEOUT(m_sdk.requests(kThirdPartySlot).size(), 1, 3000);
    QCOMPARE(m_sdk.requests(kThirdPartySlot).first().arguments.at(2).toByteArray(), QByteArray("p7"));
}

// Checks the waiting rule without real time: the clock function reads the local variable by
// reference, so adding to it moves the time on.
void TestLoginLaunchLink::signOnPendingRule()
{
    qint64 now = 1000;
    LoginSignOnPending pending;
    pending.setClock([&now] { return now; });
    QVERIFY(!pending.isPending());
    pending.browserPageOpened();
    // The page was opened at 1000. At 1000 + kBrowserWaitMs - 1 the answer still counts, one
    // millisecond later it does not, so the limit itself is already too late.
    now += LoginSignOnPending::kBrowserWaitMs - 1;
    QVERIFY(pending.isPending());
    now += 1;
    QVERIFY(!pending.isPending());

    // The browser wait has run out by now, so an open window alone is enough to keep the sign-on
    // pending. finish() ends it although the window was not reported closed.
    pending.setWindowOpen(true);
    QVERIFY(pending.isPending());
    pending.finish();
    QVERIFY(!pending.isPending());
}

// Covers both answers to a token sign-in made by a link. In either case the login form must behave
// as if the sign-in were not its own.
void TestLoginLaunchLink::linkSignInAnswersLeaveTheFormAlone()
{
    KorvSdkSignedInAccount& signedIn = adaptor()->signedInAccount();
    // A reference to the adaptor's own record, filled with known values so that any overwriting by
    // the link's sign-in shows.
    signedIn.account = QStringLiteral("kept@mivolane.test");
    signedIn.password = QStringLiteral("kept-secret");

    // Refused: the join window says so; back on the form, nothing is reported there.
    QPointer<LoginWindow> window = _windowWithLink(Join + "number=90001&loginPath=/p&userToken=unknown");
    QTRY_VERIFY_WITH_TIMEOUT(!m_sdk.requests(kTokenSlot).isEmpty(), 3000);
    QPointer<joinmeetingwithurl> join = window->joinMeetingWindow();
    _fire([](IKorvSDKCallbacks& callbacks) {
        callbacks.onLoginStateChanged(ZkLoginStateLoggedOut, ZkError(5705), ZkAccountInfo());
    });
    QTRY_VERIFY(join->isVisible());
    QVERIFY(join->form()->error_label->isVisible());
    // Noted before going back, so the comparison shows that the refusal did not switch the form to
    // another page.
    const int page = window->form()->stackedWidget->currentIndex();
    join->form()->backButton->click();
    QTRY_VERIFY(window->isVisible());
    QTRY_VERIFY(!join);
    QVERIFY(!window->form()->label_login_error->isVisible());
    // A label on a page that is not current counts as invisible even when it has been set, so its
    // text is checked as well.
    QVERIFY(window->form()->label_login_error->text() != QStringLiteral("您的登录认证已经失效，请重新登录"));
    QCOMPARE(window->form()->stackedWidget->currentIndex(), page);
    delete window.data();
    // Without this, the token request of the refused link would satisfy the next wait at once.
    m_sdk.clearRequests();

    // Accepted: the account record is taken over, the remembered sign-in is not,
    // and the form sends nothing of its own.
    window = _windowWithLink(Join + "number=90001&loginPath=/p&userToken=known");
    QTRY_VERIFY_WITH_TIMEOUT(!m_sdk.requests(kTokenSlot).isEmpty(), 3000);
    // Emptied after the sign-in request and before the answer, so that the loop at the end sees
    // only what was sent from then on.
    m_sdk.clearRequests();
    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkAccountInfo info;
        info.displayName = ZkString("Link User");
        info.userId = 4242;
        callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkError(0), info);
    });
    // The new display name shows that the answer has been processed; only after that do the
    // unchanged account and password prove anything.
    QTRY_COMPARE(signedIn.displayName, QStringLiteral("Link User"));
    QCOMPARE(signedIn.account, QStringLiteral("kept@mivolane.test"));
    QCOMPARE(signedIn.password, QStringLiteral("kept-secret"));
    for (const FakeKorvSdk::Request& request : m_sdk.requests())
        QVERIFY2(request.name != "getMeetingRoomConfig" && request.name != "updateEnableUnmuteQuerySettings",
                 request.name.constData());
}

// A stored account with automatic sign-in enabled has priority over a link. The link is neither
// lost nor acted on by the login window.
void TestLoginLaunchLink::linkDuringAutomaticSignInIsLeftForHome()
{
    // With the variable gone, the test process is no longer pointed at the session bus of whoever
    // runs it.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    const QString account = QStringLiteral("auto@mivolane.test");
    // Whatever the outcome, later tests start without an automatic sign-in.
    const auto forget = qScopeGuard([account] {
        LoginAccountStore().remove(account);
        ZkCache::instance()->set(QStringLiteral("FALSE"), ZkCacheKey::autoLoginStatus());
    });
    QVERIFY(LoginAccountStore().save(account, QStringLiteral("secret")));
    // The setting is stored as the text TRUE or FALSE, not as a bool. Account and setting have to
    // be in place before the window is built.
    ZkCache::instance()->set(QStringLiteral("TRUE"), ZkCacheKey::autoLoginStatus());
    QPointer<LoginWindow> window = new LoginWindow(LoginWindow::StartUp);
    window->show();

    // One link while the automatic sign-in waits to start, one while it runs:
    // neither opens the join window nor stops the sign-in.
    ZkAwakeEvent waiting(Join + "number=90001", ZkAwakeTypeJoinMeeting);
    ZkEventBus::instance()->pendingEvent(&waiting);
    // Handles what is already queued and returns without waiting, so the check falls in the time
    // before the sign-in request, which is awaited only afterwards.
    QCoreApplication::processEvents();
    QVERIFY(!window->joinMeetingWindow());
    QTRY_COMPARE(m_sdk.requests(kAutoLoginSlot).size(), 1);
    ZkAwakeEvent running(Join + "number=90002", ZkAwakeTypeJoinMeeting);
    // Posted when the sign-in request is already out and, with the fake giving no answer, still
    // unanswered.
    ZkEventBus::instance()->pendingEvent(&running);
    QCoreApplication::processEvents();
    QVERIFY(!window->joinMeetingWindow());
    QVERIFY(window->isVisible());
    QCOMPARE(window->form()->stackedWidget->currentIndex(), int(LoginWindow::PageSigningIn));

    // The link stays on the bus for the home window.
    AwakeCatcher home;
    // Asks for waiting events the way a window opened later would. Two links were posted, yet a
    // count of one is expected.
    ZkEventBus::instance()->requestPending(&home, {ZkEventTypeAwake});
    QTRY_COMPARE(home.count, 1);
}

ZK_TEST_MAIN(TestLoginLaunchLink)
#include "tst_loginlaunchlink.moc"
