#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

// Where the D-Bus session bus is looked for. Without DBUS_SESSION_BUS_ADDRESS
// and without a user bus in $XDG_RUNTIME_DIR, libdbus falls back to X11
// autolaunch: it forks the calling process to run dbus-launch. Qt's
// accessibility bridge asks for the session bus while the first window is
// built, so on a system without dbus-launch every start forks the whole client
// only to learn that there is no bus, and pays afterwards for each page the
// client writes (copy-on-write). There the lookup is given an address that
// fails at once: the answer, no session bus, is the same, without the fork.
// Programs the client starts inherit it and find no bus as fast, as they
// would have found none.
//
// Call before any other thread starts; a bus the user or the session set
// stands, and so does everything where autolaunch could start one.
class ZkSessionBusLookup
{
public:
    // The address to set, or empty where the lookup is left to libdbus.
    // installedLauncher is where libdbus runs dbus-launch from before it
    // searches PATH.
    static QByteArray addressInsteadOfAutolaunch(const QProcessEnvironment& environment,
                                                 const QString& installedLauncher);

    static void apply();
};
