/*
 * Signs in to the running client as a user would, with xdotool sending keys to whichever window
 * has the focus, and judges the result from outside the process. Two sources tell what happened:
 * the client's SDK log and the list of visible windows with the application's title. Each test
 * starts its own client, finds and activates the login window, types, and then waits for a log
 * line before looking at the windows.
 */
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

// A new user's first steps on the real client and the stand-in service: the
// sign-in form is typed into and the home window takes over.
class TestSignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typedSignInReachesHome();
    void wrongPasswordStaysOnTheForm();

private:
    static bool _xdotool(const QStringList& arguments);
    static void _screenshot(const QString& name);
    QString _loginWindow();
};

void TestSignIn::initTestCase()
{
    // A skip in initTestCase() skips the whole class, so no client is started where keys cannot be
    // sent.
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
}

// True only when the tool ended within 10 seconds with exit code 0; a tool that could not start
// also gives false.
bool TestSignIn::_xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

// Grabs the whole screen, as window 0 means the desktop, into a folder beside the binaries' one.
// An earlier picture of the same name is replaced, and a failed save does not fail the test.
void TestSignIn::_screenshot(const QString& name)
{
    const QString folder = QDir(ZkTest::binDir()).filePath(QStringLiteral("../test-artefacts"));
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name));
}

// Looks up to 100 times with 150 ms before each look, so it gives up after 15 seconds plus the
// time the looks take. The result is then an empty text, which callers must check.
QString TestSignIn::_loginWindow()
{
    QStringList windows;
    for (int i = 0; i < 100 && windows.isEmpty(); ++i) {
        QTest::qWait(150);
        windows = ZkX11::visibleWindows(QStringLiteral("视频会议插件"));
    }
    return windows.value(0);
}

void TestSignIn::typedSignInReachesHome()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString window = _loginWindow();
    QVERIFY2(!window.isEmpty(), qPrintable(client.sdkLog()));
    QVERIFY(ZkX11::activate(window));
    // Leaves the window time to take the focus; keys sent earlier could go elsewhere.
    QTest::qWait(300);
    QVERIFY(_xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                      QStringLiteral("demo@mivolane.test")}));
    // Relies on the account field having the focus at start and the password field being next in
    // tab order.
    QVERIFY(_xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QVERIFY(_xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                      QStringLiteral("Demo-2024!")}));
    _screenshot(QStringLiteral("signin-form.png"));
    QVERIFY(_xdotool({QStringLiteral("key"), QStringLiteral("Return")}));

    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("LoginWindow _sendScheduleMeetingNotiToHome")),
                             15000);
    // Generous: every look spawns xdotool, which is slow on a loaded two-core machine.
    // The home window carries the application's name, as the login window does.
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(QStringLiteral("视频会议插件")).contains(window), 30000);
    // Both windows carry the same title, so the login window is first awaited gone by its id; the
    // one window left is then the home window.
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(QStringLiteral("视频会议插件")).size() == 1, 30000);
    QTest::qWait(500);
    _screenshot(QStringLiteral("signin-home.png"));
    const QString log = client.sdkLog();
    QVERIFY2(!log.contains(QLatin1String("Demo-2024!")), "the password reached the log");
    QVERIFY(run.stop());
}

void TestSignIn::wrongPasswordStaysOnTheForm()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString window = _loginWindow();
    QVERIFY(!window.isEmpty());
    QVERIFY(ZkX11::activate(window));
    QTest::qWait(300);
    QVERIFY(_xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                      QStringLiteral("demo@mivolane.test")}));
    QVERIFY(_xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QVERIFY(_xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                      QStringLiteral("not-the-password")}));
    QVERIFY(_xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("Login: error:2001")), 15000);
    // Time for a mistaken hand-over to show itself before the windows are counted.
    QTest::qWait(300);
    // The same id must still be there, and alone: a login window closed and opened anew would not
    // pass.
    QVERIFY(ZkX11::visibleWindows(QStringLiteral("视频会议插件")).contains(window));
    QCOMPARE(ZkX11::visibleWindows(QStringLiteral("视频会议插件")).size(), 1);
    _screenshot(QStringLiteral("signin-refused.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestSignIn)
#include "tst_signin_x11.moc"
