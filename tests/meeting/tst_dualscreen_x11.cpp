#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

#include <functional>

// Dual display on the real client against the stand-in, on two monitors side
// by side: the content of 90004 shows in the extra window on the second screen
// beside the meeting window on the first, the layout requests carry its
// mode-11 entry, and the overlays of its tile stay above it as the window
// moves. While the user shares the first screen, the meeting window goes to
// the second and stays up there in mode 3, with its notices.
class TestDualScreenX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void contentShowsInTheExtraWindow();
    void sharingKeepsTheWindowInModeThree();

private:
    static QList<QRect> _clientWindows(qint64 pid);
    // A run of the client with dual display turned on for the demo user;
    // `seeded` tells whether the setting was stored.
    static StartedClient::Options _dualDisplayRun(bool& seeded);
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
const char kSeedVariable[] = "ZK_DUAL_TEST_SEED";
// The stand-in's demo account.
constexpr long kDemoUserId = 100001;

// Helper run: turns dual display on in the demo user's store under $HOME.
int seedDualDisplay(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mivolane"));
    ZkCache* cache = ZkCache::instance();
    cache->initWithUserId(kDemoUserId);
    cache->set(true, ZkCacheKey::dualWindow());
    const bool stored = cache->getBool(ZkCacheKey::dualWindow(), false);
    cache->closeUserCache();
    return stored ? 0 : 1;
}

QImage grab(const QRect& area)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// The part of the picture's pixels, one in four each way, that pass the test.
double share(const QImage& picture, const std::function<bool(const QColor&)>& test)
{
    int passed = 0;
    int all = 0;
    for (int y = 0; y < picture.height(); y += 4) {
        for (int x = 0; x < picture.width(); x += 4) {
            passed += test(picture.pixelColor(x, y)) ? 1 : 0;
            ++all;
        }
    }
    return all ? double(passed) / all : 0.0;
}

bool isHangUpRed(const QColor& c)
{
    return c.red() > 200 && c.green() < 110 && c.blue() < 110;
}

// The toast's box darkens what lies under it to near black.
bool isToastBlack(const QColor& c)
{
    return qMax(c.red(), qMax(c.green(), c.blue())) < 60;
}
} // namespace

void TestDualScreenX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    if (QGuiApplication::screens().size() < 2)
        QSKIP("the test display has one screen (ZK_TEST_SCREENS=2 gives two)");
}

QList<QRect> TestDualScreenX11::_clientWindows(qint64 pid)
{
    QList<QRect> windows;
    for (const QString& id : ZkX11::search({QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)}))
        windows.append(ZkX11::geometry(id.trimmed()));
    return windows;
}

