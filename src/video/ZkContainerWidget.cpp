/*
 * Keeps a separate tool window aligned with a host widget and arranges a list of overlay widgets
 * with it. Event filters on the host, its window, the reference and the listed widgets drive the
 * work. _computeContainerMargins() stores the host's offset within its window as a property, and
 * _handleWidgetMoveResize() adds that offset to a window position, so the first must run before
 * the second whenever the offset may have changed. With a reference, the listed widgets become
 * children of the container and _placeWidget() lays them over the reference; without one they keep
 * their parent and take the container's rectangle.
 */
#include "video/ZkContainerWidget.h"

#include "app/UILog.h"
#include "ui/framework/ZkHDPIScaling.h"

#include <QBitmap>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtMath>

namespace {
// Qt's private event sent when a widget's window moves to another screen.
constexpr QEvent::Type kContainerScreenChange = QEvent::Type(216);
constexpr int kContainerShowDelayMs = 100;
// Coalesces the repaints of the overlays before the mask is taken again.
constexpr int kContainerMaskDelayMs = 30;

} // namespace

// The host becomes the parent and so owns the container. The reference may be null, which selects
// the mode where listed widgets are not reparented.
ZkContainerWidget* ZkContainerWidget::createContainer(QWidget* host, QWidget* reference)
{
    if (!host)
        return nullptr;
    return new ZkContainerWidget(host, reference);
}

QWidget* ZkContainerWidget::get(const QWidget* host)
{
    if (!host)
        return nullptr;
    return host->property(kContainerProperty).value<QWidget*>();
}

void ZkContainerWidget::followHost(const QWidget* host)
{
    // Only containers are registered under the property.
    if (auto* container = static_cast<ZkContainerWidget*>(get(host)))
        container->updateContainerPos();
}

QWidget* ZkContainerWidget::createToolWindow(QWidget* parent, bool hover)
{
    auto* tool = new QWidget(parent);
    tool->setObjectName(QStringLiteral("videoWidget"));
    // Qt::Tool makes this a top-level window although it has a parent; the parent still owns it.
    tool->setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint);
    tool->setAttribute(Qt::WA_TranslucentBackground, false);
    tool->setAttribute(Qt::WA_StyledBackground);
    tool->setStyleSheet(QStringLiteral("background-color:black"));
    // Hover reports the pointer entering and leaving, and tracking delivers mouse moves with no
    // button pressed.
    if (hover) {
        tool->setAttribute(Qt::WA_Hover);
        tool->setAttribute(Qt::WA_MouseTracking);
    }
    return tool;
}

