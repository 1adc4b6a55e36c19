/*
 * Opens, tracks and closes the whiteboard window, and drives annotation over shared content. A
 * board comes from startWhiteboard() for the local user or from onWhiteboardStart() with a given
 * name; both paths set m_whiteboardOpen, which the stop and close methods test before acting. They
 * take the board down through _removeBoard() and differ in what they restore around it. Annotation
 * needs initAnnotationHandle() first, because apart from closeWithWindow() the annotation methods
 * use m_annotation without a null check. The periodic tick then keeps the cursor in step with the
 * tool.
 */
#include "meeting/controllers/MeetingWhiteboardController.h"
#include <QPixmap>
#include <QCursor>
#include "video/VideoCell.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/features/CloseMeetingAlert.h"

#include "annotation/AnnotationHandler.h"
#include "annotation/Annotation_ToolBar.h"
#include "annotation/annotationdelegate.h"
#include "annotation/whiteboard.h"
#include "annotation/whiteboard_tool.h"
#include "app/UILog.h"
#include "app/ZkStatisticsManager.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingAnnotation.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/MeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareAnnotationAdapter.h"
#include "share/ShareItemFocusWidget.h"
#include "share/ShareToolbar.h"
#include "ui/widgets/ZkToast.h"
#include "ui_MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"

#include <QApplication>
#include <QDir>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QVariantMap>

namespace {
// The sharing toolbar's annotation-pause state for the whiteboard.
constexpr int kWhiteboardAnnotationPause = 3;
} // namespace

whiteboard* MeetingWhiteboardController::whiteboardWindow() const
{
    return m_whiteboard;
}

// The board opens where the window puts it, with the user's save folder,
// and comes forward once the window manager has placed it.
void MeetingWhiteboardController::_showBoard()
{
    // With no folder chosen, the board keeps whatever folder it starts with.
    if (!m_whiteBoardSavePath.isEmpty())
        m_whiteboard->setSavePicturePath(m_whiteBoardSavePath);
    m_whiteboard->show();
    // The board can be removed within the half second, so the lambda holds its own QPointer, which
    // goes null with that board. Capturing m_whiteboard through this could instead raise a newer
    // board.
    QPointer<whiteboard> board = m_whiteboard;
    QTimer::singleShot(500, this, [board] {
        if (board)
            board->activateWindow();
    });
}

void MeetingWhiteboardController::startWhiteboard()
{
    if (sdk()->isContentSharing())
        sdk()->stopContentSharing();
    // With a board already open, no second one is made; only the share status below is set again.
    if (!m_whiteboardOpen)
        _openLocalWhiteboard();
    if (call().contentOnly)
        window().notifyWidget()->setShareStatus(true);
}

void MeetingWhiteboardController::_openLocalWhiteboard()
{
    sdk()->startWhiteboard();
    // Once this is set, a later onWhiteboardStart() for the same board only renames the window and
    // does not create another.
    m_whiteboardOpen = true;
    m_whiteboard = new whiteboard(call().meetingTitle, nullptr);
    m_whiteboard->changeTitleName(call().displayName);
    _showBoard();
    connect(m_whiteboard, &whiteboard::closewhiteboard, &window(), &MeetingWindow::onRecvCloseWhiteboardflag);
    ZkStatisticsManager::instance()->report(
        ZkSTATSCAT_OperConfOperation, QStringLiteral("content"),
        QVariantMap{{QStringLiteral("contentType"), QStringLiteral("whiteboard")}});
    // Mute, hang-up and stop stay at hand while the board is up.
    window()._showShareToolbar(kWhiteboardAnnotationPause);
    window().handleMinimized(false);
}

// Only asks the board to close, through the window's signal. The window pointer and
// m_whiteboardOpen stay unchanged here; onWhiteboardStop() clears them.
void MeetingWhiteboardController::stopWhiteboard()
{
    if (!m_whiteboard)
        return;
    // The connection is requested on every call. Without UniqueConnection, a second stop on the
    // same board would run its slot twice for one signal.
    connect(&window(), &MeetingWindow::closeWhiteboard, m_whiteboard.data(), &whiteboard::onCloseWhiteboard,
            Qt::UniqueConnection);
    emit window().closeWhiteboard();
}

