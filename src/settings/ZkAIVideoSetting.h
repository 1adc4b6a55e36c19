#pragma once

#include "ui/framework/BaseFramelessWidget.h"

// The video-effects panel as its callers know it: the settings module embeds
// it, the meeting window shows it as a window of its own.
class ZkAIVideoSetting : public BaseFramelessWidget
{
    Q_OBJECT

public:
    static ZkAIVideoSetting* create(bool embedded, bool canUse, QWidget* parent);

protected:
    using BaseFramelessWidget::BaseFramelessWidget;
};
