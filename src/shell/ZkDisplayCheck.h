#pragma once

#include <QString>

// Whether the platform the windows will use can be reached before the
// application object tries: Qt ends a process that cannot open its display
// with an abort, which the crash handler would take for a crash. The check
// follows Qt's own choice of platform (the -platform argument, then
// QT_QPA_PLATFORM, else X11) and asks only the platforms that need a server.
class ZkDisplayCheck
{
public:
    // Empty when the display can be opened (or the platform needs none), else
    // the reason, in English, for the terminal.
    static QString problem(int argc, char** argv);

    // The reason, as above, for a display that passed the check and then
    // failed Qt's own connection.
    static QString connectionLost(int argc, char** argv);

    // The platform Qt will load: its name without options ("xcb" by default).
    static QString platformName(int argc, char** argv);

private:
    static QString _x11Problem();
    static QString _waylandProblem();
    static QString _x11Unreachable(const QByteArray& display);
};
