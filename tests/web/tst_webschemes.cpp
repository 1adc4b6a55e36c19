/*
 * Drives the in-page links of the web client from a real page to the signals, browser calls and
 * windows they cause. One signed-in session and one loaded view are set up first and shared by
 * most tests, which add frames pointing at a link and then look at what H5Manager emitted, which
 * URLs were handed to the desktop, or which preview window exists. Since much of what is checked
 * is that nothing happened, a known marker link follows the tested one, and results are read once
 * the marker has come through. Tests that need another page, or navigate the page itself, build
 * their own view.
 */
#include "app/QtJson.h"
#include "sdk/KorvSdkAdaptor.h"
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "web/H5Manager.h"
#include "web/MySchemeHandler.h"
#include "web/ZkWebSchemeReader.h"
#include "web/ZkWebView.h"
#include "web/ZkWebViewDataHandlerImpl.h"
#include "web/livePlayerWideget.h"

#include <QApplication>
#include <QDesktopServices>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

// The in-page schemes through the real profile-wide handler: pages of the
// stand-in service navigate to each URL; a page of another origin gets no
// gateway block and starts nothing.
class TestWebSchemes : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls this by name through the meta-object, so it must stay a slot taking
    // one QUrl. It only records, so no real browser starts during a run.
    void openInBrowser(const QUrl& url) { m_opened << url; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void servicePageGetsTheGatewayBlock();
    void foreignPageGetsNothing();
    void schemeTable_data();
    void schemeTable();
    void browserOpensOnlyWebAddresses();
    void closeRequestStaysUnanswered();
    // Test slots run in declaration order. This one ends with a preview window still open, which
    // cleanupTestCase then expects the manager's close to remove.
    void previewsReuseOneWindow();

private:
    // The preview window the manager shows, if any.
    static livePlayerWideget* _player();
    // Has the service page request `url` and waits until the handler read it.
    void _navigate(const QString& url);
    static QString _frameScript(const QString& url);

    QTemporaryDir m_logs;
    // Scheme, host and port without a trailing slash: paths are appended starting with "/", and
    // schemeTable uses it as the prefix the page's URL must keep.
    QString m_origin;
    ZkWebView* m_view = nullptr;
    QList<QUrl> m_opened;
};

void TestWebSchemes::initTestCase()
{
    QVERIFY(m_logs.isValid());
    m_origin = ZkTest::signInToStandIn(m_logs.path());
    QVERIFY(!m_origin.isEmpty());
    H5Manager::getInstance()->init();
    // openUrl looks for a handler of the URL's scheme before it turns to the platform. "file" is
    // registered too, so that a file link let through by mistake would show up in m_opened.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openInBrowser");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openInBrowser");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openInBrowser");
    m_view = new ZkWebView(nullptr);
    m_view->setViewDataHandler(new ZkWebViewDataHandlerImpl(nullptr));
    m_view->resize(800, 600);
    QVERIFY(ZkTest::loadPage(m_view, QUrl(m_origin + QStringLiteral("/preview?liveId=x"))));
}

// The view goes first, then the manager. The player check directly after close() requires the
// window left by the last preview test to be gone by the time close() returns.
void TestWebSchemes::cleanupTestCase()
{
    delete m_view;
    H5Manager::getInstance()->close();
    QVERIFY(!_player());
    KorvSdkAdaptor::getInstance()->shutdown();
}

void TestWebSchemes::servicePageGetsTheGatewayBlock()
{
    QCOMPARE(ZkTest::waitForTokenState(m_view->page()), QStringLiteral("ok"));
    // The block is base64 over a UTF-8 JSON object, so it is decoded in that order. Base64 is
    // plain ASCII, which makes toLatin1 lossless here.
    const QString block = m_view->getApiGatewayParams();
    const QVariantMap values = QtJson::parse(QString::fromUtf8(QByteArray::fromBase64(block.toLatin1()))).toMap();
    for (const char* key : {"access_token", "clientId", "securityKey", "clientType", "signSecret", "ua"})
        QVERIFY2(values.contains(QLatin1String(key)), key);
    QCOMPARE(values.value(QStringLiteral("access_token")).toString(), QStringLiteral("standin-access-token-100001"));
    QVERIFY(values.value(QStringLiteral("ua")).toString().contains(QLatin1String("ZkClientVersion=")));
}

