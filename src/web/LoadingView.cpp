/*
 * Covers the parent widget with a white panel and draws an icon that an endless property animation
 * turns. The animation writes the rotation property, setRotation() asks for a repaint, and
 * paintEvent() draws the icon at that angle. startLoading() and stopLoading() share m_stopped,
 * which decides whether a delayed stop still counts.
 */
#include "web/LoadingView.h"

#include <QEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

namespace {
constexpr int kTurnMs = 1000;
constexpr int kStopDelayMs = 1000;
} // namespace

LoadingView::LoadingView(QWidget* parent)
    : QWidget(parent)
{
    // The parent must not be null. Its resize events are seen only through this filter.
    parent->installEventFilter(this);
    setStyleSheet(QStringLiteral("background-color:white;"));
    setIcon(QStringLiteral(":/res/home/ic_h5_loading.png"));
    m_animation = new QPropertyAnimation(this, "rotation", nullptr);
    m_animation->setDuration(kTurnMs);
    m_animation->setStartValue(0);
    m_animation->setEndValue(360);
    // Loops without end; 360 degrees looks like 0, so the turn has no visible jump. A quarter of
    // the way, at 250 ms, the angle is 90.
    m_animation->setLoopCount(-1);
}

LoadingView::~LoadingView()
{
    delete m_animation;
    delete m_pixmap;
}

void LoadingView::setIcon(const QString& path)
{
    m_iconPath = path;
    delete m_pixmap;
    m_pixmap = new QPixmap(path);
    hide();
}

void LoadingView::setIconSize(int width, int height)
{
    m_iconWidth = width;
    m_iconHeight = height;
}

void LoadingView::setRotation(int angle)
{
    m_rotation = angle;
    if (m_pixmap && !m_pixmap->isNull())
        update();
}

void LoadingView::startLoading()
{
    // Cancels the effect of a stop still waiting on its timer: the callback finds false and leaves
    // the animation running.
    m_stopped = false;
    if (m_animation->state() != QAbstractAnimation::Running)
        m_animation->start();
    if (isHidden())
        show();
}

void LoadingView::stopLoading()
{
    m_stopped = true;
    hide();
    if (m_animation->state() != QAbstractAnimation::Running)
        return;
    QTimer::singleShot(kStopDelayMs, this, [this] {
        if (m_stopped)
            m_animation->stop();
    });
}

bool LoadingView::eventFilter(QObject* watched, QEvent* event)
{
    // A new size leads to resizeEvent(), which works out the painting offsets again. The event is
    // not consumed, so the parent still handles it.
    if (watched == parent() && event->type() == QEvent::Resize)
        setFixedSize(parentWidget()->size());
    return QWidget::eventFilter(watched, event);
}

void LoadingView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setPen(QColor(255, 255, 255, 255));
    painter.setBrush(QColor(255, 255, 255, 255));
    painter.drawRect(rect());
    painter.translate(m_centreX, m_centreY);
    painter.save();
    // Moves the origin to the middle of the icon, turns, and moves back, so the pivot is (16, 16)
    // for a 32 by 32 icon instead of its corner.
    painter.translate(m_halfIconWidth, m_halfIconHeight);
    painter.rotate(m_rotation);
    painter.translate(-m_halfIconWidth, -m_halfIconHeight);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (m_pixmap)
        painter.drawPixmap(QRect(0, 0, m_iconWidth, m_iconHeight), *m_pixmap);
    painter.restore();
    painter.end();
    QWidget::paintEvent(event);
}

void LoadingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_centreX = width() / 2;
    m_centreY = height() / 2;
    m_halfIconWidth = m_iconWidth / 2;
    m_halfIconHeight = m_iconHeight / 2;
}
