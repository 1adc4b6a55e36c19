/*
 * Drives the player window from outside and reads the outcome from signals, recorded addresses and
 * pixels grabbed off the screen. Signing in yields the origin that starts each replay address, and
 * this object stands in as the desktop's URL handler, so links meant for a browser end up in
 * m_opened. Tests that need a loaded replay get a player of their own from _openReplay and own it.
 * They act on it through page scripts, widget calls or real pointer input sent by xdotool. Screen
 * checks go through _onScreen, which turns widget geometry into the X server's pixels.
 */
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "support/X11Tools.h"
#include "ui/framework/ImageButton.h"
#include "ui_livePlayerWideget.h"
#include "web/H5Manager.h"
#include "web/ZkWebView.h"
#include "web/livePlayerWideget.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The playback window on a real X server with the stand-in's replay page:
// the page's browser link, the background behind the page, the double click
// and the maximise button, read back from the screen.
class TestLivePlayerX11 : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices calls this by its name, so it has to stay a slot and keep its QUrl
    // parameter. It sits outside the private slots because QtTest would run it as a test there.
    void openInBrowser(const QUrl& url) { m_opened << url; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void pageLinkOpensInTheBrowser();
    void onlyWebAddressesReachTheBrowser_data();
    void onlyWebAddressesReachTheBrowser();
    void backgroundTurnsBlackAfterTheLoad();
    void doubleClickRestoresOnlyAMinimisedWindow();
    void maximiseButtonShowsTheWindowState();

private:
    // A shown player with the replay `liveId` loaded and its page listed.
    livePlayerWideget* _openReplay(const QString& liveId);
    static QRect _onScreen(const QWidget* widget);
    static QImage _grab(const QWidget* widget);
    // The pointer off every button, so that none shows its hover look.
    static bool _pointerAway();

    // Given to the sign-in as its log directory; the files go when the test object does.
    QTemporaryDir m_logs;
    // Kept without a trailing slash, as the tests append paths such as "/preview?liveId=r1"
    // directly.
    QString m_origin;
    // Filled by openInBrowser in order of arrival and shared by all tests, so it has to be emptied
    // between them.
    QList<QUrl> m_opened;
};

