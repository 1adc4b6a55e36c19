/*
 * Walks one broadcast through its whole life in a single test, where each step relies on the state
 * the one before left behind. Clicks on page elements make the live page open its live window and
 * later its playback window, and its signals and files are checked along the way. The short fixed
 * waits only let a page paint before its screenshot; they decide no check.
 */
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "support/X11Tools.h"
#include "web/H5Manager.h"
#include "web/MyLiveH5Window.h"
#include "web/MyLivePage.h"
#include "web/ZkWebView.h"
#include "web/livePlayerWideget.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The live page's road on a real X server with the stand-in's pages, as the
// home window embeds it: manage a broadcast, start it, play a replay and
// save its invitation codes, with screenshots of each window.
class TestLiveRoadX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void manageStartReplayAndSaveCodes();

private:
    static void _click(QWebEnginePage* page, const QString& id);

    QTemporaryDir m_logs;
};

void TestLiveRoadX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    QVERIFY(m_logs.isValid());
    QVERIFY(!ZkTest::signInToStandIn(m_logs.path()).isEmpty());
    H5Manager::getInstance()->init();
}

void TestLiveRoadX11::cleanupTestCase()
{
    H5Manager::getInstance()->close();
}

// Waits for the page's token state first, so a click does not hit a page that is still signing in.
// A failed check returns from this helper only: the test is marked as failed but goes on to its
// next step.
void TestLiveRoadX11::_click(QWebEnginePage* page, const QString& id)
{
    QCOMPARE(ZkTest::waitForTokenState(page), QStringLiteral("ok"));
    ZkTest::runScript(page, QStringLiteral("document.getElementById('%1').click()").arg(id));
}

void TestLiveRoadX11::manageStartReplayAndSaveCodes()
{
    QTemporaryDir target;
    MyLivePage page(QString(), nullptr);
    // Stands in for the save dialog, which would block the test. The directory is captured by
    // reference and declared before the page, so it outlives it.
    page.setSavePathChooser([&target](const QString&) { return target.filePath(QStringLiteral("codes.txt")); });
    page.resize(1000, 560);
    page.show();
    QSignalSpy loaded(page.webView(), &ZkWebView::sigLoadFinished);
    page.reloadPage();
    QVERIFY(loaded.wait(20000));
    QCOMPARE(ZkTest::waitForTokenState(page.webView()->page()), QStringLiteral("ok"));
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("web-live-page.png"));

    _click(page.webView()->page(), QStringLiteral("manage-live-7001"));
    // The window may not exist until the click has been handled, so the pointer is tested before
    // its visibility.
    QTRY_VERIFY(page.liveWindow() && page.liveWindow()->isVisible());
    MyLiveH5Window* window = page.liveWindow();
    QTRY_VERIFY(window->webView()->url().path() == QLatin1String("/live/liveVideo/pcclient/manage"));
    // Attached before the click so that the signal cannot be missed; its address is needed again
    // when the broadcast starts.
    QSignalSpy managerUrl(&page, &MyLivePage::sigSetLiveManagerUrl);
    _click(window->webView()->page(), QStringLiteral("enter-live-7001"));
    QTRY_COMPARE(managerUrl.count(), 1);
    // The same window moves on from the manage page to the chat page.
    QTRY_VERIFY(window->webView()->url().path() == QLatin1String("/nop/live/chat"));
    QCOMPARE(ZkTest::waitForTokenState(window->webView()->page()), QStringLiteral("ok"));
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("web-live-window.png"));

    QSignalSpy started(&page, &MyLivePage::sigLiveStart);
    _click(window->webView()->page(), QStringLiteral("start-live-7001"));
    QTRY_COMPARE(started.count(), 1);
    // The third value has to be the very address reported on entering, which ties the two signals
    // together.
    QCOMPARE(started.at(0), (QVariantList{"90004", "live-7001", managerUrl.at(0).at(0)}));
    // Starting hides the live window but must not delete it, as it is still read here.
    QTRY_VERIFY(!window->isVisible());

    _click(page.webView()->page(), QStringLiteral("replay-live-7001"));
    QTRY_VERIFY(page.playbackWindow() && page.playbackWindow()->isVisible());
    QSignalSpy replayLoaded(page.playbackWindow()->webView(), &ZkWebView::sigLoadFinished);
    QVERIFY(!replayLoaded.isEmpty() || replayLoaded.wait(20000));
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("web-live-replay.png"));
    page.playbackWindow()->close();

    _click(page.webView()->page(), QStringLiteral("codes-live-7001"));
    // The codes arrive after the click has returned, so the file is polled for, with a longer
    // limit than the default.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target.filePath(QStringLiteral("codes.txt"))), 15000);
    QFile codes(target.filePath(QStringLiteral("codes.txt")));
    QVERIFY(codes.open(QIODevice::ReadOnly));
    // The prefix carries the id of the broadcast whose button was clicked, so codes of another one
    // would fail.
    QVERIFY(codes.readAll().startsWith("live-7001-CODE-"));
}

ZK_TEST_MAIN(TestLiveRoadX11)
#include "tst_liveroad_x11.moc"
