#include "support/MeetingTilePlaces.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

// The meeting's tiles on the real client and the stand-in: moving pictures,
// a join that changes the layout, the locked tile, the layout button, the
// gallery's page label and the end.
class TestMeetingVideoX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tilesMoveLockAndCycle();
    void galleryPageLabel();
    void carolLeaves();

private:
    // Signs in, joins `number` from the join page and returns the meeting
    // window once the call shows two tiles or more (empty when it does not).
    QString _join(const ClientProcess& client, const QString& number, QString& homeWindow);
    // The video area of the meeting window on screen (below the title bar,
    // above the toolbar), in screen pixels.
    static QRect _videoArea(const QString& window);
    static QImage _grab(const QRect& area);
    static int _lastTileCount(const QString& log);
    // Whether the stand-in's picture of `colour` fills the tile at `fractions`
    // of the meeting window's 16:9 video rectangle.
    static bool _shows(const ClientProcess& client, const QString& window, const QColor& colour,
                       const QRectF& fractions);
};

namespace {
const QString kVideoAppTitle = QStringLiteral("视频会议插件");

// Distinct colours in a downscaled picture: a flat tile has one or two.
int videoColours(const QImage& image)
{
    const QImage small = image.scaled(64, 36).convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x)
            colours.insert(small.pixel(x, y) & 0xf0f0f0);
    }
    return colours.size();
}
} // namespace

void TestMeetingVideoX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

QString TestMeetingVideoX11::_join(const ClientProcess& client, const QString& number, QString& homeWindow)
{
    homeWindow = ZkX11::signInDemo(client, kVideoAppTitle);
    if (homeWindow.isEmpty())
        return QString();
    const QString meeting = ZkX11::joinFromHome(client, homeWindow, kVideoAppTitle, number);
    for (int i = 0; i < 100 && !meeting.isEmpty() && _lastTileCount(client.sdkLog()) < 2; ++i)
        QTest::qWait(100);
    return _lastTileCount(client.sdkLog()) < 2 ? QString() : meeting;
}

QRect TestMeetingVideoX11::_videoArea(const QString& window)
{
    const QRect frame = ZkX11::geometry(window);
    const double scale = frame.width() / 960.0;
    return frame.adjusted(0, qRound(40 * scale), 0, -qRound(56 * scale));
}

QImage TestMeetingVideoX11::_grab(const QRect& area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage();
}

int TestMeetingVideoX11::_lastTileCount(const QString& log)
{
    static const QRegularExpression pass(QStringLiteral("videoCells:(\\d+), layoutCount"));
    int count = -1;
    QRegularExpressionMatchIterator it = pass.globalMatch(log);
    while (it.hasNext())
        count = it.next().captured(1).toInt();
    return count;
}

bool TestMeetingVideoX11::_shows(const ClientProcess& client, const QString& window, const QColor& colour,
                                 const QRectF& fractions)
{
    static const QRegularExpression ratio(QStringLiteral("scale ratio:([\\d.]+)"));
    const double scale = ratio.match(client.sdkLog()).captured(1).toDouble();
    const QRect tile = ZkTiles::onScreen(ZkTiles::slot(fractions), ZkX11::geometry(window).topLeft(), scale);
    const QRect picture = ZkTiles::letterboxed(tile, 16.0 / 9.0);
    const QImage screen = _grab(picture);
    return ZkTiles::showsColour(screen, screen.rect(), colour);
}

void TestMeetingVideoX11::tilesMoveLockAndCycle()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = _join(client, QStringLiteral("90001"), homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    const int before = _lastTileCount(client.sdkLog());
    QTest::qWait(1500);
    const QRect area = _videoArea(meeting);
    const QImage first = _grab(area);
    ZkX11::screenshot(QStringLiteral("meetingvideo-tiles.png"));
    QVERIFY2(videoColours(first) > 6, "the video area shows no pictures");
    QTest::qWait(1000);
    QVERIFY2(_grab(area) != first, "the pictures do not move");

    // Carol's join adds a tile.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("participant joined: 200003")), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(_lastTileCount(client.sdkLog()) == before + 1, 10000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("meetingvideo-carol.png"));

    // A double-click on the first (remote) tile locks it alone.
    const int requests = client.sdkLog().count(QLatin1String("rtcsdk: changeLayout"));
    QVERIFY(ZkX11::activate(meeting));
    const QString lockX = QString::number(area.width() / 6);
    const QString lockY = QString::number(area.top() - ZkX11::geometry(meeting).top() + area.height() / 3);
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting, lockX, lockY}));
    QTest::qWait(300);
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(_lastTileCount(client.sdkLog()) == 1, 10000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("meetingvideo-locked.png"));

    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
    // Dave may have joined meanwhile on a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(_lastTileCount(client.sdkLog()) >= before + 1, 10000);
    QVERIFY(client.sdkLog().count(QLatin1String("rtcsdk: changeLayout")) >= requests + 2);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("meetingvideo-unlocked.png"));

    // Hang up: the home window returns.
    QVERIFY(ZkX11::clickInMeeting(meeting, 960 - 16 - 25, 628 - 28));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(kVideoAppTitle).contains(homeWindow), 15000);
    QVERIFY(run.stop());
}

