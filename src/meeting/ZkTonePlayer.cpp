#include "meeting/ZkTonePlayer.h"

#include "app/UILog.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

ZkTonePlayer* ZkTonePlayer::instance()
{
    // Owned by the application object, so that its effects go before the sound system does.
    static QPointer<ZkTonePlayer> player;
    if (!player)
        player = new ZkTonePlayer(QCoreApplication::instance());
    return player;
}

QSoundEffect* ZkTonePlayer::play(const QString& path, bool loop)
{
    if (m_unreachable && m_sinceFailure.elapsed() >= m_retryPauseMs) {
        // Time to try the service again: only new effects connect to it.
        for (const QPointer<QSoundEffect>& effect : qAsConst(m_effects))
            delete effect.data();
        m_effects.clear();
        m_retryPauseMs = qMin(2 * m_retryPauseMs, kLongestRetryPauseMs);
        m_unreachable = false;
    }
    QSoundEffect* effect = _effect(path);
    effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    effect->play();
    if (!m_checkPending && !m_unreachable) {
        m_checkPending = true;
        QTimer::singleShot(kServiceCheckMs, this, &ZkTonePlayer::_checkService);
    }
    return effect;
}

QSoundEffect* ZkTonePlayer::_effect(const QString& path)
{
    QPointer<QSoundEffect>& effect = m_effects[path];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(path));
        effect->setVolume(1.0);
    }
    return effect;
}

void ZkTonePlayer::_checkService()
{
    m_checkPending = false;
    // Without the sound service an effect never gets past loading.
    bool ready = false;
    for (const QPointer<QSoundEffect>& effect : qAsConst(m_effects))
        ready = ready || (effect && effect->status() == QSoundEffect::Ready);
    if (ready || m_effects.isEmpty()) {
        m_retryPauseMs = kFirstRetryPauseMs;
        return;
    }
    m_unreachable = true;
    m_sinceFailure.start();
    if (!m_told) {
        m_told = true;
        UILogImpl("UI", 3, "Audio: %s the sound service cannot be reached; tones stay silent, tried again after "
                  "growing pauses", __func__);
    }
}
