/*
 * Drives the client from outside with xdotool and judges the outcome from window geometry, screen
 * pictures and the client's SDK log. The sign-in, call and join helpers build on one another: each
 * finds a window by its title, activates it, sends input and then polls for a log line or a new
 * window. Window ids travel as the decimal strings that xdotool prints, and an empty string or
 * rectangle stands for "not found". Positions inside windows are written in logical pixels and
 * multiplied by a scale, while the picture readers count real screen pixels unless they divide the
 * scale out again.
 */
#include "support/X11Tools.h"

#include "support/ClientLogText.h"
#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <poll.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace ZkX11 {

namespace {
// Checked after a refused attempt, so activate() can run past it by the length of one xdotool
// call.
constexpr qint64 kActivateWaitMs = 15000;
// Total tries, the first included; the last one's output is returned even if it met an X error.
constexpr int kSearchAttempts = 5;
} // namespace

qint64 pingMs(const QString& window, int timeoutMs)
{
    // A connection of its own keeps the ping's events out of Qt's queue. xcb_connect returns an
    // object even when it fails, so the error is asked for separately and the object is released
    // on each return path.
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> owned(xcb_connect(nullptr, nullptr),
                                                                              xcb_disconnect);
    xcb_connection_t* connection = owned.get();
    if (xcb_connection_has_error(connection))
        return -1;
    // toUInt reads decimal; an id in 0x form would become 0.
    const xcb_window_t target = window.toUInt();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto atom = [connection](const char* name) {
        // xcb hands replies over as malloc'd memory, hence std::free here and for the events
        // below.
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    const xcb_atom_t protocols = atom("WM_PROTOCOLS");
    const xcb_atom_t ping = atom("_NET_WM_PING");
    // The reply goes to the root window, to whoever hears its structure or
    // its substructure (toolkits differ).
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Must come before the ping is sent, or a quick reply could pass before this connection
    // listens on the root window.
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    static uint32_t stamp = 1;
    // A fresh number for each call in this process, starting at 2, so that a late answer to
    // another ping is not taken for this one.
    const uint32_t mine = ++stamp;
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = target;
    event.type = protocols;
    event.data.data32[0] = ping;
    event.data.data32[1] = mine;
    event.data.data32[2] = target;
    QElapsedTimer clock;
    clock.start();
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    // Requests are buffered; without the flush the ping could stay here while the loop waits for
    // its answer.
    xcb_flush(connection);
    while (clock.elapsed() < timeoutMs) {
        pollfd wait = {xcb_get_file_descriptor(connection), POLLIN, 0};
        // At least 1 ms: the time may run out between the loop's check and this line, and a
        // negative timeout would make poll wait without end.
        poll(&wait, 1, int(qMax<qint64>(1, timeoutMs - clock.elapsed())));
        // One read can bring in several events. They are all taken before polling again, since
        // poll sees the socket and not xcb's own queue.
        while (xcb_generic_event_t* arrived = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> held(arrived, &std::free);
            // The top bit marks events made by SendEvent, as the ping's reply is, and has to be
            // masked off before comparing.
            if ((arrived->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                continue;
            const auto* reply = reinterpret_cast<const xcb_client_message_event_t*>(arrived);
            if (reply->type == protocols && reply->data.data32[0] == ping && reply->data.data32[1] == mine)
                return clock.elapsed();
        }
        if (xcb_connection_has_error(connection))
            return -1;
    }
    return -1;
}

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
        // A new process for each try, so output and errors of a failed walk do not mix with the
        // next one's.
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
    // 200 rounds of 150 ms give the 30 s; the time the searches themselves take comes on top.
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
    // False covers a tool that did not start, did not end in 10 s or reported failure through its
    // exit code.
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

bool activate(const QString& window)
{
    // A window just mapped is not yet managed by the window manager, which on a
    // loaded two-core machine can take seconds: until then xdotool refuses it.
    QElapsedTimer waited;
    waited.start();
    // --sync makes xdotool return once the window is active, so keys sent afterwards reach it.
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
    // A key missing from the output captures nothing and reads as 0. A window that has gone
    // therefore gives an empty rectangle, not an error.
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
    // The whole desktop, every screen where it stands.
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens())
        desktop |= screen->geometry();
    // Screens of different sizes can leave parts of the bounding rectangle uncovered; those stay
    // black.
    QImage picture(desktop.size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        // Grab offsets count from each screen's own corner, painting offsets from the desktop's.
        // With screens at x = -1280 and x = 0, the desktop starts at -1280 and the second screen
        // is painted at 1280.
        painter.drawPixmap(area.topLeft() - desktop.topLeft(), screen->grabWindow(0, 0, 0, area.width(), area.height()));
    }
    painter.end();
    picture.save(QDir(folder).filePath(name));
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
    const QString requestLine = QStringLiteral("rtcsdk: login account=");
    // Taken before the first key is sent; a later rise in this count is the proof that the typed
    // form was submitted.
    const int requestsBefore = client.sdkLog().count(requestLine);
    const QString login = waitForOtherWindow(appTitle, {});
    if (login.isEmpty())
        return QString();
    activate(login);
    QTest::qWait(300);
    // Relies on the page focusing its account field by itself; the fallback below does not.
    type(account);
    xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
    type(password);
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    // Up to 8 s for the request to show in the log before the typing counts as lost.
    for (int i = 0; i < 80 && client.sdkLog().count(requestLine) == requestsBefore; ++i)
        QTest::qWait(100);
    if (client.sdkLog().count(requestLine) == requestsBefore) {
        // Keys typed while a loaded machine was still handing the window its
        // focus can go astray: as a user would, click each field of the
        // sign-in page and type again.
        const QRect area = geometry(login);
        // Positions are shares of the window's size, so no scale is needed: in a window 400 pixels
        // wide and 500 high, a share of 0.30 clicks at (180, 150).
        const auto fill = [&](double heightShare, const QString& text) {
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), login,
                     QString::number(int(area.width() * 0.45)), QString::number(int(area.height() * heightShare)),
                     QStringLiteral("click"), QStringLiteral("1")});
            // Selects whatever the stray typing left in the field, so the new text replaces it
            // instead of being added to it.
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
            type(text);
        };
        activate(login);
        fill(0.30, account);
        fill(0.41, password);
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    }
    // Up to 20 s. Running out is no failure here: the window search that follows decides, with the
    // login window excluded by id because both match the same title.
    for (int i = 0; i < 200 && client.sdkLog().count(handOver) == handOversBefore; ++i)
        QTest::qWait(100);
    return waitForOtherWindow(appTitle, {login});
}