void TestWebSchemes::foreignPageGetsNothing()
{
    ZkTest::ForeignWebServer foreign;
    QVERIFY(foreign.isListening());
    ZkWebView view;
    view.setViewDataHandler(new ZkWebViewDataHandlerImpl(nullptr));
    QVERIFY(ZkTest::loadPage(&view, foreign.url()));
    QCOMPARE(ZkTest::waitForTokenState(view.page()), QStringLiteral("missing"));
    QCOMPARE(view.getApiGatewayParams(), QString());
    // The view's message call passes the text on, whichever page it shows.
    QSignalSpy messages(&view, &ZkWebView::sigOnMessage);
    view.noticeCenter(QStringLiteral("{}"));
    QCOMPARE(messages.count(), 1);

    H5Manager* pages = H5Manager::getInstance();
    QSignalSpy started(pages, &H5Manager::sigMeetingStart);
    ZkTest::runScript(view.page(), _frameScript(QStringLiteral("kestro://call?number=90001")));
    // Read once the service page's next request is.
    _navigate(QString());
    // A zero here means refused and not merely late: the empty _navigate before it sent just the
    // marker, which was read after the foreign page's request.
    QCOMPARE(started.count(), 0);

    // The same link from the service's page starts the meeting, once.
    _navigate(QStringLiteral("kestro://call?number=90001"));
    // The counterpart to the zero above: the same link works from the service's page, so the
    // origin made the difference and not the link.
    QTRY_COMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("90001"));
}

// Looks through the application's top-level widgets, hidden ones included, so callers that need it
// on screen also test isVisible(). Returns the first match, or null when there is none.
livePlayerWideget* TestWebSchemes::_player()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* player = qobject_cast<livePlayerWideget*>(widget))
            return player;
    }
    return nullptr;
}

// The URL goes into a single-quoted script string as it is, so it must not contain a raw single
// quote; the table's quote row writes it as %27.
QString TestWebSchemes::_frameScript(const QString& url)
{
    // A frame of its own for each request: a request is never answered, and
    // a later navigation of the same frame would drop it.
    return QStringLiteral("(function(){var f=document.createElement('iframe');f.src='%1';"
                          "document.body.appendChild(f);})()")
        .arg(url);
}

// Sends the link and then an open-message marker in one script, and returns when the marker's
// signal arrives. An empty url sends the marker alone. A link that itself raised
// sigOpenNotificationCenter would end the wait too early. A timeout marks the test failed but
// returns only from this helper, so the caller goes on.
void TestWebSchemes::_navigate(const QString& url)
{
    QSignalSpy read(H5Manager::getInstance(), &H5Manager::sigOpenNotificationCenter);
    QString script;
    if (!url.isEmpty())
        script = _frameScript(url) + QLatin1Char(';');
    // Requests are read in the order they start: the closing one says this one was read.
    script += _frameScript(QStringLiteral("kestro://open-message"));
    ZkTest::runScript(m_view->page(), script);
    // wait() counts only emissions that come after it is called, so a marker already read while
    // the script ran has to be looked for first.
    QVERIFY(!read.isEmpty() || read.wait(5000));
}

