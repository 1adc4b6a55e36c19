#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDirIterator>
#include <QtTest>

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
const QString kShownLine = QStringLiteral("setAccountMessage, historyUserInfo: demo@mivolane.test");
const QString kRequestLine = QStringLiteral("rtcsdk: login account=");

QString fileIn(const QString& folder, const QString& name)
{
    QDirIterator files(folder, {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    return files.hasNext() ? files.next() : QString();
}
} // namespace

// The key of the remembered password is damaged (a crash, a bad disk) on a
// client that signs in by itself: it must not keep sending the service a
// sign-in without a password, each refusal counting towards a locked account.
class TestLostPassword : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void damagedKeySendsNoEmptySignIn();
};

void TestLostPassword::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestLostPassword::damagedKeySendsNoEmptySignIn()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    // A first sign-in remembers the password and signs in by itself from now on.
    QVERIFY2(!ZkX11::signInDemo(client, kAppTitle).isEmpty(), qPrintable(client.sdkLog().right(3000)));
    QVERIFY(run.stop());
    QVERIFY(run.restart());
    QTRY_COMPARE_WITH_TIMEOUT(client.sdkLog().count(kRequestLine), 2, 30000);
    QVERIFY(run.stop());

    const QString key = fileIn(run.home(), QStringLiteral("login_info.key"));
    QVERIFY(!key.isEmpty());
    {
        QFile file(key);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromHex("5d1e9b0277c3a4f8e06b12d9c47a3f5e8b2d61f09ac4375e12b8d04f6a93c7e1"));
    }

    for (int start = 1; start <= 5; ++start) {
        const int shownBefore = client.sdkLog().count(kShownLine);
        QVERIFY(run.restart());
        // The form is filled from the remembered accounts: the automatic
        // sign-in would be decided right after.
        QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(kShownLine) > shownBefore, 30000);
        QVERIFY(!ZkX11::waitForOtherWindow(kAppTitle, {}).isEmpty());
        if (start == 1)
            ZkX11::screenshot(QStringLiteral("lost-password-form.png"));
        QVERIFY(run.stop());
    }
    const QString log = client.sdkLog();
    QCOMPARE(log.count(kRequestLine), 2);
    QVERIFY(!log.contains(QLatin1String("without a password")));
    QVERIFY(!log.contains(QLatin1String("rtcsdk: login refused")));
    QCOMPARE(log.count(QLatin1String("no automatic sign-in")), 1);
    // The damaged key is kept beside.
    QVERIFY(!fileIn(run.home(), QStringLiteral("login_info.key.damaged-*")).isEmpty());
}

ZK_TEST_MAIN(TestLostPassword)
#include "tst_lostpassword_x11.moc"
