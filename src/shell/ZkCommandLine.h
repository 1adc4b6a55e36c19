#pragma once

#include <QString>
#include <QStringList>

// The command line, read before the application object exists so that the
// usage and the version print with no display at all. The client takes Qt's
// own options, "reboot" (the restart it asks for itself) and one launch link.
class ZkCommandLine
{
public:
    enum class Action { Start, Usage, Version };

    // The arguments without the program's name.
    explicit ZkCommandLine(const QStringList& arguments);

    Action action() const { return _action; }

    static QString usage();
    static QString version();
    // Prints what the command line asks for and returns the exit code, or -1
    // when the client is to start.
    static int answer(int argc, char* argv[]);

private:
    void _read(const QStringList& arguments);

    Action _action = Action::Start;
};
