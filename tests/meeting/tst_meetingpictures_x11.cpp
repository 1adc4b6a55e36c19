#include "support/MeetingTilePlaces.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QtTest>
#include <cmath>

// The real client's meeting window as the user sees it, at the scale factors
// the client runs at, with the renderer the client picks: every tile's
// picture fills the slot the stand-in's view gives its source, as that renderer
// draws it, within 2 device pixels, in its source's colour; the shared content
// fills the main tile once it comes. Screenshots are kept under build/test-artefacts.
class TestMeetingPicturesX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesFillTheirTiles_data();
    void picturesFillTheirTiles();
    void turnedCamerasShowUpright();

private:
    // A stand-in picture where the test expects it.
    struct Tile
    {
        QString who;
        QColor colour;      // the stand-in's colour of its source
        QRect inWindow;     // the tile, in the window's logical pixels
        double aspect = 16.0 / 9.0;
    };
    // What is wrong with the pictures on screen; empty when nothing is.
    // The painter spans a tile's height at the frame's own keep-aspect width;
    // OpenGL letterboxes the picture to its aspect.
    static QString _checkTiles(const QList<Tile>& tiles, const QPoint& windowAt, double scale, const QString& shot,
                               bool painter);
    // Looks until the pictures have reached the screen, 30 s at most; what is
    // wrong with them then.
    static QString _lookAt(const QList<Tile>& tiles, const QString& meeting, double scale, const QString& shot,
                           bool painter);
    // A client scaled by `scale`; the stand-in xrdb it asks goes into `tools`.
    static StartedClient::Options _options(const QString& tools, double scale);
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");

bool isBlack(const QColor& colour, int limit)
{
    return qMax(colour.red(), qMax(colour.green(), colour.blue())) <= limit;
}

// The speaker's frame, drawn over the edges of a tile.
bool isFrame(const QColor& colour)
{
    return qAbs(colour.red() - 35) < 30 && qAbs(colour.green() - 148) < 30 && qAbs(colour.blue() - 220) < 30;
}

// The first pixel of the picture met going from `from` by `step`, `count`
// pixels at most; -1 when none. A frame over the picture's edge counts as
// picture, a frame over a black bar does not.
int pictureEdge(const QImage& screen, QPoint from, const QPoint& step, int count)
{
    for (int i = 0; i < count; ++i, from += step) {
        const QColor colour = screen.pixelColor(from);
        if (isBlack(colour, 40))
            continue;
        if (!isFrame(colour))
            return i;
        int past = i;
        QPoint beyond = from;
        while (past < count && isFrame(screen.pixelColor(beyond))) {
            ++past;
            beyond += step;
        }
        if (past < count && !isBlack(screen.pixelColor(beyond), 40))
            return i;
        i = past;
        from = beyond;
    }
    return -1;
}

// Where the painter draws a 16:9 frame in a tile: across its height, at the
// width that keeps the frame's aspect within it, centred; in device pixels.
QRect painted(const QRect& logical, const QPoint& windowAt, double scale)
{
    const int width = QSize(16, 9).scaled(logical.size(), Qt::KeepAspectRatio).width();
    const QRect drawn(logical.x() + (logical.width() - width) / 2, logical.y(), width, logical.height());
    const auto device = [scale](int value) { return int(std::lround(value * scale)); };
    return QRect(QPoint(windowAt.x() + device(drawn.left()), windowAt.y() + device(drawn.top())),
                 QPoint(windowAt.x() + device(drawn.left() + drawn.width()) - 1,
                        windowAt.y() + device(drawn.top() + drawn.height()) - 1));
}
} // namespace

void TestMeetingPicturesX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

