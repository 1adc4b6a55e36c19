#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "web/H5LoadWidget.h"
#include "web/H5Manager.h"
#include "web/MyLiveH5Window.h"
#include "web/MyLiveH5WebEnginePage.h"
#include "web/MyLivePage.h"
#include "web/ZkDownloadedFile.h"
#include "web/MyLiveWebEnginePage.h"
#include "web/MyMeetingsPage.h"
#include "web/SSOLoginWebPage.h"
#include "web/WebLoadFailView.h"
#include "web/ZkLiveManagerAddress.h"
#include "web/ZkWebView.h"
#include "web/livePlayerWideget.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

// The home window's meeting-list and live pages on the stand-in's real
// pages, the live-manager address, the invitation codes and the standalone
// and sign-on windows.
class TestWebPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void meetingLinks_data();
    void meetingLinks();
    void meetingListButtonsStartAndHost();
    void foreignPageHandsNothingOver();
    void invitationCodeLinksAreReportedAndAccepted();
    void channelOnlyOnTheServicesOwnPages();
    void idleChannelLeavesTheClientAsleep();
    void failedListLoadHidesTheViewUntilALinkWasHandled();
    void liveManagerAddress_data();
    void liveManagerAddress();
    void liveRoadStartsTheBroadcastsMeeting();
    void managerAddressGoesWithEveryStart();
    void liveChatOfAForeignPageGivesNoManagerAddress();
    void invitationCodesAreSavedOverTheUsersFile();
    void savedFileName_data();
    void savedFileName();
    void failedReplaceKeepsTheUsersFile();
    void replaysReuseOneWindow();
    void compactWindowClosesWhenAMeetingStarts();
    void signOnCallbackIsHandedOver();

private:
    static void _click(QWebEnginePage* page, const QString& id);

    QTemporaryDir m_logs;
    QString m_origin;
};

// Qt Test runs this before the first test and skips the tests if it fails, so they may rely on
// m_origin being set. Sign-in comes before H5Manager starts.
void TestWebPages::initTestCase()
{
    QVERIFY(m_logs.isValid());
    m_origin = ZkTest::signInToStandIn(m_logs.path());
    QVERIFY(!m_origin.isEmpty());
    H5Manager::getInstance()->init();
}

void TestWebPages::cleanupTestCase()
{
    H5Manager::getInstance()->close();
}

// Clicks an element once the page's token state is "ok". A failed comparison leaves this helper
// but not the calling test, so callers check the effect of the click themselves. The id goes into
// a quoted script string and must not contain a single quote.
void TestWebPages::_click(QWebEnginePage* page, const QString& id)
{
    QCOMPARE(ZkTest::waitForTokenState(page), QStringLiteral("ok"));
    ZkTest::runScript(page, QStringLiteral("document.getElementById('%1').click()").arg(id));
}

void TestWebPages::meetingLinks_data()
{
    QTest::addColumn<QString>("link");
    // "start|number|scheduled id|start time" or "host|scheduled id|number|name"; empty: nothing.
    QTest::addColumn<QString>("expected");

    QTest::newRow("call, start time last") << "kestro://call?number=9001&scheduledMeetingId=s1&startTime=1700000000000"
                                           << "start|9001|s1|1700000000000";
    // The country code is put in front of the number as it stands: 0086 and 9001 give 00869001,
    // while 86 in the next row gives 869001.
    QTest::newRow("country code in front") << "kestro://call?number=9001&cCode=0086" << "start|00869001||";
    QTest::newRow("short country code at the end") << "kestro://call?number=9001&cCode=86" << "start|869001||";
    // The first field is the whole item "uid=42", not 42, so a receiver can tell a user from a
    // number.
    QTest::newRow("user id keeps its key") << "kestro://call?uid=42" << "start|uid=42||";
    // What follows startTime= is taken whole, "5&x=y" here, so a link has to name it last.
    QTest::newRow("start time runs to the end") << "kestro://call?number=1&startTime=5&x=y" << "start|1||5&x=y";
    // "calluserroom" contains "call" and takes the same road; the item after uid is dropped.
    QTest::newRow("own room is a call") << "kestro://calluserroom?uid=7&x=1" << "start|uid=7||";
    QTest::newRow("host, title last") << "kestro://hostmeeting?number=9001&scheduledMeetingId=s1&title=Weekly sync"
                                      << "host|s1|9001|Weekly sync";
    // The call test comes first: "call" anywhere makes it a call link.
    QTest::newRow("host with call in its title") << "kestro://hostmeeting?number=9002&title=call me"
                                                 << "start|9002||";
    // Without a number nothing is reported, whereas the next row shows that a missing title merely
    // leaves its field empty.
    QTest::newRow("host without number") << "kestro://hostmeeting?title=x" << "";
    QTest::newRow("host without title") << "kestro://hostmeeting?number=3" << "host||3|";
    QTest::newRow("live management") << "https://x.test/live/liveVideo/pcclient/manage?liveId=1" << "";
}

