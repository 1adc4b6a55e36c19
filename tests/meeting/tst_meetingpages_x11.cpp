#include "support/ClientLogText.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

// What a user sees of the meeting window on the real client and the stand-in:
// the gallery's pages of 90020 with their buttons, the toolbar that comes
// back when the pointer moves over the video, the maximise button after full
// screen, the reason a wrong number ends with, and the user's own room.
class TestMeetingPagesX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void galleryPagesToolbarAndFullScreen();
    void restoredWhileSharingOffersNoPages();
    void wrongNumberSaysWhy();
    void ownRoomConnects();

private:
    // Signs in and calls `number`; returns the meeting window.
    QString _call(const ClientProcess& client, const QString& number, QString& homeWindow);
};

namespace {
// As on the test desktop, where the client scales its windows.
StartedClient::Options scaled()
{
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    return options;
}

const QString kPagesAppTitle = QStringLiteral("视频会议插件");
const QString kOwnUri = QStringLiteral("100001@mivolane.test");

// The meeting window's client area on screen and its scale (the form is 960 px wide).
struct Frame
{
    QRect area;
    double scale = 1.0;

    int x(double logical) const { return area.x() + qRound(logical * scale); }
    int y(double logical) const { return area.y() + qRound(logical * scale); }
    // A rectangle given in the form's logical pixels, on screen.
    QRect rect(double left, double top, double width, double height) const
    {
        return QRect(x(left), y(top), qRound(width * scale), qRound(height * scale));
    }
    // The video holder: below the 32 px title bar, above the 56 px toolbar band.
    QRect video() const { return QRect(area.x(), y(32), area.width(), area.height() - qRound(88 * scale)); }
};

Frame frameOf(const QString& window)
{
    Frame frame;
    frame.area = ZkX11::geometry(window);
    frame.scale = frame.area.width() / 960.0;
    return frame;
}

QImage grab(const QRect& rect)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

// Share of the picture's pixels that are near black, near white, or near `colour`.
double share(const QImage& image, const std::function<bool(const QColor&)>& test)
{
    int hits = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            hits += test(image.pixelColor(x, y)) ? 1 : 0;
    return image.isNull() ? 0.0 : double(hits) / (image.width() * image.height());
}

bool dark(const QColor& c)
{
    return qMax(c.red(), qMax(c.green(), c.blue())) < 72;
}

bool bright(const QColor& c)
{
    return qMin(c.red(), qMin(c.green(), c.blue())) > 170;
}

// A page button as drawn: a dark key whose rim stays dark over any video,
// with a white picture (and text) inside.
void verifyKey(const QRect& key, const QString& name)
{
    const QImage image = grab(key);
    const QImage rim = image.copy(QRect(2, 2, image.width() - 4, 3));
    QVERIFY2(share(rim, dark) > 0.9, qPrintable(name + QStringLiteral(": the key is not dark")));
    QVERIFY2(share(image, bright) > 0.01, qPrintable(name + QStringLiteral(": nothing white on the key")));
    QVERIFY2(share(image, bright) < 0.4, qPrintable(name + QStringLiteral(": the key is a white block")));
}

// The tiles of the last layout pass in the order of their places (top to
// bottom, left to right): call URI and rectangle in the video holder.
QList<QPair<QString, QRect>> lastTiles(const QString& log)
{
    static const QRegularExpression line(
        QStringLiteral("videoCells:\\d+, layoutCount|layoutVideoCells, tile:(\\S*), "
                       "rect:\\((-?\\d+),(-?\\d+),(\\d+),(\\d+)\\)"));
    QList<QPair<QString, QRect>> tiles;
    QRegularExpressionMatchIterator it = line.globalMatch(log);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(2).isEmpty()) {
            tiles.clear();
            continue;
        }
        tiles.append({match.captured(1), QRect(match.captured(2).toInt(), match.captured(3).toInt(),
                                               match.captured(4).toInt(), match.captured(5).toInt())});
    }
    std::sort(tiles.begin(), tiles.end(), [](const QPair<QString, QRect>& a, const QPair<QString, QRect>& b) {
        return a.second.y() != b.second.y() ? a.second.y() < b.second.y() : a.second.x() < b.second.x();
    });
    return tiles;
}

