#pragma once

#include <QApplication>
#include <QPointer>

class QLockFile;
class ZkInstanceChannel;

// One running instance per user and application id. The first process to take
// the instance lock listens on a local socket; later ones send it one message
// and exit. Lock and socket live in the user's runtime folder and are keyed by
// the id and the home folder; what another user owns there is never used.
class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QtSingleApplication(const QString& appId, int& argc, char** argv);
    ~QtSingleApplication() override;

    // True while another process holds the lock. The first call that gets the
    // lock makes this process the primary instance; from then on it reports false.
    bool isRunning();
    bool sendMessage(const QString& message, int timeoutMs);

    // Where the socket of `appId` lives for this user; its lock is beside it
    // with ".lock" added. Empty when the user has no private runtime folder.
    static QString channelPath(const QString& appId);

    QString id() const { return _id; }
    QWidget* activationWindow() const { return _activationWindow; }
    void setActivationWindow(QWidget* window, bool activateOnMessage = true);
    // The channel of the primary instance, else null.
    ZkInstanceChannel* channel() const { return _channel; }

public slots:
    void activateWindow();

signals:
    void messageReceived(const QString& message);

private:
    void _startListening();

    QString _id;
    QString _socketPath;
    QLockFile* _lock = nullptr;
    ZkInstanceChannel* _channel = nullptr;
    bool _primary = false;
    bool _activationConnected = false;
    QPointer<QWidget> _activationWindow;
};