// Feeds the link straight to the slot, with no page loaded. Both signals write into one list, so a
// link that raised the wrong signal, or two, shows up in the comparison.
void TestWebPages::meetingLinks()
{
    QFETCH(QString, link);
    QFETCH(QString, expected);
    MyMeetingsPage page;
    QStringList seen;
    connect(&page, &MyMeetingsPage::sigMeetingStart, this,
            [&](const QString& a, const QString& b, const QString& c) { seen << QStringList{"start", a, b, c}.join('|'); });
    connect(&page, &MyMeetingsPage::sigCompereStart, this,
            [&](const QString& a, const QString& b, const QString& c) { seen << QStringList{"host", a, b, c}.join('|'); });
    page.onOpenMyLiveH5Window(link);
    QCOMPARE(seen, expected.isEmpty() ? QStringList() : QStringList{expected});
    // Holds for each row, also for those that raise no signal; the failed-load test below depends
    // on this mark.
    QVERIFY(page.linkHandled());
}

void TestWebPages::meetingListButtonsStartAndHost()
{
    MyMeetingsPage page;
    page.resize(800, 600);
    page.show();
    QSignalSpy loaded(page.webView(), &ZkWebView::sigLoadFinished);
    // The address is built within this call and can be checked before the load has finished.
    page.reloadPage();
    QVERIFY(page.pageUrl().startsWith(m_origin + QStringLiteral("/meetings?lang=zh-CN")));
    QVERIFY(page.pageUrl().contains(QLatin1String("&hideScheduleShare=true")));
    QVERIFY(loaded.wait(20000));
    QVERIFY(loaded.at(0).at(0).toBool());

    QSignalSpy started(&page, &MyMeetingsPage::sigMeetingStart);
    QSignalSpy hosted(&page, &MyMeetingsPage::sigCompereStart);
    _click(page.webView()->page(), QStringLiteral("call-90001"));
    QTRY_COMPARE(started.count(), 1);
    // Number, scheduled id, start time. The host signal below puts the scheduled id before the
    // number.
    QCOMPARE(started.at(0), (QVariantList{"90001", "sched-90001", "1767225600000"}));
    _click(page.webView()->page(), QStringLiteral("host-90002"));
    QTRY_COMPARE(hosted.count(), 1);
    QCOMPARE(hosted.at(0), (QVariantList{"sched-90002", "90002", "Design review"}));
    // Still one: the host button did not raise a start as well.
    QCOMPARE(started.count(), 1);
    // The list stays: the links were refused, not followed.
    QVERIFY(page.webView()->url().toString().startsWith(m_origin + QStringLiteral("/meetings")));
}

void TestWebPages::foreignPageHandsNothingOver()
{
    ZkTest::ForeignWebServer foreign;
    ZkWebView view;
    auto* page = new MyLiveWebEnginePage(&view);
    view.setPage(page);
    QVERIFY(ZkTest::loadPage(&view, foreign.url()));
    QSignalSpy handed(page, &MyLiveWebEnginePage::sigOpenMyLiveH5Window);
    // Set up after the first load, so that what it counts is the load of /next.
    QSignalSpy loaded(&view, &ZkWebView::loadFinished);
    ZkTest::runScript(page, QStringLiteral("location.href = 'kestro://call?number=90001'"));
    // Navigations are decided in order: once the next page loaded, the link was refused.
    ZkTest::runScript(page, QStringLiteral("setTimeout(function() { location.href = '/next'; }, 50)"));
    // The load may have finished before this line; wait alone would then sit out its time for a
    // second one.
    QVERIFY(!loaded.isEmpty() || loaded.wait(10000));
    QCOMPARE(handed.count(), 0);
}