void MeetingWhiteboardController::onWhiteboardStart(const QString& name)
{
    // A board that is already open, such as one started locally, just takes the reported name.
    if (m_whiteboardOpen) {
        if (m_whiteboard)
            m_whiteboard->changeTitleName(name);
        return;
    }
    if (call().sharing)
        sdk()->stopContentSharing();
    m_whiteboardOpen = true;
    if (m_whiteboard)
        return;
    // Paired with setSharing(false) in onRecvCloseWhiteboardflag() and _closeForNewCall(); a new
    // closing path has to undo it too.
    concerns().dualHandler()->setSharing(true);
    m_whiteboard = new whiteboard(call().meetingTitle, nullptr);
    m_whiteboard->changeTitleName(name);
    connect(m_whiteboard, &whiteboard::closewhiteboard, &window(), &MeetingWindow::onRecvCloseWhiteboardflag);
    m_whiteboard->setWhiteboardEnabled(!window().conf().whiteboardDisabled());
    _showBoard();
    window()._showShareToolbar(kWhiteboardAnnotationPause);
    window().handleSendContent();
}

void MeetingWhiteboardController::onWhiteboardStop()
{
    // _removeBoard() clears the flag, so a repeated stop, or one that arrives after
    // _closeForNewCall() or _closeForLeaving(), ends here.
    if (!m_whiteboardOpen)
        return;
    call().sharing = false;
    _removeBoard();
    window().onRecvCloseWhiteboardflag();
    window().activateWindow();
}

// Restores the sharing interface only. It touches neither the board pointer nor m_whiteboardOpen,
// so callers that end the board remove it themselves.
void MeetingWhiteboardController::onRecvCloseWhiteboardflag()
{
    window().setStartShareUI();
    // The toolbar may already have been released by another path, hence the test.
    if (concerns().shareToolbar()) {
        UILogImpl("UI", 2, "%s", "sharetool hide 7");
        concerns()._releaseShareToolbar();
    }
    // Fault mended: ending the share takes the handler out of the dual-display-
    // while-sharing mode, so a mode read afterwards never let the main window
    // and its layout come back; it is read before.
    DualWindowHandler* dual = concerns().dualHandler();
    const bool dualWhileSharing = dual->dualModeType() == DualWindowHandler::ModeDualWhileSharing;
    dual->setSharing(false);
    if (dualWhileSharing) {
        window().handleDualShareMainWindowPos(window().shareScreenName());
        window().updatePageButtonStatus();
        window().changeLayout();
    }
}

// The board ends from this side, so the SDK is told to stop it, and the sharing flag and the
// dual-display state are reset for the next call.
void MeetingWhiteboardController::_closeForNewCall()
{
    if (!m_whiteboardOpen)
        return;
    sdk()->stopWhiteboard();
    _removeBoard();
    window().setStartShareUI();
    if (concerns().shareToolbar()) {
        UILogImpl("UI", 2, "%s", "sharetool hide 4");
        concerns()._releaseShareToolbar();
    }
    call().sharing = false;
    concerns().dualHandler()->setSharing(false);
}

// Unlike _closeForNewCall(), makes no SDK call and leaves the sharing flag and the dual handler
// alone; only the board and the toolbar go.
void MeetingWhiteboardController::_closeForLeaving()
{
    if (!m_whiteboardOpen)
        return;
    _removeBoard();
    if (concerns().shareToolbar()) {
        UILogImpl("UI", 2, "%s", "sharetool hide 2");
        concerns()._releaseShareToolbar();
    }
}

void MeetingWhiteboardController::_removeBoard()
{
    m_whiteboardOpen = false;
    if (m_whiteboard) {
        m_whiteboard->hide();
        // The tool bar is hidden separately from the board, and the board may have none.
        if (m_whiteboard->toolBar())
            m_whiteboard->toolBar()->hide();
        // Deletion waits for the event loop, so a board whose own signal led here is not destroyed
        // while its code is still running.
        m_whiteboard->deleteLater();
    }
    // Cleared by hand because the QPointer stays set until the deferred deletion happens. Until
    // then onWhiteboardStart() would find the old board and return without making a new one.
    m_whiteboard = nullptr;
}

// Returns false only when a changed path does not exist on disk; the previous folder then stays in
// force.
bool MeetingWhiteboardController::setWhiteBoardSavePath(const QString& path)
{
    UILogImpl("UI", 2, "%s, path: %s", "setWhiteBoardSavePath", qUtf8Printable(path));
    if (path == m_whiteBoardSavePath)
        return true;
    if (!QDir(path).exists()) {
        UILogImpl("UI", 2, "%s,error path: %s not exists", "setWhiteBoardSavePath", qUtf8Printable(path));
        return false;
    }
    _applyWhiteBoardSavePath(path);
    return true;
}

// Does no check of its own; setWhiteBoardSavePath() tests the folder before calling it.
void MeetingWhiteboardController::_applyWhiteBoardSavePath(const QString& path)
{
    m_whiteBoardSavePath = path;
    if (m_whiteboard)
        m_whiteboard->setSavePicturePath(path);
}