StartedClient::Options TestDualScreenX11::_dualDisplayRun(bool& seeded)
{
    StartedClient::Options options;
    options.prepare = [&seeded](const QString& home) {
        ClientProcess seeder(home);
        QProcessEnvironment env = seeder.environment();
        env.insert(QStringLiteral("ZK_EDITION"), QStringLiteral("standard"));
        env.insert(QString::fromLatin1(kSeedVariable), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        seeder.setEnvironment(env);
        QScopedPointer<QProcess> seed(seeder.start({}, QCoreApplication::applicationFilePath()));
        seeded = seed->waitForFinished(30000) && seed->exitCode() == 0;
    };
    return options;
}

void TestDualScreenX11::contentShowsInTheExtraWindow()
{
    bool seeded = false;
    StartedClient run(_dualDisplayRun(seeded));
    QVERIFY(seeded);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow =
        ZkX11::signInDemo(client, kMeetingAppTitle, QStringLiteral("_sendScheduleMeetingNotiToHome"));
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")), 10000);
    QTest::qWait(800);
    const QString meeting = ZkX11::joinFromHome(client, homeWindow, kMeetingAppTitle, QStringLiteral("90004"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QVERIFY(client.sdkLog().contains(QLatin1String("rtcsdk: dual screen mode on")));
    // The meeting window's request and the extra window's, in mode 11.
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QRegularExpression(QStringLiteral("changeLayout windows=2 modes=\\d+,11"))),
                              qPrintable(client.sdkLog().right(3000)), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: remote content started")), 15000);
    const QScreen* second = QGuiApplication::screens().at(1);

    // The extra window, shown once the content is laid into it: 960 x 570 and
    // more, apart from the meeting window.
    QStringList extras;
    QString extra;
    const auto findExtra = [&] {
        extras = ZkX11::visibleWindows(QStringLiteral("."));
        for (const QString& id : extras) {
            const QRect frame = ZkX11::geometry(id);
            if (id != meeting && id != homeWindow && frame.width() >= 960 && frame.height() >= 570 &&
                frame.width() < 1600)
                extra = id;
        }
        return !extra.isEmpty();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(findExtra(), qPrintable(extras.join(QLatin1Char(' '))), 15000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("dualscreen-content.png"));

    // The two monitors stand side by side; the meeting window keeps the first,
    // the extra window stands on the second, each whole on its own.
    const QRect firstScreen = QGuiApplication::screens().at(0)->geometry();
    QCOMPARE(second->geometry().topLeft(), QPoint(firstScreen.right() + 1, 0));
    const QRect frame = ZkX11::geometry(extra);
    const QRect meetingFrame = ZkX11::geometry(meeting);
    QVERIFY2(second->geometry().contains(frame),
             qPrintable(QStringLiteral("extra window at %1,%2").arg(frame.x()).arg(frame.y())));
    QVERIFY2(firstScreen.contains(meetingFrame),
             qPrintable(QStringLiteral("meeting window at %1,%2").arg(meetingFrame.x()).arg(meetingFrame.y())));

    // Read back from both screens: the content's picture fills the extra
    // window's video area on the second, not a black one; the meeting's
    // people fill the meeting window on the first.
    const QImage picture = grab(frame.adjusted(0, 40, 0, 0));
    const double lit = share(picture, [](const QColor& c) { return c.lightness() > 40; });
    QVERIFY2(lit > 0.25, qPrintable(QStringLiteral("%1 lit").arg(lit)));
    const QImage people = grab(meetingFrame.adjusted(0, 40, 0, -80));
    const double litPeople = share(people, [](const QColor& c) { return c.lightness() > 40; });
    QVERIFY2(litPeople > 0.25, qPrintable(QStringLiteral("%1 lit in the meeting window").arg(litPeople)));

    // The overlay container follows the window: a window of the client covers
    // the video area below the title bar wherever the extra window goes.
    for (const QPoint& to : {QPoint(40, 60), QPoint(second->geometry().x() + 700, 300)}) {
        QVERIFY(ZkX11::xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), extra,
                                QString::number(to.x()), QString::number(to.y())}));
        QTest::qWait(800);
        const QRect moved = ZkX11::geometry(extra);
        bool covered = false;
        QList<QRect> windows;
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     windows = _clientWindows(run.process()->processId());
                                     covered = std::any_of(windows.begin(), windows.end(), [&](const QRect& w) {
                                         return w != moved && moved.contains(w) && w.width() > moved.width() - 40 &&
                                                w.top() >= moved.top() + 25 && w.top() <= moved.top() + 60;
                                     });
                                     return covered;
                                 }()),
                                 5000);
        ZkX11::screenshot(QStringLiteral("dualscreen-moved-%1.png").arg(to.x()));
    }
}

