#include "ui/framework/BasePagerWidget.h"

#include "ui/framework/AutoResizeHandler.h"

BasePagerWidget::BasePagerWidget(QWidget* parent)
    : QWidget(parent)
{
}

QString BasePagerWidget::readStyleSheet(const QString& path)
{
    return AutoResizeHandler::readStyleSheet(path);
}

void BasePagerWidget::showEvent(QShowEvent* event)
{
    // Pages do their own work when shown; QWidget has nothing to add.
    Q_UNUSED(event)
}