namespace {
// What the page's document finds of the web channel: the names of the objects
// it offers, or "none" when the document has no channel transport.
QString channelSeenBy(QWebEnginePage* page)
{
    // QWebChannel answers in a callback, after the script has returned, so the answer is parked in
    // window.zkSeen and polled from here. It is cleared first, so an earlier call's answer is not
    // taken for this one. A channel without objects writes "empty", because an empty string means
    // that no answer has come yet.
    ZkTest::runScript(page, QStringLiteral(
        "window.zkSeen = '';"
        "if (typeof qt === 'undefined' || !qt.webChannelTransport) { window.zkSeen = 'none'; }"
        "else { new QWebChannel(qt.webChannelTransport, function(channel) {"
        "  window.zkSeen = Object.keys(channel.objects).sort().join(',') || 'empty'; }); }"));
    QString seen;
    const bool answered = QTest::qWaitFor([&] {
        seen = ZkTest::runScript(page, QStringLiteral("window.zkSeen")).toString();
        return !seen.isEmpty();
    }, 10000);
    // A text that fits none of the expected answers, so a timeout fails the caller's comparison
    // and names its cause.
    return answered ? seen : QStringLiteral("no answer");
}
} // namespace

void TestWebPages::invitationCodeLinksAreReportedAndAccepted()
{
    ZkWebView view;
    auto* page = new MyLiveWebEnginePage(&view);
    view.setPage(page);
    QSignalSpy reported(page, &MyLiveWebEnginePage::sigDownloadInvitationCodes);
    // Any host: the link is the page's own, reported as it is and still loaded.
    const QString link = QStringLiteral("https://files.other.test/live/liveVideo/7/liveinvitationcodes?a=%20b");
    // True means the page lets the navigation go on.
    QVERIFY(ZkTest::askNavigation(page, QUrl(link), ZkWebEnginePage::NavigationTypeLinkClicked, true));
    QCOMPARE(reported.count(), 1);
    // Compared with QUrl's own text of the link, since QUrl may write an escape such as %20
    // differently from the source string.
    QCOMPARE(reported.at(0).at(0).toString(), QUrl(link).toString());
    // The counterpart: a kestro link is refused, and the count below stays at one, so it is not
    // reported as a download.
    QVERIFY(!ZkTest::askNavigation(page, QUrl(QStringLiteral("kestro://log?tag=nop")),
                                   ZkWebEnginePage::NavigationTypeLinkClicked, true));
    QCOMPARE(reported.count(), 1);
}

void TestWebPages::channelOnlyOnTheServicesOwnPages()
{
    ZkTest::ForeignWebServer foreign;
    ZkWebView view;
    view.resize(600, 400);
    view.show();
    const QUrl servicePage(m_origin + QStringLiteral("/meetings?lang=zh-CN"));
    QVERIFY(ZkTest::loadPage(&view, servicePage));
    // The names are joined with commas, so this also proves that the page is offered no second
    // object.
    QCOMPARE(channelSeenBy(view.page()), QStringLiteral("qtBridge"));

    // A link of the service page to another origin: that document finds no
    // channel, neither the bridge nor its list of calls.
    QSignalSpy loaded(&view, &ZkWebView::loadFinished);
    ZkTest::runScript(view.page(), QStringLiteral("location.href = '%1'").arg(foreign.url().toString()));
    QVERIFY(loaded.wait(20000));
    // The two servers differ in their port, so the port shows that the view has really left the
    // service's page.
    QCOMPARE(view.url().port(), foreign.url().port());
    QCOMPARE(ZkTest::waitForTokenState(view.page()), QStringLiteral("missing"));
    QCOMPARE(channelSeenBy(view.page()), QStringLiteral("none"));
    // Stronger than a missing transport: the global object qt itself does not exist in this
    // document.
    QCOMPARE(ZkTest::runScript(view.page(), QStringLiteral("typeof qt")).toString(), QStringLiteral("undefined"));

    // Loaded by the client, another origin (the service's host on another
    // port) finds nothing either.
    QVERIFY(ZkTest::loadPage(&view, foreign.url(QStringLiteral("/other"))));
    QCOMPARE(channelSeenBy(view.page()), QStringLiteral("none"));

    // Back on the service's page, the bridge is there again.
    QVERIFY(ZkTest::loadPage(&view, servicePage));
    QCOMPARE(channelSeenBy(view.page()), QStringLiteral("qtBridge"));
}