ZkContainerWidget::ZkContainerWidget(QWidget* host, QWidget* reference)
    : QWidget(host)
    , m_host(host)
    , m_reference(reference)
{
    // The tool flag turns this child of the host into a window of its own, so its geometry is in
    // screen coordinates, not the host's.
    setWindowFlags(windowFlags() | Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
    // Fault mended: where no compositor blends the window its transparent
    // pixels show black, and the video under the container could not be seen;
    // there the container stays opaque and is masked to what its overlays paint.
    m_translucent = ZkHDPIScaling::isWMCompositionEnable() || !QGuiApplication::platformName().contains(QLatin1String("xcb"));
    setAttribute(Qt::WA_TranslucentBackground, m_translucent);
    setObjectName(QStringLiteral("ZkContainerWidget"));
    // The container stays hidden until _handleShowEvent() has run for the host and its delay has
    // passed.
    hide();
    host->setProperty(kContainerProperty, QVariant::fromValue<QWidget*>(this));
    host->setProperty(kProxyProperty, QVariant::fromValue<QWidget*>(this));
    host->installEventFilter(this);
    if (m_reference)
        m_reference->installEventFilter(this);
}

ZkContainerWidget::~ZkContainerWidget()
{
    // The properties are cleared so that get() does not return a destroyed container. Qt itself
    // drops the filters left on other objects.
    if (m_host) {
        m_host->setProperty(kContainerProperty, QVariant());
        m_host->setProperty(kProxyProperty, QVariant());
        m_host->removeEventFilter(this);
    }
    m_widgets.clear();
}

ZkContainerWidget* ZkContainerWidget::setContainerAttribute(ZkCW::ContainerAttribute attribute, bool on)
{
    m_attributes.setFlag(attribute, on);
    return this;
}

// Replaces the whole set: a flag set earlier is lost unless it is passed again.
// setContainerAttribute() changes one flag and keeps the rest.
ZkContainerWidget* ZkContainerWidget::setContainerAttributes(ZkCW::ContainerAttributes attributes)
{
    m_attributes = attributes;
    return this;
}

// Null and already listed widgets are ignored. The list holds plain pointers, so a widget must go
// through removeWidget() before it is deleted.
void ZkContainerWidget::addWidget(QWidget* widget)
{
    if (!widget || m_widgets.contains(widget))
        return;
    m_widgets.append(widget);
    // setParent() hides the widget, so it has to be shown again after it is added. From here on
    // the container owns it.
    if (m_reference)
        widget->setParent(this);
    widget->installEventFilter(this);
    // A widget added while the container is hidden is placed at the next move, resize or show of
    // the reference.
    if (isVisible() && m_reference)
        _placeWidget(widget);
}

// The widget keeps its parent and geometry; only the filter and the stored offset go, so a later
// addWidget() does not start from an old place.
void ZkContainerWidget::removeWidget(QWidget* widget)
{
    if (!m_widgets.removeOne(widget))
        return;
    widget->removeEventFilter(this);
    widget->setProperty(kTopLeftProperty, QVariant());
}

bool ZkContainerWidget::contains(QWidget* widget) const
{
    return m_widgets.contains(widget);
}

QWidget* ZkContainerWidget::widget(int index) const
{
    return index >= 0 && index < m_widgets.size() ? m_widgets.at(index) : nullptr;
}

// For a host that is itself a window this returns the host, which is why callers compare the
// result with m_host.
QWidget* ZkContainerWidget::_hostWindow() const
{
    return m_host ? m_host->window() : nullptr;
}

void ZkContainerWidget::updateContainerPos()
{
    if (QWidget* window = _hostWindow()) {
        _computeContainerMargins();
        _handleWidgetMoveResize(window->pos(), true);
    }
}

// Setting an unchanged rectangle causes no move or resize, so a different one is set first: 200 x
// 100 at (100, 50) becomes 201 x 101 at (101, 51) and then goes back.
void ZkContainerWidget::updateContainerGeometry()
{
    const QRect target = geometry();
    setGeometry(target.adjusted(1, 1, 2, 2));
    setGeometry(target);
}

// The same detour as in updateContainerGeometry(), for each listed widget.
void ZkContainerWidget::updateWidgetGeometry()
{
    for (QWidget* widget : qAsConst(m_widgets)) {
        const QRect target = widget->geometry();
        widget->setGeometry(target.adjusted(1, 1, 2, 2));
        widget->setGeometry(target);
    }
}

void ZkContainerWidget::_computeContainerMargins()
{
    QWidget* window = _hostWindow();
    if (!window)
        return;
    const QPoint hostGlobal = m_host->mapToGlobal(QPoint(0, 0));
    const QPoint windowGlobal = window->mapToGlobal(QPoint(0, 0));
    // With the window's corner at (200, 100) and the host's at (210, 140) the offset is (10, 40).
    const QPoint offset = hostGlobal - windowGlobal;
    const QVariant before = m_host->property(kTopLeftProperty);
    if (!before.isValid() || before.toPoint() != offset) {
        UILogImpl("(ZkCW)", 2, "%s,wd name:%s,wd(%d,%d),wg(%d,%d)", "computeContainerMargins",
                  qUtf8Printable(window->objectName()), windowGlobal.x(), windowGlobal.y(), hostGlobal.x(),
                  hostGlobal.y());
    }
    // The property is written on each call; the comparison above only limits the log to changes.
    m_host->setProperty(kTopLeftProperty, offset);
}

// `fromHostSide` is true when the host or its window caused the call, and false when the
// container's own event did.
void ZkContainerWidget::_handleWidgetMoveResize(const QPoint& windowPos, bool fromHostSide)
{
    if (!m_host)
        return;
    const QRect target(windowPos + m_host->property(kTopLeftProperty).toPoint(), m_host->size());
    // For a target left of or above the screen origin, the container and its widgets keep their
    // last geometry.
    if (target.x() < 0 || target.y() < 0 || windowPos.y() < 0)
        return;
    // setGeometry() sends the container events of its own, which return here through event() with
    // fromHostSide false. The comparison ends that loop; without the flag such calls leave the
    // container's geometry alone.
    if (m_attributes.testFlag(ZkCW::MoveOnlyWhenChanged)) {
        if (geometry() != target)
            setGeometry(target);
    } else if (fromHostSide) {
        setGeometry(target);
    }
    // Without a reference the listed widgets get the container's screen rectangle. With one, only
    // their size is matched here, on the container's own events; their position is left to
    // _placeWidget().
    if (!m_reference) {
        for (int i = m_widgets.size() - 1; i >= 0; --i)
            m_widgets.at(i)->setGeometry(target);
    } else if (!fromHostSide) {
        for (QWidget* widget : qAsConst(m_widgets)) {
            if (widget->size() != m_reference->size())
                widget->resize(m_reference->size());
        }
    }
}

void ZkContainerWidget::_handleShowEvent()
{
    QWidget* window = _hostWindow();
    if (!window)
        return;
    // Changing window flags hides a visible window; the delayed show() below brings the container
    // back.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
        !windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // A host may have been moved into another window since the last show, so the filter moves from
    // the old window to the new one. A host that is its own window already has the filter.
    if (window != m_host && m_filteredWindow != window) {
        if (m_filteredWindow)
            m_filteredWindow->removeEventFilter(this);
        window->installEventFilter(this);
        m_filteredWindow = window;
    }
    if (window != m_host)
        _computeContainerMargins();
    // The window may be destroyed during the delay, hence the guarded pointer. Passing `this` as
    // the timer's context cancels the call if the container goes first.
    QPointer<QWidget> shownWindow(window);
    QTimer::singleShot(kContainerShowDelayMs, this, [this, shownWindow] {
        // Fault mended: a host hidden within the delay left the container
        // alone on the screen, over whatever lies there.
        if (!shownWindow || !m_host || !m_host->isVisible())
            return;
        UILogImpl("(ZkCW)", 2, "handleShowEvent,window:%s", qUtf8Printable(shownWindow->objectName()));
        show();
        raise();
        // Measured again because the host may have moved within its window during the delay.
        _computeContainerMargins();
        _handleWidgetMoveResize(shownWindow->pos(), true);
    });
}

// The container is raised last so that it ends up above the listed windows. With a reference they
// are its children and rise with it.
void ZkContainerWidget::_raiseAll()
{
    if (!m_reference) {
        for (QWidget* widget : qAsConst(m_widgets)) {
            if (widget->isVisible())
                widget->raise();
        }
    }
    raise();
}

void ZkContainerWidget::_placeListed()
{
    for (QWidget* widget : qAsConst(m_widgets))
        _placeWidget(widget);
}

// Lays the widget over the reference, using the reference's offset from the corner of the host's
// window. While the reference lies left of or above that corner, the offset stored by an earlier
// call is used, or (0, 0) if there is none.
void ZkContainerWidget::_placeWidget(QWidget* widget)
{
    QWidget* window = _hostWindow();
    if (!m_reference || !window)
        return;
    UILogImpl("(ZkCW)", 2, "%s,wd:%s,wg:%s", "updateWidgetPos", qUtf8Printable(window->objectName()),
              qUtf8Printable(widget->objectName()));
    const QPoint referenceGlobal = m_reference->mapToGlobal(QPoint(0, 0));
    const QPoint windowGlobal = window->mapToGlobal(QPoint(0, 0));
    QPoint offset = widget->property(kTopLeftProperty).toPoint();
    if (referenceGlobal.x() >= windowGlobal.x() && referenceGlobal.y() >= windowGlobal.y()) {
        qreal scale = 1.0;
        QScreen* windowScreen = QGuiApplication::screenAt(windowGlobal);
        QScreen* referenceScreen = m_reference->screen();
        // The offset is converted only when window and reference are on different screens: with
        // ratios of 2 for the window's screen and 1 for the reference, (300, 150) becomes (600,
        // 300).
        if (windowScreen && referenceScreen && windowScreen != referenceScreen &&
            m_reference->devicePixelRatioF() > 0)
            scale = windowScreen->devicePixelRatio() / m_reference->devicePixelRatioF();
        const QPoint delta = referenceGlobal - windowGlobal;
        const QPoint computed(qRound(delta.x() * scale), qRound(delta.y() * scale));
        if (computed != offset) {
            UILogImpl("(ZkCW)", 2, "%s,wd:%s, wg:%s,ref:%s,wd(%d,%d),wg(%d,%d),scale:%lf", "computeWidgetMargins",
                      qUtf8Printable(window->objectName()), qUtf8Printable(widget->objectName()),
                      qUtf8Printable(m_reference->objectName()), windowGlobal.x(), windowGlobal.y(),
                      referenceGlobal.x(), referenceGlobal.y(), double(scale));
        }
        offset = computed;
        widget->setProperty(kTopLeftProperty, offset);
    }
    widget->setGeometry(QRect(offset, m_reference->size()));
}

void ZkContainerWidget::_updateMask()
{
    // A blending container needs no mask, and an empty picture would give no usable one.
    if (m_translucent || !isVisible() || width() <= 0 || height() <= 0)
        return;
    // What the overlays paint on a transparent ground is all that is shown.
    QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would otherwise end up in the mask.
    picture.fill(Qt::transparent);
    // Fault mended: render() and the window's own painting clip to the current
    // mask, so the mask could only shrink: once taken while nothing painted,
    // overlays shown later (name strip, avatar, watermark, annotation) were
    // never drawn. The overlays are read whole, outside the mask, and the
    // window is painted again where a new mask shows more.
    render(&picture, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
    QRegion shown(QBitmap::fromImage(picture.createAlphaMask()));
    // An empty mask would show the whole window: keep one pixel instead.
    if (shown.isEmpty())
        shown = QRegion(0, 0, 1, 1);
    // update() leads to another UpdateRequest, for which event() schedules this method again.
    // Acting only on a changed mask ends that cycle.
    if (shown != mask()) {
        setMask(shown);
        update();
    }
}

bool ZkContainerWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case kContainerScreenChange:
        if (QWidget* window = _hostWindow())
            _handleWidgetMoveResize(window->mapToGlobal(QPoint(0, 0)), false);
        break;
    case QEvent::WindowActivate:
        _raiseAll();
        break;
    default:
        break;
    }
    if (!m_translucent) {
        // Children paint through their window's backing store, so UpdateRequest also covers their
        // repaints. The mask is taken later because the event is handled only by the base class
        // call below.
        switch (event->type()) {
        case QEvent::UpdateRequest:
        case QEvent::LayoutRequest:
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
        case QEvent::Show:
        case QEvent::Resize:
            QTimer::singleShot(kContainerMaskDelayMs, this, &ZkContainerWidget::_updateMask);
            break;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

// The roles are tested in order: host, host's window, reference, listed widget. An object with
// several roles is handled under the first that matches. The events are observed, not consumed.
bool ZkContainerWidget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    QWidget* window = _hostWindow();
    if (watched == m_host) {
        switch (type) {
        case QEvent::Move:
        case QEvent::Resize:
        case kContainerScreenChange:
            _computeContainerMargins();
            if (window)
                _handleWidgetMoveResize(window->pos(), true);
            break;
        case QEvent::Show:
            // With the flag set, a show that arrives while the window is minimised is skipped, so
            // the container does not appear alone.
            if (m_attributes.testFlag(ZkCW::FollowWindowMinimized) && window && window->isMinimized() &&
                window->isVisible())
                break;
            _handleShowEvent();
            break;
        case QEvent::Hide:
            // Hiding takes effect at once. A delayed show still pending finds the host invisible
            // and does nothing.
            hide();
            break;
        case QEvent::WindowStateChange:
            // Qt sends this event to the window whose state changed, so it arrives here when the
            // host is itself a window. Only a return to the normal state, with the container still
            // hidden, shows it again.
            if (m_attributes.testFlag(ZkCW::FollowWindowMinimized) && window) {
                const Qt::WindowStates states = window->windowState();
                if (!(states & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) &&
                    window->isVisible() && isHidden())
                    _handleShowEvent();
            }
            break;
        default:
            break;
        }
    } else if (window && watched == window && window != m_host) {
        switch (type) {
        case QEvent::Move:
            // Moving a window sends no move event to the widgets inside it, so the host's own
            // filter would miss this.
            _computeContainerMargins();
            _handleWidgetMoveResize(window->pos(), true);
            break;
        case QEvent::Resize:
            // Only the size is matched here; if the host shifts within its window, its own move
            // event corrects the position.
            resize(m_host->size());
            break;
        case kContainerScreenChange:
            _handleWidgetMoveResize(window->mapToGlobal(QPoint(0, 0)), true);
            break;
        default:
            break;
        }
    } else if (m_reference && watched == m_reference) {
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)
            _placeListed();
    } else if (m_widgets.contains(static_cast<QWidget*>(watched))) {
        // The cast pointer is only compared with the list, never dereferenced. The raise on a
        // z-order change waits for the event loop, so the change in progress finishes first.
        if (type == QEvent::WindowActivate)
            _raiseAll();
        else if (type == QEvent::ZOrderChange && m_attributes.testFlag(ZkCW::RaiseOnZOrderChange))
            QTimer::singleShot(0, this, [this] { raise(); });
    }
    return QWidget::eventFilter(watched, event);
}