bool clickNumberField(const QString& homeWindow)
{
    if (!activate(homeWindow))
        return false;
    QTest::qWait(300);
    // In the window's 1006 x 572 logical pixels the field spans 122 to 156
    // from the top (no banner above the page) and 345 to 814 from the left.
    const QRect frame = geometry(homeWindow);
    // A frame 2012 pixels wide gives scale 2, and the click at logical (420, 139) lands at (840,
    // 278). Both values lie inside the field's spans given above.
    const double scale = frame.width() / 1006.0;
    if (!xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), homeWindow,
                  QString::number(qRound(420 * scale)), QString::number(qRound(139 * scale)), QStringLiteral("click"),
                  QStringLiteral("1")}))
        return false;
    QTest::qWait(300);
    return true;
}

bool enterMeetingNumber(const QString& homeWindow, const QString& number)
{
    // The steps are chained, so nothing is typed when the click failed and Return is not pressed
    // after failed typing.
    return clickNumberField(homeWindow) && type(number) && xdotool({QStringLiteral("key"), QStringLiteral("Return")});
}

QString callFromHome(const ClientProcess& client, const QString& homeWindow, const QString& appTitle,
                     const QString& number)
{
    // The home window asks for its call history last; typing before it came
    // can lose keys to a page still being built.
    for (int i = 0; i < 100 && !client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")); ++i)
        QTest::qWait(100);
    // Runs even when the history line did not come within 10 s; the pause leaves the page time to
    // finish building.
    QTest::qWait(800);
    enterMeetingNumber(homeWindow, number);
    // Windows without a title of their own (toasts, notices) carry the client's name too: the
    // meeting window is the one of a meeting window's size.
    for (int i = 0; i < 200; ++i) {
        for (const QString& window : visibleWindows(appTitle)) {
            // The home window is ruled out by id, since it can be as wide. The width is in screen
            // pixels, and a window that vanished meanwhile measures 0 and is passed over.
            if (window != homeWindow && geometry(window).width() >= 700)
                return window;
        }
        QTest::qWait(150);
    }
    return QString();
}

QString joinFromHome(const ClientProcess& client, const QString& homeWindow, const QString& appTitle,
                     const QString& number)
{
    const QString meeting = callFromHome(client, homeWindow, appTitle, number);
    const QString connected = QStringLiteral("rtcsdk: call connected, number=") + number;
    // Waits up to 25 s for the line naming this very number; an open meeting window alone does not
    // count as joined.
    for (int i = 0; i < 250 && !client.sdkLog().contains(connected); ++i)
        QTest::qWait(100);
    return client.sdkLog().contains(connected) ? meeting : QString();
}

QString joinAsDemo(const ClientProcess& client, const QString& appTitle, const QString& number, QString* homeWindow)
{
    const QString home = signInDemo(client, appTitle);
    // Written before the check, so a failed sign-in leaves the caller's string empty rather than
    // stale.
    if (homeWindow)
        *homeWindow = home;
    return home.isEmpty() ? QString() : joinFromHome(client, home, appTitle, number);
}

// Toolbar buttons are taken as 70 logical pixels apart from x = 16, so the fourth is clicked at 16
// + 3 * 70 + 25 = 251, and 28 above the bottom, at y = 600. Success is read from the capture line
// in the SDK log, not from the clicks.
bool shareWholeScreen(const ClientProcess& client, const QString& meeting)
{
    // "共享" is the fourth button of the toolbar.
    if (!activate(meeting) || !clickInMeeting(meeting, 16 + 3 * 70 + 25, 628 - 28))
        return false;
    // Anchored at both ends, so that a longer title which merely contains the word does not match.
    const QString chooser = waitForOtherWindow(QStringLiteral("^共享$"), {});
    if (chooser.isEmpty())
        return false;
    QTest::qWait(1000);
    // The first item of the chooser's grid, opened by a double click.
    const QRect frame = geometry(chooser);
    // Without --window the coordinates are the screen's, hence the chooser's corner is added. The
    // offsets, 128 across and 122 down, are not scaled.
    if (!xdotool({QStringLiteral("mousemove"), QString::number(frame.x() + 20 + 108),
                  QString::number(frame.y() + 32 + 20 + 70)}))
        return false;
    QTest::qWait(500);
    // Two clicks 80 ms apart, close enough to be taken as one double click.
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
    // A frame 1920 pixels wide gives scale 2, so logical (251, 600) becomes (502, 1200).
    const double scale = frame.width() / 960.0;
    const QString px = QString::number(qRound(x * scale));
    const QString py = QString::number(qRound(y * scale));
    if (!xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, px, py}))
        return false;
    QTest::qWait(700);
    // Carries no position: it clicks where the pointer was left to rest.
    return xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