QStringList uris(const QList<QPair<QString, QRect>>& tiles)
{
    QStringList list;
    for (const auto& tile : tiles)
        list << tile.first;
    return list;
}

QStringList guests(int first, int last)
{
    QStringList list;
    for (int i = first; i <= last; ++i)
        list << QStringLiteral("3010%1@mivolane.test").arg(i, 2, 10, QLatin1Char('0'));
    return list;
}

// Each tile shows a picture: many colours where a flat or empty tile has one.
void verifyTilesShowPictures(const Frame& frame, const QList<QPair<QString, QRect>>& tiles)
{
    const QRect video = frame.video();
    for (const auto& tile : tiles) {
        const QRect logical = tile.second;
        const QRect onScreen(video.x() + qRound(logical.x() * frame.scale), video.y() + qRound(logical.y() * frame.scale),
                             qRound(logical.width() * frame.scale), qRound(logical.height() * frame.scale));
        const QImage image = grab(onScreen.adjusted(4, 4, -4, -4)).scaled(32, 18);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y) & 0xf0f0f0);
        QVERIFY2(colours.size() > 3, qPrintable(tile.first + QStringLiteral(" shows no picture")));
    }
}

void click(const QString& window, const Frame& frame, double x, double y)
{
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(frame.x(x)), QString::number(frame.y(y))}));
    QTest::qWait(400);
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    Q_UNUSED(window)
}

// The toolbar band holds the buttons' white pictures and titles while the bar shows.
bool toolbarShown(const Frame& frame)
{
    const QRect band(frame.area.x(), frame.area.bottom() - qRound(50 * frame.scale), frame.area.width(),
                     qRound(44 * frame.scale));
    return share(grab(band), bright) > 0.003;
}
} // namespace

void TestMeetingPagesX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

QString TestMeetingPagesX11::_call(const ClientProcess& client, const QString& number, QString& homeWindow)
{
    homeWindow = ZkX11::signInDemo(client, kPagesAppTitle);
    if (homeWindow.isEmpty())
        return QString();
    return ZkX11::callFromHome(client, homeWindow, kPagesAppTitle, number);
}

