/*
 * Lets a frameless window be dragged by its own surface and sized or placed when shown. A left
 * press stores the grab offset, moves keep the window at that offset from the pointer, and a
 * release ends the drag. A maximised window is restored first and then follows the pointer.
 */
#include "ui/framework/BaseWidget.h"

#include "ui/framework/AutoResizeHandler.h"
#include "ui/framework/ZkUiCompat.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScreen>

BaseWidget::BaseWidget(QWidget* parent, bool pressedEnable, bool moveToCenter)
    : QWidget(parent)
    , m_pressedEnable(pressedEnable)
    , m_moveToCenter(moveToCenter)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
}

QString BaseWidget::readStyleSheet(const QString& path)
{
    return AutoResizeHandler::readStyleSheet(path);
}

void BaseWidget::showMaximized()
{
    const QScreen* screen = ZkUiCompat::screen(this);
    if (!screen)
        return;
    // A screen without panels gives the whole of it to a maximised window anyway.
    if (screen->size() == screen->availableSize()) {
        showFullScreen();
        return;
    }
    QWidget::showMaximized();
    setGeometry(screen->availableGeometry());
    // Set again after the geometry so that the window still counts as maximised, the state
    // mouseMoveEvent looks for before it restores.
    setWindowState(Qt::WindowMaximized);
}

void BaseWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint local = event->localPos().toPoint();
    // The product is zero along the left column and the top row, so a press with x or y at 0
    // starts no drag.
    if (m_pressedEnable && local.x() * local.y() > 0 && event->button() == Qt::LeftButton) {
        m_pressX = local.x();
        m_pressY = local.y();
        m_pressed = true;
    }
}

void BaseWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressedEnable || !m_pressed)
        return;
    const QPoint local = event->localPos().toPoint();
    if (windowState() == Qt::WindowMaximized) {
        // Restore first, keeping the grabbed point's relative place across the window.
        const int x = width() > 0 ? qRound(local.x() * double(normalGeometry().width()) / width()) : local.x();
        const QPoint scaled(x, local.y());
        showNormal();
        // Runs mousePressEvent again to store an offset that fits the restored width; later moves
        // would otherwise use the old one. Grabbed at x 960 of 1920 and restored to 800 wide, the
        // offset becomes 400.
        QMouseEvent press(QEvent::MouseButtonPress, scaled, mapToGlobal(scaled), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(this, &press);
        return;
    }
    move(event->globalPos() - QPoint(m_pressX, m_pressY));
    event->accept();
}

void BaseWidget::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_pressed = false;
}

void BaseWidget::resizeEvent(QResizeEvent* event)
{
    emit onDidResize(event->size(), event->oldSize());
}

void BaseWidget::showEvent(QShowEvent* event)
{
    Q_UNUSED(event)
    AutoResizeHandler::doAutoResize(this, m_moveToCenter);
}
