#include "meeting/ZkTonePlayer.h"

#include "app/UILog.h"
#include "app/ZkSoundService.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

ZkTonePlayer* ZkTonePlayer::instance()
{
    // Owned by the application object, so that its effects go before the sound system does.
    static QPointer<ZkTonePlayer> player;
    if (!player)
        player = new ZkTonePlayer(ZkSoundService::instance(), QCoreApplication::instance());
    return player;
}

ZkTonePlayer::ZkTonePlayer(ZkSoundService* service, QObject* parent) : QObject(parent), m_service(service)
{
    connect(m_service, &ZkSoundService::sigReachableAgain, this, &ZkTonePlayer::_onReachableAgain);
}

void ZkTonePlayer::play(const QString& path, bool loop)
{
    if (loop)
        m_looping.insert(path);
    else
        m_looping.remove(path);
    emit sigPlayed(path, loop);
    // Every effect made without the service would be refused anew.
    if (!m_service->isReachable())
        return;
    QSoundEffect* effect = _effect(path);
    effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    effect->play();
    if (!m_checkPending) {
        m_checkPending = true;
        QTimer::singleShot(kServiceCheckMs, this, &ZkTonePlayer::_checkEffects);
    }
}

void ZkTonePlayer::stop(const QString& path)
{
    m_looping.remove(path);
    if (QSoundEffect* effect = m_effects.value(path))
        effect->stop();
}

QSoundEffect* ZkTonePlayer::effect(const QString& path) const
{
    return m_effects.value(path);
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

void ZkTonePlayer::_checkEffects()
{
    m_checkPending = false;
    // Without the sound service an effect never gets past loading; a file that
    // cannot be decoded ends in an error instead, which is no sign of the service.
    bool ready = false;
    bool loading = false;
    for (const QPointer<QSoundEffect>& effect : qAsConst(m_effects)) {
        ready = ready || (effect && effect->status() == QSoundEffect::Ready);
        loading = loading || (effect && effect->status() == QSoundEffect::Loading);
    }
    if (ready || !loading)
        return;
    _dropEffects();
    m_service->reportUnreachable();
}

void ZkTonePlayer::_dropEffects()
{
    for (const QPointer<QSoundEffect>& effect : qAsConst(m_effects))
        delete effect.data();
    m_effects.clear();
}

void ZkTonePlayer::_onReachableAgain()
{
    // Effects made while the service was gone never recover: new ones connect.
    _dropEffects();
    const QSet<QString> looping = m_looping;
    for (const QString& path : looping)
        play(path, true);
}