QString TestMeetingPicturesX11::_checkTiles(const QList<Tile>& tiles, const QPoint& windowAt, double scale,
                                            const QString& shot, bool painter)
{
    const QImage screen =
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    // The picture checked is the one kept.
    const QString folder = ZkTest::binDir() + QStringLiteral("/../test-artefacts");
    QDir().mkpath(folder);
    screen.save(folder + QLatin1Char('/') + shot);
    QStringList problems;
    for (const Tile& tile : tiles) {
        const QRect slot = ZkTiles::onScreen(tile.inWindow, windowAt, scale);
        const QRect wanted = painter ? painted(tile.inWindow, windowAt, scale) : ZkTiles::letterboxed(slot, tile.aspect);
        // Measured on a row through the middle and a column at three
        // quarters, clear of the name strip at the bottom left.
        const int row = slot.top() + slot.height() / 2;
        const int column = wanted.left() + wanted.width() * 3 / 4;
        const int left = pictureEdge(screen, QPoint(slot.left(), row), QPoint(1, 0), slot.width());
        const int right = pictureEdge(screen, QPoint(slot.right(), row), QPoint(-1, 0), slot.width());
        const int top = pictureEdge(screen, QPoint(column, slot.top()), QPoint(0, 1), slot.height());
        const int bottom = pictureEdge(screen, QPoint(column, slot.bottom()), QPoint(0, -1), slot.height());
        const QRect seen(QPoint(slot.left() + left, slot.top() + top), QPoint(slot.right() - right, slot.bottom() - bottom));
        const int off = qMax(qMax(qAbs(seen.left() - wanted.left()), qAbs(seen.right() - wanted.right())),
                             qMax(qAbs(seen.top() - wanted.top()), qAbs(seen.bottom() - wanted.bottom())));
        // And no black inside it: a frame drawn over the edges must not hide
        // bars behind it.
        int samples = 0;
        int black = 0;
        for (int y = wanted.top() + 8; y < wanted.bottom() - 8; y += 4)
            for (int x = wanted.left() + 8; x < wanted.right() - 8; x += 4) {
                ++samples;
                black += isBlack(screen.pixelColor(x, y), 12) ? 1 : 0;
            }
        // Beside the painter's picture the label's own background shows, not
        // black bars: its edges are not measured.
        // Another source's picture in the place is the wrong one.
        const bool theirs = ZkTiles::showsColour(screen, wanted, tile.colour);
        if ((!painter && off > 2) || black * 50 > samples || !theirs)
            problems << QStringLiteral("%1: picture wanted at (%2,%3 %4x%5)%6, seen at (%7,%8 %9x%10), %11 of %12 samples black")
                            .arg(tile.who)
                            .arg(wanted.x())
                            .arg(wanted.y())
                            .arg(wanted.width())
                            .arg(wanted.height())
                            .arg(theirs ? QString() : QStringLiteral(" (its colour is not there)"))
                            .arg(seen.x())
                            .arg(seen.y())
                            .arg(seen.width())
                            .arg(seen.height())
                            .arg(black)
                            .arg(samples);
    }
    return problems.join(QLatin1Char('\n'));
}

QString TestMeetingPicturesX11::_lookAt(const QList<Tile>& tiles, const QString& meeting, double scale,
                                        const QString& shot, bool painter)
{
    QString problems;
    for (int i = 0; i < 40; ++i) {
        QTest::qWait(750);
        problems = _checkTiles(tiles, ZkX11::geometry(meeting).topLeft(), scale, shot, painter);
        if (problems.isEmpty())
            break;
    }
    return problems;
}

