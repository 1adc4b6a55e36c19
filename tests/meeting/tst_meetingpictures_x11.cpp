#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>
#include <algorithm>
#include <cmath>

// The real client's meeting window as the user sees it, at the scale factors
// the client runs at, with the renderer the client picks: every tile's
// picture fills its slot as that renderer draws it, within 2 device pixels; the shared content fills the main
// tile once it comes. Screenshots are kept under build/test-artefacts.
class TestMeetingPicturesX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesFillTheirTiles_data();
    void picturesFillTheirTiles();
    void turnedCamerasShowUpright();

private:
    struct Tile
    {
        QString callUri;
        bool content = false;
        QRect inWindow; // logical pixels
    };
    // The tiles of the last complete layout pass.
    static QList<Tile> _lastTiles(const QString& log);
    // What is wrong with the pictures on screen; empty when nothing is.
    // `aspects` holds the pictures that are not 16:9, by call URI.
    // The painter spans a tile's height at the frame's own keep-aspect width;
    // OpenGL letterboxes the picture to its aspect.
    static QString _checkTiles(const QList<Tile>& tiles, const QPoint& windowAt, double scale,
                               const QString& ownUri, const QString& shot, bool painter,
                               const QHash<QString, double>& aspects = {});
    // A client scaled by `scale`; the stand-in xrdb it asks goes into `tools`.
    static StartedClient::Options _options(const QString& tools, double scale);
    static QString _ownUri(const ClientProcess& client);
    static QRect _slotOnScreen(const Tile& tile, const QPoint& windowAt, double scale);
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

// Where a picture of `aspect` belongs in a slot: as large as fits, centred.
QRect letterboxed(const QRect& slot, double aspect)
{
    double width = slot.width();
    double height = width / aspect;
    if (height > slot.height()) {
        height = slot.height();
        width = height * aspect;
    }
    return QRect(int(std::lround(slot.x() + (slot.width() - width) / 2)),
                 int(std::lround(slot.y() + (slot.height() - height) / 2)), int(std::lround(width)),
                 int(std::lround(height)));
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

QList<TestMeetingPicturesX11::Tile> TestMeetingPicturesX11::_lastTiles(const QString& log)
{
    // A pass places its tiles; a resize of the window moves them later.
    static const QRegularExpression line(
        QStringLiteral("videoCells:(\\d+), layoutCount|(layoutVideoCells|updateLayout), tile:(\\S*), "
                       "rect:\\((-?\\d+),(-?\\d+),(\\d+),(\\d+)\\), window:\\((-?\\d+),(-?\\d+)\\), content:(\\d)"));
    QList<Tile> tiles;
    int expected = -1;
    QRegularExpressionMatchIterator it = line.globalMatch(log);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (!match.captured(1).isEmpty()) {
            tiles.clear();
            expected = match.captured(1).toInt();
            continue;
        }
        Tile tile;
        tile.callUri = match.captured(3);
        tile.content = match.captured(10) == QLatin1String("1");
        tile.inWindow = QRect(match.captured(8).toInt(), match.captured(9).toInt(), match.captured(6).toInt(),
                              match.captured(7).toInt());
        const auto same = std::find_if(tiles.begin(), tiles.end(), [&tile](const Tile& other) {
            return other.callUri == tile.callUri && other.content == tile.content;
        });
        if (same != tiles.end())
            *same = tile;
        else if (match.captured(2) == QLatin1String("layoutVideoCells"))
            tiles << tile;
    }
    return tiles.size() == expected ? tiles : QList<Tile>();
}

QRect TestMeetingPicturesX11::_slotOnScreen(const Tile& tile, const QPoint& windowAt, double scale)
{
    const auto device = [scale](int value) { return int(std::lround(value * scale)); };
    return QRect(QPoint(windowAt.x() + device(tile.inWindow.left()), windowAt.y() + device(tile.inWindow.top())),
                 QPoint(windowAt.x() + device(tile.inWindow.left() + tile.inWindow.width()) - 1,
                        windowAt.y() + device(tile.inWindow.top() + tile.inWindow.height()) - 1));
}

