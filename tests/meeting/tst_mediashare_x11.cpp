#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// Sharing a video and then an audio file on the real client and the stand-in
// service: the chooser's media item opens the file dialog, the player shows
// the stand-in's preview of the video with the time running, pauses, steps on
// to the audio file with the turning record, and closing it stops the share.
class TestMediaShareX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shareAVideoThenAnAudioFile();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
// The stand-in's picture of a shared video: this colour in its bottom third,
// as the player's OpenGL display shows it.
const QColor kVideoColour = ZkX11::shownThroughI420(QColor(0x1B, 0x5E, 0x20));
constexpr int kGridLeft = 20;
constexpr int kGridTop = 32 + 20;
constexpr int kMediaItem = 3;

QImage grab(const QRect& rect)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

// Share of the picture's pixels within 12 of `colour` on every channel.
double coverageOf(const QImage& image, const QColor& colour)
{
    int hits = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) <= 12 && qAbs(pixel.green() - colour.green()) <= 12 &&
                qAbs(pixel.blue() - colour.blue()) <= 12)
                ++hits;
        }
    }
    return image.isNull() ? 0 : double(hits) / (image.width() * image.height());
}
} // namespace

void TestMediaShareX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestMediaShareX11::shareAVideoThenAnAudioFile()
{
    QTemporaryDir media;
    for (const char* name : {"clip.mp4", "song.mp3"}) {
        QFile file(media.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("media");
    }
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = ZkX11::signInDemo(client, kMeetingAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    const QString meeting = ZkX11::joinFromHome(client, homeWindow, kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1500);
    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 16 + 3 * 70 + 25, 628 - 28));
    const QString chooser = ZkX11::waitForOtherWindow(QStringLiteral("^共享$"), {});
    QVERIFY2(!chooser.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(1000);

    // The media item, fourth of the fixed items, on a chooser the client may have scaled.
    const QRect frame = ZkX11::geometry(chooser);
    const double chooserScale = frame.width() / 916.0;
    const int x = int((kGridLeft + (kMediaItem % 4) * (216 + 4) + 108) * chooserScale);
    const int y = int((kGridTop + (kMediaItem / 4) * (159 + 10) + 70) * chooserScale);
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(frame.x() + x),
                            QString::number(frame.y() + y)}));
    QTest::qWait(500);
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("mediashare-chooser.png"));
    const QString dialog = ZkX11::waitForOtherWindow(QStringLiteral("^打开$"), {});
    QVERIFY2(!dialog.isEmpty(), qPrintable(client.sdkLog()));
    QVERIFY(ZkX11::activate(dialog));
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("mediashare-dialog.png"));
    // The file name field has the focus: both files, the video first.
    QVERIFY(ZkX11::type(QStringLiteral("\"%1\" \"%2\"")
                            .arg(media.filePath(QStringLiteral("clip.mp4")), media.filePath(QStringLiteral("song.mp3")))));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));

    const QString player = ZkX11::waitForOtherWindow(QStringLiteral("^播放$"), {});
    QVERIFY2(!player.isEmpty(), qPrintable(client.sdkLog()));
    const QString videoCapture = QStringLiteral("media file capture ") + media.filePath(QStringLiteral("clip.mp4"));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(videoCapture), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("content sharing started")), 10000);
    QTest::qWait(1500);
    const QRect window = ZkX11::geometry(player);
    // The player's own 960 x 628 as the client scales it on this screen.
    const double scale = window.width() / 960.0;
    QCOMPARE(window.height(), qRound(628 * scale));
    const auto onScreen = [&](const QRect& logical) {
        return QRect(window.x() + int(logical.x() * scale), window.y() + int(logical.y() * scale),
                     int(logical.width() * scale), int(logical.height() * scale));
    };
    ZkX11::screenshot(QStringLiteral("mediashare-video.png"));
    // The video area right of the play list shows the stand-in's preview.
    const QRect video = onScreen(QRect(220, 32, 740, 540));
    QTRY_VERIFY_WITH_TIMEOUT(coverageOf(grab(video), kVideoColour) > 0.1, 10000);
    // The time runs.
    const QRect time = onScreen(QRect(24 + 110, 596, 160, 24));
    const QImage before = grab(time);
    QTRY_VERIFY_WITH_TIMEOUT(grab(time) != before, 5000);

    // Pause with the player's button, which the sharing toolbar follows.
    QVERIFY(ZkX11::activate(player));
    const QPoint play = onScreen(QRect(36, 608, 1, 1)).topLeft();
    QVERIFY(ZkX11::xdotool(
        {QStringLiteral("mousemove"), QString::number(play.x()), QString::number(play.y())}));
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("media file paused")), 5000);
    QTest::qWait(1200);
    const QImage paused = grab(time);
    QTest::qWait(1200);
    QCOMPARE(grab(time), paused);
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("media file resumed")), 5000);

    // At the video's end the audio file follows, shown as the record.
    const QString audioCapture = QStringLiteral("media file capture ") + media.filePath(QStringLiteral("song.mp3"));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(audioCapture), 20000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("mediashare-audio.png"));
    QTRY_VERIFY_WITH_TIMEOUT(coverageOf(grab(video), kVideoColour) < 0.01, 5000);
    // The record turns: the picture changes from paint to paint.
    const QRect record = onScreen(QRect(220 + 270, 32 + 132, 200, 200));
    const QImage still = grab(record);
    QTRY_VERIFY_WITH_TIMEOUT(grab(record) != still, 5000);

    // A file the SDK does not recognise, added from the player, is refused
    // with a notice over the player, and never captured.
    const QString notes = media.filePath(QStringLiteral("notes.txt"));
    QFile notesFile(notes);
    QVERIFY(notesFile.open(QIODevice::WriteOnly));
    notesFile.write("notes");
    notesFile.close();
    const QRect playerTop = onScreen(QRect(220, 0, 740, 300));
    const double whiteBefore = coverageOf(grab(playerTop), Qt::white);
    QVERIFY(ZkX11::activate(player));
    const QPoint add = onScreen(QRect(136, 48, 1, 1)).topLeft();
    QVERIFY(
        ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(add.x()), QString::number(add.y())}));
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    const QString addDialog = ZkX11::waitForOtherWindow(QStringLiteral("^打开$"), {});
    QVERIFY2(!addDialog.isEmpty(), qPrintable(client.sdkLog()));
    QVERIFY(ZkX11::activate(addDialog));
    QTest::qWait(800);
    QVERIFY(ZkX11::type(QStringLiteral("\"%1\"").arg(notes)));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTest::qWait(600);
    ZkX11::screenshot(QStringLiteral("mediashare-refused.png"));
    QTRY_VERIFY_WITH_TIMEOUT(coverageOf(grab(playerTop), Qt::white) > whiteBefore + 0.005, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QStringLiteral("media file type 0 0x0 ") + notes), 5000);
    QVERIFY(!client.sdkLog().contains(QStringLiteral("media file capture ") + notes));

    // Closing the player stops the share.
    QVERIFY(ZkX11::activate(player));
    const QPoint close = onScreen(QRect(960 - 18, 16, 1, 1)).topLeft();
    QVERIFY(ZkX11::xdotool(
        {QStringLiteral("mousemove"), QString::number(close.x()), QString::number(close.y())}));
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("content sharing stopped")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(QStringLiteral("^播放$")).contains(player), 10000);
    ZkX11::screenshot(QStringLiteral("mediashare-closed.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestMediaShareX11)

#include "tst_mediashare_x11.moc"
