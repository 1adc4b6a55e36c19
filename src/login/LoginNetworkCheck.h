#pragma once

#include <QObject>
#include <QString>

class QHostInfo;

// Tells once whether the service lies in the office network or on the
// internet, by the first address its host name resolves to. The lookup runs
// off the GUI thread; the answer arrives as sigChecked.
class LoginNetworkCheck : public QObject
{
    Q_OBJECT

public:
    explicit LoginNetworkCheck(QObject* parent = nullptr);

    // 10/8, 172.16/12, 192.168/16 and 169.254/16 (last octet 1 to 254).
    static bool isPrivateAddress(const QString& address);

    void start(const QString& host);
    bool isRunning() const { return m_running; }

signals:
    // Not sent when the host does not resolve: the flag stays as it was.
    void sigChecked(bool internet);
    void sigFinished();

private:
    void _onLookedUp(const QHostInfo& info);

    bool m_running = false;
};
