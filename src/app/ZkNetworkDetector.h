#pragma once

#include <QObject>
#include <atomic>

// Mirrors the SDK's connection state as an "online" flag for the pages that
// load web content, and re-announces every connection report. Lives on the
// GUI thread, where the reports arrive queued.
class ZkNetworkDetector : public QObject
{
    Q_OBJECT

public:
    static ZkNetworkDetector* instance();

    // True until the SDK reports otherwise.
    bool isOnline() const { return m_online; }

signals:
    // Every report, even one that does not change the flag.
    void sigNetworkStateChanged(bool isOnline);

public slots:
    // Called at shutdown; nothing is left to stop.
    void stop();

private:
    ZkNetworkDetector();

    void _onConnectionChanged(bool connected);

    static std::atomic<ZkNetworkDetector*> _self;
    bool m_online = true;
};
