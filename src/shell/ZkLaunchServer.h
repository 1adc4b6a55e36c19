#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ZkAwakeEvent;
class ZkDialog;

// The bank edition takes its REST server from the launch URL. A link must not
// move the client to another server behind the user's back: the address has to
// be well-formed, and a server other than the stored one is applied only after
// the user agreed to it.
class ZkLaunchServer : public QObject
{
    Q_OBJECT

public:
    enum Verdict
    {
        NoServer,  // the URL names no server
        Malformed, // host or port is not a usable address: keep the stored server
        Unchanged, // the stored server already
        Different, // ask the user
    };
    Q_ENUM(Verdict)

    static Verdict check(const QString& host, const QString& port, const QString& currentHost,
                         const QString& currentPort);

    // The server a link asks for: a join link names host and port (no port
    // keeps ours), a messenger link the host only; other links name none
    // (empty host).
    static void linkServer(const ZkAwakeEvent& link, const QString& currentPort, QString* host, QString* port);

    // A question about switching to `host`:`port`, both well-formed.
    ZkLaunchServer(const QString& host, const QString& port, QObject* parent = nullptr);
    ~ZkLaunchServer() override;

    // Shows the question; with `wait` returns only once it is answered.
    void ask(bool wait);
    // The question while it is shown, else null.
    ZkDialog* dialog() const;

signals:
    // The user answered; when `switched`, the server has been applied and stored.
    void sigAnswered(bool switched);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _answer(bool switched);

    QString m_host;
    QString m_port;
    QPointer<ZkDialog> m_dialog;
    bool m_answered = false;
};
