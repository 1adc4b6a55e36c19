#pragma once

class QLabel;
class QString;
class QWidget;

// Looks the upgrade dialogs share.
namespace ZkUpgradeLook {

// A centred drop shadow around the dialog's visible card where a compositor
// draws it; without one the dialog is opaque, its margin white with a thin border.
void addCardShadow(QWidget* dialog, QWidget* card, const char* colour, int blurRadius);
// Shows a status line; its text comes from outside and is never rendered as markup.
void showStatusText(QLabel* label, const QString& text);

} // namespace ZkUpgradeLook
