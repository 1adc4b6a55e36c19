#include "home/HomeWidget.h"

#include "settings/ZkAIVideoSetting.h"
#include "ui_HomeWidget.h"

void HomeWidget::onCanUseVideoVirtualBackground(bool canUse)
{
    // The entry is offered whatever the SDK answers; the panel itself handles what is allowed.
    Q_UNUSED(canUse)
    ui->ckbt_set_ai->show();
}

void HomeWidget::onSetAiVideoChange()
{
    if (!m_aiVideoPage) {
        m_aiVideoPage = ZkAIVideoSetting::create(true, false, nullptr);
        ui->setStackedWidget->addWidget(m_aiVideoPage);
    }
    ui->setStackedWidget->setCurrentWidget(m_aiVideoPage);
}