namespace {
// Counts the timer events of the channel's publisher, whose batching timer
// runs once the page's client says it is idle.
class PublisherTimerCounter : public QObject
{
public:
    // Timer events seen so far; stays zero while the publisher's timer is stopped.
    int ticks = 0;

protected:
    // Installed on the application, so it sees events on their way to other objects too. The
    // publisher is a private class of Qt, hence the comparison by class name. The base class
    // returns false, so the events still reach their receivers and counting changes nothing.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer &&
            qstrcmp(watched->metaObject()->className(), "QMetaObjectPublisher") == 0)
            ++ticks;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void TestWebPages::idleChannelLeavesTheClientAsleep()
{
    ZkWebView view;
    view.resize(600, 400);
    view.show();
    QVERIFY(ZkTest::loadPage(&view, QUrl(m_origin + QStringLiteral("/meetings?lang=zh-CN"))));
    // Besides checking the bridge, this waits until a channel client in the page has been
    // answered, so the count starts after the connection was set up.
    QCOMPARE(channelSeenBy(view.page()), QStringLiteral("qtBridge"));
    PublisherTimerCounter counter;
    // A running 50 ms timer would be counted about eight times in the 400 ms that follow.
    qApp->installEventFilter(&counter);
    // Several of the timer's 50 ms periods with nothing to send.
    QTest::qWait(400);
    qApp->removeEventFilter(&counter);
    QCOMPARE(counter.ticks, 0);
}

void TestWebPages::failedListLoadHidesTheViewUntilALinkWasHandled()
{
    // Port 0 lets the system pick a free port. Closing the server again leaves an address where
    // nothing listens, so the load fails quickly. The port is read before close, after which
    // serverPort would give 0.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const QUrl unreachable(QStringLiteral("http://127.0.0.1:%1/list").arg(closed.serverPort()));
    closed.close();

    MyMeetingsPage page;
    page.resize(800, 600);
    page.show();
    QSignalSpy loaded(page.webView(), &ZkWebView::sigLoadFinished);
    page.webView()->load(unreachable);
    QVERIFY(loaded.wait(20000));
    QVERIFY(!page.webView()->isVisible());
    QVERIFY(page.webView()->loadFailView()->isVisible());

    // The failure view's refresh loads the stored address again.
    QSignalSpy started(page.webView(), &ZkWebView::sigLoadStarted);
    // Raised by hand in place of a click on the failure view. The load has to start inside this
    // emit, as the count is read without a wait. It succeeds, so the stored address is the page's
    // own, not the unreachable one loaded above.
    emit page.webView()->sigLoadFailedRefresh();
    QCOMPARE(started.count(), 1);
    QVERIFY(loaded.wait(20000));
    QVERIFY(loaded.last().at(0).toBool());
    QVERIFY(page.webView()->isVisible());

    // This link raises neither meeting signal but marks a link as handled. The same failing load
    // then leaves the view visible, unlike the first time.
    page.onOpenMyLiveH5Window(QStringLiteral("https://x.test/live/liveVideo/pcclient/manage?liveId=1"));
    page.webView()->load(unreachable);
    QVERIFY(loaded.wait(20000));
    QVERIFY(!loaded.last().at(0).toBool());
    QVERIFY(page.webView()->isVisible());
}

void TestWebPages::liveManagerAddress_data()
{
    QTest::addColumn<QString>("chat");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("privateDeployment");
    QTest::addColumn<QString>("address");

    // The expected address renames conferenceNumber to livingNo, carries liveId, version and
    // userInEnterprise over, and leaves customizedkey empty because the chat address has none.
    const QString query = QStringLiteral("?liveId=L1&conferenceNumber=90004&version=2&userInEnterprise=1");
    const QString https = QStringLiteral("https://live.test/nop/live/chat") + query;
    const QString http = QStringLiteral("http://live.test/nop/live/chat") + query;
    const QString items = QStringLiteral("?livingNo=90004&action=start&liveId=L1&version=2&customizedkey=&userInEnterprise=1"
                                         "&securityKey=key+/1=&random4321=1&locale=zh_CN&h=");
    const QString httpsManager = QStringLiteral("https://live.test/nop/live/liveManage") + items;
    const QString httpManager = QStringLiteral("http://live.test/nop/live/liveManage") + items;
    // A bare name takes the scheme of the chat page: https gives port 7443, http in the next row
    // gives 7001.
    QTest::newRow("https page, bare name") << https << "meet.test" << true << httpsManager + "https://meet.test:7443";
    QTest::newRow("http page, bare name") << http << "meet.test" << true << httpManager + "http://meet.test:7001";
    // A name that brings its own scheme and port is used as it is, and 7443 is not added.
    QTest::newRow("name with scheme and port") << https << "https://meet.test:9443" << true
                                               << httpsManager + "https://meet.test:9443";
    // Every occurrence of the https port text moves, also one in the host name.
    QTest::newRow("port digits in the host") << http << "host7443.test" << true
                                             << httpManager + "http://host7001.test:7001";
    // Outside a private deployment, zone.meet.test becomes cloud.meet.test, without a port.
    QTest::newRow("public zone") << https << "zone.meet.test" << false << httpsManager + "https://cloud.meet.test";
    // The last of repeated items wins; missing ones are empty, nothing is refused.
    QTest::newRow("repeated and missing items")
        << "https://live.test/a/nop/live/chat/b?liveId=x&liveId=L2" << "https://meet.test:9443" << true
        << "https://live.test/a/nop/live/liveManage/b?livingNo=&action=start&liveId=L2&version=&customizedkey="
           "&userInEnterprise=&securityKey=key+/1=&random4321=1&locale=zh_CN&h=https://meet.test:9443";
}

// Builds the address from plain inputs, with no page or sign-in involved. The random number is an
// input too, so the whole text can be compared exactly.
void TestWebPages::liveManagerAddress()
{
    QFETCH(QString, chat);
    QFETCH(QString, server);
    QFETCH(bool, privateDeployment);
    QFETCH(QString, address);
    ZkLiveManagerAddress::Inputs inputs;
    inputs.chatUrl = chat;
    // The characters +, / and = come out unescaped in the expected address.
    inputs.securityKey = QStringLiteral("key+/1=");
    inputs.random = 4321;
    inputs.language = QStringLiteral("zh_CN");
    inputs.serverName = server;
    inputs.privateDeployment = privateDeployment;
    inputs.httpsPort = QStringLiteral("7443");
    inputs.httpPort = QStringLiteral("7001");
    QCOMPARE(ZkLiveManagerAddress::build(inputs), address);
}

// Follows one broadcast from the list to its end: the list opens the live window, entering the
// live leads to the chat page and yields the manager address, and starting hands number, live id
// and that address to the client. Each step needs the page left by the one before, so their order
// is fixed.
void TestWebPages::liveRoadStartsTheBroadcastsMeeting()
{
    MyLivePage page(QString(), nullptr);
    page.resize(800, 600);
    page.show();
    QSignalSpy loaded(page.webView(), &ZkWebView::sigLoadFinished);
    page.reloadPage();
    QVERIFY(loaded.wait(20000));

    _click(page.webView()->page(), QStringLiteral("manage-live-7001"));
    QTRY_VERIFY(page.liveWindow() && page.liveWindow()->isVisible());
    MyLiveH5Window* window = page.liveWindow();
    QTRY_VERIFY(window->webView()->url().path() == QLatin1String("/live/liveVideo/pcclient/manage"));
    // Has to exist before the click below, since entering the live is what raises the signal.
    QSignalSpy managerUrl(&page, &MyLivePage::sigSetLiveManagerUrl);
    _click(window->webView()->page(), QStringLiteral("enter-live-7001"));
    QTRY_COMPARE(managerUrl.count(), 1);
    const QUrl manager(managerUrl.at(0).at(0).toString());
    QCOMPARE(manager.path(), QStringLiteral("/nop/live/liveManage"));
    QCOMPARE(QUrlQuery(manager).queryItemValue(QStringLiteral("securityKey")),
             QStringLiteral("standin-security-key-100001"));
    // A fresh cache-breaking key between random1000 and random9999, the language as the client names it.
    const QRegularExpressionMatch random =
        QRegularExpression(QStringLiteral("&random(\\d+)=1&locale=zh_CN&h=")).match(manager.toString());
    QVERIFY(random.hasMatch());
    QVERIFY(random.captured(1).toInt() >= 1000 && random.captured(1).toInt() <= 9999);

    QSignalSpy started(&page, &MyLivePage::sigLiveStart);
    // The manager address is reported on the way to the chat page, so the window may still show
    // the old document; the next click has to land in the new one.
    QTRY_VERIFY(window->webView()->url().path() == QLatin1String("/nop/live/chat"));
    _click(window->webView()->page(), QStringLiteral("start-live-7001"));
    QTRY_COMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("90004"));
    QCOMPARE(started.at(0).at(1).toString(), QStringLiteral("live-7001"));
    // The start carries the very address reported earlier, including its random key, so it was not
    // built anew.
    QCOMPARE(started.at(0).at(2).toString(), managerUrl.at(0).at(0).toString());
    // The window is hidden and not destroyed, which is why the pointer can be used to show it
    // again below.
    QTRY_VERIFY(!window->isVisible());

