/*
 * Sorts the raw arguments into a start, a usage or a version request without needing an
 * application object. The reader walks the list once, stepping over Qt's options and their values,
 * and stops at the first help or version request; with neither found, the action stays at start.
 * The static entry point feeds it from argv, prints the chosen text to standard output and hands
 * back an exit code or the sign to go on.
 */
#include "shell/ZkCommandLine.h"

#include "app/ZkBuildInfo.h"

#include <cstdio>

namespace {
// Qt's own options, which the application object takes out of the arguments;
// those in the first list take the next argument as their value.
const QStringList kQtOptionsWithValue{
    QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("geometry"),
    QStringLiteral("qwindowtitle"), QStringLiteral("title"), QStringLiteral("qwindowicon"),
    QStringLiteral("icon"), QStringLiteral("display"), QStringLiteral("name"), QStringLiteral("style"),
    QStringLiteral("stylesheet"), QStringLiteral("session")};
const QStringList kQtFlags{QStringLiteral("reverse"), QStringLiteral("nograb"), QStringLiteral("dograb"),
                           QStringLiteral("sync"), QStringLiteral("widgetcount"), QStringLiteral("testability")};

// Qt accepts its options with one dash or two.
QString qtOptionName(const QString& argument)
{
    // An argument without a dash gives an empty name, which matches neither list, so a launch link
    // is never taken for an option: "-style" and "--style" both give "style", plain "style" gives
    // nothing.
    if (!argument.startsWith(QLatin1Char('-')))
        return QString();
    return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
}
} // namespace

ZkCommandLine::ZkCommandLine(const QStringList& arguments)
{
    _read(arguments);
}

void ZkCommandLine::_read(const QStringList& arguments)
{
    // The body advances the index too, past the value of an option that takes one. So "-title
    // --help" starts the client, since "--help" is the title there. When such an option comes
    // last, the index moves beyond the end and the loop just stops.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            _action = Action::Usage;
            return;
        }
        if (argument == QLatin1String("--version")) {
            _action = Action::Version;
            return;
        }
        const QString option = qtOptionName(argument);
        // The debugger option carries its value behind the equals sign, so it is matched by its
        // prefix and the argument after it is still read.
        if (kQtFlags.contains(option) || option.startsWith(QLatin1String("qmljsdebugger=")))
            continue;
        // Anything else is the launch text, which the start reads and a
        // text that is no link leaves without effect.
        if (kQtOptionsWithValue.contains(option))
            ++i;
    }
}

QString ZkCommandLine::usage()
{
    return QStringLiteral(
        "Usage: mivolane [LINK]\n"
        "       mivolane --help | --version\n"
        "\n"
        "Starts the Mivolane video-conferencing client. Given a launch link it\n"
        "follows it; when the client already runs, the link goes to the running\n"
        "client and this start ends. Links have the form\n"
        "  kestro-private-mivo://joinmeeting?number=NUMBER  joins a meeting\n"
        "  kestro-private-mivo://wxworklocal?param=...     joins as a work app asks\n"
        "as the service's pages and the browser write them.\n"
        "\n"
        "Editions (ZK_EDITION):\n"
        "  unset or other  the bank edition, a private deployment: without a link it\n"
        "                  shows only its start-up notice, whose button quits\n"
        "  standard        the generic edition's sign-in form, a private deployment\n"
        "  public          the generic edition as a public deployment\n"
        "  yolm            the sign-on customer edition\n"
        "  velki           the Velki customer edition\n"
        "\n"
        "Environment:\n"
        "  ZK_EDITION             the edition, as above\n"
        "  ZK_NOTICE_CENTRE=1     the notice centre in any edition\n"
        "  ZK_RTCSDK_SCENARIO     a scenario file for the stand-in service\n"
        "  ZK_LOG_TO_TERMINAL=1   diagnostics on the terminal as well as in the log\n"
        "  ZK_ELEVATION_PROGRAM   the program upgrades install through (pkexec)\n"
        "\n"
        "Qt's own options (-platform, -style, -display, ...) are passed to Qt.\n");
}

QString ZkCommandLine::version()
{
    return QStringLiteral("mivolane %1\n").arg(QLatin1String(ZK_APP_VERSION));
}

int ZkCommandLine::answer(int argc, char* argv[])
{
    QStringList arguments;
    // Counting from 1 leaves out the program's name; with no further arguments the list is empty
    // and the client starts.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const ZkCommandLine commandLine(arguments);
    switch (commandLine.action()) {
    case Action::Start:
        return -1;
    case Action::Usage:
        // The converted bytes are a temporary that lives until the whole statement ends, long
        // enough for the call to read them.
        std::fputs(usage().toLocal8Bit().constData(), stdout);
        return 0;
    case Action::Version:
        std::fputs(version().toLocal8Bit().constData(), stdout);
        return 0;
    }
    return -1;
}
