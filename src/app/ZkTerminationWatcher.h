#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a normal end of the event loop, so a session
// logout or a kill still runs the orderly shutdown (upgrade controller, web pages,
// SDK). The signal handler only writes one byte into a socket pair; the rest
// happens on the main thread.
class ZkTerminationWatcher : public QObject
{
    Q_OBJECT

public:
    // Catches the signals from the moment it is called (the first instance calls
    // it once it holds the instance lock); a signal that arrives before the
    // watcher exists waits in the socket pair for it.
    static void installHandlers();

    explicit ZkTerminationWatcher(QObject* parent = nullptr);
    ~ZkTerminationWatcher() override;

signals:
    void sigTerminationRequested(int signalNumber);

private:
    static void _onSignal(int signalNumber);
    void _onReadable();

    QSocketNotifier* _notifier = nullptr;
};