    // Host control travels the same way, unchanged.
    window->show();
    QSignalSpy control(&page, &MyLivePage::sigMyLiveOpenMeetingControl);
    _click(window->webView()->page(), QStringLiteral("control-live-7001"));
    QTRY_COMPARE(control.count(), 1);
    QVERIFY(control.at(0).at(0).toString().contains(QLatin1String("confNo=90004")));

    // The close button ends the live; the manager address stays for a later start.
    QSignalSpy ended(&page, &MyLivePage::sigSSetLiveEnd);
    QTest::mouseClick(window->form() ? static_cast<QWidget*>(window->findChild<QPushButton*>(QStringLiteral("bt_close")))
                                     : nullptr,
                      Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
    // The page has let go of its window by now, so the local pointer must not be used from here
    // on.
    QVERIFY(!page.liveWindow());
    QCOMPARE(page.liveManagerUrl(), managerUrl.at(0).at(0).toString());
}

void TestWebPages::managerAddressGoesWithEveryStart()
{
    MyLivePage page(QString(), nullptr);
    // Called directly with a chat address, in place of a live window reaching it. The links below
    // name other lives and numbers, yet the starts all carry the address made here.
    page.onSetLiveManagerUrl(m_origin + QStringLiteral("/nop/live/chat?liveId=A&conferenceNumber=1"));
    QVERIFY(!page.liveManagerUrl().isEmpty());
    QSignalSpy started(&page, &MyLivePage::sigLiveStart);
    page.onEnterMyLiveMeeting(QStringLiteral("vostel-call://k?korvNumber=2&livingNo=2&liveId=B&action=start"));
    page.onEnterMyLiveMeeting(QStringLiteral("vostel-call://k?korvNumber=1&livingNo=1&liveId=A&action=stop"));
    page.onEnterMyLiveMeeting(QStringLiteral("vostel-call://k?korvNumber=1&liveId=A"));
    // Values as Qt's query gives them by default: a lone "%" stays encoded.
    page.onEnterMyLiveMeeting(QStringLiteral("vostel-call://k?livingNo=3&liveId=C%&action=start"));
    // Four links give three starts. The first and last keep their own live id; of the middle two,
    // both for number 1 and live A, one starts with an empty live id and the other starts nothing.
    QCOMPARE(started.count(), 3);
    QCOMPARE(started.at(0), (QVariantList{"2", "B", page.liveManagerUrl()}));
    QCOMPARE(started.at(1), (QVariantList{"1", "", page.liveManagerUrl()}));
    // The link's lone "%" reads as %25 here, so "C%" arrives as "C%25".
    QCOMPARE(started.at(2), (QVariantList{"3", "C%25", page.liveManagerUrl()}));
}

void TestWebPages::liveChatOfAForeignPageGivesNoManagerAddress()
{
    ZkTest::ForeignWebServer foreign;
    ZkWebView view;
    auto* page = new MyLiveH5WebEnginePage(&view);
    view.setPage(page);
    QSignalSpy chat(page, &MyLiveH5WebEnginePage::sigSetLiveManagerUrl);
    // The same path and items are used for the foreign server and the service, so the origin is
    // what makes the difference.
    const QString query = QStringLiteral("/nop/live/chat?liveId=live-7001&conferenceNumber=90004");
    // Another host, and another host naming the service's address in its query.
    QVERIFY(ZkTest::loadPage(&view, foreign.url(query)));
    QVERIFY(ZkTest::loadPage(&view, foreign.url(QStringLiteral("/x?next=") + m_origin + query)));
    QCOMPARE(chat.count(), 0);
    // The navigation itself is not refused.
    QCOMPARE(view.url().host(), foreign.url().host());
    QCOMPARE(view.url().port(), foreign.url().port());

    // Shows that the zero above came from the origin: the same query on the service's own address
    // is reported once, unchanged.
    QVERIFY(ZkTest::loadPage(&view, QUrl(m_origin + query)));
    QCOMPARE(chat.count(), 1);
    QCOMPARE(chat.at(0).at(0).toString(), m_origin + query);
}

// Saves a broadcast's codes over a file that already exists and checks the proposed name, the new
// content, the permissions and that nothing else is left in the directory.
void TestWebPages::invitationCodesAreSavedOverTheUsersFile()
{
    QTemporaryDir target;
    const QString chosen = target.filePath(QStringLiteral("codes.txt"));
    QFile existing(chosen);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("old\n");
    existing.close();

    MyLivePage page(QString(), nullptr);
    page.resize(800, 600);
    page.show();
    QString proposed;
    // Takes the place of a file dialog: it notes the proposed path and answers with another. It
    // refers to proposed and chosen, which are declared before the page or its use and must live
    // as long as the chooser can be called.
    page.setSavePathChooser([&](const QString& offer) {
        proposed = offer;
        return chosen;
    });
    QSignalSpy loaded(page.webView(), &ZkWebView::sigLoadFinished);
    page.reloadPage();
    QVERIFY(loaded.wait(20000));
    _click(page.webView()->page(), QStringLiteral("codes-live-7001"));
    // The file is read straight after this wait, so the save has to be complete in the same turn
    // of the event loop that asked for the path.
    QTRY_VERIFY_WITH_TIMEOUT(!proposed.isEmpty(), 15000);
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("invitation-codes-live-7001.txt"));
    QFile saved(chosen);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(saved.readAll());
    // Starting with the new codes shows that they were not appended to "old".
    QVERIFY2(content.startsWith(QLatin1String("live-7001-CODE-")), qPrintable(content));
    // Neither the group nor others may read the codes, whatever rights the replaced file had.
    QCOMPARE(QFileInfo(chosen).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    // Hidden files are listed as well, so a leftover temporary file would make the count two.
    QVERIFY(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).size() == 1);
}

