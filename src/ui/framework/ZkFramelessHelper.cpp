/*
 * Gives a widget without a system frame the moving, edge resizing, title double click, shadow and
 * screen handling of a framed window. setHoster and setTitleBar install this object as event
 * filter; a press on the hoster decides between resizing and moving, hover events carry it out,
 * and the release ends it. The bits in m_state link these steps with the screen-change handlers,
 * which must tell a user's drag from a move by the program or the system. The window is told of
 * changes through the ZkFramelessHoster interface when the hoster implements it.
 */
#include "ui/framework/ZkFramelessHelper.h"

#include "ui/framework/ILogPrinter.h"
#include "ui/framework/IZkUiCompat.h"
#include "ui/framework/ZkFramelessHoster.h"
#include "ui/framework/ZkHDPIScaling.h"

#include <QAbstractButton>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>
#include <QTextStream>
#include <QTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>
#include <QtDebug>

#include <cmath>
#include <memory>

namespace {

// Name of a dynamic property on the hoster; while it is true, the next release is taken as
// synthetic, and _handleRelease then removes it.
const char kSystemOperate[] = "system_operate";
const char kVersion[] = "3.9.1.20230913";

// Nearer than this (Manhattan, in pixels) a title drag does not restore a maximised window.
constexpr int kRestoreDragDistance = 20;

// Owned by the engine class; replaced by setLoginPrinter, deleted at exit.
std::unique_ptr<ILogPrinter>& logPrinter()
{
    static std::unique_ptr<ILogPrinter> printer;
    return printer;
}

} // namespace

// Resizable and DblClkToMax are off until asked for. Nothing is hooked up yet: that waits for
// setHoster.
ZkFramelessHelper::ZkFramelessHelper(QObject* parent)
    : QObject(parent)
    , m_attributes(ZkFL::Moveable | ZkFL::ScreenChangedFixedEffect | ZkFL::Effect | ZkFL::WMMaximizedFullScreen)
{
}

ZkFramelessHelper::~ZkFramelessHelper()
{
    m_hoster = nullptr;
    // qGuiApp is null once the application object is gone, and a helper that outlives it has
    // nothing left to disconnect from.
    if (m_signalsConnected && qGuiApp) {
        disconnect(qGuiApp, &QGuiApplication::screenAdded, this, nullptr);
        disconnect(qGuiApp, &QGuiApplication::screenRemoved, this, nullptr);
    }
}

// ---- Hosting ------------------------------------------------------------------------------------

void ZkFramelessHelper::setHoster(QWidget* w)
{
    if (!w)
        return;
    m_hoster = w;
    w->setAttribute(Qt::WA_StyledBackground);
    // Changing the flags of a window makes Qt hide it, so the hoster should be set before the
    // window is shown.
    w->setWindowFlags(w->windowFlags() | Qt::FramelessWindowHint);
    setMoveEnable(m_attributes.testFlag(ZkFL::Moveable));
    // Qt keeps one entry per filter object, so setting the same hoster again does not deliver its
    // events twice.
    w->installEventFilter(this);
    // Kept so that drawEffect can tell whether the title bar has a colour different from the
    // window's.
    m_hosterWindowColor = w->palette().color(QPalette::Window);
    // With the effect on, this enlarges the window by the shadow's width, at each setHoster call.
    enableShadowEffect(m_attributes.testFlag(ZkFL::Effect));
}

// A title bar replaced here keeps the event filter, but eventFilter compares with the current
// m_titleBar and passes the old one's events through.
void ZkFramelessHelper::setTitleBar(QWidget* w)
{
    m_titleBar = w;
    if (w) {
        w->installEventFilter(this);
        w->setAttribute(Qt::WA_MouseTracking);
        w->setAttribute(Qt::WA_Hover);
        // The sheet as it was before any rounding. refreshEffectState starts from this copy each
        // time, so corner rules do not pile up; a sheet set on the title bar later is overwritten
        // at the next refresh.
        m_titleBarStyleSheet = w->styleSheet();
    }
    refreshEffectState(isEffect());
}

// Keeps the container's own sheet as the base for rounding, as for the title bar, but installs no
// event filter: the container takes no part in dragging.
void ZkFramelessHelper::setContentContainer(QWidget* w)
{
    m_contentContainer = w;
    m_contentStyleSheet = w ? w->styleSheet() : QString();
    refreshEffectState(isEffect());
}

void ZkFramelessHelper::setMoveEnable(bool on)
{
    // WA_Hover makes Qt send the HoverMove events on which _handleHover runs. Switching moving off
    // leaves both attributes set, since edge resizing needs the same events.
    if (on && m_hoster) {
        m_hoster->setAttribute(Qt::WA_MouseTracking);
        m_hoster->setAttribute(Qt::WA_Hover);
    }
    m_attributes.setFlag(ZkFL::Moveable, on);
}

void ZkFramelessHelper::setResizeEnable(bool on)
{
    m_attributes.setFlag(ZkFL::Resizable, on);
}

void ZkFramelessHelper::setDblClickToMax(bool on)
{
    m_attributes.setFlag(ZkFL::DblClkToMax, on);
}

// Excluded widgets lie on the title bar or near an edge but keep the mouse to themselves: no drag
// and no resize cursor starts over them. The set holds plain pointers, so a widget must be taken
// out before it is deleted.
void ZkFramelessHelper::addExcludeItem(QWidget* w)
{
    m_excludeItems.insert(w);
}

void ZkFramelessHelper::addExcludeItems(const QSet<QWidget*>& items)
{
    m_excludeItems.unite(items);
}

void ZkFramelessHelper::removeExcludeItem(QWidget* w)
{
    m_excludeItems.remove(w);
}

// Included widgets act as further title areas. hitTitleTest dereferences these plain pointers, so
// a widget must be removed before it is deleted.
void ZkFramelessHelper::addIncludeItem(QWidget* w)
{
    m_includeItems.insert(w);
}

void ZkFramelessHelper::addIncludeItems(const QSet<QWidget*>& items)
{
    m_includeItems.unite(items);
}

void ZkFramelessHelper::removeIncludeItem(QWidget* w)
{
    m_includeItems.remove(w);
}

// A size fixed in one direction rules out resizing in both: with minimum and maximum width both
// 400, the answer is false whatever the heights allow.
bool ZkFramelessHelper::isResizable() const
{
    return m_attributes.testFlag(ZkFL::Resizable) && m_hoster
        && m_hoster->maximumWidth() > m_hoster->minimumWidth()
        && m_hoster->maximumHeight() > m_hoster->minimumHeight();
}

