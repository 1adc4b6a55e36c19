#pragma once

#include <QApplication>
#include <QPointer>

class QLocalServer;
class QLockFile;

// One running instance per user and application id. The first process to take
// the instance lock listens on a local socket; later ones send it one message
// and exit. The lock and the socket live in the temporary folder and are keyed by
// the id, the user and the home folder, so separate users never see each other.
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

    QString id() const { return _id; }
    QWidget* activationWindow() const { return _activationWindow; }
    void setActivationWindow(QWidget* window, bool activateOnMessage = true);

public slots:
    void activateWindow();

signals:
    void messageReceived(const QString& message);

private:
    void _startListening();
    void _readMessage();

    QString _id;
    QString _socketName;
    QLockFile* _lock = nullptr;
    QLocalServer* _server = nullptr;
    bool _primary = false;
    bool _activationConnected = false;
    QPointer<QWidget> _activationWindow;
};
