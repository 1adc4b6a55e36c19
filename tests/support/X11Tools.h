#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class ClientProcess;

// Looking at and driving the test X server from outside the client, through
// xdotool, the way a user's window manager sees it.
namespace ZkX11 {
bool available();
// Ids of the windows `xdotool search` finds with these criteria.
QStringList search(const QStringList& criteria);
// Ids of the mapped windows whose title matches the pattern.
QStringList visibleWindows(const QString& titlePattern);
// The first mapped window matching the pattern that is not in `except`,
// waited for up to 30 s; empty when none comes.
QString waitForOtherWindow(const QString& titlePattern, const QStringList& except);
bool xdotool(const QStringList& arguments);
// Raises and focuses the window; asked again for up to 8 s, since on a loaded
// machine the window manager can refuse a window it has not taken on yet.
bool activate(const QString& window);
// The window's outer geometry, or an empty rectangle.
QRect geometry(const QString& window);
// Keeps a picture of the whole screen under build/test-artefacts.
void screenshot(const QString& name);
// Asks the window's client whether it answers (_NET_WM_PING); the client's
// GUI thread replies. Milliseconds until the reply, or -1 without one in
// `timeoutMs`.
qint64 pingMs(const QString& window, int timeoutMs);
// Types into the focused window, slowly enough for a loaded machine.
bool type(const QString& text);
// Signs the stand-in's demo account in on the login window titled
// `appTitle` and returns the home window's id; empty when either is missing.
// The home window is looked for once the SDK log holds one more `handOver`
// line than before, so that a window shown on the way is not taken for it.
QString signInDemo(const ClientProcess& client, const QString& appTitle,
                   const QString& handOver = QStringLiteral("login accepted"));
// The same with another account of the stand-in's scenario.
QString signIn(const ClientProcess& client, const QString& appTitle, const QString& account,
               const QString& password, const QString& handOver = QStringLiteral("login accepted"));
// Brings the home window forward and clicks its meeting-number field (the
// join page's, at the top of the meetings module), as a user does before
// typing: the window gives the field no focus of its own.
bool clickNumberField(const QString& homeWindow);
// Clicks the home window's number field, types `number` and presses Return.
bool enterMeetingNumber(const QString& homeWindow, const QString& number);
// Calls `number` from the home window's join field and returns the meeting
// window that opens (empty when none comes).
QString callFromHome(const ClientProcess& client, const QString& homeWindow, const QString& appTitle,
                     const QString& number);
// The same, and returns the meeting window once the stand-in has connected
// the call; empty when it does not.
QString joinFromHome(const ClientProcess& client, const QString& homeWindow, const QString& appTitle,
                     const QString& number);
// Signs the demo account in and joins `number`; the meeting window once
// connected, empty when a step fails. `homeWindow` receives the home window.
QString joinAsDemo(const ClientProcess& client, const QString& appTitle, const QString& number,
                   QString* homeWindow = nullptr);
// Shares the whole screen from the meeting window ("共享" on its toolbar, then
// the chooser's first item); true once the stand-in captures the screen.
bool shareWholeScreen(const ClientProcess& client, const QString& meeting);
// Clicks at logical coordinates of the 960 x 628 meeting window, scaled to its
// size on screen; the pointer rests there first, so the toolbar shows.
bool clickInMeeting(const QString& window, int x, int y);

// Reading the screen back.
// A picture of one area of the screen, in screen pixels.
QImage grab(const QRect& area);
// Pixels that differ between two pictures of one area, sampled every 4 px:
// a playing video changes many between two grabs a second apart.
int changedPixels(const QImage& a, const QImage& b);
// Pixels of a clear red (a muted microphone's look, the hang-up button).
int redPixels(const QImage& image);
// Pixels of `area` within `tolerance` of `colour` in each channel, sampled every 2 px.
int pixelsNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 12);
// The box of `area` framed by blue lines at least `minRun` pixels long above
// and below (a framed link button such as the waiting-room bubble's "查看等候室"),
// in the image's pixels; empty when none shows.
QRect blueFramedBox(const QImage& image, const QRect& area, int minRun);
// The width, in screen pixels, of the light text and icons in the middle
// third of the meeting window's title bar (its title and information
// button); 0 when nothing light shows there.
int titleTextWidth(const QString& meeting);
// The span of the rows of `area` that hold a pure white run at least `minRun`
// pixels long (a white bubble's body), in the image's pixels; empty when none.
QRect whiteBody(const QImage& image, const QRect& area, int minRun);
// The colour an OpenGL video display shows for the stand-in's `colour`: the
// stand-in hands it out as studio-range I420 and the displays' shader reads
// the planes at full range, so darks come out lifted and colours paler.
QColor shownThroughI420(const QColor& colour);

// Sharing.
// The floating window (240 x 177 logical pixels, 20 px from the right and
// 100 px from the bottom of the screen once it has first shown), on screen
// for a client that draws at `scale`.
QRect floatingWindowRect(double scale);
// A point of the floating window given in its own logical coordinates.
QPoint inFloatingWindow(double scale, int x, int y);
// The sharing toolbar's window (at the top centre of the screen); empty when
// it is not shown.
QString sharingToolbar();
// The sharing toolbar collapses after five seconds; the pointer on its
// handle at the top centre brings it out again.
bool bringOutSharingToolbar();
// Moves the pointer to a point of the screen and clicks there.
bool clickAt(const QPoint& at);
// The meeting window's new-message bubble as the screen shows it: its white
// box found in the window's lower left part, given as the bubble's 200 x 66
// rectangle in logical pixels (screen pixels / `scale`); empty when none shows.
QRect chatBubbleIn(const QImage& screen, const QRect& meetingFrame, double scale);
QRect chatBubble(const QString& meeting, double scale);
// Clicks the meeting window's new-message bubble where the screen shows it
// (`scale`: the window's scale). Over a hidden toolbar's place the pointer
// brings the bar out and the bubble rises with it: the pointer follows.
bool clickChatBubble(const QString& meeting, double scale);
} // namespace ZkX11