QImage grab(const QRect& area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage();
}

int changedPixels(const QImage& a, const QImage& b)
{
    int changed = 0;
    // Stepping by 4 in both directions looks at one pixel in 16, so the result is a count of
    // samples. Pictures of unequal size are compared over their common part.
    for (int y = 0; y < qMin(a.height(), b.height()); y += 4) {
        for (int x = 0; x < qMin(a.width(), b.width()); x += 4)
            changed += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return changed;
}

int redPixels(const QImage& image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The whole && chain is the condition of the ?:, so a pixel adds 1 when all three
            // limits hold. They are strict: a red of exactly 200 does not count.
            red += c.red() > 200 && c.green() < 130 && c.blue() < 130 ? 1 : 0;
        }
    }
    return red;
}

int pixelsNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance)
{
    int count = 0;
    // Keeps the reads inside the image; an area wholly outside leaves an empty rectangle, and the
    // loops do not run.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); y += 2) {
        for (int x = inside.left(); x <= inside.right(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            // Strictly less: a tolerance of 12 accepts a difference of 11 and refuses 12.
            if (qAbs(c.red() - colour.red()) < tolerance && qAbs(c.green() - colour.green()) < tolerance
                && qAbs(c.blue() - colour.blue()) < tolerance)
                ++count;
        }
    }
    return count;
}

QColor shownThroughI420(const QColor& colour)
{
    // The stand-in's integer BT.601 studio-range encoding (arithmetic shifts round down).
    const int r = colour.red();
    const int g = colour.green();
    const int b = colour.blue();
    // White gives y = (56228 >> 8) + 16 = 235 with u = v = 128, and black gives y = 16 with the
    // same u and v.
    const int y = ((66 * r + 129 * g + 25 * b + 128) >> 8) + 16;
    const int u = ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128;
    const int v = ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128;
    // The shader's full-range BT.601 decoding.
    const double fy = y / 255.0;
    const double fu = u / 255.0 - 0.5;
    const double fv = v / 255.0 - 0.5;
    // Decoding can leave the 0 to 1 range: pure blue has y = 41 and u = 240, which makes its blue
    // about 270 of 255 before the bound.
    const auto channel = [](double value) { return int(std::lround(qBound(0.0, value, 1.0) * 255)); };
    // White comes out as (236, 235, 236) and black as (17, 16, 17). The small tint stays because
    // 128 / 255 is slightly more than 0.5.
    return QColor(channel(fy + 1.13983 * fv), channel(fy - 0.39465 * fu - 0.58060 * fv), channel(fy + 2.03211 * fu));
}

