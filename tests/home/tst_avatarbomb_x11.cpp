#include "app/ZkAvatarCache.h"
#include "support/PictureBomb.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

// A call-history avatar that is a picture bomb (16000 x 16000 pixels, under a
// megabyte on disk) waiting in the avatar folder from an earlier run: the
// signed-in client shows its home window and call records as soon as without
// it, keeps answering, takes no more memory for it, and shows the contact's
// default picture for that row.
class TestAvatarBombX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void homeWindowAnswersWithTheBombInTheCache();

private:
    struct Run
    {
        qint64 signInMs = -1;
        qint64 worstPingMs = -1;
        qint64 peakBytes = -1;
        int blackPixels = -1;
    };
    static Run _signInAndLook(bool bomb);
    static qint64 peakBytesOf(qint64 pid);
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
// Alice Chen's row in the stand-in's call history.
const QString kAvatarUrl = QStringLiteral("https://avatars.mivolane.test/alice-chen.png");
} // namespace

void TestAvatarBombX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

qint64 TestAvatarBombX11::peakBytesOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

TestAvatarBombX11::Run TestAvatarBombX11::_signInAndLook(bool bomb)
{
    Run run;
    StartedClient::Options options;
    options.prepare = [bomb](const QString& home) {
        const QString images = home + QStringLiteral("/.local/share/mivolane/Images");
        QDir().mkpath(images);
        if (bomb)
            ZkTest::writePictureBomb(QDir(images).filePath(ZkAvatarCache::downloadKey(kAvatarUrl)), 16000);
    };
    StartedClient client(options);
    if (!client.isRunning()) {
        qWarning("%s", qPrintable(client.why()));
        return run;
    }
    QElapsedTimer signIn;
    signIn.start();
    const QString homeWindow = ZkX11::signInDemo(client.client(), kAppTitle);
    if (homeWindow.isEmpty())
        return run;
    run.signInMs = signIn.elapsed();
    // The call records are in, and painted.
    QElapsedTimer waited;
    waited.start();
    while (!client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")) && waited.elapsed() < 15000)
        QTest::qWait(100);
    run.worstPingMs = 0;
    for (int i = 0; i < 10; ++i) {
        const qint64 ping = ZkX11::pingMs(homeWindow, 5000);
        run.worstPingMs = ping < 0 ? 5000 : qMax(run.worstPingMs, ping);
        QTest::qWait(200);
    }
    ZkX11::screenshot(bomb ? QStringLiteral("avatarbomb-home.png") : QStringLiteral("avatarbomb-home-without.png"));
    const QRect area = ZkX11::geometry(homeWindow);
    run.blackPixels = ZkX11::pixelsNear(ZkX11::grab(area), QRect(QPoint(), area.size()), Qt::black, 12);
    run.peakBytes = peakBytesOf(client.process()->processId());
    client.stop();
    return run;
}

void TestAvatarBombX11::homeWindowAnswersWithTheBombInTheCache()
{
    const Run without = _signInAndLook(false);
    QVERIFY(without.signInMs >= 0);
    const Run with = _signInAndLook(true);
    QVERIFY2(with.signInMs >= 0, "not signed in with the picture bomb in the cache");
    qInfo("sign-in to home window: %lld ms (%lld ms without the bomb); worst answer %lld ms (%lld ms); peak memory "
          "%lld MB (%lld MB)",
          with.signInMs, without.signInMs, with.worstPingMs, without.worstPingMs, with.peakBytes >> 20,
          without.peakBytes >> 20);
    // Loose, for a loaded machine: decoding it on the GUI thread took the
    // window away for tens of seconds, and a gigabyte.
    QVERIFY(with.signInMs < without.signInMs + 5000);
    QVERIFY(with.worstPingMs < 1000);
    QVERIFY(with.peakBytes - without.peakBytes < 64 * 1024 * 1024);
    // The bomb is black: decoded, its row's avatar would be a black disc.
    QVERIFY2(with.blackPixels <= without.blackPixels + 20,
             qPrintable(QStringLiteral("%1 black pixels, %2 without").arg(with.blackPixels).arg(without.blackPixels)));
}

ZK_TEST_MAIN(TestAvatarBombX11)
#include "tst_avatarbomb_x11.moc"
