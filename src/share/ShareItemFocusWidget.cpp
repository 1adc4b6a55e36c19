/*
 * Draws a border round shared content and tells listeners which rectangle the capture should take.
 * The constructor settles the mode, and with it the window flags, the mask and which pixels let
 * the pointer through; these steps depend on their order, since the flags and translucency must
 * stand before winId() creates the native window. Show, mouse release and DPI changes then lead to
 * _reportRegion(), which emits the inner rectangle and can move the annotation layer with it. The
 * insets used for painting, masking and reporting must agree, or the visible frame and the
 * captured area drift apart.
 */
#include "share/ShareItemFocusWidget.h"

#include "app/UILog.h"
#include "app/ZkPeerText.h"
#include "share/ShareToolbar.h"
#include "ui/framework/ZkHDPIScaling.h"
#include "ui/framework/ZkUiCompat.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
ShareAnnotationFactory& annotationFactory()
{
    // Built on first use, so installing a factory does not depend on the order in which static
    // objects are initialised. It starts empty, which is why the constructor tests it before
    // calling it.
    static ShareAnnotationFactory factory;
    return factory;
}
} // namespace

void ShareItemFocusWidget::setAnnotationFactory(ShareAnnotationFactory factory)
{
    annotationFactory() = std::move(factory);
}

ShareItemFocusWidget::ShareItemFocusWidget(QWidget* parent, bool regionMode, bool appShare)
    : BaseFramelessWidget(parent)
    , m_appShare(appShare)
    , m_regionMode(regionMode)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ShareItemFocusWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(820, 460);
    setAttribute(Qt::WA_MouseTracking);
    // The factory gets a frame that is still being constructed and, in region mode, not yet moved
    // to its place. The layer's rectangle therefore arrives later, through _reportRegion(true).
    if (annotationFactory())
        m_annotation = annotationFactory()(this, 12, kRegionStrip, appShare);

    Qt::WindowFlags flags = Qt::SubWindow | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint;
    if (!appShare)
        flags |= Qt::WindowStaysOnTopHint;
    // Changing the flags can make Qt replace the native window, so this has to precede the winId()
    // calls below; an input setting made on an earlier window would be lost.
    setWindowFlags(flags);
    if (appShare)
        hide();
    // Fault mended: the meeting window also frames a region without a
    // compositor, where a clear window shows black over the content: such a
    // frame is cut to its border instead.
    m_shaped = !appShare && !ZkHDPIScaling::isWMCompositionEnable();
    setAttribute(Qt::WA_TranslucentBackground, !m_shaped);
    setAttribute(Qt::WA_TransparentForMouseEvents);

    if (regionMode) {
        const QRect position = defaultPosition();
        resize(position.size());
        move(position.topLeft());
        setFramelessAttribute(ZkFL::Effect, false);
        setFramelessAttribute(ZkFL::Resizable, true);
        setTitleBar(this, false);
        setMinimumSize(400, 248);
        // The resize above comes before the native window exists, so the mask is set here by hand
        // instead of relying on resizeEvent().
        _updateMask();
        // Only the top strip takes the pointer; everywhere else it reaches the content.
        ZkUiCompat::transparentInputEvent(winId(), QRect(QPoint(0, 0), size()), true);
        // Has to follow the call for the whole window, because it takes the strip back out of the
        // pass-through area. At the default size that is 820 by 48 pixels.
        ZkUiCompat::transparentInputEvent(winId(), QRect(0, 0, width(), kRegionStrip), false);
        // Nobody can be connected to the signal while the constructor runs, so the first report
        // waits a second. With this as the context object, the timer does nothing if the frame is
        // gone by then.
        QTimer::singleShot(1000, this, [this] { _reportRegion(true); });
    } else {
        _updateMask();
        setTitleBar(this, false);
        setFramelessAttribute(ZkFL::Resizable, false);
        setFramelessAttribute(ZkFL::Moveable, false);
        setFramelessAttribute(ZkFL::Effect, false);
        setFramelessAttribute(ZkFL::DisplayScreenChanged, true);
        ZkUiCompat::transparentInputEvent(winId(), QRect(QPoint(0, 0), size()), true);
    }
    UILogImpl("UI", 2, "line: %d, func: %s this: %p", 69, "ShareItemFocusWidget", static_cast<void*>(this));
}