void TestWebPages::savedFileName_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("name");
    // The name as a server would send it, here still in its quotes, which are taken off.
    QTest::newRow("quoted") << "\"codes.txt\"" << "codes.txt";
    // No hidden file either: the leading dot goes.
    QTest::newRow("climbing path") << "\"../../.bashrc\"" << "bashrc";
    QTest::newRow("absolute") << "/etc/passwd" << "passwd";
    // Backslashes separate directories as well, although Linux allows them in a file name.
    QTest::newRow("backslashes") << "..\\..\\x.txt" << "x.txt";
    QTest::newRow("empty") << "" << "";
    // Nothing usable remains of "..", so the result is empty, as for an empty name.
    QTest::newRow("dots") << ".." << "";
}

void TestWebPages::savedFileName()
{
    QFETCH(QString, server);
    QFETCH(QString, name);
    QCOMPARE(MyLivePage::proposedFileName(server), name);
}

// The source does not exist, so replaceWith must return false without having emptied or removed
// the target first.
void TestWebPages::failedReplaceKeepsTheUsersFile()
{
    QTemporaryDir target;
    const QString chosen = target.filePath(QStringLiteral("mine.txt"));
    QFile mine(chosen);
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("keep\n");
    mine.close();
    QVERIFY(!ZkDownloadedFile::replaceWith(target.filePath(QStringLiteral("missing")), chosen));
    // Opened anew by its path, so this reads what is on disk after the failed attempt.
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), QByteArray("keep\n"));
}

