#include "support/ClientLogText.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QtTest>

// A participant without a camera who speaks in 90001 (Dave) takes the main
// view: each time, the view shows his avatar, not an empty tile with only his
// nameplate.
class TestSpeakerAvatarX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cameraOffSpeakerShowsTheAvatarEveryTime_data();
    void cameraOffSpeakerShowsTheAvatarEveryTime();
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
const QString kDave = QStringLiteral("200004@mivolane.test");

// The speaker the stand-in named last; empty before the first turn.
QString speaking(const QString& log)
{
    return ZkTest::lastMatch(log, QStringLiteral("rtcsdk: active speaker (\\S*)")).captured(1);
}

// Where the main view lies on screen for the meeting window at `frame`,
// drawn at `scale`: the upper four fifths of the 16:9 rectangle the tiles
// share, centred in the video holder between the 32 px title bar and the
// 56 px toolbar band.
QRect mainView(const QRect& frame, double scale)
{
    const QRect holder(frame.x(), frame.y() + qRound(32 * scale), frame.width(), frame.height() - qRound(88 * scale));
    const QSize tiles = QSize(16, 9).scaled(holder.size(), Qt::KeepAspectRatio);
    return QRect(holder.x() + (holder.width() - tiles.width()) / 2, holder.y() + (holder.height() - tiles.height()) / 2,
                 tiles.width(), qRound(tiles.height() * 0.8));
}

// Pixels of the tile's upper part (above its nameplate) that differ from the
// tile's plain background: an avatar brings a disc of them, an empty tile
// none. A tile that is not mostly background shows no avatar but a picture:
// it counts as none.
int avatarPixels(const QImage& tile)
{
    const QImage image = tile.convertToFormat(QImage::Format_RGB32);
    const QRgb background = image.pixel(image.width() / 2, 2);
    const int height = image.height() * 3 / 4;
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAbs(qRed(pixel) - qRed(background)) + qAbs(qGreen(pixel) - qGreen(background)) +
                    qAbs(qBlue(pixel) - qBlue(background)) > 60)
                ++count;
        }
    }
    return count * 5 > image.width() * height ? 0 : count;
}
} // namespace

void TestSpeakerAvatarX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestSpeakerAvatarX11::cameraOffSpeakerShowsTheAvatarEveryTime_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised") << true;
}

void TestSpeakerAvatarX11::cameraOffSpeakerShowsTheAvatarEveryTime()
{
    QFETCH(bool, maximised);
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const QString meeting = ZkX11::joinAsDemo(run.client(), kAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(run.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(run.sdkLog().contains(QLatin1String("participant joined: 200004")), 30000);

    const double scale = ZkX11::geometry(meeting).width() / 960.0;
    if (maximised) {
        // The title bar's maximise button.
        QVERIFY(ZkX11::clickInMeeting(meeting, 903, 17));
        QTRY_VERIFY_WITH_TIMEOUT(ZkX11::geometry(meeting).width() >= 1900, 10000);
    }
    const QRect onScreen = mainView(ZkX11::geometry(meeting), scale);
    // The speakers take turns every 3 s: Dave's turn, and then someone else's, three times.
    for (int turn = 1; turn <= 3; ++turn) {
        QTRY_COMPARE_WITH_TIMEOUT(speaking(run.sdkLog()), kDave, 20000);
        // A disc of at least 56 px across, drawn in the main view before his turn ends.
        const int least = qRound(0.6 * 56 * 56 * scale * scale);
        int shown = 0;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 2500 && speaking(run.sdkLog()) == kDave) {
            const int grabbed = avatarPixels(ZkX11::grab(onScreen));
            // Counted only while his turn lasts.
            if (speaking(run.sdkLog()) != kDave)
                break;
            shown = grabbed;
            if (shown >= least)
                break;
            QTest::qWait(50);
        }
        ZkX11::screenshot(QStringLiteral("speakeravatar%1-turn%2.png").arg(maximised ? "-max" : "").arg(turn));
        QVERIFY2(shown >= least, qPrintable(QStringLiteral("turn %1: the main view shows %2 avatar pixels of %3")
                                                .arg(turn)
                                                .arg(shown)
                                                .arg(least)));
        QTRY_VERIFY_WITH_TIMEOUT(speaking(run.sdkLog()) != kDave, 20000);
    }
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestSpeakerAvatarX11)
#include "tst_speakeravatar_x11.moc"
