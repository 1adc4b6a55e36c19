/*
 * Draws a small white tip bubble with an arrow on its upper edge. A layout keeps the text
 * container 8 pixels below the top, and paintEvent fills part of that strip with the arrow;
 * setTips replaces the text.
 */
#include "meeting/features/MeetingTipsView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPolygon>

MeetingTipsView::MeetingTipsView(QWidget* parent)
    : BaseWidget(parent, true, true)
    , m_container(new QWidget(this))
    , m_label(new QLabel(m_container))
{
    setObjectName(QStringLiteral("MeetingTipsView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(131, 34);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    // The top margin holds the arrow.
    grid->setContentsMargins(0, 8, 0, 0);
    m_container->setObjectName(QStringLiteral("widget_container"));
    auto* row = new QHBoxLayout(m_container);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(8, 4, 8, 4);
    m_label->setObjectName(QStringLiteral("lb_tips"));
    m_label->setAlignment(Qt::AlignCenter);
    // Text that looks like markup is shown literally instead of being rendered.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(tr("已经使用 SM4 加密"));
    row->addWidget(m_label);
    grid->addWidget(m_container, 0, 0);
    setStyleSheet(QStringLiteral("#widget_container{border-radius: 2px; background: white;}"
                                 "#lb_tips{color: rgb(57, 57, 70); font-weight: 23; font-size: 12px;}"));
}

void MeetingTipsView::setTips(const QString& tips)
{
    m_label->setText(tips);
}

// Passes on the widget's horizontal centre, in its parent's coordinates: x 100 and width 41 give
// 120.5.
qreal MeetingTipsView::getXDependingOnArrow(const QWidget* widget) const
{
    return translateX(float(widget->x() + widget->width() / 2.0));
}

void MeetingTipsView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const int y = m_container->y();
    QPolygon arrow;
    // The base lies on the container's top edge from 12 to 24 and the tip at 18 touches the
    // widget's top, so arrow and container join into one white shape.
    arrow << QPoint(12, y) << QPoint(18, 0) << QPoint(24, y);
    painter.drawPolygon(arrow);
    // Ended before the base class paints, since a widget can have only one active painter at a
    // time.
    painter.end();
    BaseWidget::paintEvent(event);
}
