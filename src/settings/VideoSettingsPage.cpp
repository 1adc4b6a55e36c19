#include "settings/VideoSettingsPage.h"

VideoSettingsPage::VideoSettingsPage(QWidget* parent) : BasePagerWidget(parent)
{
    setObjectName(QStringLiteral("VideoSettingsPage"));
}

void VideoSettingsPage::reloadVideoDefault()
{
    ++m_reloadVideoDefaultCount;
}

void VideoSettingsPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}
