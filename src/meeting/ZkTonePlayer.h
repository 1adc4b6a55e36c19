#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>

class QSoundEffect;

// Plays the meeting's tones (the ring, the enter sound). Each tone is one
// sound effect made on first use and kept, so the sound service is connected
// once, not for every tone. When the service cannot be reached, the effects
// stay (silent) and are made anew only after a pause that doubles each time,
// and the log says so once.
class ZkTonePlayer : public QObject
{
    Q_OBJECT

public:
    // GUI thread only.
    static ZkTonePlayer* instance();

    static constexpr int kServiceCheckMs = 3000;
    static constexpr int kFirstRetryPauseMs = 5000;
    static constexpr int kLongestRetryPauseMs = 10 * 60 * 1000;

    // Plays the sound file once or until stopped; returns its effect, which
    // stays owned by the player.
    QSoundEffect* play(const QString& path, bool loop);

    bool isServiceReachable() const { return !m_unreachable; }
    // How long the player waits before it tries the sound service again.
    int retryPauseMs() const { return m_retryPauseMs; }

private:
    explicit ZkTonePlayer(QObject* parent) : QObject(parent) {}

    QSoundEffect* _effect(const QString& path);
    void _checkService();

    QHash<QString, QPointer<QSoundEffect>> m_effects;
    bool m_checkPending = false;
    bool m_unreachable = false;
    bool m_told = false;
    int m_retryPauseMs = kFirstRetryPauseMs;
    QElapsedTimer m_sinceFailure;
};
