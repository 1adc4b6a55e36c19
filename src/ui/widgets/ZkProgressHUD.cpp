/*
 * Covers a parent widget with nested layers: a container that fills the overlay and may dim it, a
 * fixed box in its centre, and in that the spinner above the message. startLoading() and
 * stopLoading() switch visibility and spinner together. An event filter on the parent passes its
 * new size on to the overlay.
 */
#include "ui/widgets/ZkProgressHUD.h"

#include "ui/widgets/ZkLoadingWidget.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ZkProgressHUD::ZkProgressHUD(QWidget* parent) : BaseWidget(parent, false, false)
{
    if (parent)
        parent->installEventFilter(this);

    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZkProgressHUD"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("container_wgt"));
    grid->addWidget(m_container, 0, 0);

    auto* centre = new QGridLayout(m_container);
    centre->setObjectName(QStringLiteral("gridLayout_2"));
    m_box = new QWidget(m_container);
    m_box->setObjectName(QStringLiteral("hud_wgt"));
    // Of the 108 px height, margins of 20 and 16 and the gap of 16 leave 56; the 36 px spinner
    // then leaves at most 20 for the message.
    m_box->setFixedSize(140, 108);
    centre->addWidget(m_box, 0, 0, Qt::AlignCenter);

    auto* column = new QVBoxLayout(m_box);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(16);
    column->setContentsMargins(0, 20, 0, 16);
    m_iconWidget = new QWidget(m_box);
    m_iconWidget->setObjectName(QStringLiteral("icon_wgt"));
    auto* iconRow = new QHBoxLayout(m_iconWidget);
    iconRow->setObjectName(QStringLiteral("horizontalLayout"));
    iconRow->setSpacing(0);
    iconRow->setContentsMargins(0, 0, 0, 0);
    m_spinner = new ZkLoadingWidget(m_iconWidget);
    m_spinner->setObjectName(QStringLiteral("loading_wgt"));
    m_spinner->setFixedSize(36, 36);
    iconRow->addWidget(m_spinner);
    column->addWidget(m_iconWidget);
    m_message = new QLabel(m_box);
    m_message->setObjectName(QStringLiteral("label_msg"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setText(tr("加载中..."));
    column->addWidget(m_message);

    m_message->setStyleSheet(
        QStringLiteral("color: rgba(255, 255, 255, 1);font-size: 14px;font-weight: 400;background: transparent;"));
    m_box->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0.6);border-radius: 3px;"));
    // The box's sheet has no selector and so reaches its children too; transparent backgrounds
    // here and on the message keep the dark colour from being laid on twice.
    m_iconWidget->setStyleSheet(QStringLiteral("background: transparent;"));
    // A child that was hidden explicitly does not appear along with its parent.
    hide();
}

void ZkProgressHUD::startLoading()
{
    show();
    m_spinner->startLoading();
}

void ZkProgressHUD::stopLoading()
{
    hide();
    // The spinner's timer would run on in a hidden widget, so it is stopped separately.
    m_spinner->stopLoading();
}

void ZkProgressHUD::setLoadingText(const QString& text)
{
    m_message->setText(text);
}

void ZkProgressHUD::setBackgroundEnabled(bool enabled)
{
    // This sheet also reaches the box, whose own sheet takes precedence.
    m_container->setStyleSheet(enabled ? QStringLiteral("background-color: rgba(0, 0, 0, 0.25);")
                                       : QStringLiteral("background: transparent;"));
}

bool ZkProgressHUD::eventFilter(QObject* watched, QEvent* event)
{
    // The parent already has its new size when this event arrives.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setFixedSize(parentWidget()->size());
    return BaseWidget::eventFilter(watched, event);
}
