#include "shell/ZkCommandLine.h"

#include "app/ZkBuildInfo.h"
#include "app/ZkSchemeHandler.h"
#include "shell/ZkApplication.h"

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
    if (!argument.startsWith(QLatin1Char('-')))
        return QString();
    return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
}

// A refused argument is echoed on the terminal: its control characters must
// not reach it as such.
QString printable(QString text)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char('?');
    }
    return text;
}
} // namespace

ZkCommandLine::ZkCommandLine(const QStringList& arguments)
{
    _read(arguments);
}

void ZkCommandLine::_read(const QStringList& arguments)
{
    bool linkSeen = false;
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
        if (kQtFlags.contains(option) || option.startsWith(QLatin1String("qmljsdebugger=")))
            continue;
        if (kQtOptionsWithValue.contains(option) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        // The restart marker comes first; one link may follow it.
        if (argument == ZkApplication::rebootArgument() && i == 0)
            continue;
        if (!linkSeen && ZkSchemeHandler::isLaunchText(argument)) {
            linkSeen = true;
            continue;
        }
        _action = Action::Refuse;
        _refused = argument;
        return;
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
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const ZkCommandLine commandLine(arguments);
    switch (commandLine.action()) {
    case Action::Start:
        return -1;
    case Action::Usage:
        std::fputs(usage().toLocal8Bit().constData(), stdout);
        return 0;
    case Action::Version:
        std::fputs(version().toLocal8Bit().constData(), stdout);
        return 0;
    case Action::Refuse:
        std::fprintf(stderr, "mivolane: neither an option nor a launch link: %s\nTry 'mivolane --help'.\n",
                     printable(commandLine.refused()).toLocal8Bit().constData());
        return 2;
    }
    return -1;
}
