/*
 * Drives the adaptor's sharing calls against real X windows and reads the outcome from signals,
 * pulled frames and the SDK's log. The start-up slot starts the SDK with a sharing scenario and
 * shows a window of one plain colour, whose position, title and X id the later slots use. Captures
 * run on their own, so the slots poll the log, which grows over the whole run and still holds the
 * lines of earlier slots. A slot that starts a capture also stops it, so that the next one begins
 * without a running capture.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <thread>
#include <vector>

using namespace KorvSDK;

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// One plain colour over the whole window lets a single centre pixel tell whether the right area
// was captured.
const QColor kColour(0xC6, 0x28, 0x28);
// Large enough for the region captured below: 10 pixels in, 100 wide and 80 high stays well inside
// 320x240.
const QRect kPlace(200, 150, 320, 240);
} // namespace

// The stand-in's side of sharing on a real X server: the window list, capture
// following pause, resume and region, frames pushed from several threads, and
// the sensitive words of the scenario.
class TestSdkStandInSharing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowsComeFromTheXServer();
    void captureFollowsPauseResumeAndRegion();
    void namedScreenIsCaptured();
    void pushedFramesFromSeveralThreads();
    void sensitiveWordsOfTheScenario();
    void refusedShareAnswersFive();
    void minimisedWindowIsReported();
    void closedWindowIsReported();

private:
    QString _log() const;
    // The captures logged so far: frame count, size and centre colour.
    QList<QRegularExpressionMatch> _captures() const;

    QTemporaryDir m_folder;
    // As a widget held by value, it needs the application object to exist before the test object
    // is constructed.
    QWidget m_target;
};

QString TestSdkStandInSharing::_log() const
{
    QFile log(m_folder.filePath(QStringLiteral("rtcsdk.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// Parses the whole log each time, oldest line first, so last() is the newest report and the size
// never shrinks. Groups 1 to 5 are frame count, width, height, stride and centre colour; the
// checksum is matched but not captured.
QList<QRegularExpressionMatch> TestSdkStandInSharing::_captures() const
{
    static const QRegularExpression line(
        QStringLiteral("content capture frames=(\\d+) size=(\\d+)x(\\d+) stride=(\\d+) checksum=\\w+ centre=#(\\w+)"));
    QList<QRegularExpressionMatch> found;
    for (auto it = line.globalMatch(_log()); it.hasNext();)
        found.append(it.next());
    return found;
}

void TestSdkStandInSharing::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // The empty word beside the real one is there to be dropped, as sensitiveWordsOfTheScenario()
    // expects, and refuseShares leads to the state 5 that refusedShareAnswersFive() waits for.
    const QJsonObject scenario{{"sharing", QJsonObject{{"captureFps", 10}, {"sensitiveWords", QJsonArray{"转账", ""}}, {"refuseShares", true}, {"reportWindowState", true}}}};
    const QString path = m_folder.filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(scenario).toJson());
    // Closing writes out what QFile still buffers, so the SDK finds the complete JSON when init()
    // reads it.
    file.close();
    qputenv("ZK_RTCSDK_SCENARIO", path.toLocal8Bit());
    KorvSdkMetaTypes::registerAll();
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    QCOMPARE(adaptor()->init(configs), 0);

    // The dash and the Chinese characters make the title more than ASCII, so the byte comparison
    // in windowsComeFromTheXServer() also covers its UTF-8 form.
    m_target.setWindowTitle(QStringLiteral("Stand-in target – 共享"));
    QPalette palette = m_target.palette();
    palette.setColor(QPalette::Window, kColour);
    m_target.setPalette(palette);
    m_target.setAutoFillBackground(true);
    m_target.setGeometry(kPlace);
    m_target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_target));
    QTest::qWait(500);
}

void TestSdkStandInSharing::cleanupTestCase()
{
    adaptor()->stopContentCapture();
    adaptor()->shutdown();
}

void TestSdkStandInSharing::windowsComeFromTheXServer()
{
    ZkArray<ZkAppWindowInfo> windows;
    // The lambda is called inside the condition, so each poll fetches a fresh list; the last one
    // fetched stays in windows for the search below.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&windows] {
            windows = adaptor()->getTopLevelAppList();
            return !windows.isEmpty();
        }(),
        10000);
    const QByteArray title = m_target.windowTitle().toUtf8();
    const auto target = std::find_if(windows.begin(), windows.end(), [&title](const ZkAppWindowInfo& window) {
        return title == window.title;
    });
    // Checked before target is dereferenced, since a title that was not found leaves it at end().
    QVERIFY(target != windows.end());
    // The window field holds the X id in the form of a handle, so both sides are widened to 64
    // bits before they are compared.
    QCOMPARE(quint64(reinterpret_cast<quintptr>(target->window)), quint64(m_target.winId()));
    // The stand-in asks to be handed the X id back for a capture.
    QCOMPARE(target->captureId, int64_t(m_target.winId()));
}

// Takes one capture through its whole life: start on a region, pull frames, pause, resume, move
// the region, stop. Each step works on the capture the step before it left, so the order matters.
void TestSdkStandInSharing::captureFollowsPauseResumeAndRegion()
{
    // The origin is asked from the window instead of taken from kPlace, because a window manager
    // may have moved it.
    const QPoint origin = m_target.mapToGlobal(QPoint(0, 0));
    ZkContentInfo info;
    info.x = origin.x() + 10;
    info.y = origin.y() + 10;
    info.width = 100;
    info.height = 80;
    adaptor()->startContentCapture(ZkContentCaptureType(0), info, false);
    QTRY_VERIFY_WITH_TIMEOUT(!_captures().isEmpty(), 10000);
    QRegularExpressionMatch last = _captures().last();
    QCOMPARE(last.captured(2).toInt(), 100);
    QCOMPARE(last.captured(3).toInt(), 80);
    QCOMPARE(last.captured(5), kColour.name().mid(1));
    // With captureFps at 10 the count must lie near ten; 7 to 11 leaves room for late ticks or one
    // extra.
    QVERIFY(last.captured(1).toInt() >= 7 && last.captured(1).toInt() <= 11);

    // The user's own content shows what is captured, in both formats pulled.
    ZkVideoFrame argb;
    // A return of 1 means a picture was delivered, 0 that there is none. The buffer then belongs
    // to the caller, who releases it with std::free().
    QCOMPARE(adaptor()->getVideoFrame(QStringLiteral("LocalContentID"), true, argb, ZkVideoFormatArgb), 1);
    QCOMPARE(argb.width, 100);
    QCOMPARE(argb.height, 80);
    QCOMPARE(argb.size, int64_t(100 * 80 * 4));
    const auto* pixels = reinterpret_cast<const uint32_t*>(argb.data);
    // Row 40, column 50 is the centre of the 100x80 picture. Indexing by width alone works because
    // the size checked above, 32000 bytes, leaves no padding between rows.
    QCOMPARE(QColor::fromRgba(pixels[40 * 100 + 50]), kColour);
    std::free(argb.data);
    ZkVideoFrame i420;
    QCOMPARE(adaptor()->getVideoFrame(QStringLiteral("LocalContentID"), true, i420, ZkVideoFormatI420), 1);
    // 8000 bytes of luma plus two chroma planes of 2000 bytes each make 12000.
    QCOMPARE(i420.size, int64_t(100 * 80 * 3 / 2));
    // BT.601 studio range: the red of the target gives this luma.
    const int luma = ((66 * kColour.red() + 129 * kColour.green() + 25 * kColour.blue() + 128) >> 8) + 16;
    // The luma plane comes first, so the index of the centre pixel is the same as above. For red
    // 198, green 40 and blue 40 the sum is 13068 + 5160 + 1000 + 128 = 19356, shifted right by 8
    // gives 75, and adding 16 gives 91.
    QCOMPARE(int(i420.data[40 * 100 + 50]), luma);
    std::free(i420.data);

    adaptor()->pauseContentCapture();
    const int beforePause = _captures().size();
    QTest::qWait(2200);
    // One more line is tolerated, as a report may already be under way when the pause arrives.
    QVERIFY(_captures().size() <= beforePause + 1);
    const int paused = _captures().size();
    adaptor()->resumeContentCapture();
    QTRY_VERIFY_WITH_TIMEOUT(_captures().size() > paused, 10000);

    // The client passes the region as top, bottom, left and right.
    adaptor()->updateContentCaptureRegion("screen", origin.y(), origin.y() + 59, origin.x(), origin.x() + 49);
    // Bottom and right are inclusive: offsets 0 to 49 give 50 columns and 0 to 59 give 60 rows.
    QTRY_COMPARE_WITH_TIMEOUT(_captures().last().captured(2).toInt(), 50, 10000);
    QCOMPARE(_captures().last().captured(3).toInt(), 60);

    adaptor()->stopContentCapture();
    QTRY_VERIFY_WITH_TIMEOUT(_log().contains(QLatin1String("content capture ended, frames=")), 10000);
    // Without a capture there is no picture of one's own content outside a meeting.
    ZkVideoFrame after;
    QCOMPARE(adaptor()->getVideoFrame(QStringLiteral("LocalContentID"), true, after, ZkVideoFormatArgb), 0);
}

// A whole screen named by the client is captured as that screen's part of the
// desktop, not as the whole desktop.
void TestSdkStandInSharing::namedScreenIsCaptured()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QByteArray name = screen->name().toUtf8();
    ZkContentInfo info;
    // No region or window id is set, so the name alone picks the area. The local byte array keeps
    // the text alive until the capture has been started.
    info.text = name.constData();
    // The log still holds the captures of earlier slots, so only a count above this one shows that
    // the new capture delivers.
    const int before = _captures().size();
    adaptor()->startContentCapture(ZkContentCaptureType(0), info, false);
    // Qt gives the size in device-independent pixels while the capture counts real ones, hence the
    // factor: 1280x720 at a ratio of 1.5 would be expected as 1920x1080.
    const QRect area = screen->geometry();
    const QString expected = QStringLiteral("region=%1,%2 %3x%4")
                                 .arg(area.x())
                                 .arg(area.y())
                                 .arg(qRound(area.width() * screen->devicePixelRatio()))
                                 .arg(qRound(area.height() * screen->devicePixelRatio()));
    QTRY_VERIFY2_WITH_TIMEOUT(_log().contains(QStringLiteral("content capture from X, type=0 window=0x0 ") + expected),
                              qPrintable(_log().right(2000)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(_captures().size() > before, 10000);
    QCOMPARE(_captures().last().captured(2).toInt(), qRound(area.width() * screen->devicePixelRatio()));
    adaptor()->stopContentCapture();
    QTRY_VERIFY_WITH_TIMEOUT(_log().contains(QLatin1String("content capture ended, frames=")), 10000);
}

// Four threads push 50 frames each at the same time, every thread from a buffer of its own, so
// only the adaptor and the SDK's intake are shared between them.
void TestSdkStandInSharing::pushedFramesFromSeveralThreads()
{
    constexpr int kThreads = 4;
    constexpr int kFrames = 50;
    std::vector<std::thread> pushers;
    for (int t = 0; t < kThreads; ++t) {
        pushers.emplace_back([] {
            // 64 x 32 pixels of 4 bytes are 8192 bytes. The last argument of the push is 0, yet
            // the intake logs a stride of 256, which is 64 x 4.
            std::vector<uint8_t> frame(64 * 32 * 4, 0x40);
            for (int i = 0; i < kFrames; ++i)
                adaptor()->putContentData(frame.data(), frame.size(), 64, 32, 0);
        });
    }
    // All pushers are joined before the log is read, so the counts below are final and need no
    // polling.
    for (std::thread& pusher : pushers)
        pusher.join();
    // The stand-in's intake logs a short burst once; the client logs every frame it hands over.
    const QString log = _log();
    QCOMPARE(log.count(QLatin1String("content intake frames=")), 1);
    QVERIFY(log.contains(QLatin1String("content intake frames=1 size=64x32 stride=256")));
    // No other slot pushes frames, so the total over the whole log is exactly 4 x 50 = 200; a lost
    // line would show here.
    QCOMPARE(log.count(QLatin1String("putContentData")), kThreads * kFrames);
}

void TestSdkStandInSharing::sensitiveWordsOfTheScenario()
{
    QSignalSpy words(adaptor(), &KorvSdkAdaptor::sigSensitiveWords);
    adaptor()->getSensitiveWords();
    QTRY_COMPARE_WITH_TIMEOUT(words.count(), 1, 10000);
    // Of the scenario's two entries only the real word arrives; the empty one is left out.
    QCOMPARE(words.first().first().toStringList(), QStringList{QStringLiteral("转账")});
}

// A refusal arrives as an ordinary content state, here 5, and must not leave the adaptor believing
// that it shares. The tail of the log is printed if the state does not come.
void TestSdkStandInSharing::refusedShareAnswersFive()
{
    QSignalSpy states(adaptor(), &KorvSdkAdaptor::sigContentStateChanged);
    adaptor()->startContentSharing(ZkDualStreamMode(2), false, true);
    QTRY_VERIFY2_WITH_TIMEOUT(states.count() == 1, qPrintable(_log().right(1200)), 10000);
    QCOMPARE(int(states.first().first().value<ZkContentState>()), 5);
    QVERIFY(!adaptor()->isContentSharing());
}

void TestSdkStandInSharing::minimisedWindowIsReported()
{
    QSignalSpy states(adaptor(), &KorvSdkAdaptor::sigOnAppWindowCaptureState);
    ZkContentInfo info;
    info.appWindowId = m_target.winId();
    adaptor()->startContentCapture(ZkContentCaptureType(1), info, false);
    QTRY_VERIFY_WITH_TIMEOUT(!_captures().isEmpty(), 10000);
    // Starting on a visible window reports nothing; only a change does.
    QCOMPARE(states.count(), 0);

    // Minimised, the window's capture pauses; shown again, it resumes. Each is told once.
    m_target.showMinimized();
    QTRY_VERIFY2_WITH_TIMEOUT(states.count() == 1, qPrintable(_log().right(1200)), 10000);
    // Read together with closedWindowIsReported(), the first flag tells closed and the third
    // minimised; all three are false once the window is back.
    QCOMPARE(states.first(), (QList<QVariant>{false, false, true}));
    m_target.showNormal();
    QTRY_VERIFY2_WITH_TIMEOUT(states.count() == 2, qPrintable(_log().right(1200)), 10000);
    QCOMPARE(states.last(), (QList<QVariant>{false, false, false}));
    QVERIFY(QTest::qWaitForWindowExposed(&m_target));
    // The extra half second gives a repeated report time to arrive, so that the count of 2 below
    // means something.
    QTest::qWait(500);
    QCOMPARE(states.count(), 2);
    adaptor()->stopContentCapture();
}

void TestSdkStandInSharing::closedWindowIsReported()
{
    // Created on the heap without a parent, so that the slot itself can destroy it in the middle
    // of the capture.
    auto* shared = new QWidget;
    shared->setGeometry(kPlace);
    shared->show();
    QVERIFY(QTest::qWaitForWindowExposed(shared));
    QSignalSpy states(adaptor(), &KorvSdkAdaptor::sigOnAppWindowCaptureState);
    ZkContentInfo info;
    info.appWindowId = shared->winId();
    adaptor()->startContentCapture(ZkContentCaptureType(1), info, false);
    // The log writes the window id in hexadecimal. Waiting for it makes sure the capture has begun
    // before the window disappears.
    QTRY_VERIFY_WITH_TIMEOUT(_log().contains(QStringLiteral("window=0x%1").arg(info.appWindowId, 0, 16)), 10000);

    // The window goes away while it is shared: told once, as closed.
    delete shared;
    QTRY_VERIFY2_WITH_TIMEOUT(states.count() == 1, qPrintable(_log().right(1200)), 10000);
    QCOMPARE(states.first(), (QList<QVariant>{true, false, false}));
    QTRY_VERIFY_WITH_TIMEOUT(_log().count(QStringLiteral("rtcsdk: shared window closed")) == 1, 10000);
    adaptor()->stopContentCapture();
    // Stopping a capture whose window is already gone adds no second report.
    QCOMPARE(states.count(), 1);
}

ZK_TEST_MAIN(TestSdkStandInSharing)

#include "tst_sdkstandinsharing_x11.moc"
