/*
 * Stacks the widgets added to it in a single grid cell without margins, so that they share the
 * whole area and only their alignment places them.
 */
#include "video/ZkVideoCoverProxyWidget.h"

#include <QGridLayout>

ZkVideoCoverProxyWidget::ZkVideoCoverProxyWidget(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground, false);
    // A QWidget subclass paints its style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background-color:transparent;"));
    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void ZkVideoCoverProxyWidget::addWidget(QWidget* widget, Qt::Alignment alignment)
{
    m_layout->addWidget(widget, 0, 0, 1, 1, alignment);
}

void ZkVideoCoverProxyWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_layout->setContentsMargins(0, 0, 0, 0);
}
