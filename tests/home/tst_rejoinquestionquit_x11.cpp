#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "shell/ZkShell.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "ui/framework/ZkWebEngineSetup.h"

#include <QDateTime>
#include <QDirIterator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <csignal>

namespace {
const char kSeedVariable[] = "ZK_REJOIN_TEST_SEED";
const QString kAppTitle = QStringLiteral("视频会议插件");
const QString kQuestionTitle = QStringLiteral("Dialog");
constexpr int kRounds = 20;

// Run in a helper process on the client's home folder: the meeting the last
// run ended abnormally in was left a moment ago, as far as the store tells.
int seedRecentEnd(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mivolane"));
    ZkCache* cache = ZkCache::instance();
    cache->remove(ZkCacheKey::meetingResumeEndReason());
    cache->set(long(QDateTime::currentSecsSinceEpoch()), ZkCacheKey::meetingResumeLastTime());
    return cache->getString(ZkCacheKey::meetingResumeNum()) == QLatin1String("90001") ? 0 : 1;
}

// The calendar add-in's port; this test runs on a loopback of its own.
const quint16 kAddInPort = 10001;

QStringList crashReports(const QString& home)
{
    QStringList reports;
    QDirIterator files(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (file.endsWith(QLatin1String(".dmp")))
            reports << file;
    }
    return reports;
}
} // namespace

// The client ends (a session logout, a closed terminal) while the question
// whether to rejoin the meeting it left abnormally is still open, after the
// calendar add-in and the user have been at it: it ends cleanly each time.
class TestRejoinQuestionQuit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void endsCleanlyWithTheQuestionOpen();

private:
    // Asks the add-in's questions on the client's add-in port.
    static bool _askAsTheAddIn(quint16 port, int round);
};

void TestRejoinQuestionQuit::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

bool TestRejoinQuestionQuit::_askAsTheAddIn(quint16 port, int round)
{
    QTcpSocket addIn;
    for (int i = 0; i < 50 && addIn.state() != QAbstractSocket::ConnectedState; ++i) {
        addIn.connectToHost(QHostAddress::LocalHost, port);
        if (!addIn.waitForConnected(200))
            QTest::qWait(100);
    }
    if (addIn.state() != QAbstractSocket::ConnectedState)
        return false;
    for (int i = 0; i < 3; ++i) {
        addIn.write(QStringLiteral("{\"type\":\"KestroOutlookPlugin\",\"messageId\":\"%1-%2\",\"subtype\":\"%3\"}")
                        .arg(round)
                        .arg(i)
                        .arg(i == 1 ? QStringLiteral("OL_CREATEMEETING") : QStringLiteral("OL_GET_SHAREINFO"))
                        .toUtf8());
    }
    if (!addIn.waitForBytesWritten(5000))
        return false;
    addIn.waitForReadyRead(1500);
    return true;
}

void TestRejoinQuestionQuit::endsCleanlyWithTheQuestionOpen()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    // A meeting the client then leaves abnormally.
    QVERIFY2(!ZkX11::joinAsDemo(client, kAppTitle, QStringLiteral("90001")).isEmpty(),
             qPrintable(client.sdkLog().right(3000)));
    // The stand-in reports the call connected before the meeting window has
    // taken it in and noted the meeting for a rejoin; it logs this after that.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("onConfStateChanged, notify widget is visible")),
                             15000);
    ::kill(static_cast<pid_t>(run.process()->processId()), SIGKILL);
    QVERIFY(run.process()->waitForFinished(15000));
    const QStringList reportsBefore = crashReports(run.home());

    for (int round = 0; round < kRounds; ++round) {
        ClientProcess seeder(run.home());
        QProcessEnvironment environment = seeder.environment();
        environment.insert(QString::fromLatin1(kSeedVariable), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        seeder.setEnvironment(environment);
        QScopedPointer<QProcess> seed(seeder.start({}, QCoreApplication::applicationFilePath()));
        QVERIFY(seed->waitForFinished(30000));
        QCOMPARE(seed->exitCode(), 0);

        // The next start signs in by itself and asks.
        QVERIFY(run.restart());
        const QString question = ZkX11::waitForOtherWindow(kQuestionTitle, {});
        QVERIFY2(!question.isEmpty(), qPrintable(client.sdkLog().right(3000)));
        QVERIFY(_askAsTheAddIn(kAddInPort, round));
        // Clicks on the home window, under the question.
        const QStringList homes = ZkX11::visibleWindows(kAppTitle);
        QVERIFY(!homes.isEmpty());
        const QRect home = ZkX11::geometry(homes.first());
        for (int click = 0; click < 3; ++click)
            ZkX11::clickAt(home.topLeft() + QPoint(home.width() / 4 + 40 * click, home.height() / 2));
        if (round == 0)
            ZkX11::screenshot(QStringLiteral("rejoin-question-at-quit.png"));

        ::kill(static_cast<pid_t>(run.process()->processId()), round % 2 ? SIGHUP : SIGTERM);
        QVERIFY(run.process()->waitForFinished(15000));
        QVERIFY2(run.process()->exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(run.output().right(2000))));
        QCOMPARE(run.process()->exitCode(), 0);
        QCOMPARE(crashReports(run.home()), reportsBefore);
    }
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet(kSeedVariable))
        return seedRecentEnd(argc, argv);
    ZkTest::isolatePaths();
    ZkWebEngineSetup::prepareBeforeApplication();
    QApplication app(argc, argv);
    ZkShell::wireLayers();
    TestRejoinQuestionQuit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rejoinquestionquit_x11.moc"