ShareItemFocusWidget::~ShareItemFocusWidget()
{
    UILogImpl("UI", 2, "line: %d, func: %s this: %p", 74, "~ShareItemFocusWidget", static_cast<void*>(this));
    // The frame owns what the factory returned, so a factory must hand out a new delegate for each
    // frame.
    delete m_annotation;
}

QRect ShareItemFocusWidget::defaultPosition()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect g = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    // QRect's right() and bottom() are one less than the far edge. A 1920 by 1080 screen at the
    // origin gives 1919 / 2 - 410 = 549 and 1079 / 2 - 230 = 309.
    return QRect((g.left() + g.right()) / 2 - 410, (g.top() + g.bottom()) / 2 - 230, 820, 460);
}

QRect ShareItemFocusWidget::defauleRegion()
{
    const QRect p = defaultPosition();
    // For a default position of (549, 309, 820, 460) this gives (555, 333, 808, 430), the same
    // insets as reportedRect() but without the pixel ratio.
    return QRect(p.x() + kSideInset, p.y() + kRegionTopInset, p.width() - 2 * kSideInset,
                 p.height() - kRegionTopInset - kSideInset);
}

void ShareItemFocusWidget::updateState(ShareItemFocusState state)
{
    if (state == m_state)
        return;
    m_state = state;
    // A state other than 0 or 1 only repaints; the annotation layer keeps the pause setting it
    // had.
    if ((state == 0 || state == 1) && m_annotation)
        m_annotation->setContentPause(state == 1);
    update();
}

void ShareItemFocusWidget::nextResponseWidget(ShareToolbar* toolbar)
{
    m_next = toolbar;
}

QColor ShareItemFocusWidget::borderColour() const
{
    return QColor(m_state == 0 ? QStringLiteral("#2394DC") : QStringLiteral("#ECA330"));
}

void ShareItemFocusWidget::paintEvent(QPaintEvent*)
{
    if (m_appShare)
        return;
    const int w = width();
    const int h = height();
    QPainter painter(this);
    QPen pen = painter.pen();
    pen.setColor(borderColour());
    // The lines run along the window's edge, so half of each pen falls outside and is clipped. The
    // 48 px strip shows 24 px, which is kRegionTopInset, and the 12 px pen shows 6 px, which is
    // kSideInset.
    pen.setWidth(m_regionMode ? kRegionStrip : kFramePen);
    painter.setPen(pen);
    painter.drawLine(0, 0, w, 0);
    pen.setWidth(kFramePen);
    painter.setPen(pen);
    painter.drawLine(w, 0, w, h);
    painter.drawLine(w, h, 0, h);
    painter.drawLine(0, h, 0, 0);
}

QRect ShareItemFocusWidget::reportedRect() const
{
    // Fault mended: the inner area, in the device pixels the capture counts in
    // (the capture's first region is the default region scaled whole). Logical
    // corners with only the insets scaled would at any scale but 1 capture a
    // region shifted off the frame: content the user did not choose would be
    // shared.
    const qreal r = devicePixelRatioF();
    const QRect g = geometry();
    const QRect inner(g.left() + kSideInset, g.top() + kRegionTopInset, g.width() - 2 * kSideInset,
                      g.height() - kRegionTopInset - kSideInset);
    // The casts drop fractions. At a ratio of 1.5 an inner rectangle of (555, 333, 808, 430)
    // becomes (832, 499, 1212, 645).
    return QRect(int(inner.x() * r), int(inner.y() * r), int(inner.width() * r), int(inner.height() * r));
}

void ShareItemFocusWidget::_reportRegion(bool moveLayer)
{
    QScreen* screen = ZkUiCompat::screen(this);
    emit focusWidgetRectDidChanged(screen ? screen->name() : QString(), reportedRect());
    // The layer is a matter of widgets and gets logical pixels, unlike the signal above, which
    // carries device pixels.
    if (moveLayer && m_annotation) {
        const QRect g = geometry();
        m_annotation->updateAnnotation(g.left() + kSideInset, g.top() + kRegionTopInset, g.width() - 2 * kSideInset,
                                       g.height() - kRegionTopInset - kSideInset);
    }
}

void ShareItemFocusWidget::showEvent(QShowEvent* event)
{
    BaseFramelessWidget::showEvent(event);
    _reportRegion(false);
}

