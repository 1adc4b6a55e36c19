#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Knows whether the desktop's sound service can be reached, so that nothing
// in the client touches it while it is missing: every attempt to connect is
// refused loudly by the sound libraries. The service is checked once on the
// first question; while it is missing it is checked again after pauses that
// double up to a cap, the log says so once, and sigReachableAgain() wakes
// whoever gave up on it. GUI thread only.
class ZkSoundService : public QObject
{
    Q_OBJECT

public:
    // True when the service answers.
    using Probe = std::function<bool()>;

    static constexpr int kFirstPauseMs = 5000;
    static constexpr int kLongestPauseMs = 10 * 60 * 1000;

    // The process's watcher of the real service.
    static ZkSoundService* instance();

    explicit ZkSoundService(Probe probe, int firstPauseMs = kFirstPauseMs, int longestPauseMs = kLongestPauseMs,
                            QObject* parent = nullptr);

    // Whether sounds may be played now. The first question checks the
    // service; later ones answer from what the watcher knows.
    bool isReachable();
    // A user of the service found it gone although it was thought reachable.
    void reportUnreachable();
    // The pause before the next check; 0 while the service is reachable.
    int pauseMs() const;

signals:
    void sigReachableAgain();

private:
    enum class State { Unknown, Reachable, Missing };

    void _onMissing();
    void _onCheckDue();

    Probe m_probe;
    const int m_firstPauseMs;
    const int m_longestPauseMs;
    State m_state = State::Unknown;
    int m_nextPauseMs;
    bool m_told = false;
    // The last loss came from a user's report, not from a check.
    bool m_reported = false;
    QTimer m_check;
};