void TestMeetingVideoX11::galleryPageLabel()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = _join(client, QStringLiteral("90020"), homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1200);
    ZkX11::screenshot(QStringLiteral("meetingvideo-90020-first.png"));

    // The layout button opens the gallery's first page of two: label "1/2".
    const QRect frame = ZkX11::geometry(meeting);
    const double scale = frame.width() / 960.0;
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                            QString::number(qRound(321 * scale)), QString::number(qRound(600 * scale))}));
    QTest::qWait(700);
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("onLayoutClicked changed layout:1")),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("max:3, page:2")), 10000);
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("meetingvideo-90020-gallery.png"));

    // Pressed again, it goes back to the first view.
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("onLayoutClicked changed layout:0")),
                             10000);
    QVERIFY(run.stop());
}

void TestMeetingVideoX11::carolLeaves()
{
    // A copy of the scenario in which Carol stays only a few seconds and
    // nobody speaks.
    QJsonObject scenario = StartedClient::shippedScenario();
    QJsonArray meetings = scenario.value(QStringLiteral("meetings")).toArray();
    bool found = false;
    for (int m = 0; m < meetings.size(); ++m) {
        QJsonObject meeting = meetings.at(m).toObject();
        if (meeting.value(QStringLiteral("number")).toString() != QLatin1String("90001"))
            continue;
        meeting.remove(QStringLiteral("speakers"));
        QJsonArray participants = meeting.value(QStringLiteral("participants")).toArray();
        for (int p = 0; p < participants.size(); ++p) {
            QJsonObject participant = participants.at(p).toObject();
            // Everybody else is there from the start, so that only Carol comes and goes.
            if (participant.value(QStringLiteral("callUri")).toString() ==
                QLatin1String("200003@mivolane.test")) {
                participant.insert(QStringLiteral("leaveMs"), 12000);
                found = true;
            } else {
                participant.insert(QStringLiteral("joinMs"), 0);
            }
            participants.replace(p, participant);
        }
        meeting.insert(QStringLiteral("participants"), participants);
        meetings.replace(m, meeting);
    }
    QVERIFY(found);
    scenario.insert(QStringLiteral("meetings"), meetings);
    StartedClient::Options options;
    options.scenarioBase = scenario;
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = _join(client, QStringLiteral("90001"), homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));

    // Nobody speaks, so the stand-in's speaker view keeps Alice large; the
    // user, Bob, Carol and Dave are in the row below (the user's and Dave's
    // cameras are off).
    const QColor alice(0xC6, 0x28, 0x28);
    const QColor bob(0x28, 0x35, 0x93);
    const QColor carol(0x00, 0x69, 0x5C);
    const auto placed = [&client, &meeting](const QColor& colour, int index, int count) {
        return _shows(client, meeting, colour, ZkTiles::speakerView(index, count));
    };
    QTRY_VERIFY_WITH_TIMEOUT(placed(alice, 0, 5) && placed(bob, 2, 5) && placed(carol, 3, 5), 20000);
    const int withCarol = _lastTileCount(client.sdkLog());
    QCOMPARE(withCarol, 5);
    const QRect area = _videoArea(meeting);
    const QImage joined = _grab(area);
    ZkX11::screenshot(QStringLiteral("meetingvideo-leave-before.png"));

    // Her leave takes her tile away and the others move into the room: Bob
    // takes a place that was hers, and her colour is gone from the screen.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("participant left: 200003")), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(_lastTileCount(client.sdkLog()) == withCarol - 1, 10000);
    const auto carolSeen = [&meeting, &carol] {
        const QImage screen = _grab(_videoArea(meeting));
        return qMax(ZkX11::pixelsNear(screen, screen.rect(), carol, 24),
                    ZkX11::pixelsNear(screen, screen.rect(), ZkX11::shownThroughI420(carol), 24));
    };
    QTRY_VERIFY_WITH_TIMEOUT(placed(alice, 0, 4) && placed(bob, 2, 4) && carolSeen() < 20, 10000);
    ZkX11::screenshot(QStringLiteral("meetingvideo-leave-after.png"));
    QVERIFY(_grab(area) != joined);
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestMeetingVideoX11)
#include "tst_meetingvideo_x11.moc"