void TestWebSchemes::schemeTable_data()
{
    QTest::addColumn<QString>("url");
    // Signal name and its values joined by "|", in emission order; empty: nothing.
    QTest::addColumn<QStringList>("expected");

    // The country code is put in front of the number as text: 0086 and 9001 give 00869001. The bar
    // at the end stands for an empty scheduled meeting id.
    QTest::newRow("call with country code") << "kestro://call?number=9001&cCode=0086"
                                            << QStringList{"meeting|00869001|"};
    QTest::newRow("call with scheduled id") << "kestro://call?number=9001&cCode=0086&scheduledMeetingId=abc"
                                            << QStringList{"meeting|00869001|abc"};
    QTest::newRow("short country code at the end") << "kestro://call?number=9001&cCode=CC"
                                                   << QStringList{"meeting|CC9001|"};
    // Without a number the whole pair "uid=42" takes the number's place, cut at the next "&".
    QTest::newRow("call by user id") << "kestro://call?uid=42&x=1" << QStringList{"meeting|uid=42|"};
    QTest::newRow("own room is a call") << "kestro://calluserroom?uid=7" << QStringList{"meeting|uid=7|"};
    // The title runs to the end of the link, so a parameter after it is swallowed: the title
    // becomes "Weekly&scheduledMeetingId=s1", while the id is still found as s1. A link that wants
    // a clean title puts it last, as the control meeting row does.
    QTest::newRow("host with title last") << "kestro://hostmeeting?number=9001&title=Weekly&scheduledMeetingId=s1"
                                          << QStringList{"compere|s1|9001|Weekly&scheduledMeetingId=s1"};
    // The first word anywhere decides: "call" in a host link's callback makes it a call.
    QTest::newRow("host with a callback") << "kestro://hostmeeting?number=9002&callback=x"
                                          << QStringList{"meeting|9002|"};
    QTest::newRow("host without number") << "kestro://hostmeeting?title=x" << QStringList{};
    // One link, two signals: first the live start with the full URL, then a meeting with
    // korvNumber. The lists are compared in order, so swapping the emissions fails the row.
    QTest::newRow("live start") << "vostel-call://korvaction?korvNumber=777&livingNo=5"
                                << QStringList{"live|vostel-call://korvaction?korvNumber=777&livingNo=5",
                                               "meeting|777|"};
    QTest::newRow("live control") << "vostel-controllive://korvaction?liveId=1&confNo=2"
                                  << QStringList{"livecompere|vostel-controllive://korvaction?liveId=1&confNo=2"};
    QTest::newRow("playback") << "vostel-playback://korvaction/?m=http://x.test/a"
                              << QStringList{"playback|vostel-playback://korvaction/?m=http://x.test/a"};
    QTest::newRow("control meeting") << "vostel-controlmeeting://a?conferenceRoomNumber=88&scheduledMeetingId=s2&title=T"
                                     << QStringList{"compere|s2|88|T"};
    // "callback" contains "call" here as well, yet no meeting starts: the notice word wins over
    // "call", unlike in the host row with a callback.
    QTest::newRow("notice parent with call in it") << "kestro://noticeparent?callback=cb&fromPage=folder"
                                                   << QStringList{"notice|kestro://noticeparent?callback=cb&fromPage=folder|cb|folder"};
    // Text that is no number still emits the signal, with height 0.
    QTest::newRow("notice height not a number") << "kestro://notice-center?height=abc" << QStringList{"height|0"};
    QTest::newRow("notice height") << "kestro://notice-center?height=240" << QStringList{"height|240"};
    // The word after "://" is the URL's host, which URL parsing lower-cases, so thridAuth arrives
    // as thridauth. The query keeps its case.
    QTest::newRow("third-party sign-on") << "kestro://thridAuth?code=1&state=s"
                                         << QStringList{"third|kestro://thridauth?code=1&state=s"};
    QTest::newRow("close") << "vostel-close://x" << QStringList{};
    QTest::newRow("unknown kestro word") << "kestro://nothing?number=1" << QStringList{};
    // The number is passed on without percent-decoding: %27 stays three characters and the rest of
    // the text follows unchanged.
    QTest::newRow("hostile quote") << "kestro://call?number=1%27);alert(1)//" << QStringList{"meeting|1%27);alert(1)//|"};
}

// Each signal is written down as its row prefix and values joined by "|", so one list shows which
// signals came, with what, and in which order. The marker's own signal is not connected and never
// appears in it.
void TestWebSchemes::schemeTable()
{
    QFETCH(QString, url);
    QFETCH(QStringList, expected);
    H5Manager* pages = H5Manager::getInstance();
    QStringList seen;
    QList<QMetaObject::Connection> connections;
    connections << connect(pages, &H5Manager::sigMeetingStart, this, [&](const QString& a, const QString& b) {
        seen << QStringList{"meeting", a, b}.join('|');
    });
    connections << connect(pages, &H5Manager::sigCompereStart, this,
                           [&](const QString& a, const QString& b, const QString& c) {
                               seen << QStringList{"compere", a, b, c}.join('|');
                           });
    connections << connect(pages, &H5Manager::sigLiveStart, this, [&](const QString& a) { seen << "live|" + a; });
    connections << connect(pages, &H5Manager::sigLiveCompereStart, this,
                           [&](const QString& a) { seen << "livecompere|" + a; });
    connections << connect(pages, &H5Manager::sigLivePlayback, this, [&](const QString& a) { seen << "playback|" + a; });
    connections << connect(pages, &H5Manager::sigThirdLogin, this, [&](const QString& a) { seen << "third|" + a; });
    connections << connect(pages, &H5Manager::sigAnnouncementWebHeight, this,
                           [&](int height) { seen << "height|" + QString::number(height); });
    connections << connect(pages, &H5Manager::sigNoticeParentCallback, this,
                           [&](const QString& a, const QString& b, const QString& c) {
                               seen << QStringList{"notice", a, b, c}.join('|');
                           });
    _navigate(url);
    // For rows that expect nothing this passes at the first look, so it relies on _navigate having
    // waited until the link was read.
    QTRY_COMPARE(seen, expected);
    // The lambdas write to this call's local list while the manager and the test object live on,
    // so a connection kept into the next row would write to a list that is gone.
    for (const QMetaObject::Connection& connection : connections)
        disconnect(connection);
    // The page stays where it was: the request is not followed.
    QVERIFY(m_view->url().toString().startsWith(m_origin));
}