void ShareItemFocusWidget::resizeEvent(QResizeEvent* event)
{
    BaseFramelessWidget::resizeEvent(event);
    if (testAttribute(Qt::WA_WState_Created))
        _updateMask();
}

QRegion ShareItemFocusWidget::border(int top) const
{
    const QRect all(QPoint(0, 0), size());
    // The hole equals the inner area of the report: with a top of 24, an 820 by 460 window keeps a
    // ring round an 808 by 430 opening.
    return QRegion(all) - QRegion(all.adjusted(kSideInset, top, -kSideInset, -kSideInset));
}

void ShareItemFocusWidget::_updateMask()
{
    if (m_shaped)
        setMask(border(m_regionMode ? kRegionTopInset : kFramePen / 2));
}

void ShareItemFocusWidget::mousePressEvent(QMouseEvent* event)
{
    m_dragging = event->button() == Qt::LeftButton;
    BaseFramelessWidget::mousePressEvent(event);
}

void ShareItemFocusWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    BaseFramelessWidget::mouseReleaseEvent(event);
    // Sent after the base class has handled the release, so the geometry read is the one it leaves
    // behind.
    _reportRegion(true);
}

void ShareItemFocusWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_next) {
        const QPoint global = event->globalPos();
        const QRect area = m_next->effectiveArea();
        const QRect globalArea(m_next->mapToGlobal(area.topLeft()), area.size());
        if (globalArea.contains(global)) {
            // The event is allocated because postEvent() takes ownership and delivers it later,
            // when the original is gone.
            QCoreApplication::postEvent(m_next, new QMouseEvent(event->type(), event->localPos().toPoint(),
                                                                event->button(), event->buttons(),
                                                                event->modifiers()));
        }
    }
    if (m_regionMode && m_dragging)
        emit focusWidgetWillMove();
    BaseFramelessWidget::mouseMoveEvent(event);
}

void ShareItemFocusWidget::setContentOnHoldTips(const QString& name, const QString& suffix)
{
    if (m_appShare)
        return;
    // Made once and then reused, since a widget can hold only one layout.
    if (!m_holdLabel) {
        m_holdLabel = new QLabel(this);
        m_holdLabel->setObjectName(QStringLiteral("contentOnHoldLabel"));
        m_holdLabel->setTextFormat(Qt::PlainText);
        m_holdLabel->setStyleSheet(QStringLiteral(
            "background-color:#99000000;border-radius:3px;font-size:12px;color:white;"));
        m_holdLabel->hide();
        m_holdLabel->resize(156, 28);
        m_holdLabel->setContentsMargins(12, 5, 12, 5);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(10, 30, 0, 0);
        layout->addWidget(m_holdLabel, 0, Qt::AlignLeft | Qt::AlignTop);
    }
    // Applies the style sheet's 12 px font now; otherwise the name would be measured in the font
    // the label had before.
    m_holdLabel->ensurePolished();
    // Safe form: the name stands in an isolate, so that a right-to-left name
    // cannot reorder the suffix after it.
    const QString elided = ZkPeerText::isolate(m_holdLabel->fontMetrics().elidedText(name, Qt::ElideRight, 200));
    // Only the name is shortened, to 200 px; the suffix is added afterwards and stays whole.
    m_holdLabel->setText(elided + suffix);
    m_holdLabel->show();
    m_holdLabel->raise();
}

void ShareItemFocusWidget::hideContentOnHoldTips()
{
    if (m_holdLabel)
        m_holdLabel->hide();
}

void ShareItemFocusWidget::onLogicalDotsPerInchChanged()
{
    BaseFramelessWidget::onLogicalDotsPerInchChanged();
    if (m_regionMode) {
        // The shift of one pixel forces a real geometry change, and the report comes after it so
        // that it carries the new position and ratio.
        move(x() + 1, y() + 1);
        _reportRegion(true);
    } else {
        resize(width() - 1, height() - 1);
    }
}

bool ShareItemFocusWidget::onScreenDisplayChanged(bool changed, QRect& rect)
{
    BaseFramelessWidget::onScreenDisplayChanged(changed, rect);
    return false;
}

void ShareItemFocusWidget::closeEvent(QCloseEvent* event)
{
    // The layer is told before the base class handles the close; the object itself lives on until
    // the destructor.
    if (m_annotation)
        m_annotation->closeReady();
    BaseFramelessWidget::closeEvent(event);
}
