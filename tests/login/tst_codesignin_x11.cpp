/*
 * Drives a started client from outside: xdotool sends the mouse and keyboard input, while the
 * client's log, its window list and screen grabs show what came of it. Each test builds its
 * options from the shipped scenario, starts its own client, finds the login window by title and
 * walks through the pages by fixed points. The steps depend on their order, because typed text
 * goes to whatever has the focus and a page is used only after the log line that announces it.
 */
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

namespace {
// Centres of the login window's controls, relative to the window, at its
// unscaled size; the window may be scaled up on the test display.
constexpr int kLoginWindowWidth = 321;
const QPoint kCodeTab(207, 59);
const QPoint kAreaCode(55, 126);
const QPoint kPhoneField(195, 126);
const QPoint kTitle(160, 20);
const QPoint kSendCode(268, 172);
const QPoint kCodeField(100, 172);
const QPoint kSignIn(160, 262);
const QPoint kTwoStepGetCode(272, 170);
const QPoint kTwoStepCodeField(150, 170);
const QPoint kTwoStepSignIn(160, 316);
const QPoint kNameField(160, 107);
const QPoint kPasswordField(147, 151);
const QPoint kAgreeBox(32, 310);
const QPoint kPersonalOk(160, 277);
} // namespace

// The code sign-in roads on the real client and the stand-in service: a
// two-step account finishes with a text-message code, and in a public
// deployment an unknown number registers through the personal-information page.
class TestCodeSignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoStepAccountFinishesWithACode();
    void unknownNumberRegistersAndSignsIn();

private:
    static bool _xdotool(const QStringList& arguments);
    static void _screenshot(const QString& name);
    // Clicks at a point of the window, relative to its top-left corner.
    static bool _click(const QString& window, int x, int y);
    static bool _type(const QString& text);
    // The edition, with the demo account signing in in two steps or one.
    static StartedClient::Options _options(const QString& edition, bool twoStepDemo);
    QString _loginWindow();
    // "+86" on the code tab ends left of its drop-down arrow, with room between.
    static void _checkAreaCodeClearOfArrow(const QString& window);
};

// A skip here skips the test functions too, so a machine without xdotool reports no failures.
void TestCodeSignIn::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
}

bool TestCodeSignIn::_xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    // False covers a tool that did not start, one still running after 10 seconds and one that
    // ended with a non-zero code.
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

void TestCodeSignIn::_screenshot(const QString& name)
{
    const QString folder = QDir(ZkTest::binDir()).filePath(QStringLiteral("../test-artefacts"));
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name));
}

bool TestCodeSignIn::_click(const QString& window, int x, int y)
{
    QProcess geometry;
    geometry.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    geometry.waitForFinished(5000);
    double scale = 1.0;
    for (const QString& line : QString::fromUtf8(geometry.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // The --shell form prints NAME=value lines, and the text after "WIDTH=" gives the scale,
        // used for both axes. A window 401 wide gives about 1.249, so kSignIn (160, 262) is
        // pressed at (200, 327). Without such a line the scale stays 1.
        if (line.startsWith(QLatin1String("WIDTH=")))
            scale = line.mid(6).toDouble() / kLoginWindowWidth;
    }
    // The button is pressed only if the pointer move succeeded, so a failed move never clicks at
    // the old place.
    const bool clicked = _xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                   QString::number(qRound(x * scale)), QString::number(qRound(y * scale))}) &&
                         _xdotool({QStringLiteral("click"), QStringLiteral("1")});
    // Gives the client time to act on the press before the caller types or clicks again.
    QTest::qWait(300);
    return clicked;
}