StartedClient::Options TestMeetingPicturesX11::_options(const QString& tools, double scale)
{
    StartedClient::Options options;
    // The client scales by the desktop's resolution from the X resources: a
    // stand-in xrdb says 96 dpi for scale factor 1, 120 for 1.25.
    QFile xrdb(tools + QStringLiteral("/xrdb"));
    if (xrdb.open(QIODevice::WriteOnly)) {
        xrdb.write(QStringLiteral("#!/bin/sh\nprintf 'Xft.dpi:\\t%1\\n'\n").arg(qRound(96 * scale)).toLatin1());
        xrdb.close();
        xrdb.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    options.environment.insert(QStringLiteral("PATH"), tools + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    return options;
}

void TestMeetingPicturesX11::picturesFillTheirTiles_data()
{
    QTest::addColumn<QString>("scale");
    for (const char* scale : {"1", "1.25"})
        QTest::addRow("at %s", scale) << QString::fromLatin1(scale);
}

void TestMeetingPicturesX11::picturesFillTheirTiles()
{
    QFETCH(QString, scale);
    const QString tag = scale;

    const double factor = scale.toDouble();
    QTemporaryDir tools;
    StartedClient run(_options(tools.path(), factor));
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = ZkX11::signInDemo(client, kAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));

    // 90004: two cameras, then shared content from 5 s.
    const QString meeting = ZkX11::joinFromHome(client, homeWindow, kAppTitle, QStringLiteral("90004"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    // The tiles draw as direct rendering allows.
    const bool painter = client.sdkLog().contains(QLatin1String("UIRender not support direct rendering use painter"));
    QVERIFY(painter || client.sdkLog().contains(QLatin1String("UIRender support direct rendering use glew")));
    QVERIFY(client.sdkLog().contains(QStringLiteral("scale ratio:") + scale));

    // The stand-in's speaker view: Frank, the first who is not the user,
    // large; the user (camera off: the avatar) and Grace in the row below.
    const QColor frank(0xEF, 0x6C, 0x00);
    const QColor grace(0x6A, 0x1B, 0x9A);
    const QList<Tile> cameras{{QStringLiteral("Frank"), frank, ZkTiles::slot(ZkTiles::speakerView(0, 3))},
                              {QStringLiteral("Grace"), grace, ZkTiles::slot(ZkTiles::speakerView(2, 3))}};
    QString problems = _lookAt(cameras, meeting, factor, QStringLiteral("meetingpictures-%1-cameras.png").arg(tag), painter);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    // Frank's tile is wider than his picture: his name strip keeps to the
    // tile's bottom-left corner, on the bar left of the picture, not to the
    // picture's corner.
    {
        const QPoint windowAt = ZkX11::geometry(meeting).topLeft();
        const QRect slot = ZkTiles::onScreen(cameras.at(0).inWindow, windowAt, factor);
        const QRect picture = painter ? painted(cameras.at(0).inWindow, windowAt, factor)
                                      : ZkTiles::letterboxed(slot, cameras.at(0).aspect);
        const QRect strip(QPoint(slot.left(), slot.bottom() - int(std::lround(25 * factor)) + 1),
                          QPoint(picture.left() - 1, slot.bottom()));
        const QImage screen =
            QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        int text = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x) {
                const QColor colour = screen.pixelColor(x, y);
                text += qMin(colour.red(), qMin(colour.green(), colour.blue())) >= 150 ? 1 : 0;
            }
        QVERIFY2(text >= 20, qPrintable(QStringLiteral("no name strip in (%1,%2 %3x%4)")
                                            .arg(strip.x())
                                            .arg(strip.y())
                                            .arg(strip.width())
                                            .arg(strip.height())));
    }

    // The content comes and takes the main tile; the people move to the row.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: remote content started")), 30000);
    const QList<Tile> content{
        {QStringLiteral("Frank's content"), QColor(0x37, 0x47, 0x4F), ZkTiles::slot(ZkTiles::speakerView(0, 4))},
        {QStringLiteral("Frank"), frank, ZkTiles::slot(ZkTiles::speakerView(2, 4))},
        {QStringLiteral("Grace"), grace, ZkTiles::slot(ZkTiles::speakerView(3, 4))}};
    problems = _lookAt(content, meeting, factor, QStringLiteral("meetingpictures-%1-content.png").arg(tag), painter);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestMeetingPicturesX11::turnedCamerasShowUpright()
{
    // 90020: Guest 01's camera is turned a quarter, Guest 02's mirrored; the
    // client turns them back. Upright, each label reads from the top-left.
    QTemporaryDir tools;
    StartedClient run(_options(tools.path(), 1.25));
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = ZkX11::signInDemo(client, kAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    const QString meeting = ZkX11::joinFromHome(client, homeWindow, kAppTitle, QStringLiteral("90020"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    if (client.sdkLog().contains(QLatin1String("use painter")))
        QSKIP("the painter draws frames as they come: it turns and mirrors nothing");
    // The stand-in's speaker view of eight: Guest 01 large, the user (camera
    // off: the avatar) and Guests 02 to 07 in the row below, each in the
    // colour of its place in the meeting. A 640x360 camera turned a quarter
    // shows 9:16; Guest 03's 4:3 pixels make its 16:9 frame 64:27.
    const QList<QColor> palette{QColor(0xC6, 0x28, 0x28), QColor(0x28, 0x35, 0x93), QColor(0x00, 0x69, 0x5C),
                                QColor(0xEF, 0x6C, 0x00), QColor(0x6A, 0x1B, 0x9A), QColor(0x55, 0x8B, 0x2F)};
    QList<Tile> tiles{{QStringLiteral("Guest 01"), palette.at(0), ZkTiles::slot(ZkTiles::speakerView(0, 8)), 9.0 / 16.0}};
    for (int guest = 2; guest <= 7; ++guest)
        tiles.append({QStringLiteral("Guest %1").arg(guest, 2, 10, QLatin1Char('0')), palette.at((guest - 1) % 6),
                      ZkTiles::slot(ZkTiles::speakerView(guest, 8)), guest == 3 ? 64.0 / 27.0 : 16.0 / 9.0});
    const Tile& turned = tiles.at(0);
    const Tile& mirrored = tiles.at(1);
    const QString problems =
        _lookAt(tiles, meeting, 1.25, QStringLiteral("meetingpictures-90020.png"), false);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    const QPoint windowAt = ZkX11::geometry(meeting).topLeft();

    const QImage screen =
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    // White label pixels within a part of a picture, given in fractions of it.
    const auto labelIn = [&screen](const QRect& picture, double left, double top, double right, double bottom) {
        int white = 0;
        for (int y = picture.top() + int(picture.height() * top); y < picture.top() + int(picture.height() * bottom); ++y)
            for (int x = picture.left() + int(picture.width() * left); x < picture.left() + int(picture.width() * right);
                 ++x) {
                const QColor colour = screen.pixelColor(x, y);
                white += qMin(colour.red(), qMin(colour.green(), colour.blue())) >= 160 ? 1 : 0;
            }
        return white;
    };
    const auto picture = [&windowAt](const Tile& tile) {
        return ZkTiles::letterboxed(ZkTiles::onScreen(tile.inWindow, windowAt, 1.25), tile.aspect);
    };
    // Left sideways, the label would run down an edge: the top-left corner
    // would hold none of it.
    QVERIFY2(labelIn(picture(turned), 0.02, 0.02, 0.3, 0.1) > 0, "Guest 01 is not upright");
    // Left mirrored, the label would stand at the top right.
    QVERIFY2(labelIn(picture(mirrored), 0.02, 0.02, 0.28, 0.2) > 0, "Guest 02's label is not at the top left");
    QCOMPARE(labelIn(picture(mirrored), 0.72, 0.02, 0.98, 0.2), 0);
}

ZK_TEST_MAIN(TestMeetingPicturesX11)
#include "tst_meetingpictures_x11.moc"
