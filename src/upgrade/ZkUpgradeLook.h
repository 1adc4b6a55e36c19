#pragma once

class QLabel;
class QString;
class QWidget;

// Looks the upgrade dialogs share.
namespace ZkUpgradeLook {

// A translucent dialog with a centred drop shadow around its visible card.
void addCardShadow(QWidget* dialog, QWidget* card, const char* colour, int blurRadius);
// Shows a status line with the given text.
void showStatusText(QLabel* label, const QString& text);

} // namespace ZkUpgradeLook
