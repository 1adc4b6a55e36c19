#include "support/X11Tools.h"

#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

namespace ZkX11 {

namespace {
constexpr qint64 kActivateWaitMs = 8000;
constexpr int kSearchAttempts = 5;
} // namespace

bool available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

QStringList search(const QStringList& criteria)
{
    // xdotool walks the window tree and gives up with BadWindow when a window
    // goes away under it (a closed window, the manager's frame of one): that
    // says nothing about the windows asked for, so the search is made again.
    for (int attempt = 0;; ++attempt) {
        QProcess search;
        search.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("search")} + criteria);
        search.waitForFinished(5000);
        const bool xError = search.readAllStandardError().contains("X Error");
        if (!xError || attempt == kSearchAttempts - 1)
            return QString::fromUtf8(search.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
}

QStringList visibleWindows(const QString& titlePattern)
{
    return search({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titlePattern});
}

QString waitForOtherWindow(const QString& titlePattern, const QStringList& except)
{
    for (int i = 0; i < 200; ++i) {
        for (const QString& window : visibleWindows(titlePattern)) {
            if (!except.contains(window))
                return window;
        }
        QTest::qWait(150);
    }
    return QString();
}

bool xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

bool activate(const QString& window)
{
    // A window just mapped is not yet managed by the window manager, which on a
    // loaded two-core machine can take seconds: until then xdotool refuses it.
    QElapsedTimer waited;
    waited.start();
    while (!xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window})) {
        if (waited.elapsed() > kActivateWaitMs)
            return false;
        QTest::qWait(400);
    }
    return true;
}

QRect geometry(const QString& window)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    if (!tool.waitForFinished(5000))
        return QRect();
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    const auto value = [&out](const char* key) {
        const QRegularExpression pattern(QStringLiteral("%1=(-?\\d+)").arg(QLatin1String(key)));
        return pattern.match(out).captured(1).toInt();
    };
    return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
}

void screenshot(const QString& name)
{
    const QString folder = QDir(ZkTest::binDir()).filePath(QStringLiteral("../test-artefacts"));
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name));
}

bool type(const QString& text)
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

QString signInDemo(const ClientProcess& client, const QString& appTitle, const QString& handOver)
{
    return signIn(client, appTitle, QStringLiteral("demo@mivolane.test"), QStringLiteral("Demo-2024!"), handOver);
}

QString signIn(const ClientProcess& client, const QString& appTitle, const QString& account, const QString& password,
               const QString& handOver)
{
    // Counted rather than looked for: a client started again on the same home
    // folder finds the earlier run's lines in the log.
    const int handOversBefore = client.sdkLog().count(handOver);
    const QString login = waitForOtherWindow(appTitle, {});
    if (login.isEmpty())
        return QString();
    activate(login);
    QTest::qWait(300);
    type(account);
    xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
    type(password);
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    for (int i = 0; i < 200 && client.sdkLog().count(handOver) == handOversBefore; ++i)
        QTest::qWait(100);
    return waitForOtherWindow(appTitle, {login});
}

QString callFromHome(const ClientProcess& client, const QString& homeWindow, const QString& appTitle,
                     const QString& number)
{
    // The home window asks for its call history last; typing before it came
    // can lose keys to a page still being built.
    for (int i = 0; i < 100 && !client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")); ++i)
        QTest::qWait(100);
    QTest::qWait(800);
    activate(homeWindow);
    QTest::qWait(300);
    type(number);
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    return waitForOtherWindow(appTitle, {homeWindow});
}

QString joinFromHome(const ClientProcess& client, const QString& homeWindow, const QString& appTitle,
                     const QString& number)
{
    const QString meeting = callFromHome(client, homeWindow, appTitle, number);
    const QString connected = QStringLiteral("rtcsdk: call connected, number=") + number;
    for (int i = 0; i < 250 && !client.sdkLog().contains(connected); ++i)
        QTest::qWait(100);
    return client.sdkLog().contains(connected) ? meeting : QString();
}

QString joinAsDemo(const ClientProcess& client, const QString& appTitle, const QString& number, QString* homeWindow)
{
    const QString home = signInDemo(client, appTitle);
    if (homeWindow)
        *homeWindow = home;
    return home.isEmpty() ? QString() : joinFromHome(client, home, appTitle, number);
}

bool shareWholeScreen(const ClientProcess& client, const QString& meeting)
{
    // "共享" is the fourth button of the toolbar.
    if (!activate(meeting) || !clickInMeeting(meeting, 16 + 3 * 70 + 25, 628 - 28))
        return false;
    const QString chooser = waitForOtherWindow(QStringLiteral("^共享$"), {});
    if (chooser.isEmpty())
        return false;
    QTest::qWait(1000);
    // The first item of the chooser's grid, opened by a double click.
    const QRect frame = geometry(chooser);
    if (!xdotool({QStringLiteral("mousemove"), QString::number(frame.x() + 20 + 108),
                  QString::number(frame.y() + 32 + 20 + 70)}))
        return false;
    QTest::qWait(500);
    if (!xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                  QStringLiteral("80"), QStringLiteral("1")}))
        return false;
    const QString captured = QStringLiteral("content capture from X, type=0");
    for (int i = 0; i < 100 && !client.sdkLog().contains(captured); ++i)
        QTest::qWait(100);
    return client.sdkLog().contains(captured);
}

bool clickInMeeting(const QString& window, int x, int y)
{
    const QRect frame = geometry(window);
    const double scale = frame.width() / 960.0;
    const QString px = QString::number(qRound(x * scale));
    const QString py = QString::number(qRound(y * scale));
    if (!xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, px, py}))
        return false;
    QTest::qWait(700);
    return xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

} // namespace ZkX11
