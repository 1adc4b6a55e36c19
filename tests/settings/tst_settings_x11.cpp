#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QScreen>
#include <QRegularExpression>
#include <QtTest>

// The settings module of the real client on the stand-in service, the way a
// user reaches it: the gear at the bottom of the home window's blue bar, its
// pages, and the server group of the general page.
class TestSettingsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesShow();
    void serverChange();
    void recordingAndFeedbackPages();
    void earlierCrashDumpGoesUpAfterSignIn();

private:
    // Signs in (the demo account unless told) and opens the settings;
    // returns the home window, or nothing when the settings did not show.
    QString _openSettings(const ClientProcess& client, const QString& account = QString(),
                          const QString& password = QString());
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
// The home window's designed width in logical pixels.
constexpr double kHomeWidth = 1006.0;

// The home window on screen and its scale.
struct Frame
{
    QRect area;
    double scale = 1.0;

    QPoint at(double x, double y) const { return QPoint(qRound(x * scale), qRound(y * scale)); }
    QRect rect(double left, double top, double width, double height) const
    {
        return QRect(area.x() + qRound(left * scale), area.y() + qRound(top * scale), qRound(width * scale),
                     qRound(height * scale));
    }
    // Right of the 64 px blue bar and the 196 px menu of entries.
    QRect page() const { return rect(262, 40, 720, 520); }
};

Frame frameOf(const QString& window)
{
    Frame frame;
    frame.area = ZkX11::geometry(window);
    frame.scale = frame.area.width() / kHomeWidth;
    return frame;
}

QImage grab(const QRect& rect)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

// Share of the picture's pixels that are not its most common colour: what the
// controls and texts on a page's plain background cover.
double drawnShare(const QImage& image)
{
    if (image.isNull())
        return 0.0;
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    int background = 0;
    for (int count : counts)
        background = qMax(background, count);
    const int all = image.width() * image.height();
    return double(all - background) / all;
}

// Pixels that are plainly red, as warnings are written.
int redPixels(const QImage& image)
{
    int hits = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            hits += (c.red() > 180 && c.green() < 120 && c.blue() < 120) ? 1 : 0;
        }
    return hits;
}

// Pixels of the blue a ticked box is filled with.
int bluePixels(const QImage& image)
{
    int hits = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            hits += (c.blue() > 200 && c.red() < 120 && c.green() < 170) ? 1 : 0;
        }
    return hits;
}

bool click(const QString& window, const QPoint& at)
{
    return ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                           QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// Centre of the settings menu's entry in `row` (0 is the general page).
QPointF menuEntry(int row)
{
    return QPointF(140, 51 + 54 * row);
}
} // namespace

void TestSettingsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

QString TestSettingsX11::_openSettings(const ClientProcess& client, const QString& account, const QString& password)
{
    const QString home = account.isEmpty() ? ZkX11::signInDemo(client, kAppTitle)
                                           : ZkX11::signIn(client, kAppTitle, account, password);
    if (home.isEmpty())
        return QString();
    // The home window asks for its call history last, once it is built.
    for (int i = 0; i < 150 && !client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")); ++i)
        QTest::qWait(100);
    QTest::qWait(500);
    const Frame frame = frameOf(home);
    if (frame.area.isEmpty() || !ZkX11::activate(home))
        return QString();
    // The gear sits 57 logical pixels above the blue bar's bottom; the menu
    // beside the bar changes to the settings entries once the module shows.
    const QRect menu = frame.rect(70, 30, 180, 300);
    const QImage menuBefore = grab(menu);
    click(home, frame.at(32, frame.area.height() / frame.scale - 57));
    for (int i = 0; i < 100 && grab(menu) == menuBefore; ++i)
        QTest::qWait(100);
    return grab(menu) == menuBefore ? QString() : home;
}

void TestSettingsX11::pagesShow()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = _openSettings(client);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    const Frame frame = frameOf(homeWindow);

    // The menu's entries 通用, 云会议室, 音频 and 关于 (视频, 虚拟背景 and 反馈 come between).
    const QList<QPair<int, QString>> pages{{0, QStringLiteral("general")},
                                           {1, QStringLiteral("meeting-room")},
                                           {2, QStringLiteral("audio")},
                                           {6, QStringLiteral("about")}};
    QImage previous;
    for (const auto& page : pages) {
        QVERIFY(click(homeWindow, frame.at(menuEntry(page.first).x(), menuEntry(page.first).y())));
        // Each page differs from the one before once it has reached the screen,
        // and holds controls and texts, not a blank area.
        QImage shown;
        QTRY_VERIFY_WITH_TIMEOUT((shown = grab(frame.page())) != previous && drawnShare(shown) > 0.02, 10000);
        QTest::qWait(500);
        shown = grab(frame.page());
        QVERIFY2(drawnShare(shown) > 0.02, qPrintable(page.second));
        ZkX11::screenshot(QStringLiteral("settings-%1.png").arg(page.second));
        previous = shown;
    }
    QVERIFY(run.stop());
}

