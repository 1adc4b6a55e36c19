#include "meeting/AvatorRotataAnimationWidget.h"

#include <QString>

AvatorRotataAnimationWidget::AvatorRotataAnimationWidget(QWidget* parent)
    : ZkLoadingWidget(QStringLiteral(":res/meeting/incomming_connect@2x.png"), parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}
