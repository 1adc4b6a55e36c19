#include "upgrade/ZkUpgradeLook.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>

namespace ZkUpgradeLook {

void addCardShadow(QWidget* card, const char* colour, int blurRadius)
{
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QString::fromLatin1(colour)));
    shadow->setBlurRadius(blurRadius);
    card->setGraphicsEffect(shadow);
}

void showStatusText(QLabel* label, const QString& text)
{
    label->setTextFormat(Qt::PlainText);
    label->show();
    label->setText(text);
}

} // namespace ZkUpgradeLook
