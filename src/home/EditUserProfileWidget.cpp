/*
 * Paints a picture inside a fixed square and lets the user zoom and drag it. Loading keeps the
 * original in m_source and a fitted copy in m_scaled; zooming and dragging only change m_zoom,
 * m_offset and m_action, and paintEvent does the rescaling and limits the offset. Each such change
 * ends in sigImgFromRect, on which a listener can grab the widget to get the new square.
 */
#include "home/EditUserProfileWidget.h"

#include "app/UILog.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace {
constexpr int kProfileFrameSide = 270;
constexpr double kProfileZoomMin = 1.0;
constexpr double kProfileZoomMax = 2.0;
constexpr double kProfileZoomStep = 0.1;
} // namespace

EditUserProfileWidget::EditUserProfileWidget(QWidget* parent)
    : BaseWidget(parent, false, false)
    , m_frame(0, 0, kProfileFrameSide, kProfileFrameSide)
{
    setFixedSize(kProfileFrameSide, kProfileFrameSide);
    // Without this attribute Qt sends no HoverEnter and HoverLeave, which eventFilter needs to
    // switch the cursor.
    setAttribute(Qt::WA_Hover);
    installEventFilter(this);
}

bool EditUserProfileWidget::onLoadImage(const QString& path)
{
    m_path = path;
    // A file that does not load keeps the previous picture, fitted afresh.
    const bool loaded = _loadAvatarPixmap(path);
    if (m_source.isNull())
        return false;
    const int w = m_source.width();
    const int h = m_source.height();
    const float side = kProfileFrameSide;
    // The shorter side is brought to 270 and the longer one follows: 1080×540 becomes 540×270. A
    // square picture keeps this initial size.
    QSize fitted(kProfileFrameSide, kProfileFrameSide);
    if (h < w)
        fitted = QSize(int(float(w) / (float(h) / side)), kProfileFrameSide);
    else if (w < h)
        fitted = QSize(kProfileFrameSide, int(float(h) / (float(w) / side)));
    m_scaled = m_source.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_baseSize = m_scaled.size();
    _onPresetImage();
    return loaded;
}

bool EditUserProfileWidget::_loadAvatarPixmap(const QString& path)
{
    if (!QFile::exists(path)) {
        UILogImpl("UI", 2, "%s file not exists! avatarPath = %s", __func__, qUtf8Printable(path));
        return false;
    }
    QPixmap picture;
    const QString cacheFolder = QDir::currentPath() + QDir::separator() + QStringLiteral("cache");
    // Files under the cache folder are decoded from their bytes, so Qt goes by the content and not
    // by the name.
    if (path.contains(cacheFolder)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            picture.loadFromData(file.readAll());
    } else {
        picture.load(path);
    }
    if (picture.isNull()) {
        UILogImpl("UI", 2, "%s image is null!", __func__);
        return false;
    }
    m_source = picture;
    return true;
}

void EditUserProfileWidget::_onPresetImage()
{
    m_zoom = kProfileZoomMin;
    update();
    _updateImgFromRect();
}

void EditUserProfileWidget::_changed(Action action)
{
    // Has to come before the signal: a listener that grabs the widget paints it at once, and
    // paintEvent rescales only when a zoom is pending here.
    m_action = action;
    update();
    _updateImgFromRect();
}

void EditUserProfileWidget::_updateImgFromRect()
{
    emit sigImgFromRect();
}

void EditUserProfileWidget::onZoomInImage()
{
    const double z = m_zoom + kProfileZoomStep;
    // A step that would overshoot stops at the limit: 1.95 goes to 2.0, and at 2.0 nothing is
    // emitted.
    if (z <= kProfileZoomMax)
        m_zoom = z;
    else if (m_zoom < kProfileZoomMax)
        m_zoom = kProfileZoomMax;
    else
        return;
    _changed(ZoomIn);
}

void EditUserProfileWidget::onZoomOutImage()
{
    const double z = m_zoom - kProfileZoomStep;
    if (z >= kProfileZoomMin) {
        m_zoom = z;
        _changed(ZoomOut);
    } else if (m_zoom > kProfileZoomMin) {
        // _onPresetImage sets the zoom to 1.0 but no action; without this one paintEvent would go
        // on drawing the enlarged m_scaled.
        m_action = ZoomOut;
        _onPresetImage();
    }
}

void EditUserProfileWidget::onZoomValueChanged(double value)
{
    const double z = value / 100 + 1;
    // A value of 50 means a zoom of 1.5. Values outside 0 to 100 are ignored, not clamped.
    if (z < kProfileZoomMin || z > kProfileZoomMax)
        return;
    const Action action = z < m_zoom ? ZoomOut : ZoomIn;
    m_zoom = z;
    _changed(action);
}

bool EditUserProfileWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::HoverEnter)
        setCursor(Qt::SizeAllCursor);
    else if (watched == this && event->type() == QEvent::HoverLeave)
        setCursor(Qt::ArrowCursor);
    return BaseWidget::eventFilter(watched, event);
}

void EditUserProfileWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_lastPos = event->localPos().toPoint();
        m_pressed = true;
    }
}

void EditUserProfileWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
}

void EditUserProfileWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    const QPoint position = event->localPos().toPoint();
    m_offset += position - m_lastPos;
    m_lastPos = position;
    _changed(Move);
}

void EditUserProfileWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (m_source.isNull())
        return;
    if (m_action == ZoomIn || m_action == ZoomOut) {
        // Scaled from the original each time, so repeated zooming does not add blur. A base of
        // 540×270 at 1.5 gives 810×405.
        m_scaled = m_source.scaled(QSize(int(m_baseSize.width() * m_zoom), int(m_baseSize.height() * m_zoom)),
                                   Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_action = None;
    }
    const int w = m_scaled.width();
    const int h = m_scaled.height();
    const int side = m_frame.width();
    // The picture always covers the whole square.
    const int limitX = w / 2 - side / 2;
    const int limitY = h / 2 - side / 2;
    // For 810×405 the limits are 405 - 135 = 270 and 202 - 135 = 67, so a horizontal offset of 300
    // becomes 270. The clamped value is stored, so dragging back from an edge takes effect at
    // once.
    if (qAbs(m_offset.x()) >= limitX)
        m_offset.setX(m_offset.x() > 0 ? limitX : -limitX);
    if (qAbs(m_offset.y()) >= limitY)
        m_offset.setY(m_offset.y() > 0 ? limitY : -limitY);
    // The source start moves against the offset: in a picture 810 wide, offset 270 starts at
    // column 0, offset 0 at 270 and offset -270 at 540, which leaves exactly the last 270 columns.
    const int sourceX = qMax(0, w / 2 - side / 2 - m_offset.x());
    const int sourceY = qMax(0, h / 2 - side / 2 - m_offset.y());
    const int targetX = qMax(0, side / 2 + m_offset.x() - w / 2);
    const int targetY = qMax(0, side / 2 + m_offset.y() - h / 2);
    const int width = qMin(qMin(side - targetX, w - sourceX), side);
    const int height = qMin(qMin(side - targetY, h - sourceY), side);
    painter.drawPixmap(targetX, targetY, m_scaled, sourceX, sourceY, width, height);
}