void MeetingWhiteboardController::closeWithWindow()
{
    // The whiteboard is a window of its own: it ends with the meeting.
    delete m_whiteboard;
    // The pointer is still null if the window ends before initAnnotationHandle() has run.
    if (m_annotation && m_annotation->annotationStarted())
        sdk()->stopAnnotation();
}

// Annotation: the sharing tool bars' annotation button.

void MeetingWhiteboardController::initAnnotationHandle()
{
    // The facts are read by the window's annotation for as long as it lives.
    MeetingWindow* win = &window();
    MeetingAnnotation::Facts facts;
    // These lambdas are evaluated each time they are called, so annotation sees the current call
    // state and not a snapshot from setup.
    facts.hasContent = [win] { return win->conf().someoneSharing() || win->conf().contentListNonEmpty(); };
    facts.sharing = [win] { return win->call().sharing; };
    facts.displayName = [win] { return win->call().displayName; };
    facts.localStreamName = [win] { return QString::fromUtf8(win->call().localStream.displayName.c_str()); };
    m_annotation = new MeetingAnnotation(win->meetingLayout(), facts, win);
    m_annotation->setDualHandler(concerns().dualHandler());
    connect(m_annotation, &MeetingAnnotation::sigRaiseBottomBar, this,
            [this] { ui()->bottom_bar_holder->raise(); });
    // The toolbar's own close ends annotation over a played file or another video source.
    if (auto* bar = qobject_cast<Annotation_ToolBar*>(m_annotation->handler()->getAnnotattationToolbarPtr())) {
        // Needs both an empty content list and one of the two source types. With a Monitor source,
        // for example, the close action does nothing here.
        connect(bar, &Annotation_ToolBar::sigAnnotationAction, this, [this](AnnotationAction action) {
            const int type = concerns().shareSource().type;
            if (action == AnnotationClose && !window().conf().contentListNonEmpty() &&
                (type == ShareSource::MediaFiles || type == ShareSource::OtherSource))
                closeAnnotationState(false);
        });
    }
    // While annotation is on, each tick switches the page buttons off; this brings the next button
    // back. It takes no chairman, more than one displayed participant, and either no local sharing
    // or an enabled dual handler. With displayedCount() at 1, nothing is emitted.
    connect(m_annotation, &MeetingAnnotation::sigClosing, this, [this] {
        MeetingWindow& win = window();
        DualWindowHandler* dual = concerns().dualHandler();
        const bool dualOn = dual && !dual->disable();
        if (win.conf().chairmanUri().isEmpty() && win.conf().displayedCount() > 1 && (!win.call().sharing || dualOn))
            emit win.flagNextButton(true);
    });
    connect(m_annotation, &MeetingAnnotation::sigStatePagePassThrough, this, [this](bool passThrough) {
        window().stateWidget()->setAttribute(Qt::WA_TransparentForMouseEvents, passThrough);
    });
    // Hiding the toolbar gives the state page its mouse events back; showing it changes nothing
    // here.
    connect(m_annotation, &MeetingAnnotation::sigToolbarVisible, this, [this](bool visible) {
        if (!visible)
            window().stateWidget()->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    });
    connect(m_annotation, &MeetingAnnotation::sigShareToolbarPassThrough, this, [this](bool passThrough) {
        if (ShareToolbar* toolbar = concerns().shareToolbar())
            toolbar->transparentInputMouseEvent(passThrough);
    });
    // Over the active window, as the meeting window may be minimised while sharing.
    const auto notice = [this](const QString& text) {
        // activeWindow() is null while another application has the focus; the meeting window then
        // carries the toast.
        QWidget* active = QApplication::activeWindow();
        ZkToast::instance()->show(active ? active : &window(), text);
    };
    connect(m_annotation, &MeetingAnnotation::sigSaveFailed, this, notice);
    // After one second the toolbar goes to the left edge of the video area, one title bar height
    // below its top. With video_holder at (0, 40) and a title bar of 30, the point is (0, 70)
    // before mapping to the screen.
    QTimer::singleShot(1000, this, [this] {
        AnnotationHandler* handler = m_annotation->handler();
        const QPoint at(ui()->video_holder->x(), ui()->video_holder->y() + ui()->titlebar->height());
        handler->moveAnnotationToolbarPos(window().mapToGlobal(at));
        handler->resumeAnnotationInitAction();
    });
}

void MeetingWhiteboardController::onAnnotationStart()
{
    m_annotation->setAnnotationStarted();
}

void MeetingWhiteboardController::onAnnotationStop()
{
    closeAnnotationState(false);
}

void MeetingWhiteboardController::onPushAnnotation()
{
    m_annotation->onPushAnnotation();
}

void MeetingWhiteboardController::closeAnnotationState(bool onlySingleWindow)
{
    m_annotation->closeAnnotationState(onlySingleWindow);
}

