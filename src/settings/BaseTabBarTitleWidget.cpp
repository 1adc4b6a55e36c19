/*
 * Shows one tab title whose fixed width follows its text and whose colour and underline follow the
 * selection; construction and each change of title end by measuring the text again.
 */
#include "settings/BaseTabBarTitleWidget.h"

#include "app/ZkTools.h"
#include "ui_BaseTabBarTitleWidget.h"

#include <QtMath>

BaseTabBarTitleWidget::BaseTabBarTitleWidget(QWidget* parent, const QString& title)
    : QWidget(parent), ui(new Ui::BaseTabBarTitleWidget)
{
    ui->setupUi(this);
    ui->line->setStyleSheet(QStringLiteral("background:rgb(56, 118, 255)"));
    ui->line->hide();
    ui->title->setStyleSheet(QStringLiteral("font-size: 12px; color: rgba(57,57,70,204);"));
    ui->title->setText(title);
    // The width is measured from this QFont, so its pixel size has to match the 12px written in
    // the style sheets.
    QFont font = ui->title->font();
    font.setPixelSize(12);
    ui->title->setFont(font);
    _fixWidth();
}

BaseTabBarTitleWidget::~BaseTabBarTitleWidget()
{
    delete ui;
}

void BaseTabBarTitleWidget::setSelected(bool selected)
{
    ui->line->setVisible(selected);
    ui->title->setStyleSheet(selected ? QStringLiteral("font-size: 12px;color:rgb(56, 118, 255);")
                                      : QStringLiteral("font-size: 12px;color:rgb(57,57,70,204);"));
}

void BaseTabBarTitleWidget::setTitle(const QString& title)
{
    ui->title->setText(title);
    _fixWidth();
}

void BaseTabBarTitleWidget::_fixWidth()
{
    const int width = ZkTools::horizontalAdvance(QFontMetrics(ui->title->font()), ui->title->text());
    // A text 30 pixels wide still gets 50 pixels, while one of 72 gets 72.
    setFixedWidth(qMax(width, kMinWidth));
}