void TestSettingsX11::serverChange()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = _openSettings(client);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    const Frame frame = frameOf(homeWindow);
    QVERIFY(click(homeWindow, frame.at(menuEntry(0).x(), menuEntry(0).y())));
    QTest::qWait(1000);

    // The server group at the top of the general page: host, HTTP port, and
    // below the HTTPS port the change button "修改".
    const QPoint hostField = frame.at(685, 199);
    const QPoint httpPortField = frame.at(685, 253);
    const QPoint change = frame.at(394, 355);
    // The refusal's line pushes the button down by its height.
    const QPoint changeBelowWarning = frame.at(394, 385);
    const QRect serverGroup = frame.rect(262, 40, 720, 340);
    const int redBefore = redPixels(grab(serverGroup));

    const auto replace = [&](const QPoint& field, const QString& text) {
        QVERIFY(click(homeWindow, field));
        QTest::qWait(300);
        QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
        QVERIFY(ZkX11::type(text));
    };
    // An empty port.
    QVERIFY(click(homeWindow, httpPortField));
    QTest::qWait(300);
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));
    QVERIFY(click(homeWindow, change));
    // Refused: the page says so in red, and the user stays signed in.
    QTRY_VERIFY_WITH_TIMEOUT(redPixels(grab(serverGroup)) > redBefore + 20, 10000);
    ZkX11::screenshot(QStringLiteral("settings-server-refused.png"));
    QTest::qWait(1500);
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: logout")));
    QVERIFY(ZkX11::visibleWindows(kAppTitle).contains(homeWindow));

    replace(httpPortField, QStringLiteral("7001"));
    replace(hostField, QStringLiteral("198.51.100.7"));
    QVERIFY(click(homeWindow, changeBelowWarning));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: logout")), 10000);
    // Back on the login window, which hands the new server to the service.
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kAppTitle).contains(homeWindow), 15000);
    QVERIFY(!ZkX11::waitForOtherWindow(kAppTitle, {homeWindow}).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog()
                                 .mid(client.sdkLog().lastIndexOf(QLatin1String("rtcsdk: logout")))
                                 .contains(QLatin1String("198.51.100.7")),
                             15000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("settings-server-changed.png"));
    QVERIFY(run.stop());
}

void TestSettingsX11::recordingAndFeedbackPages()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    // The enterprise account of the stand-in has the recording entry and a meeting room.
    const QString homeWindow =
        _openSettings(client, QStringLiteral("enterprise@mivolane.test"), QStringLiteral("Enterprise-2024!"));
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    const Frame frame = frameOf(homeWindow);

    // 录制 comes right after 云会议室; its boxes fill the page once the room's answer came.
    QImage before = grab(frame.page());
    QVERIFY(click(homeWindow, frame.at(menuEntry(2).x(), menuEntry(2).y())));
    QImage shown;
    QTRY_VERIFY_WITH_TIMEOUT((shown = grab(frame.page())) != before && drawnShare(shown) > 0.01, 10000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("settings-recording.png"));
    // The first box, 1080P recording, written at once; the service refuses forced
    // recording (the scenario's refusal), and its box is unticked again.
    const int writesBefore = client.sdkLog().count(QLatin1String("rtcsdk: updateConfConfig"));
    // The settings page starts 324 logical pixels from the window's left and 30 from its top.
    QVERIFY(click(homeWindow, frame.at(324 + 19 + 60, 30 + 9 + 20 + 8 + 10)));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("rtcsdk: updateConfConfig")) > writesBefore,
                             10000);
    QVERIFY(client.sdkLog().contains(QRegularExpression(QStringLiteral("code=0 keys=[^\\n]*hrRecord"))));
    ZkX11::screenshot(QStringLiteral("settings-recording-hd.png"));
    // 强制录制, the seventh box: the stand-in refuses it, and its box shows unticked again.
    const int refusalsBefore = client.sdkLog().count(QLatin1String("code=1000018"));
    QVERIFY(click(homeWindow, frame.at(380, 248)));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("code=1000018")) > refusalsBefore, 10000);
    const QRect forceIndicator = frame.rect(342, 242, 15, 14);
    QTRY_VERIFY_WITH_TIMEOUT(bluePixels(grab(forceIndicator)) < 4, 10000);
    ZkX11::screenshot(QStringLiteral("settings-recording-refused.png"));

    // 反馈, after 音频, 视频 and 虚拟背景: a comment goes up with the logs.
    before = grab(frame.page());
    QVERIFY(click(homeWindow, frame.at(menuEntry(6).x(), menuEntry(6).y())));
    QTRY_VERIFY_WITH_TIMEOUT((shown = grab(frame.page())) != before && drawnShare(shown) > 0.01, 10000);
    QTest::qWait(500);
    QVERIFY(click(homeWindow, frame.at(324 + 20 + 200, 30 + 15 + 60)));
    QTest::qWait(300);
    QVERIFY(ZkX11::type(QStringLiteral("Audio breaks up in meeting 90009")));
    QTest::qWait(300);
    ZkX11::screenshot(QStringLiteral("settings-feedback.png"));
    QVERIFY(click(homeWindow, frame.at(324 + 20 + 50, 30 + 15 + 160 + 20 + 16)));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: logUpload kind=0")), 10000);
    QTest::qWait(300);
    ZkX11::screenshot(QStringLiteral("settings-feedback-sent.png"));
    QVERIFY(run.stop());
}

void TestSettingsX11::earlierCrashDumpGoesUpAfterSignIn()
{
    // A dump an earlier run left in its day folder.
    const QString dumpPath = QStringLiteral("/.local/share/mivolane/log/crash/2026_12_12/earlier-run.dmp");
    StartedClient::Options options;
    bool left = false;
    options.prepare = [&](const QString& home) {
        QFile file(home + dumpPath);
        left = QDir().mkpath(QFileInfo(file).path()) && file.open(QIODevice::WriteOnly)
               && file.write("signal 11 at 0x0\n") > 0;
    };
    StartedClient run(options);
    QVERIFY(left);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString dump = run.home() + dumpPath;
    const QString homeWindow = _openSettings(client);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    // The general page's name-rules request, made after sign-in, lets the dumps go up.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: logUpload kind=1")), 20000);
    QVERIFY(!client.sdkLog().contains(QLatin1String("rtcsdk: logUpload kind=0")));
    // Accepted by the stand-in, the dump is gone from the disk.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(dump), 10000);
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestSettingsX11)
#include "tst_settings_x11.moc"
