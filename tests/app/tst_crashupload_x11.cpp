#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QtTest>

#include <csignal>

// A crash of the real client leaves a dump; the next run sends it up once the
// user has signed in again, and the dump holds none of the account's secrets.
class TestCrashUploadX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dumpOfACrashGoesUpAfterTheNextSignIn();
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");

QStringList dumpsUnder(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, {QStringLiteral("*.dmp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}
} // namespace

void TestCrashUploadX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestCrashUploadX11::dumpOfACrashGoesUpAfterTheNextSignIn()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString crashFolder = QFileInfo(client.sdkLogPath()).absolutePath() + QStringLiteral("/crash");

    // Signed in, with the account's keys in memory, the client crashes. With no
    // dump stored yet, the sign-in sent nothing up.
    QVERIFY(!ZkX11::signInDemo(client, kAppTitle).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")), 20000);
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: logUpload kind=1")));
    ::kill(static_cast<pid_t>(run.process()->processId()), SIGSEGV);
    QVERIFY(run.process()->waitForFinished(15000));
    QCOMPARE(run.process()->exitStatus(), QProcess::CrashExit);

    const QStringList dumps = dumpsUnder(crashFolder);
    QCOMPARE(dumps.size(), 1);
    QFile dump(dumps.first());
    QVERIFY(dump.open(QIODevice::ReadOnly));
    const QByteArray text = dump.readAll();
    QVERIFY(text.size() > 0);
    QCOMPARE(QFileInfo(dumps.first()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    for (const QByteArray& secret : {QByteArray("Demo-2024!"), QByteArray("standin-security-key-100001"),
                                     QByteArray("standin-login-token-100001"), QByteArray("standin-user-token-100001")})
        QVERIFY2(!text.contains(secret), secret.constData());

    // The next run: the dump goes up once the user is signed in, not before,
    // and the stored dumps are gone after the answer.
    QVERIFY2(run.restart(), qPrintable(run.why()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("rtcsdk: userAgent=")) == 2, 20000);
    // After a crash in a signed-in session the client may sign in again by
    // itself; otherwise the user does, at the login window.
    const QLatin1String accepted("login accepted");
    if (!QTest::qWaitFor([&] { return client.sdkLog().count(accepted) >= 2; }, 8000))
        QVERIFY(!ZkX11::signInDemo(client, kAppTitle).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("rtcsdk: logUpload kind=1")) == 1, 20000);
    // Never before that sign-in.
    const QString log = client.sdkLog();
    QVERIFY(log.indexOf(QLatin1String("rtcsdk: logUpload kind=1")) > log.indexOf(accepted, log.indexOf(accepted) + 1));
    QTRY_VERIFY_WITH_TIMEOUT(dumpsUnder(crashFolder).isEmpty(), 10000);
    QVERIFY(run.stop());
    QCOMPARE(client.sdkLog().count(QLatin1String("rtcsdk: logUpload kind=1")), 1);
}

ZK_TEST_MAIN(TestCrashUploadX11)
#include "tst_crashupload_x11.moc"