void TestDualScreenX11::sharingKeepsTheWindowInModeThree()
{
    bool seeded = false;
    StartedClient::Options options = _dualDisplayRun(seeded);
    // 90004's content, and with it the content window, comes once the chooser is open.
    QJsonArray meetings = StartedClient::scenarioWith({}).value(QStringLiteral("meetings")).toArray();
    for (int i = 0; i < meetings.size(); ++i) {
        QJsonObject meeting = meetings.at(i).toObject();
        if (meeting.value(QStringLiteral("number")).toString() != QLatin1String("90004"))
            continue;
        QJsonObject content = meeting.value(QStringLiteral("content")).toObject();
        content.insert(QStringLiteral("fromMs"), 9000);
        meeting.insert(QStringLiteral("content"), content);
        meetings.replace(i, meeting);
    }
    options.scenario = QJsonObject{{QStringLiteral("meetings"), meetings}};
    StartedClient run(options);
    QVERIFY(seeded);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const QString meeting = ZkX11::joinAsDemo(run.client(), kMeetingAppTitle, QStringLiteral("90004"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(run.sdkLog()));
    // No window of the client on the second screen until a stream is laid there.
    const QRect secondScreen = QGuiApplication::screens().at(1)->geometry();
    const auto onSecondScreen = [&run, secondScreen] {
        for (const QRect& window : _clientWindows(run.process()->processId())) {
            if (secondScreen.contains(window.center()))
                return true;
        }
        return false;
    };
    QVERIFY(!onSecondScreen());

    // 共享 on the meeting window's toolbar opens the chooser.
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 16 + 3 * 70 + 25, 628 - 28));
    const QString chooser = ZkX11::waitForOtherWindow(QStringLiteral("^共享$"), {});
    QVERIFY(!chooser.isEmpty());
    // The content window opens meanwhile, on the second screen; the chooser
    // stays whole and above everything on the first.
    QTRY_VERIFY2_WITH_TIMEOUT(onSecondScreen(), qPrintable(run.sdkLog().right(3000)), 20000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("dualscreen-chooser.png"));
    const QRect chooserFrame = ZkX11::geometry(chooser);
    // The chooser's face is white below its dark title bar; the content window is dark.
    const QImage face = grab(chooserFrame.adjusted(4, 40, -4, -4));
    QVERIFY2(share(face, [](const QColor& c) { return c.lightness() > 200; }) > 0.7, "the chooser is covered");

    // Its first item, the current screen, is within reach of the pointer.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(chooserFrame.x() + 20 + 108),
                            QString::number(chooserFrame.y() + 32 + 20 + 70)}));
    QTest::qWait(500);
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
    QTRY_VERIFY2_WITH_TIMEOUT(run.sdkLog().contains(QLatin1String("content capture from X, type=0")),
                              qPrintable(run.sdkLog().right(3000)), 10000);
    // Dual display while sharing: the content window goes, and with it its request.
    const int shareStart = run.sdkLog().indexOf(QLatin1String("content capture from X, type=0"));
    QTRY_VERIFY2_WITH_TIMEOUT(run.sdkLog().indexOf(QRegularExpression(QStringLiteral("changeLayout windows=1 modes=\\d+\\n")),
                                                   shareStart) > 0,
                              qPrintable(run.sdkLog().mid(shareStart)), 10000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("dualscreen-sharing.png"));
    // No floating window stands in for the meeting window: no request of mode 10,
    // and no content window's mode 11.
    const QRegularExpression standIn(QStringLiteral("changeLayout windows=\\d+ modes=[\\d,]*(10|11)\\b"));
    QVERIFY2(!run.sdkLog().mid(shareStart).contains(standIn), qPrintable(run.sdkLog().mid(shareStart)));
    // The meeting window stays up, not minimised, and leaves the shared first
    // screen for the second, whole there.
    QVERIFY(ZkX11::visibleWindows(kMeetingAppTitle).contains(meeting));
    QTRY_VERIFY2_WITH_TIMEOUT(secondScreen.contains(ZkX11::geometry(meeting)),
                              qPrintable(QStringLiteral("meeting window at %1,%2")
                                             .arg(ZkX11::geometry(meeting).x())
                                             .arg(ZkX11::geometry(meeting).y())),
                              5000);
    const QRect frame = ZkX11::geometry(meeting);
    QVERIFY2(frame.width() >= 900, qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
    // Read back from the second screen: the meeting's people fill its video area.
    const double litPeople =
        share(grab(frame.adjusted(0, 40, 0, -80)), [](const QColor& c) { return c.lightness() > 40; });
    QVERIFY2(litPeople > 0.25, qPrintable(QStringLiteral("%1 lit in the meeting window").arg(litPeople)));
    // Its bottom bar is on screen, shown with the pointer over the window: the
    // red hang-up button at its right end.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(frame.center().x()),
                            QString::number(frame.bottom() - 30)}));
    QTest::qWait(800);
    const QImage bottom = grab(QRect(frame.right() - 160, frame.bottom() - 70, 160, 70));
    QVERIFY2(share(bottom, isHangUpRed) > 0.01, "no hang-up button");

    // Minimising is refused while the share runs in this mode, and says so over the window.
    const QRect middle(frame.center().x() - 150, frame.center().y() - 60, 300, 120);
    const double blackBefore = share(grab(middle), isToastBlack);
    QVERIFY(ZkX11::clickInMeeting(meeting, 876, 16));
    QTest::qWait(400);
    const double blackAfter = share(grab(middle), isToastBlack);
    ZkX11::screenshot(QStringLiteral("dualscreen-no-minimise.png"));
    QVERIFY2(blackAfter > blackBefore + 0.1, qPrintable(QStringLiteral("%1 -> %2").arg(blackBefore).arg(blackAfter)));
    QTest::qWait(1000);
    QVERIFY(ZkX11::visibleWindows(kMeetingAppTitle).contains(meeting));
    QVERIFY2(ZkX11::geometry(meeting).width() >= 900, "the window went down");

    // 停止共享 at the right end of the strip under the sharing toolbar, which
    // comes out of its handle at the top of the screen: mode 3 ends, and the
    // content window's request of mode 11 comes back.
    // The strip goes back into its handle a few seconds after the pointer
    // leaves it; on a loaded machine that can come between finding it and the
    // click, or the bar can still be out from the share's start and fold under
    // the resting pointer (the handle answers a move, not a window sliding
    // under it), so the user's move is made again until the share stops.
    const auto findStrip = [&run] {
        QRect strip;
        for (const QRect& window : _clientWindows(run.process()->processId())) {
            if (window.top() > 40 && window.top() < 200 && window.height() < 60 && window.width() > 300 &&
                window.width() < 700)
                strip = window;
        }
        return strip;
    };
    bool stopped = false;
    QStringList missed;
    for (int attempt = 0; attempt < 4 && !stopped; ++attempt) {
        QVERIFY(ZkX11::bringOutSharingToolbar());
        QRect strip;
        for (int waited = 0; waited < 5000 && !(strip = findStrip()).isValid(); waited += 250)
            QTest::qWait(250);
        if (!strip.isValid()) {
            ZkX11::screenshot(QStringLiteral("dualscreen-no-strip-%1.png").arg(attempt));
            QStringList windows;
            for (const QRect& window : _clientWindows(run.process()->processId()))
                windows << QStringLiteral("%1,%2 %3x%4").arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height());
            missed << windows.join(QLatin1Char(' '));
            continue;
        }
        if (attempt == 0)
            ZkX11::screenshot(QStringLiteral("dualscreen-sharing-toolbar.png"));
        QVERIFY(ZkX11::clickAt(QPoint(strip.right() - 40, strip.center().y())));
        for (int waited = 0; waited < 4000 && !stopped; waited += 200) {
            QTest::qWait(200);
            stopped = run.sdkLog().indexOf(QLatin1String("rtcsdk: content capture stopped"), shareStart) > 0;
        }
    }
    QVERIFY2(stopped, qPrintable(QStringLiteral("strip not found over %1\n%2")
                                     .arg(missed.join(QStringLiteral(" | ")), run.sdkLog().mid(shareStart))));
    const int shareEnd = run.sdkLog().indexOf(QLatin1String("rtcsdk: content capture stopped"), shareStart);
    QTRY_VERIFY2_WITH_TIMEOUT(run.sdkLog().indexOf(QRegularExpression(QStringLiteral("changeLayout windows=2 modes=\\d+,11")),
                                                   shareEnd) > 0,
                              qPrintable(run.sdkLog().mid(shareEnd)), 10000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("dualscreen-share-stopped.png"));
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet(kSeedVariable))
        return seedDualDisplay(argc, argv);
    ZkTest::isolatePaths();
    ZkWebEngineSetup::prepareBeforeApplication();
    QApplication app(argc, argv);
    ZkShell::wireLayers();
    TestDualScreenX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dualscreen_x11.moc"