// True both while the cursor merely rests on an edge and while an edge is being dragged; callers
// use it to know that the cursor shape is a resize shape.
bool ZkFramelessHelper::isTestResizing() const
{
    return (m_state & (FS_Resizing | FS_TestEdge)) != 0;
}

bool ZkFramelessHelper::isMoving() const
{
    return testState(FS_Moving);
}

// WMCombineStartMoved forces the move done here step by step, even where the platform could take
// the drag over.
bool ZkFramelessHelper::isSupportSystemMove() const
{
    return IZkUiCompat::isSupportSystemMove(m_hoster) && !m_attributes.testFlag(ZkFL::WMCombineStartMoved);
}

void ZkFramelessHelper::resetResizing()
{
    if (!m_hoster)
        return;
    // Must come before the flags are cleared, because isTestResizing reads them to decide whether
    // there is a cursor to put back.
    if (isTestResizing())
        m_hoster->setCursor(m_savedCursor);
    m_pressPos = QPoint();
    m_titlePressPos = QPoint();
    _setState(FS_Resizing | FS_TestEdge, false);
    m_resizeEdge = 0;
}

bool ZkFramelessHelper::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    // Native events of every platform are left to Qt: the engine works on Qt events only.
    Q_UNUSED(eventType)
    Q_UNUSED(message)
    Q_UNUSED(result)
    return false;
}

// A cross cast from the widget to the interface it may also implement. It is null when there is no
// hoster or when the hoster is a plain widget, so callers test the result.
ZkFramelessHoster* ZkFramelessHelper::_framelessHoster() const
{
    return dynamic_cast<ZkFramelessHoster*>(m_hoster);
}

// The mask may hold several bits, which are switched together; the other bits keep their value.
void ZkFramelessHelper::_setState(int flags, bool on)
{
    if (on)
        m_state |= flags;
    else
        m_state &= ~flags;
}

void ZkFramelessHelper::_log(const QString& line)
{
    if (logPrinter())
        logPrinter()->logPrint(QStringLiteral("[ZkFrameless] ") + line);
}

void ZkFramelessHelper::_nudgeResize(QWidget* w, const QSize& size)
{
    // Shrinking by one pixel and going back makes Qt and the window manager
    // apply the geometry again; the window keeps the size it had.
    w->resize(size - QSize(1, 1));
    w->resize(size);
}

void ZkFramelessHelper::_shakeResize(QWidget* w, const QSize& size)
{
    // One pixel smaller, then one pixel larger than the size: the geometry is
    // applied anew and the window ends one pixel larger.
    w->resize(size - QSize(1, 1));
    w->resize(size + QSize(1, 1));
}

// Takes ownership of the printer: the previous one is deleted here, and passing null turns the log
// off.
void ZkFramelessHelper::setLoginPrinter(ILogPrinter* printer)
{
    // Resetting a unique_ptr to the pointer it already holds would delete the printer and keep the
    // dangling address, so the same pointer is skipped.
    if (printer != logPrinter().get())
        logPrinter().reset(printer);

    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QString line = QStringLiteral("frameless version ") + QLatin1String(kVersion)
        + QStringLiteral(", host name:") + QSysInfo::machineHostName()
        + QStringLiteral(", ratio track log - device pixel ratio ") + QString::number(ratio, 'g', 6)
        + QStringLiteral(", scale ratio:") + qEnvironmentVariable("QT_SCALE_FACTOR");
    _log(line);
    qDebug().noquote() << "setLoginPrinter" << line;
}

// ---- Event filter -------------------------------------------------------------------------------