// Does nothing when the share frame has no annotation delegate. Otherwise the delegate gets the
// monitor and annotation state first, and only then is it handed to m_annotation.
void MeetingWhiteboardController::_attachShareAnnotation(bool monitorFound)
{
    annotationdelegate* controller = ShareAnnotationAdapter::controllerOf(concerns().shareFrame());
    if (!controller)
        return;
    const ShareSource source = concerns().shareSource();
    if (source.type == ShareSource::Monitor) {
        QString name = source.name;
        controller->updateMonitorName(name);
    }
    controller->isMonitorShare(
        qobject_cast<Annotation_ToolBar*>(m_annotation->handler()->getAnnotattationToolbarPtr()),
        monitorFound, m_annotation->contentLive(), m_annotation->annotationOn());
    m_annotation->setShareDelegate(controller);
}

// Cursors are set only when the wanted state or the widget differs from the last tick, so a
// resting pointer does not reload the picture twice a second.
void MeetingWhiteboardController::on500TimerEvent()
{
    // The pointer over content while annotating: pen or eraser where the tool
    // draws, the arrow elsewhere and once annotation ends.
    MeetingWindow& win = window();
    QWidget* statePage = win.stateWidget();
    if (!m_annotation->annotationOn()) {
        // Runs once after annotation ends; later ticks find the arrow state and leave the widgets
        // alone.
        if (m_cursorState != CursorArrow) {
            statePage->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            win.notifyWidget()->setCursor(Qt::ArrowCursor);
            m_cursorState = CursorArrow;
        }
        return;
    }
    emit win.flagPreButton(false);
    emit win.flagNextButton(false);
    // Copied because m_cursorWidget is overwritten at the end of the tick, while the branches
    // below compare with the previous widget.
    const QPointer<QWidget> remembered = m_cursorWidget;
    const CloseMeetingAlert* alert = win.closeAlert();
    // With annotation disabled or the closing prompt visible, the state page must take mouse
    // events again and the pointer goes back to the arrow.
    if (m_annotation->disabled() || (alert && alert->isVisible())) {
        if (m_cursorState != CursorArrow) {
            statePage->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            win.notifyWidget()->setCursor(Qt::ArrowCursor);
            m_cursorState = CursorArrow;
        }
        return;
    }
    QString sourceId;
    bool isContent = false;
    int position = -1;
    QWidget* widget = nullptr;
    DualWindowHandler* dual = concerns().dualHandler();
    // Without an enabled dual handler the content lies in the meeting window and is found by
    // region; otherwise the dual handler names the content widget under the pointer.
    const bool grid = !dual || dual->disable();
    if (grid) {
        win.meetingLayout()->findRegionParam(QCursor::pos(), sourceId, isContent, position);
        widget = win.notifyWidget();
    } else {
        widget = dual->isUnderMouseContentWidget(sourceId);
        // The pointer is over no content widget, so the cursor and the remembered state stay as
        // they were.
        if (!widget)
            return;
        isContent = true;
    }
    // The local preview never counts as content to draw on, even when its region is reported as
    // such.
    if (!sourceId.isEmpty() && sourceId != QLatin1String(VideoCell::kLocalPreviewId) && isContent) {
        if (grid)
            statePage->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        const int tool = m_annotation->currentTool();
        const auto toolCursor = [](const QString& picture) {
            // The picture is fitted into 20 by 20 with its proportions kept, so 40 by 20 becomes
            // 20 by 10. The hot spot is at (3, 3).
            return QCursor(QPixmap(picture).scaled(20, 20, Qt::KeepAspectRatio), 3, 3);
        };
        // Tools 1 and 2 show the pen and 3 the eraser; any other value keeps the current cursor.
        if (tool == 1 || tool == 2) {
            // The widget is compared as well because a cursor belongs to one widget: moving to
            // another with the pen still chosen needs a new setCursor().
            if (m_cursorState != CursorPen || widget != remembered) {
                widget->setCursor(toolCursor(QStringLiteral(":/res/AnnotationBoard/mousepen.png")));
                m_cursorState = CursorPen;
            }
        } else if (tool == 3) {
            if (m_cursorState != CursorEraser || widget != remembered) {
                widget->setCursor(toolCursor(QStringLiteral(":/res/AnnotationBoard/mouseeraser.png")));
                m_cursorState = CursorEraser;
            }
        }
    } else if (!win.isTestResizing() && (m_cursorState != CursorArrow || widget != remembered)) {
        statePage->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        widget->setCursor(Qt::ArrowCursor);
        m_cursorState = CursorArrow;
    }
    // Stored even when no cursor was set, so the next tick compares with the widget last visited.
    m_cursorWidget = widget;
}