void TestLivePlayerX11::initTestCase()
{
    // Checked before the sign-in: a skip here skips every test of the class, and no session is
    // opened for nothing.
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    QVERIFY(m_logs.isValid());
    m_origin = ZkTest::signInToStandIn(m_logs.path());
    QVERIFY(!m_origin.isEmpty());
    H5Manager::getInstance()->init();
    // More schemes than the player should pass on: a file, ftp or mail link that got through would
    // be recorded here and fail its row, instead of starting a program on the machine.
    for (const char* scheme : {"http", "https", "file", "ftp", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openInBrowser");
}

void TestLivePlayerX11::cleanupTestCase()
{
    // The desktop services keep a pointer to this object, so the handlers have to go before it is
    // destroyed.
    for (const char* scheme : {"http", "https", "file", "ftp", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    H5Manager::getInstance()->close();
}

void TestLivePlayerX11::init()
{
    // Runs before each data row as well, so an address opened by the "https" row cannot count for
    // the "http" row.
    m_opened.clear();
}

// The caller owns the returned player. Null means that the window was not exposed, the load did
// not end in 20 seconds or the page's token state was not "ok".
livePlayerWideget* TestLivePlayerX11::_openReplay(const QString& liveId)
{
    auto* player = new livePlayerWideget;
    // Attached before the load starts. The load may end while the window is still being exposed,
    // and wait() only notices later signals, so the spy's list is looked at first.
    QSignalSpy loaded(player->webView(), &ZkWebView::sigLoadFinished);
    player->loadUrl(m_origin + QStringLiteral("/preview?liveId=") + liveId);
    player->show();
    if (!QTest::qWaitForWindowExposed(player) || !(!loaded.isEmpty() || loaded.wait(20000))
        || ZkTest::waitForTokenState(player->webView()->page()) != QLatin1String("ok")) {
        delete player;
        return nullptr;
    }
    return player;
}

// Qt gives logical coordinates while the X server counts device pixels. At a ratio of 1.5 a 200 x
// 30 widget at (100, 40) becomes 300 x 45 at (150, 60).
QRect TestLivePlayerX11::_onScreen(const QWidget* widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return QRect(qRound(origin.x() * ratio), qRound(origin.y() * ratio), qRound(widget->width() * ratio),
                 qRound(widget->height() * ratio));
}

QImage TestLivePlayerX11::_grab(const QWidget* widget)
{
    return ZkX11::grab(_onScreen(widget));
}

bool TestLivePlayerX11::_pointerAway()
{
    return ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
}

void TestLivePlayerX11::pageLinkOpensInTheBrowser()
{
    QScopedPointer<livePlayerWideget> player(_openReplay(QStringLiteral("r1")));
    QVERIFY(player);
    QSignalSpy reported(player->webView(), &ZkWebView::callScheme);
    ZkTest::runScript(player->webView()->page(), QStringLiteral("document.getElementById('open-in-browser').click()"));
    // The click only starts the request, which comes back through the event loop, so the count is
    // polled. Size 1 also rules out a link that opens twice.
    QTRY_COMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.at(0), QUrl(m_origin + QStringLiteral("/preview?liveId=r1")));
    QCOMPARE(reported.count(), 1);
    QCOMPARE(reported.at(0).at(1).toString(), QStringLiteral("openbrowser"));
    // The player keeps its replay: the link is not loaded in it.
    QCOMPARE(player->webView()->url(), QUrl(m_origin + QStringLiteral("/preview?liveId=r1")));
    QCOMPARE(ZkTest::runScript(player->webView()->page(), QStringLiteral("document.title")).toString(),
             QStringLiteral("直播回放"));
}

// Only the two web schemes expect an opened address. The last row has no scheme at all, so it
// covers text that parses as a relative URL.
void TestLivePlayerX11::onlyWebAddressesReachTheBrowser_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://live.example.test/watch?id=1" << true;
    QTest::newRow("http") << "http://127.0.0.1:9/replay" << true;
    QTest::newRow("a local file") << "file:///etc/passwd" << false;
    QTest::newRow("mail") << "mailto:someone@example.test" << false;
    QTest::newRow("ftp") << "ftp://files.example.test/a.mp4" << false;
    QTest::newRow("no address") << "not an address" << false;
}

void TestLivePlayerX11::onlyWebAddressesReachTheBrowser()
{
    QFETCH(QString, target);
    QFETCH(bool, opened);
    QScopedPointer<livePlayerWideget> player(_openReplay(QStringLiteral("r2")));
    QVERIFY(player);
    QSignalSpy reported(player->webView(), &ZkWebView::callScheme);
    const QString link = QStringLiteral("kestro://openbrowser?url=") + QString::fromLatin1(target.toUtf8().toBase64());
    ZkTest::runScript(player->webView()->page(), QStringLiteral("location.href = '%1'").arg(link));
    // The view reports refused targets too. Waiting for that report makes the empty list below
    // mean "refused" and not "not there yet".
    QVERIFY(!reported.isEmpty() || reported.wait(10000));
    QCOMPARE(m_opened, opened ? QList<QUrl>{QUrl(target)} : QList<QUrl>{});
    QCOMPARE(player->webView()->url(), QUrl(m_origin + QStringLiteral("/preview?liveId=r2")));
}

void TestLivePlayerX11::backgroundTurnsBlackAfterTheLoad()
{
    livePlayerWideget player;
    player.webView()->hide(); // the window's own background shows where the page would be
    player.show();
    QVERIFY(QTest::qWaitForWindowExposed(&player));
    QWidget* container = player.form()->widget_container;
    // The count of matching pixels over a quarter of the picture's area: for 800 x 400 the divisor
    // is 80000, so a share above 0.9 needs more than 72000. qMax keeps the divisor at 1 for an
    // empty picture.
    const auto share = [](const QImage& picture, const QColor& colour) {
        return double(ZkX11::pixelsNear(picture, picture.rect(), colour, 20)) /
               qMax(1, picture.width() * picture.height() / 4);
    };
    // White has to be seen first, or a container that was black all along would pass the check
    // after the load.
    QTRY_VERIFY(share(_grab(container), Qt::white) > 0.9);

    QSignalSpy loaded(player.webView(), &ZkWebView::sigLoadFinished);
    player.loadUrl(m_origin + QStringLiteral("/preview?liveId=b1"));
    QVERIFY(loaded.wait(20000));
    QTRY_VERIFY_WITH_TIMEOUT(share(_grab(container), Qt::black) > 0.9, 5000);
    ZkX11::screenshot(QStringLiteral("web-live-player-background.png"));
}

void TestLivePlayerX11::doubleClickRestoresOnlyAMinimisedWindow()
{
    QScopedPointer<livePlayerWideget> player(_openReplay(QStringLiteral("d1")));
    QVERIFY(player);
    const QRect before = _onScreen(player.data());
    const QString window = QString::number(player->winId());

    // A normal window's title bar double-clicked: no maximising, no move.
    int doubleClicks = 0;
    // Returns false so that the player still handles the event it counts. It watches both the
    // window and the title bar, so one double click may count twice; the test only asks for more
    // than none.
    struct Counter : QObject
    {
        int* count;
        explicit Counter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonDblClick)
                ++*count;
            return false;
        }
    } counter(&doubleClicks);
    player->installEventFilter(&counter);
    player->form()->titlebar->installEventFilter(&counter);
    const QPoint title = player->form()->lb_title->mapTo(player.data(), player->form()->lb_title->rect().center());
    // Real clicks through the X server, 80 ms apart so that they make one double click, at a point
    // relative to the player's window.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(title.x()),
                            QString::number(title.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                            QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
                            QStringLiteral("1")}));
    // Without this wait the checks for "nothing changed" could pass before the clicks arrive.
    QTRY_VERIFY(doubleClicks > 0);
    QVERIFY(!player->isMaximized());
    QCOMPARE(_onScreen(player.data()), before);
    // The title is used as a pattern, so its special characters are escaped. One match means that
    // no second window appeared.
    QCOMPARE(ZkX11::visibleWindows(QRegularExpression::escape(player->windowTitle())).size(), 1);

    // A minimised one comes back as it was.
    player->form()->bt_min->click();
    QTRY_VERIFY(player->isMinimized());
    // Qt's own state can change before the window has left the screen, so the X server is asked as
    // well.
    QTRY_VERIFY(ZkX11::visibleWindows(QRegularExpression::escape(player->windowTitle())).isEmpty());
    // Sent through Qt, since a minimised window has no place on the screen for xdotool to click.
    QTest::mouseDClick(player.data(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTRY_VERIFY(!player->isMinimized());
    QTRY_COMPARE(ZkX11::visibleWindows(QRegularExpression::escape(player->windowTitle())).size(), 1);
    QVERIFY(!player->isMaximized());
}

void TestLivePlayerX11::maximiseButtonShowsTheWindowState()
{
    QScopedPointer<livePlayerWideget> player(_openReplay(QStringLiteral("m1")));
    QVERIFY(player);
    ImageButton* maximise = player->form()->bt_max;
    const QRect normalFrame = _onScreen(player.data());
    QVERIFY(_pointerAway());
    // The reference for both later comparisons. It is grabbed again on each poll, so the picture
    // kept is the one taken when the button was back to its normal status.
    QImage normalIcon;
    // Grabbed once the pointer's leave has repainted the button.
    QTRY_VERIFY(!(normalIcon = _grab(maximise)).isNull() && maximise->requestedStatus() == ImageButton::Normal);

    const QPoint centre = maximise->mapTo(player.data(), maximise->rect().center());
    const QString window = QString::number(player->winId());
    const auto press = [&] {
        return ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                               QString::number(centre.x()), QString::number(centre.y()), QStringLiteral("click"),
                               QStringLiteral("1")});
    };
    QVERIFY(press());
    QTRY_VERIFY(player->isMaximized());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Compared in device pixels with 2 to spare for rounding: 1920 logical pixels at a ratio of
    // 1.25 give 2400, and 2398 is enough.
    QTRY_VERIFY(_onScreen(player.data()).width() >= available.width() * player->devicePixelRatioF() - 2);
    QCOMPARE(maximise->shownIcon(), QStringLiteral(":/res/meeting/ic_meeting_over.png"));
    QVERIFY(_pointerAway());
    // The button on screen now draws the restore picture, not the maximise one.
    QTRY_VERIFY(ZkX11::changedPixels(normalIcon, _grab(maximise)) > 0);
    ZkX11::screenshot(QStringLiteral("web-live-player-maximised.png"));

    // Measured again because the button moves with the window's width; the earlier centre belongs
    // to the normal size.
    const QPoint restore = maximise->mapTo(player.data(), maximise->rect().center());
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                            QString::number(restore.x()), QString::number(restore.y()), QStringLiteral("click"),
                            QStringLiteral("1")}));
    QTRY_VERIFY(!player->isMaximized());
    // Only the size is compared; where the window lands after the restore is left open.
    QTRY_COMPARE(_onScreen(player.data()).size(), normalFrame.size());
    QCOMPARE(maximise->shownIcon(), QStringLiteral(":/res/meeting/meeting_max.png"));
    QVERIFY(_pointerAway());
    // Zero changed pixels needs the hover look gone too, hence the pointer moved away first and
    // the polling.
    QTRY_COMPARE(ZkX11::changedPixels(normalIcon, _grab(maximise)), 0);
}

ZK_TEST_MAIN(TestLivePlayerX11)
#include "tst_liveplayer_x11.moc"
