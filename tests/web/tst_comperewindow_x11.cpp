/*
 * Drives a CompereWindow in two ways: by calling its slots with made-up requests and results, and
 * by clicking inside a console page loaded from the test server. initTestCase signs in and keeps
 * the server's origin, from which _console builds addresses for the tests that need a page to
 * answer. The export tests first pass a link to onWebRequestService and then a result built by
 * _result to onDownloadResult; that order matters, because a result is matched by its link to the
 * export last asked for. setSavePathChooser replaces the choice of a save path, so a test decides
 * the target or cancels by returning an empty path.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "support/X11Tools.h"
#include "ui/framework/ImageButton.h"
#include "ui_CompereWindow.h"
#include "web/CompereWindow.h"
#include "web/H5Manager.h"
#include "web/ZkWebView.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The host console on the stand-in's console page: which meeting it shows,
// when it loads, the page's screen switches and the exports it saves.
class TestCompereWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared: initTestCase once at the start,
    // cleanupTestCase once at the end. A slot ending in _data is not a test; it fills the table
    // for the slot of the same name, which then runs once per row.
    void initTestCase();
    void cleanupTestCase();
    void hostNumber_data();
    void hostNumber();
    void aRunningLoadIsKeptUnlessAnotherConsoleIsAsked();
    void screenSwitches();
    void closingMaximisedReopensNormal();
    void titleButtonsAnswerTheMouse();
    void exportNames_data();
    void exportNames();
    void exportsOfOthersAndFailuresAreIgnored();
    void cancelDeletesTheDownload();
    void consolePageRoundTrip();

private:
    QString _console(const QString& number) const;
    static KorvSDK::ZkDownloadStatusInfo _result(int status, const QString& url, const QString& name,
                                                 const QString& path);

    // Deleted with its contents when the test object goes, so the log folder outlasts the tests.
    QTemporaryDir m_logs;
    // Has no trailing slash: the paths appended to it begin with one.
    QString m_origin;
};

void TestCompereWindow::initTestCase()
{
    // A failed check in initTestCase keeps Qt Test from running the tests at all, so they can rely
    // on m_origin being set.
    QVERIFY(m_logs.isValid());
    m_origin = ZkTest::signInToStandIn(m_logs.path());
    QVERIFY(!m_origin.isEmpty());
    H5Manager::getInstance()->init();
}

void TestCompereWindow::cleanupTestCase()
{
    H5Manager::getInstance()->close();
}

QString TestCompereWindow::_console(const QString& number) const
{
    // The number goes into the query without percent encoding, so pass plain digits.
    return m_origin + QStringLiteral("/console?conferenceNo=%1&securityKey=test-key").arg(number);
}

KorvSDK::ZkDownloadStatusInfo TestCompereWindow::_result(int status, const QString& url, const QString& name,
                                                         const QString& path)
{
    // Sets four fields; whatever else the struct holds keeps its default. Text is handed over as
    // UTF-8, which keeps the Chinese file names intact.
    KorvSDK::ZkDownloadStatusInfo info;
    info.status = status;
    info.url = KorvSDK::ZkString(url.toUtf8().constData());
    info.fileName = KorvSDK::ZkString(name.toUtf8().constData());
    info.localPath = KorvSDK::ZkString(path.toUtf8().constData());
    return info;
}

void TestCompereWindow::hostNumber_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("loads");
    // The number is not the first query item, so it has to be found by its name. "loads" means
    // that a load was begun, not that it succeeded.
    QTest::newRow("number in the query") << "http://127.0.0.1:9/console?a=1&conferenceNo=90099" << "90099" << true;
    QTest::newRow("no number") << "http://127.0.0.1:9/console?meetingNumber=90099" << "" << true;
    // Stored, so the number is known, but nothing without a host is loaded.
    QTest::newRow("no host") << "/console?conferenceNo=90001" << "90001" << false;
}

void TestCompereWindow::hostNumber()
{
    QFETCH(QString, address);
    QFETCH(QString, number);
    QFETCH(bool, loads);
    CompereWindow window;
    QCOMPARE(window.getHostNumber(), QString());
    window.loadCompere(QStringLiteral("主持会议"), address);
    // Read straight after the call, without a wait, so a failing connection has no time to end the
    // load before isLoading is checked.
    QCOMPARE(window.getHostNumber(), number);
    QCOMPARE(window.isLoading(), loads);
    // The window opens in the row without a host too, although nothing is loaded there.
    QVERIFY(window.isVisible());
}

void TestCompereWindow::aRunningLoadIsKeptUnlessAnotherConsoleIsAsked()
{
    CompereWindow window;
    // Counts the loads really begun in the view, which tells a kept load from a repeated one.
    QSignalSpy started(window.webView(), &ZkWebView::sigLoadStarted);
    window.loadCompere(QStringLiteral("第一"), _console(QStringLiteral("1")));
    QVERIFY(window.isLoading());
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 10000);
    window.loadCompere(QStringLiteral("第二"), _console(QStringLiteral("1")));
    // The repeated request still counts for the title; it is just the load that is not started
    // again.
    QCOMPARE(window.form()->lb_title->text(), QStringLiteral("第二"));
    // An absence cannot be waited for, so a wrong second start gets 200 ms to show up.
    QTest::qWait(200);
    QCOMPARE(started.count(), 1);

    // Another meeting's console while loading: that one loads.
    window.loadCompere(QStringLiteral("第三"), _console(QStringLiteral("2")));
    QTRY_VERIFY_WITH_TIMEOUT(!window.isLoading(), 20000);
    // The end of loading does not tell which console was loaded, so the address has to name
    // meeting 2.
    QTRY_COMPARE_WITH_TIMEOUT(window.webView()->url().toString().contains(QLatin1String("conferenceNo=2")), true, 5000);

    // After the end, the same console asked again loads again.
    const int before = started.count();
    // Compared with the count taken just before, since the number of starts made by the change
    // from meeting 1 to 2 is not checked.
    window.loadCompere(QStringLiteral("第三"), _console(QStringLiteral("2")));
    QTRY_VERIFY_WITH_TIMEOUT(started.count() > before, 10000);
}

void TestCompereWindow::screenSwitches()
{
    CompereWindow window;
    window.show();
    // On X11 the window manager carries out maximising, later than the request. The window
    // therefore has to be on screen first, and changes of state are polled.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.onWebRequestService(QUrl(QStringLiteral("http://x/switch2normalscreen")),
                               QStringLiteral("switch2normalscreen"));
    // Asking for the normal screen in a normal window changes nothing; a plain toggle would
    // maximise here.
    QVERIFY(!window.isMaximized());
    window.onWebRequestService(QUrl(QStringLiteral("http://x/switch2fullscreen")), QStringLiteral("switch2fullscreen"));
    QTRY_VERIFY(window.isMaximized());
    QCOMPARE(window.form()->bt_maximize->icon(), QStringLiteral(":/res/meeting/ic_meeting_over.png"));
    // The same request twice in a row must leave the window maximised, so the handler has to set a
    // state and not flip it.
    window.onWebRequestService(QUrl(QStringLiteral("http://x/switch2fullscreen")), QStringLiteral("switch2fullscreen"));
    QVERIFY(window.isMaximized());
    window.onWebRequestService(QUrl(QStringLiteral("http://x/switch2normalscreen")),
                               QStringLiteral("switch2normalscreen"));
    QTRY_VERIFY(!window.isMaximized());
    QCOMPARE(window.form()->bt_maximize->icon(), QStringLiteral(":/res/meeting/meeting_max.png"));
}

void TestCompereWindow::closingMaximisedReopensNormal()
{
    CompereWindow window;
    window.show();
    window.onMaxButtonClicked();
    QTRY_VERIFY(window.isMaximized());
    window.form()->bt_close->click();
    // click() runs the connected slots before it returns, so no wait is needed.
    QVERIFY(!window.isVisible());
    QVERIFY(!window.isLoading());
    // An address without a host shows the window but loads nothing, which keeps this test
    // independent of a page.
    window.loadCompere(QString(), QStringLiteral("/console?conferenceNo=3"));
    QVERIFY(window.isVisible());
    QVERIFY(!window.isMaximized());
    QCOMPARE(window.form()->bt_maximize->icon(), QStringLiteral(":/res/meeting/meeting_max.png"));
}

// The buttons sit on the title bar, which moves the window when pressed: a
// real click must still reach them.
void TestCompereWindow::titleButtonsAnswerTheMouse()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    CompereWindow window;
    window.loadCompere(QStringLiteral("周例会"), _console(QStringLiteral("4")));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // An exposed window may still be moved by the window manager, and the click positions are
    // computed from where it is now.
    QTest::qWait(300);
    ZkX11::screenshot(QStringLiteral("hostconsole-window.png"));
    // Qt gives logical coordinates while X11 clicks in physical pixels: at a ratio of 2 the point
    // (100, 40) becomes (200, 80). The position is worked out at the time of the call, so the
    // close button is found at its place in the maximised window.
    const auto screenCentre = [&window](QWidget* button) {
        return button->mapToGlobal(button->rect().center()) * window.devicePixelRatioF();
    };
    QVERIFY(ZkX11::clickAt(screenCentre(window.form()->bt_maximize)));
    QTRY_VERIFY_WITH_TIMEOUT(window.isMaximized(), 5000);
    QTest::qWait(300);
    QVERIFY(ZkX11::clickAt(screenCentre(window.form()->bt_close)));
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 5000);
}

void TestCompereWindow::exportNames_data()
{
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("proposed");
    // The reported name arrives in quotes, which must not end up in the proposed name.
    QTest::newRow("quoted") << "\"签到.xlsx\"" << "http://127.0.0.1:9/vote/sign/export?id=1" << "签到.xlsx";
    QTest::newRow("empty: the link's last part") << "" << "http://127.0.0.1:9/files/votes.xlsx" << "votes.xlsx";
    // Cut to its name, which loses its leading dot: no hidden file from a server.
    QTest::newRow("a path is cut to its name") << "\"../../.bashrc\"" << "http://127.0.0.1:9/a.xls" << "bashrc";
}

void TestCompereWindow::exportNames()
{
    QFETCH(QString, reported);
    QFETCH(QString, link);
    QFETCH(QString, proposed);
    QTemporaryDir folder;
    const QString downloaded = folder.filePath(QStringLiteral("cache.bin"));
    QFile file(downloaded);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("new\n");
    file.close();
    // The chosen file exists already. QFile's copy and rename refuse an existing target, so saving
    // over it takes a step of its own, which this test covers.
    const QString chosen = folder.filePath(QStringLiteral("mine.xlsx"));
    QFile mine(chosen);
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("old\n");
    mine.close();

    CompereWindow window;
    QString offered;
    window.setSavePathChooser([&](const QString& offer) {
        offered = offer;
        return chosen;
    });
    window.onWebRequestService(QUrl(link), QStringLiteral(".xlsx"));
    // Status 2 is the one that leads to saving in these tests; 3 serves as the failure further
    // down.
    window.onDownloadResult(_result(2, QUrl(link).url(), reported, downloaded));
    // Only the name is compared, as the folder of the offer is not fixed here.
    QCOMPARE(QFileInfo(offered).fileName(), proposed);
    // Opened anew by its path, so this reads whatever file now lies there, even if the old one was
    // replaced.
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), QByteArray("new\n"));
    QVERIFY(!QFile::exists(downloaded));
}

void TestCompereWindow::exportsOfOthersAndFailuresAreIgnored()
{
    QTemporaryDir folder;
    const QString downloaded = folder.filePath(QStringLiteral("cache.bin"));
    QFile file(downloaded);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    CompereWindow window;
    // Counts the offers. The chooser cancels, and a cancelled export loses its download, so a
    // result wrongly accepted would show in the count and in the missing file.
    int asked = 0;
    window.setSavePathChooser([&](const QString&) {
        ++asked;
        return QString();
    });
    const QString first = QStringLiteral("http://127.0.0.1:9/vote/sign/export?n=1");
    const QString second = QStringLiteral("http://127.0.0.1:9/vote/sign/export?n=2");
    window.onWebRequestService(QUrl(first), QStringLiteral("/vote/sign/export"));
    window.onWebRequestService(QUrl(second), QStringLiteral("/vote/sign/export"));
    // Only the last export asked for is saved; a failure is only logged.
    window.onDownloadResult(_result(2, first, QStringLiteral("a.xlsx"), downloaded));
    // The right link with a failed status: no offer is made and the file stays.
    window.onDownloadResult(_result(3, second, QStringLiteral("a.xlsx"), downloaded));
    // A good status, but for a link that was not requested.
    window.onDownloadResult(_result(2, QStringLiteral("http://127.0.0.1:9/other"), QString(), downloaded));
    QCOMPARE(asked, 0);
    QVERIFY(QFile::exists(downloaded));
}

void TestCompereWindow::cancelDeletesTheDownload()
{
    QTemporaryDir folder;
    const QString downloaded = folder.filePath(QStringLiteral("cache.bin"));
    QFile file(downloaded);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    CompereWindow window;
    // An empty path means that the user cancelled; the download is then removed and not left
    // behind.
    window.setSavePathChooser([](const QString&) { return QString(); });
    const QString link = QStringLiteral("http://127.0.0.1:9/inspection/export");
    window.onWebRequestService(QUrl(link), QStringLiteral("/inspection/export"));
    window.onDownloadResult(_result(2, link, QStringLiteral("x.xlsx"), downloaded));
    QVERIFY(!QFile::exists(downloaded));
}

void TestCompereWindow::consolePageRoundTrip()
{
    // The stand-in answers a host's request with its console page.
    QSignalSpy answered(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigHostMeetingUrl);
    // The spy is set up before the request, so the answer cannot be missed.
    KorvSdkAdaptor::getInstance()->getHostMeetingUrl(QStringLiteral("90099"));
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 10000);
    const QString address = answered.first().first().toString();
    QVERIFY2(address.startsWith(m_origin + QStringLiteral("/console?")), qPrintable(address));

    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("签到.xlsx"));
    QFile existing(chosen);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("old\n");
    existing.close();

    CompereWindow window;
    QString offered;
    window.setSavePathChooser([&](const QString& offer) {
        offered = offer;
        return chosen;
    });
    window.loadCompere(QStringLiteral("主持会议"), address);
    QCOMPARE(window.getHostNumber(), QStringLiteral("90099"));
    QTRY_VERIFY_WITH_TIMEOUT(!window.isLoading(), 20000);
    QWebEnginePage* page = window.webView()->page();
    // A finished load does not mean that the page has its token yet, so the buttons are clicked
    // after the state is "ok".
    QCOMPARE(ZkTest::waitForTokenState(page), QStringLiteral("ok"));

    // The click happens in the page, so the request travels the whole way to the window, unlike
    // the direct slot calls in screenSwitches.
    ZkTest::runScript(page, QStringLiteral("document.getElementById('console-full').click()"));
    QTRY_VERIFY_WITH_TIMEOUT(window.isMaximized(), 10000);
    ZkTest::runScript(page, QStringLiteral("document.getElementById('console-normal').click()"));
    QTRY_VERIFY_WITH_TIMEOUT(!window.isMaximized(), 10000);
    // The refused switches left the page in place.
    QVERIFY(window.webView()->isVisible());

    ZkTest::runScript(page, QStringLiteral("document.getElementById('console-sign-export').click()"));
    QTRY_VERIFY_WITH_TIMEOUT(!offered.isEmpty(), 15000);
    QCOMPARE(QFileInfo(offered).fileName(), QStringLiteral("export-90099.xlsx"));
    // No further wait: exportNames shows that the file is in place when onDownloadResult returns,
    // and the chooser is called within that save.
    QFile saved(chosen);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("PK-standin-vote-sign-export-90099\n"));
    // The mask leaves the read bits of group and others; both must be off, so the export is
    // readable by its owner alone.
    QCOMPARE(QFileInfo(chosen).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());

    // Closed and reopened, the reloaded page reaches the bridge again.
    window.closeAction();
    QVERIFY(!window.isVisible());
    // Same address as before, but the earlier load has ended, so this starts a new one.
    window.loadCompere(QStringLiteral("主持会议"), address);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isLoading(), 20000);
    QCOMPARE(ZkTest::waitForTokenState(window.webView()->page()), QStringLiteral("ok"));
}

ZK_TEST_MAIN(TestCompereWindow)
#include "tst_comperewindow_x11.moc"