void TestMeetingPagesX11::galleryPagesToolbarAndFullScreen()
{
    StartedClient run(scaled());
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = _call(client, QStringLiteral("90020"), homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90020")), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(lastTiles(client.sdkLog()).size() == 8, 15000);
    QVERIFY(ZkX11::activate(meeting));
    const Frame frame = frameOf(meeting);
    const QRect video = frame.video();
    const double videoHeight = video.height() / frame.scale;

    // The toolbar shows once the call is up, hides while the pointer rests,
    // and comes back as soon as the pointer moves anywhere over the video.
    QTRY_VERIFY_WITH_TIMEOUT(toolbarShown(frame), 10000);
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(video.center().x()),
                            QString::number(video.top() + video.height() / 4)}));
    QTRY_VERIFY_WITH_TIMEOUT(!toolbarShown(frame), 20000);
    ZkX11::screenshot(QStringLiteral("meetingpages-toolbar-hidden.png"));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(video.center().x() + 40),
                            QString::number(video.center().y())}));
    QTRY_VERIFY_WITH_TIMEOUT(toolbarShown(frame), 3000);
    ZkX11::screenshot(QStringLiteral("meetingpages-toolbar-back.png"));

    // The speaker view offers the next page: a dark key at the right edge.
    const auto nextKey = [&frame, videoHeight](bool tall) {
        return frame.rect(960 - 52, 32 + videoHeight / 2 - (tall ? 34 : 24), 52, tall ? 68 : 48);
    };
    // The previous key stands alone in the middle, or above "回首页" when that shows.
    const auto previousKey = [&frame, videoHeight](bool withHome) {
        return frame.rect(0, 32 + videoHeight / 2 - (withHome ? 34 : 23), 52, 46);
    };
    const QRect homeKey = frame.rect(0, 32 + videoHeight / 2 + 14, 52, 20);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("meetingpages-speaker-view.png"));
    verifyKey(nextKey(false), QStringLiteral("next page in the speaker view"));

    // The layout button: the gallery's first page holds the user and Guests 01-15, "1/2".
    click(meeting, frame, 321, 600);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("max:3, page:2")), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(uris(lastTiles(client.sdkLog())), QStringList{kOwnUri} + guests(1, 15), 10000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("meetingpages-gallery-1.png"));
    verifyTilesShowPictures(frame, lastTiles(client.sdkLog()));
    verifyKey(nextKey(true), QStringLiteral("next page on 1/2"));
    verifyKey(previousKey(false), QStringLiteral("previous page on 1/2"));

    // Next: Guests 16-19 on "2/2", with the previous page and the way home.
    click(meeting, frame, 960 - 26, 32 + videoHeight / 2);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("max:3, page:3")), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(uris(lastTiles(client.sdkLog())), guests(16, 19), 10000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("meetingpages-gallery-2.png"));
    verifyTilesShowPictures(frame, lastTiles(client.sdkLog()));
    verifyKey(previousKey(true), QStringLiteral("previous page on 2/2"));
    verifyKey(homeKey, QStringLiteral("回首页"));

    // Previous: "1/2" again, in the same order.
    click(meeting, frame, 26, 32 + videoHeight / 2 - 11);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("max:3, page:2")) >= 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(uris(lastTiles(client.sdkLog())), QStringList{kOwnUri} + guests(1, 15), 10000);
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("meetingpages-gallery-1-again.png"));

    // Next, then home: back to the speaker view the call began with.
    click(meeting, frame, 960 - 26, 32 + videoHeight / 2);
    QTRY_COMPARE_WITH_TIMEOUT(uris(lastTiles(client.sdkLog())), guests(16, 19), 10000);
    QTest::qWait(800);
    click(meeting, frame, 26, 32 + videoHeight / 2 + 24);
    QTRY_COMPARE_WITH_TIMEOUT(lastTiles(client.sdkLog()).size(), 8, 10000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("meetingpages-home.png"));
    // One large tile over a row of seven: the speaker view.
    const QList<QPair<QString, QRect>> home8 = lastTiles(client.sdkLog());
    QVERIFY(home8.first().second.width() > 3 * home8.last().second.width());
    verifyKey(nextKey(false), QStringLiteral("next page after going home"));

    // Full screen and back with Escape: the maximise button looks as before.
    const QImage before = grab(frame.rect(887, 1, 32, 32));
    // The toolbar's full-screen key: the second of the left group.
    click(meeting, frame, 16 + 50 + 20 + 25, 600);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::geometry(meeting).width() >= 1900, 10000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("meetingpages-full-screen.png"));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_COMPARE_WITH_TIMEOUT(ZkX11::geometry(meeting).size(), frame.area.size(), 10000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("meetingpages-after-escape.png"));
    QCOMPARE(grab(frameOf(meeting).rect(887, 1, 32, 32)), before);
    QVERIFY(run.stop());
}

