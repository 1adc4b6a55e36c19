#include "ui/framework/ZkTranslucentWindow.h"

#include "ui/framework/ZkHDPIScaling.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QWidget>

namespace {

// The non-compositing border of frameless windows: grey at alpha 100, half a pixel wide.
const QColor kBorderColour(102, 102, 102, 100);
constexpr qreal kBorderWidth = 0.5;

// Paints the opaque window's white ground and border before its own painting.
class BorderPainter : public QObject
{
public:
    explicit BorderPainter(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* window = static_cast<QWidget*>(watched);
            QPainter painter(window);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            const QRectF all(window->rect());
            painter.fillRect(all, kBorderColour);
            painter.fillRect(all.adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth), Qt::white);
        }
        return false;
    }
};

} // namespace

bool ZkTranslucentWindow::apply(QWidget* window, QWidget* body, int blurRadius, const QColor& shadow)
{
    if (!window)
        return false;
    if (!ZkHDPIScaling::isCompositionEnabled()) {
        window->setAttribute(Qt::WA_TranslucentBackground, false);
        new BorderPainter(window);
        return false;
    }
    window->setAttribute(Qt::WA_TranslucentBackground);
    if (body && blurRadius > 0) {
        auto* effect = new QGraphicsDropShadowEffect(body);
        effect->setOffset(0, 0);
        effect->setBlurRadius(blurRadius);
        effect->setColor(shadow);
        body->setGraphicsEffect(effect);
    }
    return true;
}
