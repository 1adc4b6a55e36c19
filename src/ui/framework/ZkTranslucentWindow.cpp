/*
 * Clears the window's own background and gives its body an even shadow; a second call replaces the
 * first, as setGraphicsEffect deletes the earlier effect.
 */
#include "ui/framework/ZkTranslucentWindow.h"

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QWidget>

void ZkTranslucentWindow::apply(QWidget* window, QWidget* body, int blurRadius, const QColor& shadow)
{
    window->setAttribute(Qt::WA_TranslucentBackground);
    auto* effect = new QGraphicsDropShadowEffect(body);
    effect->setOffset(0, 0);
    effect->setBlurRadius(blurRadius);
    effect->setColor(shadow);
    body->setGraphicsEffect(effect);
}