void TestWebPages::replaysReuseOneWindow()
{
    MyLivePage page(QString(), nullptr);
    // The host of the playback link has to match: "other" opens no window, while "korvaction"
    // below does.
    page.onMyLivePlayback(QStringLiteral("vostel-playback://other/?m=http://x.test/"));
    QVERIFY(!page.playbackWindow());
    const QString prefix = QStringLiteral("vostel-playback://korvaction/?m=");
    // The address to play is the rest after m=, with its own "?" and items left unescaped.
    page.onMyLivePlayback(prefix + m_origin + QStringLiteral("/preview?liveId=1"));
    livePlayerWideget* first = page.playbackWindow();
    QVERIFY(first && first->isVisible());
    QSignalSpy loaded(first->webView(), &ZkWebView::sigLoadFinished);
    page.onMyLivePlayback(prefix + m_origin + QStringLiteral("/preview?liveId=2"));
    // The same pointer as before: the second replay is loaded into the window already open.
    QCOMPARE(page.playbackWindow(), first);
    QTRY_VERIFY(first->webView()->url().toString().endsWith(QLatin1String("liveId=2")));
    first->close();
    // The page forgets the window some time after it closes, so first must not be used beyond this
    // point.
    QTRY_VERIFY(!page.playbackWindow());
}