QString TestMeetingPicturesX11::_checkTiles(const QList<Tile>& tiles, const QPoint& windowAt, double scale,
                                            const QString& ownUri, const QString& shot, bool painter,
                                            const QHash<QString, double>& aspects)
{
    const QImage screen =
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    // The picture checked is the one kept.
    const QString folder = ZkTest::binDir() + QStringLiteral("/../test-artefacts");
    QDir().mkpath(folder);
    screen.save(folder + QLatin1Char('/') + shot);
    QStringList problems;
    for (const Tile& tile : tiles) {
        // The own camera is off here: its tile shows the avatar.
        if (tile.callUri == ownUri && !tile.content)
            continue;
        const QRect slot = _slotOnScreen(tile, windowAt, scale);
        const QRect wanted = painter ? painted(tile.inWindow, windowAt, scale) : letterboxed(slot, aspects.value(tile.callUri, 16.0 / 9.0));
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
        if ((!painter && off > 2) || black * 50 > samples)
            problems << QStringLiteral("%1%2: picture wanted at (%3,%4 %5x%6), seen at (%7,%8 %9x%10), %11 of %12 samples black")
                            .arg(tile.callUri, tile.content ? QStringLiteral(" content") : QString())
                            .arg(wanted.x())
                            .arg(wanted.y())
                            .arg(wanted.width())
                            .arg(wanted.height())
                            .arg(seen.x())
                            .arg(seen.y())
                            .arg(seen.width())
                            .arg(seen.height())
                            .arg(black)
                            .arg(samples);
    }
    return problems.join(QLatin1Char('\n'));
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

QString TestMeetingPicturesX11::_ownUri(const ClientProcess& client)
{
    static const QRegularExpression own(QStringLiteral("local callUri: (\\S+),"));
    return own.match(client.sdkLog()).captured(1);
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

    QTRY_VERIFY2_WITH_TIMEOUT(_lastTiles(client.sdkLog()).size() >= 3, qPrintable(client.sdkLog().right(4000)), 30000);
    const QString ownUri = _ownUri(client);
    QVERIFY(!ownUri.isEmpty());
    // Looked at until the pictures have reached the screen.
    const auto look = [&](const QString& shot) {
        QString problems;
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(750);
            problems = _checkTiles(_lastTiles(client.sdkLog()), ZkX11::geometry(meeting).topLeft(), factor, ownUri,
                                   shot, painter);
            if (problems.isEmpty())
                break;
        }
        return problems;
    };
    QString problems = look(QStringLiteral("meetingpictures-%1-cameras.png").arg(tag));
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

    // The content comes and takes the main tile.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: remote content started")), 30000);
    const auto contentTile = [&client] {
        for (const Tile& tile : _lastTiles(client.sdkLog()))
            if (tile.content)
                return tile;
        return Tile();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(contentTile().content, qPrintable(client.sdkLog().right(4000)), 20000);
    const Tile content = contentTile();
    for (const Tile& tile : _lastTiles(client.sdkLog()))
        QVERIFY2(tile.inWindow.width() <= content.inWindow.width(), "the content is not in the main tile");
    problems = look(QStringLiteral("meetingpictures-%1-content.png").arg(tag));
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
    const QString turned = QStringLiteral("301001@mivolane.test");
    const QString mirrored = QStringLiteral("301002@mivolane.test");
    const auto shown = [&client, &turned, &mirrored] {
        int found = 0;
        for (const Tile& tile : _lastTiles(client.sdkLog()))
            found += tile.callUri == turned || tile.callUri == mirrored ? 1 : 0;
        return found == 2;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(shown(), qPrintable(client.sdkLog().right(4000)), 30000);
    // A 640x360 camera turned a quarter shows 9:16; Guest 03's 4:3 pixels
    // make its 16:9 frame 64:27.
    const QHash<QString, double> aspects{{turned, 9.0 / 16.0}, {QStringLiteral("301003@mivolane.test"), 64.0 / 27.0}};
    QPoint windowAt;
    QList<Tile> tiles;
    QString problems;
    // Looked at until the pictures have reached the screen.
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(750);
        windowAt = ZkX11::geometry(meeting).topLeft();
        tiles = _lastTiles(client.sdkLog());
        problems =
            _checkTiles(tiles, windowAt, 1.25, _ownUri(client), QStringLiteral("meetingpictures-90020.png"), false,
                        aspects);
        if (problems.isEmpty())
            break;
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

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
    for (const Tile& tile : tiles) {
        if (tile.callUri != turned && tile.callUri != mirrored)
            continue;
        const QRect picture = letterboxed(_slotOnScreen(tile, windowAt, 1.25), aspects.value(tile.callUri, 16.0 / 9.0));
        if (tile.callUri == turned) {
            // Left sideways, the label would run down an edge: the top-left
            // corner would hold none of it.
            QVERIFY2(labelIn(picture, 0.02, 0.02, 0.3, 0.1) > 0, "Guest 01 is not upright");
        } else {
            // Left mirrored, the label would stand at the top right.
            QVERIFY2(labelIn(picture, 0.02, 0.02, 0.28, 0.2) > 0, "Guest 02's label is not at the top left");
            QCOMPARE(labelIn(picture, 0.72, 0.02, 0.98, 0.2), 0);
        }
    }
}

ZK_TEST_MAIN(TestMeetingPicturesX11)
#include "tst_meetingpictures_x11.moc"
