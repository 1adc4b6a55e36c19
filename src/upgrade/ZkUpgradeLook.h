#pragma once

class QLabel;
class QString;
class QWidget;

// Looks the upgrade dialogs share.
namespace ZkUpgradeLook {

// A centred drop shadow around the dialog's visible card.
void addCardShadow(QWidget* card, const char* colour, int blurRadius);
// Shows a status line; its text comes from outside and is never rendered as markup.
void showStatusText(QLabel* label, const QString& text);

} // namespace ZkUpgradeLook
