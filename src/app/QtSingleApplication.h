#pragma once

#include <QApplication>
#include <QPointer>

#include <functional>

class QLockFile;
class ZkInstanceChannel;

// One running instance per user and application id. The first process to take
// the instance lock listens on a local socket; later ones send it one message
// and exit. The lock lives in the user's own folder, the socket in the user's
// runtime folder; both are keyed by the id and the home folder, and what
// another user owns there is never used. A start that cannot tell whether it
// is alone, or cannot reach the running instance, does not run beside it.
class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QtSingleApplication(const QString& appId, int& argc, char** argv);
    ~QtSingleApplication() override;

    // True while another process holds the lock, or when no lock can be had.
    // The first call that gets the lock makes this process the primary
    // instance; from then on it reports false.
    bool isRunning();
    // Delivers the message to the primary instance, trying for up to
    // `timeoutMs`; when that fails it tells the user why.
    bool sendMessage(const QString& message, int timeoutMs);

    // Where the socket and the lock of `appId` live for this user. Empty when
    // the user has no private folder for them.
    static QString channelPath(const QString& appId);
    static QString lockPath(const QString& appId);

    QString id() const { return _id; }
    QWidget* activationWindow() const { return _activationWindow; }
    void setActivationWindow(QWidget* window, bool activateOnMessage = true);
    // The channel of the primary instance, else null.
    ZkInstanceChannel* channel() const { return _channel; }
    // Messages the filter refuses never reach messageReceived (set before isRunning()).
    void setMessageFilter(std::function<bool(const QString&)> filter);

public slots:
    void activateWindow();

signals:
    void messageReceived(const QString& message);

private:
    void _startListening();

    QString _id;
    QString _socketPath;
    // Why this start cannot run beside or reach another; empty when it can.
    QString _refusal;
    QLockFile* _lock = nullptr;
    ZkInstanceChannel* _channel = nullptr;
    std::function<bool(const QString&)> _filter;
    bool _primary = false;
    bool _activationConnected = false;
    QPointer<QWidget> _activationWindow;
};