void TestWebSchemes::browserOpensOnlyWebAddresses()
{
    // The list is shared by the whole class, so URLs recorded earlier must not count here.
    m_opened.clear();
    const QString web = QString::fromLatin1(QByteArray("https://example.test/file.pdf").toBase64());
    const QString file = QString::fromLatin1(QByteArray("file:///etc/passwd").toBase64());
    _navigate(QStringLiteral("kestro://openbrowser?url=") + file);
    _navigate(QStringLiteral("kestro://openbrowser?noUrl=1"));
    // The one link that should open comes last, so a single entry afterwards also shows that the
    // file link and the one without a url opened nothing. The 29-byte address encodes to 40
    // characters ending in "=", so the reader must keep an equals sign inside the value.
    _navigate(QStringLiteral("kestro://openbrowser?url=") + web);
    QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://example.test/file.pdf"))});
}

// Uses a view of its own because the page itself navigates here, not a frame. _navigate works on
// the shared view, so the marker is sent and awaited by hand.
void TestWebSchemes::closeRequestStaysUnanswered()
{
    ZkWebView view;
    view.setViewDataHandler(new ZkWebViewDataHandlerImpl(nullptr));
    QVERIFY(ZkTest::loadPage(&view, QUrl(m_origin + QStringLiteral("/preview?liveId=c"))));
    // Attached after the page has loaded, so that first load is not counted and any later finish
    // would be the close request's.
    QSignalSpy finished(view.page(), &QWebEnginePage::loadFinished);
    QSignalSpy read(H5Manager::getInstance(), &H5Manager::sigOpenNotificationCenter);
    // The page's own navigation, then a request read after it.
    ZkTest::runScript(view.page(), QStringLiteral("location.href='vostel-close://submitanswer';")
                                       + _frameScript(QStringLiteral("kestro://open-message")));
    QVERIFY(!read.isEmpty() || read.wait(5000));
    ZkTest::runScript(view.page(), QStringLiteral("1"));
    // An answered request would have ended the navigation as failed.
    QCOMPARE(finished.count(), 0);
}

void TestWebSchemes::previewsReuseOneWindow()
{
    // The width is far beyond any screen and must be cut to the available width, while the height
    // of 300 is taken as given.
    const QString preview = m_origin + QStringLiteral("/preview?liveId=a&customWidth=100000&customHeight=300");
    _navigate(QStringLiteral("vostel-open://open?url=") + QString::fromLatin1(preview.toUtf8().toBase64()));
    QTRY_VERIFY(_player() && _player()->isVisible());
    livePlayerWideget* first = _player();
    QCOMPARE(first->height(), 300);
    QVERIFY(first->width() <= QGuiApplication::primaryScreen()->availableGeometry().width());
    const QString second = m_origin + QStringLiteral("/preview?liveId=b");
    _navigate(QStringLiteral("vostel-open://open?url=") + QString::fromLatin1(second.toUtf8().toBase64()));
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(),
                           [](QWidget* w) { return qobject_cast<livePlayerWideget*>(w) != nullptr; }),
             1);
    // The same pointer shows that the second preview went into the existing window, not into a new
    // one that replaced it.
    QCOMPARE(_player(), first);

    // Closed by its own button: the next preview builds a new window.
    QSignalSpy destroyed(first, &QObject::destroyed);
    first->close();
    // The window deletes itself after close() has returned, and wait() sees only emissions from
    // then on. From here the old pointer must not be used.
    QVERIFY(destroyed.wait(5000));
    QVERIFY(!_player());
    _navigate(QStringLiteral("vostel-open://open?url=") + QString::fromLatin1(second.toUtf8().toBase64()));
    QTRY_VERIFY(_player() && _player()->isVisible());
}

ZK_TEST_MAIN(TestWebSchemes)
#include "tst_webschemes.moc"