// No window is named, so the keys go to the one with the focus; callers activate the window or
// click a field first.
bool TestCodeSignIn::_type(const QString& text)
{
    return _xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

// Changes only the first account of the shipped scenario, which therefore must have at least one.
StartedClient::Options TestCodeSignIn::_options(const QString& edition, bool twoStepDemo)
{
    QJsonObject scenario = StartedClient::shippedScenario();
    QJsonArray accounts = scenario.value(QLatin1String("accounts")).toArray();
    QJsonObject demo = accounts.first().toObject();
    demo.insert(QStringLiteral("twoStep"), twoStepDemo);
    // Qt's JSON getters return copies, so the changed account has to be put back into the array
    // and the array into the scenario.
    accounts.replace(0, demo);
    scenario.insert(QStringLiteral("accounts"), accounts);
    StartedClient::Options options;
    options.edition = edition;
    options.scenarioBase = scenario;
    return options;
}

// Polls up to 100 times at 150 ms, about 15 seconds, and returns an empty string if no window
// showed up; callers check for that.
QString TestCodeSignIn::_loginWindow()
{
    QStringList windows;
    for (int i = 0; i < 100 && windows.isEmpty(); ++i) {
        QTest::qWait(150);
        windows = ZkX11::visibleWindows(QStringLiteral("视频会议插件"));
    }
    return windows.value(0);
}

void TestCodeSignIn::_checkAreaCodeClearOfArrow(const QString& window)
{
    const QRect frame = ZkX11::geometry(window);
    const double scale = double(frame.width()) / kLoginWindowWidth;
    // The field in unscaled window units is 66 by 20 at (22, 116), with kAreaCode (55, 126) as its
    // centre. At scale 1.25 the grab is 83 by 25.
    const QRect field(frame.x() + qRound(22 * scale), frame.y() + qRound(116 * scale), qRound(66 * scale),
                      qRound(20 * scale));
    const QImage shown = ZkX11::grab(field);
    // The arrow's button is a pale square (#F8F9FA) at the field's right end.
    const auto pale = [&shown](int x) {
        int count = 0;
        for (int y = 0; y < shown.height(); ++y) {
            const QColor c = shown.pixelColor(x, y);
            count += qAbs(c.red() - 248) <= 2 && qAbs(c.green() - 249) <= 2 && qAbs(c.blue() - 250) <= 2 ? 1 : 0;
        }
        // Three matching pixels are asked for, so one or two stray ones do not make a column part
        // of the button.
        return count >= 3;
    };
    int arrow = -1;
    // Walks from the right edge and stops at the left end of the first pale run. With pale columns
    // 60 to 80 in a grab 83 wide, 82 and 81 are passed over, arrow falls from 80 to 60, and column
    // 59 ends the loop.
    for (int x = shown.width() - 1; x >= 0; --x) {
        if (pale(x))
            arrow = x;
        else if (arrow >= 0)
            break;
    }
    QVERIFY2(arrow > 0, "no drop-down arrow");
    const auto inked = [&shown](int x) {
        for (int y = 0; y < shown.height(); ++y) {
            // The pale button has a red value of about 248, so a limit of 215 counts only clearly
            // darker pixels as ink.
            if (shown.pixelColor(x, y).red() < 215)
                return true;
        }
        return false;
    };
    int ink = 0;
    for (int x = 0; x < arrow; ++x)
        ink += inked(x) ? 1 : 0;
    // Checked before the gap, since an empty field would also leave the columns beside the arrow
    // clear. At scale 1.25 at least 15 inked columns are needed.
    QVERIFY2(ink >= qRound(12 * scale), "the code is not shown");
    QVERIFY2(!inked(arrow - 1) && !inked(arrow - 2), "the code runs under its arrow");
}

void TestCodeSignIn::twoStepAccountFinishesWithACode()
{
    StartedClient run(_options(QStringLiteral("standard"), true));
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString window = _loginWindow();
    QVERIFY2(!window.isEmpty(), qPrintable(client.sdkLog()));
    QVERIFY(ZkX11::activate(window));
    QTest::qWait(300);
    // Typed without a click, so this counts on the account field having the focus once the window
    // is active; Tab then moves on to the password.
    QVERIFY(_type(QStringLiteral("demo@mivolane.test")));
    QVERIFY(_xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QVERIFY(_type(QStringLiteral("Demo-2024!")));
    QVERIFY(_xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    // This log line marks the refused first step; the clicks below use the positions of the
    // two-step page, so they must wait for it.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("Login: error:2043")), 15000);
    QTest::qWait(500);
    _screenshot(QStringLiteral("codesignin-two-step-page.png"));

    // "获取验证码", the stand-in's code, then sign in.
    QVERIFY(_click(window, kTwoStepGetCode.x(), kTwoStepGetCode.y()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: code requested, kind=0")), 15000);
    QVERIFY(_click(window, kTwoStepCodeField.x(), kTwoStepCodeField.y()));
    QVERIFY(_type(QStringLiteral("246810")));
    _screenshot(QStringLiteral("codesignin-two-step-code.png"));
    QVERIFY(_click(window, kTwoStepSignIn.x(), kTwoStepSignIn.y()));

    // The home window carries the application's name, as the login window does.
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(QStringLiteral("视频会议插件")).contains(window), 30000);
    // Both windows match the same title, so a count of one could still be the login window. Its id
    // must be gone first, as checked above.
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(QStringLiteral("视频会议插件")).size() == 1, 30000);
    QTest::qWait(500);
    _screenshot(QStringLiteral("codesignin-two-step-home.png"));
    // Read after the home window is up, so the log already covers the whole sign-in.
    QVERIFY2(!client.sdkLog().contains(QLatin1String("246810")), "the code reached the log");
    QVERIFY(run.stop());
}

void TestCodeSignIn::unknownNumberRegistersAndSignsIn()
{
    StartedClient run(_options(QStringLiteral("public"), false));
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    // A public deployment asks for the privacy agreement first: agree.
    QStringList notices;
    // Same 15 second poll as for the login window, but with an anchored pattern, so a longer title
    // that merely contains the word does not match.
    for (int i = 0; i < 100 && notices.isEmpty(); ++i) {
        QTest::qWait(150);
        notices = ZkX11::visibleWindows(QStringLiteral("^Form$"));
    }
    QVERIFY2(!notices.isEmpty(), qPrintable(client.sdkLog()));
    QTest::qWait(500);
    _screenshot(QStringLiteral("codesignin-public-privacy.png"));
    // Sent directly and not through _click(), which would scale the point by the login window's
    // width; these are plain pixels of the notice.
    QVERIFY(_xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), notices.first(), QStringLiteral("576"),
                      QStringLiteral("363")}));
    QVERIFY(_xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    // The notice has to be gone before the login window is looked up and activated.
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(QStringLiteral("^Form$")).contains(notices.first()), 15000);
    const QString window = _loginWindow();
    QVERIFY2(!window.isEmpty(), qPrintable(client.sdkLog()));
    QVERIFY(ZkX11::activate(window));
    QTest::qWait(300);

    QVERIFY(_click(window, kCodeTab.x(), kCodeTab.y()));
    // Without --window the position is the screen's: the pointer leaves the tab it has just
    // pressed before the pixels are read.
    QVERIFY(_xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")}));
    QTest::qWait(300);
    _checkAreaCodeClearOfArrow(window);
    // The area-code picker opens under the number and a press elsewhere closes it.
    QVERIFY(_click(window, kAreaCode.x(), kAreaCode.y()));
    _screenshot(QStringLiteral("codesignin-public-picker.png"));
    // This press only closes the picker; the phone field gets a click of its own before the number
    // is typed.
    QVERIFY(_click(window, kTitle.x(), kTitle.y()));
    QVERIFY(_click(window, kPhoneField.x(), kPhoneField.y()));
    QVERIFY(_type(QStringLiteral("13912345678")));
    QVERIFY(_click(window, kSendCode.x(), kSendCode.y()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: code requested, kind=0")), 15000);
    // Sending leaves the focus where it was: the code field is clicked first.
    QVERIFY(_click(window, kCodeField.x(), kCodeField.y()));
    QVERIFY(_type(QStringLiteral("246810")));
    _screenshot(QStringLiteral("codesignin-public-code-tab.png"));
    QVERIFY(_click(window, kSignIn.x(), kSignIn.y()));
    // The sign-in with an unknown number ends in this error, after which the same window shows the
    // personal-information page, so window stays valid for the clicks below.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("Login: error:2004")), 15000);
    QTest::qWait(500);
    _screenshot(QStringLiteral("codesignin-public-personal-page.png"));

    QVERIFY(_click(window, kNameField.x(), kNameField.y()));
    QVERIFY(_type(QStringLiteral("Ann Lee")));
    QVERIFY(_click(window, kPasswordField.x(), kPasswordField.y()));
    QVERIFY(_type(QStringLiteral("Fresh-2025a")));
    QVERIFY(_click(window, kAgreeBox.x(), kAgreeBox.y()));
    _screenshot(QStringLiteral("codesignin-public-personal-filled.png"));
    QVERIFY(_click(window, kPersonalOk.x(), kPersonalOk.y()));
    // Registration is confirmed from the log first, so a failure there is told apart from a home
    // window that does not open.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: registered userId=")), 15000);
    // The home window carries the application's name, as the login window does.
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(QStringLiteral("视频会议插件")).contains(window), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(QStringLiteral("视频会议插件")).size() == 1, 30000);
    QTest::qWait(500);
    _screenshot(QStringLiteral("codesignin-public-home.png"));
    // The password typed on the personal page must not appear anywhere in the log gathered up to
    // the home window.
    QVERIFY2(!client.sdkLog().contains(QLatin1String("Fresh-2025a")), "the password reached the log");
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestCodeSignIn)
#include "tst_codesignin_x11.moc"
