#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

// Looking at and driving the test X server from outside the client, through
// xdotool, the way a user's window manager sees it.
namespace ZkX11 {
bool available();
// Ids of the mapped windows whose title matches the pattern.
QStringList visibleWindows(const QString& titlePattern);
bool xdotool(const QStringList& arguments);
// Waits up to 30 s for a mapped window whose title matches and that is not
// among `except`; empty when none showed.
QString waitForOtherWindow(const QString& titlePattern, const QStringList& except);
// The window's outer geometry, or an empty rectangle.
QRect geometry(const QString& window);
// Keeps a picture of the whole screen under build/test-artefacts.
void screenshot(const QString& name);
// Types into the focused window, slowly enough for a loaded machine.
bool type(const QString& text);
} // namespace ZkX11