QRect floatingWindowRect(double scale)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Worked out in logical pixels and scaled at the end. A 1920 x 1080 screen gives (1660, 803)
    // at scale 1; at scale 2 the logical corner (700, 263) becomes (1400, 526), with a size of 480
    // x 354.
    const int x = qRound(screen.width() / scale) - 240 - 20;
    const int y = qRound(screen.height() / scale) - 177 - 100;
    return QRect(qRound(x * scale), qRound(y * scale), qRound(240 * scale), qRound(177 * scale));
}

QPoint inFloatingWindow(double scale, int x, int y)
{
    const QRect floating = floatingWindowRect(scale);
    return QPoint(floating.x() + qRound(x * scale), floating.y() + qRound(y * scale));
}

QString sharingToolbar()
{
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    // Titled "Form" like its strip and the frame round the shared screen: the
    // bar is the one at the top centre that is neither a strip (28 logical px
    // high, or an 8 px handle) nor as wide as the screen.
    for (const QString& id : visibleWindows(QStringLiteral("^Form$"))) {
        const QRect frame = geometry(id);
        const bool stripHigh = frame.height() >= 8 && frame.height() <= 40;
        // The frame round the screen fails the half-width limit, and a window that closed after
        // the search measures 0 wide and fails the lower one.
        if (frame.top() < 100 && qAbs(frame.center().x() - desktop.center().x()) < 60 && frame.width() > 200
            && frame.width() < desktop.width() / 2 && !stripHigh)
            return id;
    }
    return QString();
}

bool bringOutSharingToolbar()
{
    // From below, so that the pointer enters the handle even when it rested on it.
    const int x = QGuiApplication::primaryScreen()->geometry().center().x();
    if (!xdotool({QStringLiteral("mousemove"), QString::number(x), QStringLiteral("200")}))
        return false;
    QTest::qWait(200);
    if (!xdotool({QStringLiteral("mousemove"), QString::number(x), QStringLiteral("2")}))
        return false;
    // Time for the bar to come out. The true returned below says that the pointer moved, not that
    // the bar was seen.
    QTest::qWait(1000);
    return true;
}

bool clickAt(const QPoint& at)
{
    if (!xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
        return false;
    QTest::qWait(400);
    return xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

namespace {
// The longest run of pixels of row `y` within `area` that pass `wanted`: its start and length.
template <typename Wanted>
QPair<int, int> longestRun(const QImage& image, const QRect& area, int y, Wanted wanted)
{
    // Start -1 with length 0 means no pixel passed.
    QPair<int, int> best(-1, 0);
    int run = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        run = wanted(image.pixel(x, y)) ? run + 1 : 0;
        // Strictly longer, so the first of equal runs is kept. The start follows from the end: a
        // run of 3 ending at x = 12 starts at 12 + 1 - 3 = 10.
        if (run > best.second)
            best = qMakePair(x + 1 - run, run);
    }
    return best;
}
} // namespace

QRect blueFramedBox(const QImage& image, const QRect& area, int minRun)
{
    const auto blue = [](QRgb pixel) {
        // Strong blue with clearly less red; green is not looked at. White fails on its red of
        // 255, while red 160 with blue 230 just passes.
        return qBlue(pixel) >= 230 && qRed(pixel) <= 190 && qBlue(pixel) - qRed(pixel) >= 70;
    };
    const QRect inside = area.intersected(image.rect());
    int top = -1;
    int bottom = -1;
    int left = -1;
    int width = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const QPair<int, int> run = longestRun(image, inside, y, blue);
        if (run.second < minRun)
            continue;
        // The first row with a long enough run fixes the top, the left edge and the width; later
        // rows can only set the bottom.
        if (top < 0) {
            top = y;
            left = run.first;
            width = run.second;
        } else if (y > top + 2 && qAbs(run.first - left) <= 3) {
            // Rows up to top + 2 are skipped as thickness of the upper line: with top at 100, the
            // bottom can be 103 at the earliest. The left edges must agree within 3 pixels, and
            // the last matching row wins.
            bottom = y;
        }
    }
    // An upper line without a matching lower one is no box.
    if (top < 0 || bottom < 0)
        return QRect();
    return QRect(left, top, width, bottom - top + 1);
}

