/*
 * Gives the upgrade dialogs one common way to draw their shadow and show their status line.
 */
#include "upgrade/ZkUpgradeLook.h"

#include "ui/framework/ZkTranslucentWindow.h"

#include <QColor>
#include <QLabel>

namespace ZkUpgradeLook {

void addCardShadow(QWidget* dialog, QWidget* card, const char* colour, int blurRadius)
{
    // Eight hex digits are read as alpha, red, green, blue: "#4D000000" is black at alpha 77 of
    // 255.
    ZkTranslucentWindow::apply(dialog, card, blurRadius, QColor(QString::fromLatin1(colour)));
}

void showStatusText(QLabel* label, const QString& text)
{
    label->show();
    label->setText(text);
}

} // namespace ZkUpgradeLook