void TestWebPages::compactWindowClosesWhenAMeetingStarts()
{
    QWidget parent;
    parent.resize(800, 600);
    parent.show();
    H5LoadWidget detail(&parent, true, false);
    // The compact form takes a size of its own, whatever the size of its parent.
    QCOMPARE(detail.size(), QSize(520, 310));
    detail.show();
    QSignalSpy closed(&detail, &H5LoadWidget::sigH5LoadViewClose);
    // The singleton's signal reaches every window listening to it. The result is checked without a
    // wait, so the window closes within the emit.
    emit H5Manager::getInstance()->sigMeetingStart(QStringLiteral("90001"), QString());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!detail.isVisible());

    // A normal window stays.
    H5LoadWidget normal(nullptr, false, true);
    normal.show();
    QSignalSpy normalClosed(&normal, &H5LoadWidget::sigH5LoadViewClose);
    emit H5Manager::getInstance()->sigMeetingStart(QStringLiteral("90001"), QString());
    QCOMPARE(normalClosed.count(), 0);
}

void TestWebPages::signOnCallbackIsHandedOver()
{
    // The items between the first two "?": a value ends at its next "=", an
    // item without "=" gives nothing, a repeated name takes the later value.
    const QMap<QString, QString> items = SSOLoginWebPage::callbackItems(
        QStringLiteral("kestro://thridauth?code=c1&state=s2&flag&a=b=c&token=QUJD==&state=s3?next=n"));
    // Traced through: flag has no "=" and is missing, "a=b=c" gives b, "QUJD==" loses its padding,
    // s3 replaces s2, and next lies behind the second "?" and is left out.
    const QMap<QString, QString> expected{{QStringLiteral("code"), QStringLiteral("c1")},
                                          {QStringLiteral("state"), QStringLiteral("s3")},
                                          {QStringLiteral("a"), QStringLiteral("b")},
                                          {QStringLiteral("token"), QStringLiteral("QUJD")}};
    QCOMPARE(items, expected);

    H5LoadWidget window(nullptr, false, true);
    // The cast gives null if this kind of window has another page, and the rest of the test needs
    // the sign-on page.
    auto* page = qobject_cast<SSOLoginWebPage*>(window.webView()->page());
    QVERIFY(page);
    // The scripts below need a document to run in; a page of the service gives them one.
    QVERIFY(ZkTest::loadPage(window.webView(), QUrl(m_origin + QStringLiteral("/preview?liveId=s"))));
    QList<QVariantMap> handed;
    connect(page, &SSOLoginWebPage::sigSSOLoginSuccess, this,
            [&handed](const QVariantMap& values) { handed << values; });
    // Tells the two roads apart: a callback that reaches the scheme handler shows here, one the
    // page takes itself lands in handed.
    QSignalSpy schemeCallbacks(H5Manager::getInstance(), &H5Manager::sigThirdLogin);
    // The engine writes the callback's host in lower case: the page lets it
    // go on to the scheme handler.
    ZkTest::runScript(page, QStringLiteral("location.href = 'kestro://thridAuth?code=abc&state=xyz'"));
    QTRY_COMPARE(schemeCallbacks.size(), 1);
    QVERIFY(handed.isEmpty());
    // The exact text inside another address is refused and its query handed over.
    ZkTest::runScript(page, QStringLiteral("location.href = '%1/back?to=kestro://thridAuth?code=abc'").arg(m_origin));
    QTRY_COMPARE(handed.size(), 1);
    // The query is cut at the second "?", so "to" keeps the address up to there and code=abc is
    // not handed over.
    QCOMPARE(handed.at(0), (QVariantMap{{QStringLiteral("to"), QStringLiteral("kestro://thridAuth")}}));
}

ZK_TEST_MAIN(TestWebPages)
#include "tst_webpages.moc"
