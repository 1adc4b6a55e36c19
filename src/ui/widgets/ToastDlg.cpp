/*
 * Nests a label in two transparent layers, so the dialog's own palette colour shows through as the
 * toast's background; Toast sets that colour and the text.
 */
#include "ui/widgets/ToastDlg.h"

#include "ui/framework/ZkUiCompat.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {
// Together the two margins keep the text 5 + 7 = 12 px from the window's edge.
constexpr int kToastDlgOuterMargin = 5;
constexpr int kToastDlgInnerMargin = 7;
} // namespace

ToastDlg::ToastDlg() : QDialog(nullptr)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kToastDlgOuterMargin, kToastDlgOuterMargin, kToastDlgOuterMargin, kToastDlgOuterMargin);
    // The window follows the label's size hint, growing and shrinking with each text.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* inner = new QWidget(this);
    inner->setStyleSheet(QStringLiteral("background:transparent"));
    grid->addWidget(inner);
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(kToastDlgInnerMargin, kToastDlgInnerMargin, kToastDlgInnerMargin, kToastDlgInnerMargin);
    m_label = new QLabel(inner);
    m_label->setStyleSheet(QStringLiteral("color: white; background:transparent"));
    m_label->setScaledContents(true);
    row->addWidget(m_label);
    ZkUiCompat::setWindowFlag(this, Qt::FramelessWindowHint, true);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void ToastDlg::setText(const QString& text)
{
    m_label->setText(text);
}

QString ToastDlg::text() const
{
    return m_label->text();
}
