#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class QSoundEffect;
class ZkSoundService;

// Plays the meeting's tones (the ring, the enter sound). Each tone is one
// sound effect made on first use and kept, so the sound service is connected
// once, not for every tone. While the service is missing no effect is made at
// all: the tones stay silent, and a ring still wanted when the service answers
// again starts then.
class ZkTonePlayer : public QObject
{
    Q_OBJECT

public:
    // GUI thread only; asks the process's sound service watcher.
    static ZkTonePlayer* instance();

    ZkTonePlayer(ZkSoundService* service, QObject* parent);

    // How long a new effect may take to load before the service is taken for gone.
    static constexpr int kServiceCheckMs = 3000;

    // Plays the sound file once or, with `loop`, until stop().
    void play(const QString& path, bool loop);
    void stop(const QString& path);

    // The tone's effect, null while none is made.
    QSoundEffect* effect(const QString& path) const;

signals:
    // Every tone asked for, also one that stays silent for want of the service.
    void sigPlayed(const QString& path, bool loop);

private:
    QSoundEffect* _effect(const QString& path);
    void _checkEffects();
    void _dropEffects();
    void _onReachableAgain();

    ZkSoundService* m_service;
    QHash<QString, QPointer<QSoundEffect>> m_effects;
    QSet<QString> m_looping;
    bool m_checkPending = false;
};
