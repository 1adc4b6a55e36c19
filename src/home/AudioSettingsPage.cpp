/*
 * Counts the calls to reload the audio defaults and to stop tests, without touching a device
 * itself.
 */
#include "home/AudioSettingsPage.h"

AudioSettingsPage::AudioSettingsPage(QWidget* parent)
    : BasePagerWidget(parent)
{
    setObjectName(QStringLiteral("AudioSettingsPage"));
}

void AudioSettingsPage::reloadAudioDefault()
{
    ++m_reloadAudioDefaultCount;
}

void AudioSettingsPage::stopAll()
{
    ++m_stopAllCount;
}

void AudioSettingsPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}
