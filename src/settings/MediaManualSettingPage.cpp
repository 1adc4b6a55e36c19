#include "settings/MediaManualSettingPage.h"

MediaManualSettingPage::MediaManualSettingPage(QWidget* parent) : BasePagerWidget(parent)
{
    setObjectName(QStringLiteral("MediaManualSettingPage"));
}

void MediaManualSettingPage::setCurrentStackWidget(ZkMediaManualType type)
{
    m_type = type;
}

void MediaManualSettingPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}