void TestMeetingPagesX11::restoredWhileSharingOffersNoPages()
{
    StartedClient run(scaled());
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = _call(client, QStringLiteral("90020"), homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(lastTiles(client.sdkLog()).size() == 8, 20000);
    QVERIFY(ZkX11::activate(meeting));
    const double scale = frameOf(meeting).scale;
    QVERIFY2(ZkX11::shareWholeScreen(client, meeting), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(QStringLiteral(".")).contains(meeting), 10000);
    QTest::qWait(1500);

    // The floating window's restore button brings the meeting window back over the share.
    const int passes = client.sdkLog().count(QLatin1String("videoCells:"));
    QVERIFY(ZkX11::clickAt(ZkX11::inFloatingWindow(scale, 210, 156)));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(QStringLiteral(".")).contains(meeting), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("videoCells:")) > passes, 10000);
    QTest::qWait(2000);
    QVERIFY(ZkX11::activate(meeting));
    const Frame frame = frameOf(meeting);
    ZkX11::screenshot(QStringLiteral("meetingpages-restored-while-sharing.png"));
    // Every tile is a participant's, labelled and drawn: none is left empty.
    const QList<QPair<QString, QRect>> tiles = lastTiles(client.sdkLog());
    QVERIFY(tiles.size() > 1);
    for (const auto& tile : tiles)
        QVERIFY2(!tile.first.isEmpty(), qPrintable(uris(tiles).join(QLatin1Char(' '))));
    verifyTilesShowPictures(frame, tiles);
    // With people waiting on the next page the grid is full: the tiles cover
    // their bounding rectangle, and its last cell on screen shows a
    // participant's picture, not the flat empty backdrop.
    QRect bounds;
    qint64 covered = 0;
    for (const auto& tile : tiles) {
        bounds |= tile.second;
        covered += qint64(tile.second.width()) * tile.second.height();
    }
    QVERIFY2(covered * 100 >= qint64(bounds.width()) * bounds.height() * 98,
             qPrintable(QStringLiteral("%1 tiles cover %2 of %3x%4")
                            .arg(tiles.size()).arg(covered).arg(bounds.width()).arg(bounds.height())));
    const QSize cell = tiles.first().second.size();
    const QRect video = frame.video();
    const QRect lastCell(video.x() + qRound((bounds.right() + 1 - cell.width()) * frame.scale),
                         video.y() + qRound((bounds.bottom() + 1 - cell.height()) * frame.scale),
                         qRound(cell.width() * frame.scale), qRound(cell.height() * frame.scale));
    const QImage cellPicture = grab(lastCell.adjusted(4, 4, -4, -4)).scaled(32, 18);
    QSet<QRgb> cellColours;
    for (int y = 0; y < cellPicture.height(); ++y)
        for (int x = 0; x < cellPicture.width(); ++x)
            cellColours.insert(cellPicture.pixel(x, y) & 0xf0f0f0);
    QVERIFY2(cellColours.size() > 3, "an empty cell at the grid's end");

    // While the share goes on no page is offered: the next key's place shows
    // no key, and a click there leaves the tiles as they are.
    const double videoHeight = frame.video().height() / frame.scale;
    // The window's light border at the right edge stays out of the picture.
    const QImage keyPlace = grab(frame.rect(960 - 52, 32 + videoHeight / 2 - 24, 48, 48));
    const QImage rim = keyPlace.copy(QRect(2, 2, keyPlace.width() - 4, 3));
    QVERIFY2(!(share(rim, dark) > 0.9 && share(keyPlace, bright) > 0.01 && share(keyPlace, bright) < 0.4),
             "a next page key is drawn while sharing");
    const QStringList shown = uris(lastTiles(client.sdkLog()));
    click(meeting, frame, 960 - 26, 32 + videoHeight / 2);
    QTest::qWait(1500);
    QCOMPARE(uris(lastTiles(client.sdkLog())), shown);
    QVERIFY(!client.sdkLog().contains(QLatin1String("(layoutLog)page down")));
    QVERIFY(!client.sdkLog().contains(QLatin1String("content capture ended")));
    QVERIFY(run.stop());
}

void TestMeetingPagesX11::wrongNumberSaysWhy()
{
    StartedClient run(scaled());
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = _call(client, QStringLiteral("12345"), homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call failed, sdkError=1006")), 15000);
    // The reason shows in the middle of the window, white on black, until the window goes.
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("meetingpages-wrong-number.png"));
    const Frame frame = frameOf(meeting);
    const QImage middle = grab(frame.rect(480 - 150, 314 - 40, 300, 80));
    // The page itself is dark blue-grey; the toast is black with white text.
    const auto black = [](const QColor& c) { return qMax(c.red(), qMax(c.green(), c.blue())) < 8; };
    QVERIFY2(share(middle, black) > 0.15, "no reason on screen");
    QVERIFY2(share(middle, bright) > 0.003, "no text in the reason");
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(kPagesAppTitle).contains(homeWindow), 15000);
    QVERIFY(run.stop());
}

void TestMeetingPagesX11::ownRoomConnects()
{
    StartedClient run(scaled());
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QString homeWindow;
    const QString meeting = _call(client, QStringLiteral("90009"), homeWindow);
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90009")), 20000);
    // The user alone in the room, on their own tile.
    QTRY_COMPARE_WITH_TIMEOUT(uris(lastTiles(client.sdkLog())), QStringList{kOwnUri}, 15000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("meetingpages-own-room.png"));
    QVERIFY(ZkX11::visibleWindows(kPagesAppTitle).contains(meeting));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestMeetingPagesX11)
#include "tst_meetingpages_x11.moc"
