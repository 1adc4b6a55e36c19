#include "settings/FeedbackSettingsPage.h"

FeedbackSettingsPage::FeedbackSettingsPage(QWidget* parent) : BasePagerWidget(parent)
{
    setObjectName(QStringLiteral("FeedbackSettingsPage"));
}

void FeedbackSettingsPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}
