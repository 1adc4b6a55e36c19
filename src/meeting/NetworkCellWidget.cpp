#include "meeting/NetworkCellWidget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

QString borderSheet(NetworkCellWidget::borderType border)
{
    const QString left = QStringLiteral("border-left:1px solid rgb(168,168,168);");
    const QString top = QStringLiteral("border-top:1px solid rgb(168,168,168);");
    const QString right = QStringLiteral("border-right:1px solid rgb(168,168,168);");
    const QString bottom = QStringLiteral("border-bottom:1px solid rgb(168,168,168);");
    switch (border) {
    case NetworkCellWidget::HeaderFirst:
        return left + top + right + bottom;
    case NetworkCellWidget::HeaderOther:
        return top + right + bottom;
    case NetworkCellWidget::RowFirst:
        return left + right + bottom;
    case NetworkCellWidget::RowOther:
        return right + bottom;
    default:
        return QString();
    }
}

} // namespace

NetworkCellWidget::NetworkCellWidget(QWidget* parent, borderType border, bool centred)
    : QWidget(parent), m_label(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_label);
    // Fault mended: channel names are the participants' own texts; shown as rich text they
    // could pull local images and files into the table, so cells show plain text.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setStyleSheet(QStringLiteral("color:rgb(168,168,168);font: 18 13px;"));
    if (centred)
        m_label->setAlignment(Qt::AlignCenter);
    const QString sheet = borderSheet(border);
    if (!sheet.isEmpty()) {
        // A plain QWidget paints no style-sheet border of its own without this.
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(sheet);
    }
}

void NetworkCellWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

void NetworkCellWidget::setText(const QString& text)
{
    m_label->setText(text);
}