QRect whiteBody(const QImage& image, const QRect& area, int minRun)
{
    // The mask drops alpha, so only the three colour channels have to be full.
    const auto white = [](QRgb pixel) { return (pixel & 0xffffff) == 0xffffff; };
    const QRect inside = area.intersected(image.rect());
    QRect body;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const QPair<int, int> run = longestRun(image, inside, y, white);
        // All rows that qualify are united, even with gaps between them. A second long white run
        // elsewhere in the area would therefore widen the box, so the caller should keep the area
        // tight.
        if (run.second >= minRun)
            body |= QRect(run.first, y, run.second, 1);
    }
    return body;
}

int titleTextWidth(const QString& meeting)
{
    const QRect frame = geometry(meeting);
    const double scale = frame.width() / 960.0;
    // Logical x from 320 to 640 of 960 is the middle third; 32 logical pixels are read downwards.
    const QImage picture = grab(QRect(frame.x() + qRound(320 * scale), frame.y(), qRound(320 * scale),
                                      qRound(32 * scale)));
    // Start values beyond either end, so the first light pixel sets both; a right still at -1
    // means that none was found.
    int left = picture.width();
    int right = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) > 200) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    // Both end columns count: light pixels from column 10 to column 109 give 100. Gaps between
    // them are included.
    return right < 0 ? 0 : right - left + 1;
}

QRect chatBubbleIn(const QImage& screen, const QRect& meetingFrame, double scale)
{
    // Rows of the lower left part where a white run as wide as most of the
    // bubble's box stands; the box is the span of those rows.
    const QRect area = QRect(meetingFrame.left(), meetingFrame.bottom() + 1 - qRound(260 * scale), qRound(420 * scale),
                             qRound(260 * scale))
                           .intersected(screen.rect());
    // Three quarters of the 200 logical pixels the bubble is wide; 300 screen pixels at scale 2.
    const int wanted = qRound(150 * scale);
    int top = -1;
    int left = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            run = screen.pixel(x, y) == qRgb(255, 255, 255) ? run + 1 : 0;
            // Stops at the moment the run is long enough, since its start is all that is needed.
            // Leaving here also keeps run equal to wanted, which the check after the row relies
            // on.
            if (run == wanted) {
                const int start = x + 1 - run;
                if (top < 0)
                    top = y;
                // The leftmost start of the qualifying rows is kept, as some may begin further
                // right than others.
                left = left < 0 ? start : qMin(left, start);
                break;
            }
        }
        // Rows without a long run inside the first 70 logical pixels may still belong to the 66
        // high bubble, so they do not end the scan. Below that, the first such row does, which
        // keeps lower white areas from moving the left edge.
        if (top >= 0 && run < wanted && y > top + qRound(70 * scale))
            break;
    }
    if (top < 0)
        return QRect();
    // Just the corner is measured; the size is fixed. At scale 2 a corner found at (40, 1600)
    // gives (20, 800, 200, 66).
    return QRect(qRound(left / scale), qRound(top / scale), 200, 66);
}

QRect chatBubble(const QString& meeting, double scale)
{
    // Takes a new picture on each call, so the answer holds for that moment only.
    return chatBubbleIn(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), geometry(meeting), scale);
}

bool clickChatBubble(const QString& meeting, double scale)
{
    // The bubble lives three seconds: the pointer follows it briskly.
    QRect bubble = chatBubble(meeting, scale);
    for (int move = 0; !bubble.isEmpty() && move < 4; ++move) {
        // A point well inside the 200 x 66 box, in logical pixels like the box itself; it is
        // scaled just for the pointer.
        const QPoint at(bubble.x() + 60, bubble.y() + 25);
        if (!xdotool({QStringLiteral("mousemove"), QString::number(qRound(at.x() * scale)),
                      QString::number(qRound(at.y() * scale))}))
            return false;
        QTest::qWait(300);
        bubble = chatBubble(meeting, scale);
        // Clicks only if a new picture still shows the bubble under the pointer. If it moved, the
        // next of at most four moves aims at its new place; if it is gone, the empty rectangle
        // ends the loop and the result is false.
        if (bubble.contains(at))
            return xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }
    return false;
}

} // namespace ZkX11
