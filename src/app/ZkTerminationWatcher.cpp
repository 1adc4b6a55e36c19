/*
 * Carries a termination signal out of the handler, where few calls are allowed, into the Qt event
 * loop. The handler writes to the first end of a socket pair; a notifier on the second end wakes
 * _onReadable(), which announces the signal and quits the application.
 */
#include "app/ZkTerminationWatcher.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};
constexpr int kHandled[] = {SIGTERM, SIGINT, SIGHUP};
} // namespace

void ZkTerminationWatcher::installHandlers()
{
    if (g_signalPipe[0] >= 0)
        return;
    // The pair comes before the handlers, so that a handler finds an open descriptor.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = &ZkTerminationWatcher::_onSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted calls such as read() resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    // A closed terminal or an ended session hangs up: the same orderly end.
    for (const int signalNumber : kHandled)
        ::sigaction(signalNumber, &action, nullptr);
}

ZkTerminationWatcher::ZkTerminationWatcher(QObject* parent) : QObject(parent)
{
    installHandlers();
    if (g_signalPipe[1] < 0)
        return;
    _notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, &ZkTerminationWatcher::_onReadable);
}

ZkTerminationWatcher::~ZkTerminationWatcher()
{
    // Default handling returns before the descriptors close; otherwise a late signal could write
    // to a closed or reused one.
    for (const int signalNumber : kHandled)
        ::signal(signalNumber, SIG_DFL);
    for (int& fd : g_signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void ZkTerminationWatcher::_onSignal(int signalNumber)
{
    const char byte = static_cast<char>(signalNumber);
    if (g_signalPipe[0] >= 0)
        (void)!::write(g_signalPipe[0], &byte, 1);
}

void ZkTerminationWatcher::_onReadable()
{
    char byte = 0;
    if (::read(g_signalPipe[1], &byte, 1) != 1)
        return;
    emit sigTerminationRequested(byte);
    QCoreApplication::quit();
}