bool ZkFramelessHelper::eventFilter(QObject* watched, QEvent* event)
{
    // Hoster events are only observed: each one goes on to the hoster after its handler has run,
    // even when the handler marks it ignored.
    if (m_hoster && watched == m_hoster) {
        switch (event->type()) {
        case QEvent::WindowStateChange:
            _handleWindowStateChange();
            break;
        case QEvent::MouseButtonPress:
            _handlePress(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::HoverMove:
            _handleHover(event);
            break;
        case QEvent::MouseButtonRelease:
            _handleRelease(event);
            break;
        case QEvent::Show:
            _handleShow();
            break;
        case QEvent::Resize:
            _handleResize();
            break;
        default:
            break;
        }
    } else if (m_titleBar && watched == m_titleBar && m_titleBar != m_hoster) {
        // Of the title bar's events only double clicks are consumed. When the hoster is its own
        // title bar this branch is not reached, and the hoster handlers do the work.
        if (handleTitleEvent(event))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void ZkFramelessHelper::_handleWindowStateChange()
{
    // The second flag limits the forced return to full screen to once; both flags are cleared
    // below as soon as the window is no longer full screen.
    if (testState(FS_WMFullScreenHasBorder) && !testState(FS_FixedWindowFullScreen)) {
        m_hoster->setWindowState(Qt::WindowFullScreen);
        _setState(FS_FixedWindowFullScreen, true);
    }
    if (!m_hoster->isFullScreen())
        _setState(FS_WMFullScreenHasBorder | FS_FixedWindowFullScreen, false);
    // The hoster is told before FS_Disable is updated, so during the callback isTestResizing and
    // the other state queries still answer for the old window state.
    if (ZkFramelessHoster* hoster = _framelessHoster())
        hoster->onWindowStateChanged(m_hoster->windowState());
    if (m_hoster->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // Stops _handleHover from moving or resizing a minimised, maximised or full-screen window,
        // and the reset drops an edge drag already begun.
        _setState(FS_Disable, true);
        resetResizing();
    } else {
        _setState(FS_Disable, false);
    }
}

void ZkFramelessHelper::_handlePress(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint global = event->screenPos().toPoint();
    // Relative to the hoster's top left corner; handleWindowMove subtracts it from the cursor
    // position to keep the window under the same grip point.
    m_pressPos = event->localPos().toPoint();
    m_pressGeometry = m_hoster->geometry();
    _setState(FS_Pressed, true);

    if (isResizable()) {
        // Edges are tested before the title bar, so a press on the top few pixels of a resizable
        // window resizes it instead of moving it.
        m_resizeEdge = testResizeEdge(global);
        if (m_resizeEdge != 0)
            _setState(FS_Resizing, true);
    }
    if (isTestResizing())
        return;
    if (!m_attributes.testFlag(ZkFL::Moveable) || !hitTitleTest(global))
        return;

    // This only arms the move. The window starts to follow at the next HoverMove, so a click
    // without movement leaves it in place.
    _setState(FS_Moving, true);
    if (!isSupportSystemMove()) {
        // Saved only for the move done here; with a system move the cursor is not touched, and
        // _handleRelease makes the same distinction before restoring it.
        m_savedCursor = m_hoster->cursor();
        m_hoster->setCursor(Qt::ClosedHandCursor);
    }
}

void ZkFramelessHelper::_handleHover(QEvent* event)
{
    if (testState(FS_Disable) || testState(FS_RestoreWindowByTitle))
        return;
    if (testState(FS_Pressed)) {
        if (isTestResizing()) {
            redefineCursor();
            // The global cursor position is asked for directly, because the edge arithmetic works
            // in screen coordinates.
            handleWindowResize(QCursor::pos());
            event->ignore();
        } else if (testState(FS_Moving)) {
            handleWindowMove();
            event->ignore();
        }
        // No new edge test while a button is down: m_resizeEdge stays the edge that was pressed,
        // even if a fast cursor runs off it.
        return;
    }

    if (!isResizable())
        return;
    const QPoint cursor = QCursor::pos();
    if (anyContainsPos(m_excludeItems, cursor)) {
        if (testState(FS_TestEdge))
            m_hoster->setCursor(m_savedCursor);
        return;
    }
    // Saved only while no edge is active; otherwise the resize shape itself would be stored and
    // later restored as the normal cursor.
    if (!isTestResizing())
        m_savedCursor = m_hoster->cursor();
    m_resizeEdge = testResizeEdge(cursor);
    if (m_resizeEdge != 0) {
        _setState(FS_TestEdge, true);
        redefineCursor();
        event->ignore();
    } else {
        _setState(FS_TestEdge, false);
        // The edge is 0 here, so this call removes the resize shape.
        redefineCursor();
    }
}

void ZkFramelessHelper::_handleRelease(QEvent* event)
{
    _setState(FS_Pressed | FS_SystemToScreenChanged, false);

    // The synthetic release sent when the window manager took over a move.
    if (m_hoster->property(kSystemOperate).toBool()) {
        // The window manager has placed the window, so the position and cursor repairs below are
        // skipped and only the move state is ended.
        _setState(FS_Moving, false);
        m_hoster->setProperty(kSystemOperate, QVariant());
        event->ignore();
        return;
    }

    if (testState(FS_Moving)) {
        // Runs while FS_Moving still marks this release as the end of a drag; it puts back a size
        // remembered by moveToScreenCenter, if there is one.
        fixWindowPosition();
        if (!isSupportSystemMove())
            m_hoster->setCursor(m_savedCursor);
    }
    _setState(FS_RestoreWindowByTitle, false);
    resetResizing();
    _setState(FS_Moving, false);

    // _handleResize switched the effect off during the drag. It comes back here, and the resize
    // makes the window apply its geometry again; 800x600 ends as 801x601.
    if (testState(FS_FixedScreenChangedEffect)) {
        fixScreenChangedEffect(true);
        _shakeResize(m_hoster, m_hoster->size());
    }
}

void ZkFramelessHelper::_handleShow()
{
    // Remembered so that onScreenChanged can tell a real change and disconnect from the right
    // screen.
    m_screen = IZkUiCompat::screen(m_hoster);
    m_hoster->setAttribute(Qt::WA_Mapped);
    // Done at show time because the native window handle, whose screenChanged signal is needed,
    // need not exist when the hoster is set.
    initSignalSlots();
    // Passes the current value back in: margins and corners are applied again without switching
    // the effect on or off.
    refreshEffectState(m_effectOn);
    // Applies to windows with both attributes cleared, as ZkFramelessDialog does in its
    // constructor.
    if (!m_attributes.testFlag(ZkFL::Resizable) && !m_attributes.testFlag(ZkFL::WMMaximizedFullScreen)
        && !IZkUiCompat::isSizeFixed(m_hoster))
        IZkUiCompat::disableResize(m_hoster);
}

void ZkFramelessHelper::_handleResize()
{
    // A resize in the middle of a move is taken as the effect of crossing to another screen:
    // rounded corners and translucency are suspended once, until the release.
    if (testState(FS_Moving)) {
        if (m_effectOn && m_effect == RoundCorner && !testState(FS_FixedScreenChangedEffect)
            && m_attributes.testFlag(ZkFL::ScreenChangedFixedEffect))
            fixScreenChangedEffect(false);
    } else if (testState(FS_CallMoveFuncToScreenChanged)) {
        // Without a drag, the resize may be the platform's answer to moveToScreenCenter, whose
        // remembered size is then put back.
        fixMoveResizeFuncToScreen();
    }
}

// ---- Edges, cursors, resizing and moving --------------------------------------------------------

int ZkFramelessHelper::testResizeEdge(const QPoint& globalPoint) const
{
    if (!m_hoster)
        return 0;
    // Distances from the window's top left corner. For a window at (100,100) of 800x600, a cursor
    // at (102,698) gives dx 2 and dy 598, so left and bottom are both set and the result is the
    // bottom left corner.
    const int dx = globalPoint.x() - m_hoster->x();
    const int dy = globalPoint.y() - m_hoster->y();
    const int w = m_hoster->width();
    const int h = m_hoster->height();
    int edge = 0;
    // Row 0 does not count as the top edge, only rows 1 to 3. The other three tests have no outer
    // limit, so a point beyond the window on those sides also counts as on the edge.
    if (dy >= 1 && dy <= 3)
        edge |= EdgeTop;
    if (dx <= 3)
        edge |= EdgeLeft;
    if (dx >= w - 3)
        edge |= EdgeRight;
    if (dy >= h - 3)
        edge |= EdgeBottom;
    return edge;
}

// Opposite corners share a diagonal shape. Combinations that form no side or corner give the
// arrow, which redefineCursor reads as having no resize shape to show.
Qt::CursorShape ZkFramelessHelper::cursorShapeForEdge(int edge)
{
    switch (edge) {
    case EdgeLeft:
    case EdgeRight:
        return Qt::SizeHorCursor;
    case EdgeTop:
    case EdgeBottom:
        return Qt::SizeVerCursor;
    case EdgeTop | EdgeLeft:
    case EdgeBottom | EdgeRight:
        return Qt::SizeFDiagCursor;
    case EdgeTop | EdgeRight:
    case EdgeBottom | EdgeLeft:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void ZkFramelessHelper::redefineCursor()
{
    if (!m_hoster)
        return;
    // Scroll areas set cursors of their own and would hide the resize shape.
    QScrollArea* scrollArea = m_hoster->findChild<QScrollArea*>();
    const Qt::CursorShape shape = cursorShapeForEdge(m_resizeEdge);
    if (shape != Qt::ArrowCursor) {
        m_hoster->setCursor(shape);
        if (scrollArea)
            scrollArea->setCursor(shape);
        return;
    }
    // Only a cursor set on the hoster itself is removed; without one the hoster already shows its
    // parent's or the default cursor.
    if (m_hoster->testAttribute(Qt::WA_SetCursor)) {
        m_hoster->unsetCursor();
        if (scrollArea)
            scrollArea->unsetCursor();
        m_hoster->setAttribute(Qt::WA_SetCursor, false);
    }
}

// Pure arithmetic: only the edges named in `edge` move to the cursor, and the opposite ones stay
// put because the rectangle is rebuilt from its corners.
QRect ZkFramelessHelper::resizedGeometry(const QRect& geometry, const QSize& minimumSize, int edge, const QPoint& p)
{
    int left = geometry.left();
    int top = geometry.top();
    int right = geometry.right();
    int bottom = geometry.bottom();
    // One pixel above the minimum already counts as the minimum. With a minimum height of 300 and
    // a height of 301, a top edge at 100 ignores a cursor at 120 but follows one at 90.
    const bool atMinimumHeight = geometry.height() - 1 <= minimumSize.height();
    const bool atMinimumWidth = geometry.width() - 1 <= minimumSize.width();

    // An edge at the minimum size only follows the cursor outwards.
    if (edge & EdgeTop) {
        if (!(p.y() >= top && atMinimumHeight))
            top = p.y();
    }
    if (edge & EdgeBottom) {
        if (!(atMinimumHeight && p.y() <= bottom))
            bottom = p.y();
    }
    if (edge & EdgeLeft) {
        if (!(p.x() >= left && atMinimumWidth))
            left = p.x();
    }
    if (edge & EdgeRight) {
        if (!(atMinimumWidth && p.x() <= right))
            right = p.x();
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void ZkFramelessHelper::handleWindowResize(const QPoint& globalPoint)
{
    if (!m_hoster)
        return;
    // Starts from the current geometry at every step, not from the geometry at the press, so each
    // hover event adds to the one before.
    m_hoster->setGeometry(
        resizedGeometry(m_hoster->geometry(), m_hoster->minimumSize(), m_resizeEdge, globalPoint));
}

void ZkFramelessHelper::handleWindowMove()
{
    if (!m_hoster)
        return;
    if (isSupportSystemMove()) {
        // From here the window manager carries the drag.
        IZkUiCompat::startSystemMove(m_hoster);
        return;
    }
    // Follow the cursor itself: an event's local position refers to the
    // geometry the window had when the event was made, which a restore
    // changes, and the restored title bar would leave the cursor.
    m_hoster->setCursor(Qt::ClosedHandCursor);
    // With the press at (30,10) inside the window and the cursor at (500,300), the window goes to
    // (470,290).
    m_hoster->move(QCursor::pos() - m_pressPos);
}

// ---- Title bar ----------------------------------------------------------------------------------

bool ZkFramelessHelper::containsPos(const QWidget* w, const QPoint& globalPoint)
{
    if (!w)
        return false;
    // Qt's own mark for the widget under the cursor wins, whatever point was passed; the rectangle
    // is compared only when the mark is not set.
    if (w->testAttribute(Qt::WA_UnderMouse))
        return true;
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(globalPoint);
}

bool ZkFramelessHelper::hitTitleTest(const QPoint& globalPoint) const
{
    if (!m_titleBar)
        return false;
    // The whole window is the handle in this case, and the excluded widgets are not consulted.
    if (m_titleBar == m_hoster)
        return true;
    if (containsPos(m_titleBar, globalPoint))
        return !anyContainsPos(m_excludeItems, globalPoint);
    for (QWidget* item : m_includeItems) {
        if (!item || !item->testAttribute(Qt::WA_WState_Visible) || !containsPos(item, globalPoint))
            continue;
        // The first visible included widget under the point decides, and later ones are not looked
        // at. Its buttons are left out so that they keep their clicks.
        const QList<QAbstractButton*> buttons = item->findChildren<QAbstractButton*>();
        return !anyContainsPos(QSet<QAbstractButton*>(buttons.cbegin(), buttons.cend()), globalPoint);
    }
    return false;
}

bool ZkFramelessHelper::handleTitleEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonDblClick:
        onTitleDoubleClick(static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton);
        event->ignore();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        // A global position, since restoreWindowStateByTitle measures the drag distance on the
        // screen. A null point stands for no press.
        m_titlePressPos = static_cast<QMouseEvent*>(event)->screenPos().toPoint();
        return false;
    case QEvent::MouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonRelease:
        m_titlePressPos = QPoint();
        return false;
    case QEvent::MouseMove:
        // Dragging a maximised window down to normal size is tied to DblClkToMax: a window that
        // cannot be toggled by double click is not restored by dragging either.
        if (m_hoster && m_hoster->isMaximized() && m_attributes.testFlag(ZkFL::DblClkToMax))
            restoreWindowStateByTitle(static_cast<QMouseEvent*>(event));
        return false;
    default:
        return false;
    }
}

void ZkFramelessHelper::onTitleDoubleClick(bool leftButton)
{
    ZkFramelessHoster* hoster = m_hoster ? _framelessHoster() : nullptr;
    if (!hoster)
        return;
    if (leftButton && m_attributes.testFlag(ZkFL::DblClkToMax) && hitTitleTest(QCursor::pos())) {
        // The presses of the double click have armed a move; cleared here, it cannot drag the
        // window after its size has changed.
        _setState(FS_Moving | FS_Pressed, false);
        if (m_hoster->isFullScreen() || m_hoster->isMaximized())
            hoster->showNormal();
        else
            hoster->showMaximized();
    }
    // Reported for every button, and also when the window was not toggled.
    hoster->onTitleDoubleClicked(leftButton);
}

int ZkFramelessHelper::restoredLeft(int maximizedLeft, int deviceWidth, int normalWidth, int cursorX, int screenX)
{
    const int rel = cursorX - screenX;
    const double ratio = double(rel) / deviceWidth;
    if (ratio < 0.25)
        return maximizedLeft;
    if (ratio > 0.75)
        return maximizedLeft + deviceWidth - normalWidth;
    return cursorX - qRound(double(normalWidth) / deviceWidth * rel);
}

void ZkFramelessHelper::restoreWindowStateByTitle(const QMouseEvent* event)
{
    if (!m_hoster || m_titlePressPos.isNull())
        return;
    const QPoint g = event->screenPos().toPoint();
    // The distance is the sum of both axes: 12 across and 8 down is 20 and does nothing yet, while
    // 15 and 6 restores.
    if ((g - m_titlePressPos).manhattanLength() <= kRestoreDragDistance)
        return;

    m_titlePressPos = g;
    const bool wasMoving = testState(FS_Moving);
    // Cleared during the restore, so that _handleResize does not take the resulting resize for a
    // screen crossing; the move state is put back afterwards.
    _setState(FS_Resizing | FS_Moving, false);

    QRect restored = m_hoster->normalGeometry();
    QScreen* screen = IZkUiCompat::screen(m_hoster);
    const int deviceWidth = qRound(m_hoster->width() * (screen ? screen->devicePixelRatio() : 1.0));
    const int screenX = screen ? screen->geometry().x() : 0;
    const int left = restoredLeft(m_hoster->x(), deviceWidth, restored.width(), g.x(), screenX);
    // Puts the middle of the title bar's height under the cursor.
    const int top = g.y() - m_titleBar->height() / 2;
    restored.moveTopLeft(QPoint(left, top));

    ZkFramelessHoster* hoster = _framelessHoster();
    if (!hoster)
        return;
    hoster->showNormal();
    // Set after showNormal, so that it replaces the old normal position with the one under the
    // cursor.
    m_hoster->setGeometry(restored);

    _setState(FS_RestoreWindowByTitle, false);
    _setState(FS_Moving, wasMoving);
    // Without a press position the same drag cannot restore a second time.
    m_titlePressPos = QPoint();

    // The drag goes on from the cursor's place in the restored window.
    m_pressPos = g - restored.topLeft();
    handleWindowMove();
}

// ---- Effect -------------------------------------------------------------------------------------

void ZkFramelessHelper::enableShadowEffect(bool on)
{
    if (!m_hoster)
        return;
    if (on) {
        m_attributes |= ZkFL::Effect;
        // Rounded corners with a soft shadow need a translucent window, hence compositing; without
        // it a thin square border is drawn.
        if (ZkHDPIScaling::isCompositionEnabled()) {
            m_effect = RoundCorner;
            m_cornerRadius = 4;
            m_shadowWidth = 4.0;
            m_hoster->setAttribute(Qt::WA_TranslucentBackground);
        } else {
            m_effect = Border;
            m_cornerRadius = 0;
            m_shadowWidth = 0.5;
        }
        // Makes room for the shadow on both sides, so the content keeps its size: 4.0 adds 8
        // pixels each way, 0.5 adds 1.
        const int growth = int(2 * m_shadowWidth);
        m_hoster->resize(m_hoster->size() + QSize(growth, growth));
        refreshEffectState(true);
        return;
    }

    // Takes back what enabling added, so it must be worked out before m_shadowWidth is set to 0.
    const int shrink = int(2 * m_shadowWidth);
    m_hoster->resize(m_hoster->size() - QSize(shrink, shrink));
    m_shadowWidth = 0;
    m_attributes &= ~ZkFL::FramelessAttributes(ZkFL::Effect);
    refreshEffectState(false);
    // Comes last: refreshEffectState returns early on NoEffect and would leave the margins and
    // corners in place.
    m_effect = NoEffect;
}

// Shows or hides the effect without forgetting its kind, so a maximised window can get it back
// when it returns to normal. The wish is stored even without a hoster, and _handleShow applies it
// later.
void ZkFramelessHelper::refreshEffectState(bool on)
{
    m_effectOn = on;
    if (!m_hoster || m_effect == NoEffect)
        return;
    if (m_effect == RoundCorner) {
        // Radius 0 still writes the corner rules, as 0px, which squares the corners off.
        const int radius = on ? m_cornerRadius : 0;
        const ZkFL::RoundCornerDirects top = ZkFL::LeftTop | ZkFL::RightTop;
        if (m_titleBar)
            m_titleBar->setStyleSheet(roundCornerStyleSheet(m_titleBar, m_titleBarStyleSheet, radius, top));
        if (m_contentContainer)
            m_contentContainer->setStyleSheet(
                roundCornerStyleSheet(m_contentContainer, m_contentStyleSheet, radius, top));
    }
    // The margin keeps child widgets off the shadow: 4 pixels for rounded corners, and 1 for the
    // border, as 0.5 is rounded up.
    const int margin = on ? qRound(m_shadowWidth) : 0;
    m_hoster->setContentsMargins(margin, margin, margin, margin);
}

int ZkFramelessHelper::shadowOffset() const
{
    return isEffect() ? qRound(m_shadowWidth) : 0;
}

// Paints on the hoster itself, so it must be called from the hoster's paint event, before the rest
// of the window's painting.
void ZkFramelessHelper::drawEffect() const
{
    if (!m_hoster)
        return;
    static const QColor ringColor(102, 102, 102);
    QPainter painter(m_hoster);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal W = m_hoster->width();
    const qreal H = m_hoster->height();

    if (!m_effectOn || m_effect == NoEffect) {
        // With the effect off, as when maximised, the background fills the window to its edges.
        painter.fillRect(m_hoster->rect(), m_backgroundColor);
        return;
    }

    if (m_effect == Border) {
        const qreal w = m_shadowWidth;
        painter.setPen(Qt::NoPen);
        QColor border = ringColor;
        border.setAlpha(100);
        painter.fillRect(QRectF(0, 0, W, H), border);
        painter.fillRect(QRectF(w, w, W - 2 * w, H - 2 * w), m_backgroundColor);
        if (m_titleBar) {
            const QColor titleColor = m_titleBar->palette().color(QPalette::Window);
            // The title band is painted over the top of the border only when its colour differs
            // from the one recorded in setHoster.
            if (titleColor != m_hosterWindowColor)
                painter.fillRect(QRectF(0, 0, W + 2 * w, m_titleBar->height() + 2 * w), titleColor);
        }
        return;
    }

    // Rounded body with a soft shadow of fading rings around it.
    const int n = qRound(m_shadowWidth);
    const qreal r = m_cornerRadius;
    painter.setPen(Qt::NoPen);
    QPainterPath body;
    body.addRoundedRect(QRectF(n, n, W - 2 * n, H - 2 * n), r, r);
    painter.fillPath(body, m_backgroundColor);

    painter.setBrush(Qt::transparent);
    for (int i = 0; i < n; ++i) {
        // Rings run outwards from the body and fade: a width of 4 gives alpha 100, 50, 30 and 14.
        // A fifth ring would come to 0 and end the loop.
        const int alpha = i == 0 ? 100 : 100 - int(std::floor(50 * std::sqrt(double(i))));
        if (alpha <= 0)
            break;
        QColor ring = ringColor;
        ring.setAlpha(alpha);
        painter.setPen(ring);
        painter.drawRoundedRect(QRectF(n - i, n - i, W - 2 * (n - i), H - 2 * (n - i)), r, r);
    }

    painter.setBrush(Qt::transparent);
    if (m_titleBar && m_titleBar != m_hoster && m_titleBarColor != QColor(Qt::transparent)) {
        painter.save();
        const qreal bandHeight = m_titleBar->height() + 1;
        const QRectF band(n, n, W - 2 * n, bandHeight);
        QPainterPath clip;
        // The shapes added to the clip overlap; with the default odd-even rule the overlaps would
        // be cut out of the band.
        clip.setFillRule(Qt::WindingFill);
        clip.addRoundedRect(band, r, r);
        // Square the band's lower corners off.
        clip.addRect(QRectF(n, bandHeight, r, r));
        clip.addRect(QRectF(W - 2 * n, bandHeight, r, r));
        painter.setClipPath(clip, Qt::ReplaceClip);
        painter.setPen(Qt::NoPen);
        painter.fillRect(band, m_titleBarColor);
        painter.restore();
    }
}

// Works on the sheet the widget has now, not on a saved copy, so a second call adds its rules to
// those of the first.
void ZkFramelessHelper::roundCorner(QWidget* w, ZkFL::RoundCornerDirects corners) const
{
    if (w)
        w->setStyleSheet(roundCornerStyleSheet(w, w->styleSheet(), m_cornerRadius, corners));
}

QString ZkFramelessHelper::roundCornerStyleSheet(const QWidget* w, const QString& style, int radius,
                                                 ZkFL::RoundCornerDirects corners)
{
    // All is a separate bit, so it is tested beside each single corner.
    const bool all = corners.testFlag(ZkFL::All);
    const QString px = QString::number(radius) + QStringLiteral("px;\n");
    QString cornerText = QStringLiteral("\n");
    if (all || corners.testFlag(ZkFL::LeftTop))
        cornerText += QStringLiteral("border-top-left-radius:") + px;
    if (all || corners.testFlag(ZkFL::LeftBottom))
        cornerText += QStringLiteral("border-bottom-left-radius:") + px;
    if (all || corners.testFlag(ZkFL::RightTop))
        cornerText += QStringLiteral("border-top-right-radius:") + px;
    if (all || corners.testFlag(ZkFL::RightBottom))
        cornerText += QStringLiteral("border-bottom-right-radius:") + px;

    // The widget needs an object name: the id selector below is built from it, and an empty name
    // counts as found in any sheet.
    const QString name = w ? w->objectName() : QString();
    const QString cls = w ? QString::fromLatin1(w->metaObject()->className()) : QString();
    QString result = style;
    const auto insertInto = [&](const QString& key) {
        const int k = findStyleInsertIndex(style, key);
        if (k > 0)
            result.insert(k, cornerText);
    };
    // A rule for the widget's name is preferred, then one for its class; the corner text goes into
    // that rule's block.
    if (style.contains(name)) {
        insertInto(name);
    } else if (style.contains(cls)) {
        insertInto(cls);
    } else if (!style.isEmpty()) {
        // Bare declarations are wrapped in a selector for this widget, so neither they nor the
        // radius spread to its children.
        result = QStringLiteral("#%1 {%2}").arg(name, cornerText + style + QStringLiteral("\n"));
    } else {
        result = QStringLiteral("#%1 {%2}").arg(name, cornerText);
    }
    return result;
}

int ZkFramelessHelper::findStyleInsertIndex(const QString& style, const QString& key)
{
    const int keyAt = style.indexOf(key);
    // 0 means that no place was found, which the caller tests with k > 0.
    if (keyAt < 0)
        return 0;
    const int brace = style.indexOf(QLatin1Char('}'), keyAt);
    // One character before the closing brace: in "#a {x:1; }" the brace is at 9 and the text goes
    // in at 8, after the semicolon. The block must therefore end in a space or line break.
    return brace < 0 ? 0 : brace - 1;
}

QString ZkFramelessHelper::readStyleSheet(const QString& path)
{
    // An unreadable file gives an empty string, which callers cannot tell from an empty sheet.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QTextStream stream(&file);
    const QString text = stream.readAll();
    file.close();
    return text;
}

// ---- Screens, DPI changes and sleep -------------------------------------------------------------

void ZkFramelessHelper::initSignalSlots()
{
    // Runs at every show but connects once; a second set of connections would call each handler
    // twice.
    if (!m_hoster || m_signalsConnected)
        return;
    if (QWindow* handle = m_hoster->windowHandle())
        connect(handle, &QWindow::screenChanged, this, &ZkFramelessHelper::onScreenChanged);
    _connectDpiSignal(IZkUiCompat::screen(m_hoster));
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::screenAdded, this, &ZkFramelessHelper::onScreenAdded);
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ZkFramelessHelper::onScreenRemoved);
    }
    m_signalsConnected = true;
}

void ZkFramelessHelper::_connectDpiSignal(QScreen* screen)
{
    if (screen)
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ZkFramelessHelper::onLogicalDotsPerInchChanged);
}

void ZkFramelessHelper::onScreenChanged(QScreen* screen)
{
    if (!m_hoster)
        return;
    if (m_hoster->isVisible()) {
        // Records who caused the change: the user's drag, a move by moveToScreenCenter, which has
        // its own flag, or else the system. handleHosterEvent uses this to decide whether the old
        // size is kept.
        if (testState(FS_Moving))
            _setState(FS_EnterSizeMoveScreenChanged, true);
        else if (!testState(FS_CallMoveFuncToScreenChanged))
            _setState(FS_SystemToScreenChanged, true);
        // The DPI connection follows the window, so only the screen it is on can trigger
        // onLogicalDotsPerInchChanged.
        if (screen != m_screen) {
            if (m_screen)
                disconnect(m_screen, &QScreen::logicalDotsPerInchChanged, this,
                           &ZkFramelessHelper::onLogicalDotsPerInchChanged);
            m_screen = IZkUiCompat::screen(m_hoster);
            _connectDpiSignal(m_screen);
        }
    }
    if (ZkFramelessHoster* hoster = _framelessHoster())
        hoster->onScreenChanged(screen);
}

void ZkFramelessHelper::onScreenAdded(QScreen* screen)
{
    if (!m_hoster)
        return;
    if (m_hoster->isVisible()) {
        QPointer<QScreen> added(screen);
        // The position is looked up only after half a second, since the layout may still change.
        // The screen can be unplugged in that time, which the QPointer reveals, and the timer is
        // dropped if this object is destroyed.
        QTimer::singleShot(500, this, [this, added]() {
            if (!m_hoster || !added || IZkUiCompat::screenAt(m_hoster->pos()) != added)
                return;
            if (QWindow* handle = m_hoster->windowHandle())
                handle->setScreen(added);
        });
    }
    if (ZkFramelessHoster* hoster = _framelessHoster())
        hoster->onScreenAdded(screen);
}

void ZkFramelessHelper::onScreenRemoved(const QScreen* screen)
{
    if (!m_hoster)
        return;
    // Fault mended: a hidden window does not follow its screen, so the cached
    // screen may be the one going away; a later screen change would disconnect
    // through the deleted screen and crash.
    if (m_screen == screen)
        m_screen = nullptr;
    // The position lies on no screen any more, so the null argument makes moveToScreenCenter fall
    // back to the primary screen.
    if (m_hoster->isVisible() && !IZkUiCompat::screenAt(m_hoster->pos()))
        moveToScreenCenter(nullptr);
    if (ZkFramelessHoster* hoster = _framelessHoster())
        hoster->onScreenRemoved(screen);
}

void ZkFramelessHelper::onLogicalDotsPerInchChanged()
{
    // A hoster that returned true from onScreenDisplayChanged deals with the display change
    // itself; it gets neither the resize nor the callback.
    if (m_intercept || !m_hoster)
        return;
    if (m_hoster->isVisible())
        _nudgeResize(m_hoster, m_hoster->size());
    if (ZkFramelessHoster* hoster = _framelessHoster())
        hoster->onLogicalDotsPerInchChanged();
}

// Returns true when it has replaced the event's size with an earlier one, so the caller can drop
// the event.
bool ZkFramelessHelper::handleHosterEvent(const QEvent* event)
{
    if (!m_hoster || event->type() != QEvent::Resize)
        return false;
    const auto* resize = static_cast<const QResizeEvent*>(event);

    if (testState(FS_CallMoveFuncToScreenChanged)) {
        fixMoveResizeFuncToScreen();
        return true;
    }
    if (testState(FS_SystemToScreenChanged)) {
        // The flag is good for one resize. The event posted below then finds it cleared and is not
        // caught again.
        _setState(FS_SystemToScreenChanged, false);
        const QSize old = resize->oldSize();
        // The first resize of a widget carries an old size of (-1,-1), which is no size to go back
        // to.
        if (old.width() >= 0 && old.height() >= 0) {
            // The window manager moved the window to another screen: keep its size.
            m_hoster->resize(old);
            QCoreApplication::postEvent(m_hoster, new QResizeEvent(old, QSize(-1, -1)));
            return true;
        }
        return false;
    }
    if (testState(FS_Moving) && !m_effectOn && testState(FS_EnterSizeMoveScreenChanged)
        && testState(FS_FixedScreenChangedEffect)) {
        // The effect suspended by _handleResize comes back while the drag still goes on, 100 ms
        // after the resize.
        QTimer::singleShot(100, this, [this]() { fixScreenChangedEffect(true); });
    }
    return false;
}

// False suspends the effect and translucency and sets the flag; true brings both back and clears
// it. The flag keeps _handleResize from suspending twice.
void ZkFramelessHelper::fixScreenChangedEffect(bool restore)
{
    if (!m_hoster)
        return;
    if (restore) {
        m_hoster->setAttribute(Qt::WA_TranslucentBackground);
        refreshEffectState(true);
        _setState(FS_FixedScreenChangedEffect, false);
        return;
    }
    if (m_hoster->testAttribute(Qt::WA_TranslucentBackground))
        m_hoster->setAttribute(Qt::WA_TranslucentBackground, false);
    refreshEffectState(false);
    _setState(FS_FixedScreenChangedEffect, true);
}

void ZkFramelessHelper::fixWindowPosition()
{
    if (!m_hoster)
        return;
    _setState(FS_EnterSizeMoveScreenChanged, false);
    const QVariant origin = m_hoster->property("originSize");
    if (!origin.isValid()) {
        m_hoster->resize(m_hoster->size());
        return;
    }
    // Setting an invalid value removes a dynamic property, so the remembered size is used once.
    m_hoster->setProperty("originSize", QVariant());
    const QSize remembered = origin.toSize();
    const QRect current = m_hoster->geometry();
    // Keep the bottom-right corner where the drag left it.
    m_hoster->setGeometry(current.x() + current.width() - remembered.width(),
                          current.y() + current.height() - remembered.height(), remembered.width(),
                          remembered.height());
}

void ZkFramelessHelper::moveToScreenCenter(QScreen* screen)
{
    if (!m_hoster)
        return;
    // Falls back in steps: the given screen, the one under the window's top left corner, then the
    // primary one.
    if (!screen)
        screen = IZkUiCompat::screenAt(m_hoster->pos());
    if (!screen)
        screen = IZkUiCompat::primaryScreen();
    if (!screen)
        return;

    const QSize size = m_hoster->size();
    const QRect area = IZkUiCompat::availableGeometry(screen);
    // An area of 1920x1040 at (0,0) and a window of 800x600 give (560,220).
    const QPoint target(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
    if (screen != IZkUiCompat::screen(m_hoster)) {
        // The platform may rescale the window on arrival; its size is put back afterwards.
        m_hoster->setProperty("originSize", size);
        _setState(FS_CallMoveFuncToScreenChanged, true);
        if (m_hoster->isVisible()) {
            // Only the position is set for a visible window; the resize that may follow the screen
            // change is corrected by fixMoveResizeFuncToScreen.
            m_hoster->move(target);
            return;
        }
    }
    m_hoster->setGeometry(QRect(target, size));
}

void ZkFramelessHelper::fixMoveResizeFuncToScreen()
{
    if (!m_hoster)
        return;
    const QSize origin = m_hoster->property("originSize").toSize();
    // With nothing remembered, or the size still right, the flag and the property stay as they are
    // and wait for a later resize.
    if (!origin.isValid() || m_hoster->size() == origin)
        return;
    // The flag is still set here, so the resize can re-enter this method; the size then equals the
    // remembered one and the inner call returns at once.
    m_hoster->resize(origin);
    QCoreApplication::postEvent(m_hoster, new QResizeEvent(origin, QSize(-1, -1)));
    m_hoster->setProperty("originSize", QVariant());
    _setState(FS_CallMoveFuncToScreenChanged, false);
}

void ZkFramelessHelper::onScreenDisplayChanged()
{
    ZkFramelessHoster* hoster = m_hoster ? _framelessHoster() : nullptr;
    if (!hoster)
        return;
    const QString name = m_hoster->objectName();
    QScreen* screen = IZkUiCompat::screenAt(m_hoster->pos());
    if (!screen) {
        _log(QStringLiteral("onScreenDisplayChanged ") + name + QStringLiteral(" screen at is null"));
        screen = IZkUiCompat::screen(m_hoster);
    }
    if (!screen)
        return;
    bool changed = IZkUiCompat::isScreenGeometryChanged(screen);
    QRect rect = IZkUiCompat::screenGeometry(screen);
    if (rect.isNull())
        return;
    // The comparison works only once an earlier change has stored a rectangle; until then the
    // compatibility layer alone decides.
    if (!changed)
        changed = !m_displayRect.isNull() && m_displayRect != rect;
    if (changed)
        m_displayRect = rect;
    // The hoster's answer stays in force until the next display change and mutes
    // onLogicalDotsPerInchChanged meanwhile.
    m_intercept = hoster->onScreenDisplayChanged(changed, rect);

    const QRect g = IZkUiCompat::screenGeometry(screen);
    const auto fourNumbers = [](const QRect& r) {
        return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    _log(QStringLiteral("onScreenDisplayChanged ") + name + QStringLiteral(" name:") + screen->name()
         + QStringLiteral(" changed:") + QString::number(changed ? 1 : 0) + QStringLiteral(" ratio:")
         + QString::number(screen->devicePixelRatio()) + QStringLiteral(" r(") + fourNumbers(rect)
         + QStringLiteral(")") + QStringLiteral(" g(") + fourNumbers(g) + QStringLiteral(")")
         + QStringLiteral(" intercept:") + QString::number(m_intercept ? 1 : 0));
}

bool ZkFramelessHelper::isSystemDormancy() const
{
    return testState(FS_SystemDormancy);
}

void ZkFramelessHelper::onDormancyStateChanged(bool dormant)
{
    // Recorded before anything else, so isSystemDormancy is right during the hoster's callback and
    // even without a hoster.
    _setState(FS_SystemDormancy, dormant);
    ZkFramelessHoster* hoster = m_hoster ? _framelessHoster() : nullptr;
    if (!hoster)
        return;
    // True means that the hoster handles sleep itself; nothing is minimised or restored here.
    if (hoster->onDormancyStateChanged(dormant))
        return;

    const QString name = m_hoster->objectName();
    QString line = QStringLiteral("(system notify ) dormancy size changed: ") + QString::number(dormant ? 1 : 0)
        + QStringLiteral(",") + name + QStringLiteral(",size:") + QString::number(m_hoster->width())
        + QStringLiteral(",") + QString::number(m_hoster->height()) + QStringLiteral(",isVisible: ")
        + QString::number(m_hoster->isVisible() ? 1 : 0) + QStringLiteral(",isMinimized: ")
        + QString::number(m_hoster->isMinimized() ? 1 : 0);

    if (dormant) {
        // Taken before minimising, for use on waking.
        m_dormancySize = m_hoster->size();
        if (m_hoster->isVisible())
            m_hoster->showMinimized();
        _log(line);
        return;
    }

    // A window that was hidden stays hidden on waking.
    if (m_hoster->isVisible() || m_hoster->isMinimized()) {
        // Without a usable size from going to sleep, the normal geometry supplies one.
        const QSize size = (m_dormancySize.width() > 0 && m_dormancySize.height() > 0)
            ? m_dormancySize
            : m_hoster->normalGeometry().size();
        hoster->showNormal();
        // Runs in the next turn of the event loop, after showNormal, and therefore tests m_hoster
        // again. The window ends one pixel larger than `size` each way.
        QTimer::singleShot(0, this, [this, size, name]() {
            if (!m_hoster)
                return;
            _shakeResize(m_hoster, size);
            _log(QStringLiteral("(system notify ) ") + name + QStringLiteral(" update resize (")
                 + QString::number(size.width()) + QStringLiteral(",") + QString::number(size.height())
                 + QStringLiteral(")"));
        });
        line += QStringLiteral(",dormancy size:") + QString::number(m_dormancySize.width()) + QStringLiteral(",")
            + QString::number(m_dormancySize.height()) + QStringLiteral(",size:") + QString::number(size.width())
            + QStringLiteral(",") + QString::number(size.height());
    }
    _log(line);
}

// ---- Placement helpers --------------------------------------------------------------------------

namespace {

bool isWindowKind(const QWidget* w)
{
    // Window, Dialog and Tool all carry one of these bits.
    return (int(w->windowType()) & 0x0b) != 0;
}

QScreen* screenUnder(const QWidget* w)
{
    QScreen* screen = IZkUiCompat::screenAt(w->pos());
    // Null only when there is no primary screen either.
    return screen ? screen : IZkUiCompat::primaryScreen();
}

} // namespace

void ZkFramelessHelper::moveToFrameLessCenter(QWidget* w, QWidget* ref)
{
    if (!w)
        return;
    if (ref) {
        // For a reference of 1000x800 at (200,100) and a widget of 400x300 the offset is
        // (300,250). A window goes to (500,350) in screen coordinates; a child stays at (300,250),
        // which takes `ref` to be its parent.
        const QPoint offset((ref->width() - w->width()) / 2, (ref->height() - w->height()) / 2);
        w->move(isWindowKind(w) ? ref->mapToGlobal(QPoint(0, 0)) + offset : offset);
        return;
    }
    QScreen* screen = screenUnder(w);
    if (!screen)
        return;
    w->setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, w->size(), IZkUiCompat::availableGeometry(screen)));
}

// Position 0 is the top, 1 the bottom and any other value the middle; horizontally the widget is
// centred in each case.
void ZkFramelessHelper::moveToFrameLessWidgetPosition(QWidget* w, QWidget* ref, int position)
{
    if (!w)
        return;
    constexpr int kEdgeGap = 50;
    int x = 0;
    int y = 0;
    if (ref) {
        const bool window = isWindowKind(w);
        const QPoint origin = window ? ref->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
        x = origin.x() + (ref->width() - w->width()) / 2;
        // Against a reference widget the top has no gap, while the bottom keeps 50 pixels.
        if (position == 0)
            y = origin.y();
        else if (position == 1)
            y = origin.y() + ref->height() - w->height() - kEdgeGap;
        else
            y = origin.y() + (ref->height() - w->height()) / 2;
    } else {
        QScreen* screen = screenUnder(w);
        if (!screen)
            return;
        const QRect g = IZkUiCompat::screenGeometry(screen);
        x = g.x() + (g.width() - w->width()) / 2;
        // On a screen of 1920x1080 at (0,0), a widget 100 high gets y 50 at the top, 930 at the
        // bottom and 490 in the middle.
        if (position == 0)
            y = g.y() + kEdgeGap;
        else if (position == 1)
            y = g.y() + g.height() - kEdgeGap - w->height();
        else
            y = g.y() + (g.height() - w->height()) / 2;
    }
    w->move(x, y);
}
