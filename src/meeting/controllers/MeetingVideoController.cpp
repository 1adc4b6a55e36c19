/*
 * Keeps the window's layout mode, page and locked tile in step with what the SDK sends. Clicks,
 * page buttons and conference counts change the mode and page; layoutParam packs both into a
 * request, and changeLayout sends it together with the dual-window handler's part. The answer
 * comes back as a stream list in onStreamChanged, which places the tiles and settles the mode, and
 * frames then find their tiles by source id. Mode and page must therefore be set before a request
 * is built, and _storeConfCounts must run before _refreshPagesFromConf, which works from the
 * stored counts.
 */
#include "meeting/controllers/MeetingVideoController.h"

#include "app/UILog.h"
#include "app/ZkCacheKey.h"
#include "app/ZkCache.h"
#include "sdk/SDKVideoFrameWrapper.h"
#include "app/ZkStatisticsManager.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingAnnotation.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/controllers/MeetingRecordingController.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/MeetingStreamTiles.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/TransLateAdapator.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "ui_MeetingWindow.h"
#include "video/VideoCell.h"
#include "video/ZkRenderManager.h"
#include "meeting/controllers/MeetingConcerns.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

// The meeting's video: stream list, tiles, layout requests, pages and the
// locked tile.

MeetingLayoutRequest MeetingVideoController::layoutParam() const
{
    // The native window id marks whose layout is being requested. initRequestLayoutMode replaces
    // it when the floating window asks, and onStreamChanged uses its text form as this window's
    // own id.
    return MeetingLayoutRequest(static_cast<unsigned long long>(window().winId()),
                                window().meetingLayout()->currentLayoutMode(), m_layoutPage, m_cellsPerPage,
                                call().contentOnly);
}

void MeetingVideoController::changeLayout()
{
    changeLayout(layoutParam());
}

void MeetingVideoController::changeLayout(const MeetingLayoutRequest& request)
{
    changeLayout(QList<MeetingLayoutRequest>{request});
}

// The shorter overloads end here, so every request of this class passes the dual-window handler.
// The handler gets a copy, and the caller's list stays as it was.
void MeetingVideoController::changeLayout(const QList<MeetingLayoutRequest>& ownRequests)
{
    QList<MeetingLayoutRequest> requests = ownRequests;
    if (concerns().dualHandler())
        concerns().dualHandler()->layoutRequest(requests);
    QList<KorvSDK::ZkUnityLayoutRequest> records;
    // Each element is taken by reference on purpose: a record made from a loop copy would point
    // into an object destroyed at the end of its turn.
    for (const MeetingLayoutRequest& each : qAsConst(requests))
        records.append(each.request());
    // The records point into `requests`, which outlives the adaptor's copy.
    sdk()->changeLayout(records);
}

// Asks for the first layout. It can be called repeatedly: once the request has set a mode, the
// mode is no longer the initial one and later calls return here. A held call asks for nothing.
void MeetingVideoController::initRequestLayoutMode()
{
    if (call().onHold || window().meetingLayout()->currentLayoutMode() != MeetingLayout::kInitialLayoutMode)
        return;
    // Minimised, the floating window asks for the first layout in its own place;
    // the meeting window's own request waits for its return.
    if (concerns().isMinimizedToFloating()) {
        // This path leaves the meeting layout in its initial mode, so the window still makes its
        // own first request once it is no longer minimised.
        ShareScreen_SuspendedWindow* floating = concerns().floatingShareWindow();
        if (floating && floating->isVisible()) {
            MeetingLayoutRequest request = layoutParam();
            request.retarget(static_cast<unsigned long long>(floating->winId()),
                             MeetingLayoutRequest::kFloatingWindowMode);
            changeLayout(request);
        }
        return;
    }
    // A content-only meeting starts in mode 5, any other in mode 0. The mode is set first because
    // the request reads it.
    window().meetingLayout()->setLayoutMode(call().contentOnly ? 5 : 0);
    changeLayout();
}

// Turns the SDK's stream list into tiles, then brings the identification text, layout mode,
// recording layout, speaker focus, watermark and annotation up to date with them.
void MeetingVideoController::onStreamChanged(const std::vector<KorvSDK::ZkVideoStreamInfo>& streams)
{
    // The window's identification: the meeting title and the signed-in user,
    // then the names of the streams laid out below.
    const QString ident = call().meetingTitle + QLatin1Char('-') + sdk()->getUserName();
    concerns().setWindowIdentText(ident);
    UILogImpl("[UILayout]", 2, "%s, stream size: %d", "onStreamChanged", int(streams.size()));
    // Nothing to lay out while leaving for a link's meeting or while the floating window stands in.
    if ((call().leaveForScheme &&
         window().meetingLayout()->currentLayoutMode() == MeetingLayout::kInitialLayoutMode) ||
        concerns().isMinimizedToFloating()) {
        UILogImpl("[UILayout]", 2, "%s,schemeAccept:%d,curLayoutMode:%d,windowMin:%d", "onStreamChanged",
                  int(call().leaveForScheme), window().meetingLayout()->currentLayoutMode(),
                  int(concerns().isMinimizedToFloating()));
        return;
    }
    // Emptied first, so a call centre tile from the previous list is not remembered when the new
    // list has none.
    m_callCentreUri.clear();
    const QString ownId = QString::fromUtf8(layoutParam().windowIdText());
    // The first callback fills in the user's own stream from the call's record. The second takes
    // over the result: names, call centre address and layout mode.
    MeetingStreamTiles::apply(
        window().meetingLayout(), streams, ownId,
        [this](KorvSDK::ZkVideoStreamInfo& stream) { fillLocalStreamInfo(stream); },
        [this, ident](const MeetingStreamTiles::Result& result) {
            if (MeetingAnnotation* annotation = concerns().annotationState()) {
                // The same tile can appear in one list after another. Without the unique
                // connection each list would add another, and a single action would reach the
                // annotation several times.
                for (VideoCell* cell : result.cells)
                    QObject::connect(cell, &VideoCell::sigAnnotationCellAction, annotation,
                                     &MeetingAnnotation::onRecvAnnotationAction, Qt::UniqueConnection);
            }
            concerns().setWindowIdentText(ident + result.names);
            m_callCentreUri = result.callCentreUri;
            // A negative mode means the list named none for this window, so the current one is
            // applied again. That still runs the hold check in updateMeetingLayoutMode.
            updateMeetingLayoutMode(result.windowLayoutMode < 0
                                        ? window().meetingLayout()->currentLayoutMode()
                                        : result.windowLayoutMode);
        });
    // With an empty list the user's own stream stands in as the first one.
    concerns().setFirstStream(streams.empty() ? call().localStream : streams.front());
    concerns().recording()._updateLocalRecordLayoutIfNeeded();
    if (VideoCell* speaker = window().meetingLayout()->asVideoCell())
        speaker->setFocusActiveSpeaker(
            isFocusActiveSpeaker(window().meetingLayout()->contentVideoCell() != nullptr));
    onStreamChangedWatermarkAndAnnotationHandle();
}

// Cuts just this one connection; the adaptor's other signals still reach the window.
void MeetingVideoController::stopPushedFrames()
{
    QObject::disconnect(sdk(), &KorvSdkAdaptor::sigVideoFrameReady, &window(), &MeetingWindow::onVideoFrameReady);
}

void MeetingVideoController::onVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& frame)
{
    // Frames can still be delivered after the SDK has closed, and they are dropped before any tile
    // is touched.
    if (sdk()->isSdkClosed()) {
        UILogImpl("UI", 2, "Layoust: %s sdk has shutdown, cancle it", "onVideoFrameReady");
        return;
    }
    // The loop goes on after a match, because one source may be shown in more than one tile.
    for (VideoCell* cell : window().meetingLayout()->videoCells(true)) {
        if (cell->dataSourceId() != dataSourceId)
            continue;
        // The user's own picture is mirrored as the settings say; others' as their frame says.
        const bool mirror = cell->isLocalVideoSource()
                                ? ZkCache::instance()->getBool(ZkCacheKey::videoMirror(), false)
                                : frame.mirror;
        cell->requestRender(frame, mirror);
    }
}

void MeetingVideoController::onStreamChangedWatermarkAndAnnotationHandle()
{
    // A content tile placed by this list carries the meeting's watermark.
    if (VideoCell* content = window().meetingLayout()->contentVideoCell())
        content->setWaterMarkString(m_notices.watermarkText());
    if (concerns().annotationState())
        concerns().annotationState()->onStreamChanged();
}

// Takes over the mode that the answer names, and clears up a lock that the answer has ended.
void MeetingVideoController::updateMeetingLayoutMode(int mode)
{
    // A held call goes back to the initial mode whatever was asked. That is also what lets
    // initRequestLayoutMode ask afresh after the hold.
    if (call().onHold) {
        window().meetingLayout()->setLayoutMode(MeetingLayout::kInitialLayoutMode);
        m_layoutPage = 1;
        return;
    }
    // The mode changed although a tile was locked, so the lock's notice goes. The signal carries 0
    // because the layout has already been answered and needs no new request, and it goes out while
    // the mode still reads as locked, since unLockCell returns at once in any other mode.
    if (window().meetingLayout()->currentLayoutMode() == MeetingLayout::kLockedLayoutMode &&
        mode != MeetingLayout::kLockedLayoutMode) {
        window().notifyWidget()->removeNotify(MeetingNotifyWidget::NotifyScreenLocked);
        emit window().sigUnlockCell(0);
    }
    // The page request mode belongs to requests only and is stored as gallery mode 1; a mode such
    // as 3 is stored as it is.
    window().meetingLayout()->setLayoutMode(mode == MeetingLayout::kPageRequestMode ? 1 : mode);
    if (window().meetingLayout()->currentLayoutMode() == 0) {
        // The page goes back to 1 only if mode 0 has lasted a second. The mode is tested again
        // because the user may have paged or changed the layout meanwhile.
        QTimer::singleShot(1000, this, [this] {
            if (window().meetingLayout()->currentLayoutMode() != 0)
                return;
            m_layoutPage = 1;
            refreshPageButtonState();
        });
    }
}

void MeetingVideoController::onDeviceConfig(const KorvSDK::ZkDeviceConfigResult& result)
{
    // A zero or negative value keeps the previous page size, so it does not reach the page count.
    if (result.value > 0)
        m_cellsPerPage = result.value;
}

// Mode 2 is decided by content alone, before the page is looked at. Otherwise modes 3, 4 and
// locked and pages above 2 say no, and page 2 says yes. Page 1 says yes in mode 1 or with content:
// mode 0 on page 1 is false without content and true with it.
bool MeetingVideoController::isFocusActiveSpeaker(bool hasContent) const
{
    const int mode = window().meetingLayout()->currentLayoutMode();
    if (mode == 2)
        return hasContent;
    if (m_layoutPage > 2 || mode == 3 || mode == 4 || mode == MeetingLayout::kLockedLayoutMode)
        return false;
    if (m_layoutPage == 2)
        return true;
    if (m_layoutPage == 1)
        return mode == 1 || hasContent;
    return false;
}

// Copies single fields and not the whole record, so what the list brought in the other fields
// survives.
void MeetingVideoController::fillLocalStreamInfo(KorvSDK::ZkVideoStreamInfo& stream) const
{
    stream.callUri = call().localStream.callUri;
    stream.displayName = call().localStream.displayName;
    stream.text6 = call().localStream.text6;
    stream.isAudioMute = call().localStream.isAudioMute;
    stream.isContent = call().localStream.isContent;
    stream.isActiveSpeaker = call().localStream.isActiveSpeaker;
    stream.videoState = call().localStream.videoState;
    stream.feccCapability = call().localStream.feccCapability;
    // The local preview's own id replaces the listed one. Pushed frames are matched to tiles by
    // this id, and a double click recognises the user's own tile by it.
    stream.dataSourceId = KorvSDK::ZkString(VideoCell::kLocalPreviewId);
}

void MeetingVideoController::refreshLocalVideoCell()
{
    if (VideoCell* local = window().meetingLayout()->localVideoCell())
        local->setVideoInfo(call().localStream, false);
}

// Prepares the user's own picture while a call is going out. Passing false does nothing; it does
// not hide the view.
void MeetingVideoController::refreshOutGoingVideoView(bool show)
{
    if (!show)
        return;
    QTimer::singleShot(200, this, [this] {
        // Within the 200 ms a real layout may have arrived, and its tiles must not be replaced by
        // the single preview tile.
        if (window().meetingLayout()->currentLayoutMode() != MeetingLayout::kInitialLayoutMode)
            return;
        if (window().meetingLayout()->localVideoCell()) {
            // Without a local tile, one is taken from the render manager and becomes the layout's
            // only tile, with avatar and name view switched off.
            refreshLocalVideoCell();
        } else if (auto* cell = static_cast<VideoCell*>(
                       ZkRenderManager::instance()->getZkVideoCell(0, ZkRenderOriginMeeting))) {
            cell->setVideoInfo(call().localStream, false);
            cell->setEnableAvatar(false);
            QList<VideoCell*> cells{cell};
            window().meetingLayout()->setVideoCells(cells);
            cell->setAudioNameViewVisible(false);
        }
        // Raised last, so that the state display lies above the tile just placed.
        window().stateWidget()->show();
        window().stateWidget()->raise();
    });
}

void MeetingVideoController::_clearVideoItems()
{
    // The layout is tested here, so a clear without one does nothing.
    if (window().meetingLayout())
        window().meetingLayout()->clearItems();
}

// Layout button, pages and the locked tile.

void MeetingVideoController::onLayoutClicked()
{
    // Steps to the next layout. With someone's content shown and no extra window, the modes run 0,
    // 3, 4, 5, 6 and back to 0; mode 2 counts as 0, and mode 1 returns to 0. Without content, the
    // button switches between the first view (mode 0, page 1) and the gallery (mode 1, page 2).
    int mode = window().meetingLayout()->currentLayoutMode();
    UILogImpl("[UILayout]", 2, "onLayoutClicked pri layout:%d", mode);
    ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperConfOperation, QStringLiteral("layout"));
    const int dualMode = concerns().dualHandler()->dualModeType();
    // The button does nothing during the user's own share, unless it is a whiteboard or the dual
    // window shows the meeting meanwhile, and nothing when one participant is left.
    if ((call().sharing && !concerns().whiteboardActive() &&
         dualMode != DualWindowHandler::ModeDualWhileSharing) ||
        m_participantCount <= 1)
        return;
    // On a locked tile the button unlocks into the next layout, not the previous one. unLockCell
    // picks its layout from m_restoreMode, so that is changed before the signal: a tile locked
    // from mode 0 goes to mode 3 on page 1 with content, or mode 1 on page 2 without. One locked
    // from mode 1 goes to mode 0 on page 1. Other stored modes are restored as they were.
    if (mode == MeetingLayout::kLockedLayoutMode) {
        if (m_restoreMode == 0) {
            m_restoreMode = m_someoneSharing ? 3 : 1;
            m_layoutPage = m_someoneSharing ? 1 : 2;
        } else if (m_restoreMode == 1) {
            m_layoutPage = 1;
            m_restoreMode = 0;
        }
        emit window().sigUnlockCell(1);
        return;
    }
    if (m_someoneSharing && concerns().dualHandler()->disable()) {
        if (mode == 0 || mode == 2) {
            m_layoutPage = 1;
            mode = 3;
        } else if (mode >= 3 && mode <= 5) {
            ++mode;
        } else {
            mode = 0;
            m_layoutPage = 1;
        }
        window().meetingLayout()->setLayoutMode(mode);
        changeLayout();
    } else if (mode == 0 || mode == 2) {
        window().meetingLayout()->setLayoutMode(1);
        m_layoutPage = 2;
        MeetingLayoutRequest request = layoutParam();
        // When someone else is chairman the request carries page index -1 in place of the user's
        // own page.
        if (m_chairmanOther)
            request.setPageIndex(-1);
        else
            request.fixUp();
        changeLayout(request);
    } else {
        window().meetingLayout()->setLayoutMode(0);
        m_layoutPage = 1;
        changeLayout();
    }
    UILogImpl("[UILayout]", 2, "onLayoutClicked changed layout:%d",
              window().meetingLayout()->currentLayoutMode());
}

// Works out the page count and pulls the page back into it: on page 4 of 3 the page becomes 3 and
// the next button goes. The previous button is touched only when one participant is left.
void MeetingVideoController::checkIfShowNextPageButton()
{
    int shown = m_participantCount;
    if (shown <= 1) {
        m_layoutPage = 1;
        m_pageCount = 1;
        emit window().flagPreButton(false);
        emit window().flagNextButton(false);
        return;
    }
    m_pageCount = MeetingLayoutRequest::pageCount(shown, m_cellsPerPage, m_peopleCapLifted);
    if (m_layoutPage < m_pageCount) {
        emit window().flagNextButton(true);
    } else {
        m_layoutPage = m_pageCount;
        emit window().flagNextButton(false);
    }
}

// Page 1 is the first view and is not counted in the label: page 3 of 5 reads \"2/4\". With two
// pages there is a single gallery page, so no label is shown. The home button appears from page 3
// on, since on page 2 the first view is one step back.
void MeetingVideoController::setNotifyNextButton()
{
    const int mode = window().meetingLayout()->currentLayoutMode();
    const bool label = (mode == 1 || mode == MeetingLayout::kLockedLayoutMode) && !m_chairmanOther &&
                       m_layoutPage > 1 && m_pageCount > 2 && m_participantCount > m_cellsPerPage;
    if (label) {
        window().notifyWidget()->setPreHomeButton(m_layoutPage != 2);
        window().notifyWidget()->setNextButtontype(Qt::ToolButtonTextUnderIcon);
        window().notifyWidget()->setNextButtonText(
            QStringLiteral("%1/%2").arg(m_layoutPage - 1).arg(m_pageCount - 1));
    } else {
        window().notifyWidget()->setPreHomeButton(false);
        window().notifyWidget()->setNextButtontype(Qt::ToolButtonIconOnly);
        window().notifyWidget()->setNextButtonText(QString());
    }
}

// Sets both page buttons from the present state and so serves as the last step after a change of
// mode, page or counts.
void MeetingVideoController::refreshPageButtonState()
{
    const int mode = window().meetingLayout()->currentLayoutMode();
    const bool dualWhileSharing =
        concerns().dualHandler()->dualModeType() == DualWindowHandler::ModeDualWhileSharing;
    MeetingAnnotation* annotation = concerns().annotationState();
    const bool annotating = annotation && annotation->annotationOn();
    // Any one of these hides both buttons: another chairman, mode 9, annotation, the user's own
    // share without a dual window or whiteboard, a tile locked from mode 2 under a chairman, or a
    // held call.
    const bool hide = m_chairmanOther || mode == 9 || annotating ||
                      (call().sharing && !dualWhileSharing && !concerns().whiteboardActive()) ||
                      (mode == MeetingLayout::kLockedLayoutMode && m_restoreMode == 2 && m_chairmanNamed) ||
                      call().onHold;
    if (hide) {
        UILogImpl("[UILayout]", 2, "%s, hide next,pre button", "refreshPageButtonState");
        emit window().flagPreButton(false);
        emit window().flagNextButton(false);
    } else {
        // In a call of type 1 with several tiles but no call centre address from the last stream
        // list, the call centre lock is released.
        if (call().lastState.newCallType == 1 && m_callCentreUri.isEmpty() &&
            window().meetingLayout()->count() > 1) {
            m_cccLocked = false;
            window().notifyWidget()->setCCCLocked(false);
        }
        if (mode != 0) {
            // Page 1 of 3 shows next only, page 2 both and page 3 previous only. Mode 0 is always
            // the first view, so below it never offers previous.
            emit window().flagNextButton(m_layoutPage < m_pageCount);
            emit window().flagPreButton(m_layoutPage > 1);
        } else if (call().lastState.newCallType == 1 && !window().toolBarController()->isConnectedCCCMode()) {
            // The call centre pages nothing until its connection is up.
            emit window().flagPreButton(false);
            emit window().flagNextButton(false);
        } else {
            emit window().flagPreButton(false);
            emit window().flagNextButton(m_pageCount > 1);
        }
        UILogImpl("[UILayout]", 2, "%s, max:%d, page:%d", "refreshPageButtonState", m_pageCount,
                  m_layoutPage);
    }
    // Outside both branches, so the label is also removed when the buttons are hidden.
    setNotifyNextButton();
    // A content-only meeting shows its one shared content and never pages.
    if (call().contentOnly) {
        emit window().flagPreButton(false);
        emit window().flagNextButton(false);
    }
}

// In the two dual-window modes only another chairman blocks paging. In the other modes the early
// return leaves the buttons as they are; it does not hide them.
void MeetingVideoController::updatePageButtonStatus()
{
    const int dualMode = concerns().dualHandler()->dualModeType();
    if (dualMode == DualWindowHandler::ModeDualDisplay ||
        dualMode == DualWindowHandler::ModeDualWhileSharing) {
        emit window().flagNextButton(!m_chairmanOther && m_layoutPage < m_pageCount);
        emit window().flagPreButton(!m_chairmanOther && m_layoutPage > 1);
        return;
    }
    MeetingAnnotation* annotation = concerns().annotationState();
    if (m_participantCount <= 1 || m_chairmanNamed || (annotation && annotation->annotationOn()) ||
        call().sharing)
        return;
    emit window().flagNextButton(m_layoutPage < m_pageCount);
    emit window().flagPreButton(m_layoutPage > 1);
}

// Gives a tile only while one is locked, since the locked tile is then the layout's first. Callers
// must expect null in every other mode.
VideoCell* MeetingVideoController::getFullscreenVideoCell() const
{
    const int mode = window().meetingLayout()->currentLayoutMode();
    if (mode == MeetingLayout::kLockedLayoutMode)
        return window().meetingLayout()->firstVideoCell();
    UILogImpl("[UILayout]", 2, "%s currentLayoutMode is %d, don't have fullscreen videoCell",
              "getFullscreenVideoCell", mode);
    return nullptr;
}

void MeetingVideoController::pageToHome()
{
    // Sent before the mode is overwritten, because unLockCell acts only while the mode is still
    // locked. The 0 asks for no layout, as the request below does that.
    emit window().sigUnlockCell(0);
    m_layoutPage = 1;
    window().meetingLayout()->setLayoutMode(0);
    MeetingLayoutRequest request = layoutParam();
    // Only the request gets the page request mode; the window's layout stays in mode 0.
    request.setLayoutMode(MeetingLayout::kPageRequestMode);
    changeLayout(request);
    emit window().flagPreButton(false);
    emit window().flagNextButton(true);
    setNotifyNextButton();
}

// Modes 3 to 6 lead to page 2, the first gallery page, whichever page was stored. Modes 0, 1 and
// locked move one page on, and the remaining modes have no next page.
void MeetingVideoController::onNextPage()
{
    const int mode = window().meetingLayout()->currentLayoutMode();
    if (mode >= 3 && mode <= 6) {
        m_layoutPage = 2;
    } else if (mode == 0 || mode == 1 || mode == MeetingLayout::kLockedLayoutMode) {
        ++m_layoutPage;
    } else {
        return;
    }
    UILogImpl("UI", 2, "(layoutLog)page down pagenum:%d", m_layoutPage);
    _requestPage();
    // Tests the mode read at the start, because _requestPage has already replaced the locked mode.
    if (mode == MeetingLayout::kLockedLayoutMode)
        window().notifyWidget()->removeNotify(MeetingNotifyWidget::NotifyScreenLocked);
}

void MeetingVideoController::onPrePage()
{
    const int mode = window().meetingLayout()->currentLayoutMode();
    // Remembered now, since _requestPage overwrites the mode before the lock's notice is removed.
    const bool wasLocked = mode == MeetingLayout::kLockedLayoutMode;
    // Fault mended: from page 1 (the first view, or a tile locked on it) a step back would ask the
    // SDK for page 0, which does not exist and leaves no tiles; it stays on page 1.
    if (m_layoutPage <= 1 || !(mode == 0 || mode == 1 || wasLocked)) {
        setNotifyNextButton();
        return;
    }
    // From page 3 this goes to page 2 in mode 1. From page 2 it goes to page 1, which _requestPage
    // turns into mode 0, and the previous button goes.
    --m_layoutPage;
    emit window().flagNextButton(true);
    UILogImpl("UI", 2, "(layoutLog)page up pagenum:%d", m_layoutPage);
    _requestPage();
    if (wasLocked)
        window().notifyWidget()->removeNotify(MeetingNotifyWidget::NotifyScreenLocked);
    if (m_layoutPage == 1)
        emit window().flagPreButton(false);
    setNotifyNextButton();
}

void MeetingVideoController::_requestPage()
{
    // The first view is mode 0, the gallery's pages mode 1; the request asks
    // for the page as such, and the answer says which mode it took.
    window().meetingLayout()->setLayoutMode(m_layoutPage == 1 ? 0 : 1);
    window().meetingLayout()->setLayoutPageNum(m_layoutPage);
    // Built after the mode and page are set, as it reads both. The page request mode is then
    // written into the request alone, so the window keeps mode 0 or 1 until the answer comes.
    MeetingLayoutRequest request = layoutParam();
    request.setLayoutMode(MeetingLayout::kPageRequestMode);
    changeLayout(request);
}

// Tiles cannot be locked in a content-only meeting or in a call of type 1, so double clicks there
// are ignored.
void MeetingVideoController::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !call().contentOnly && call().lastState.newCallType != 1)
        meetingLayoutDoubleClickEvent(event);
}

void MeetingVideoController::meetingLayoutDoubleClickEvent(QMouseEvent* event)
{
    // A double click on the title bar is not meant for a tile. The test maps the global position,
    // because the event may come from another widget.
    if (ui()->titlebar->rect().contains(ui()->titlebar->mapFromGlobal(event->globalPos())))
        return;
    // A second double click undoes the first; the 1 asks for the former layout to be requested
    // again.
    if (window().meetingLayout()->currentLayoutMode() == MeetingLayout::kLockedLayoutMode) {
        emit window().sigUnlockCell(1);
        return;
    }
    if (m_peopleCount <= 0)
        return;
    QString sourceId;
    bool content = false;
    int position = -1;
    window().meetingLayout()->findRegionParam(event->globalPos(), sourceId, content, position);
    // No source id means that the click hit no tile.
    if (sourceId.isEmpty())
        return;
    const bool local = sourceId == QLatin1String(VideoCell::kLocalPreviewId);
    // The user's own picture can be locked only from the first view or the first gallery page.
    if (local && m_layoutPage != 1 && m_layoutPage != 2)
        return;
    // The locked tile covers the content the user annotates.
    MeetingAnnotation* annotation = concerns().annotationState();
    // Locking the content tile itself keeps the annotation going, as does an active dual window.
    // Another tile ends it if it is the user's own or someone is sharing.
    if (annotation && annotation->annotationOn() && !content && concerns().dualHandler()->disable() &&
        (local || m_someoneSharing))
        annotation->closeForLockedCell();
    _lockCell(position);
}

// The caller must make sure that no tile is locked yet: the current mode is saved as the one to
// return to, and a second call would save the locked mode in its place.
void MeetingVideoController::_lockCell(int position)
{
    m_restoreMode = window().meetingLayout()->currentLayoutMode();
    window().meetingLayout()->setLayoutMode(MeetingLayout::kLockedLayoutMode);
    MeetingLayoutRequest request = layoutParam();
    request.setLockedPosition(position);
    changeLayout(request);
    window().notifyWidget()->addNotify(MeetingNotifyWidget::NotifyScreenLocked);
    concerns().recording()._updateLocalRecordLayoutIfNeeded();
}

// Ends the lock. With false, only the annotation and the notice are cleaned up and the mode is
// left to the caller; with true, the layout to return to is set and requested as well.
void MeetingVideoController::unLockCell(bool ifneedRequestStream)
{
    if (window().meetingLayout()->currentLayoutMode() != MeetingLayout::kLockedLayoutMode)
        return;
    if (MeetingAnnotation* annotation = concerns().annotationState())
        annotation->onCellUnlocked();
    window().notifyWidget()->removeNotify(MeetingNotifyWidget::NotifyScreenLocked);
    if (!ifneedRequestStream)
        return;
    // During the user's own share the saved mode is passed over: the window goes to the first
    // gallery page, without page buttons.
    if (call().sharing && !concerns().whiteboardActive() &&
        concerns().dualHandler()->dualModeType() != DualWindowHandler::ModeDualWhileSharing) {
        m_layoutPage = 2;
        window().meetingLayout()->setLayoutMode(1);
        changeLayout();
        emit window().flagPreButton(false);
        emit window().flagNextButton(false);
        return;
    }
    switch (m_restoreMode) {
    case 0:
        emit window().flagPreButton(false);
        window().meetingLayout()->setLayoutMode(0);
        changeLayout();
        break;
    case 1:
        window().meetingLayout()->setLayoutMode(1);
        if (m_chairmanOther) {
            emit window().flagPreButton(false);
            emit window().flagNextButton(false);
            changeLayout();
        } else {
            emit window().flagPreButton(true);
            // Must come before the request is built: people may have left during the lock, and
            // this lowers the page to the last one that still exists.
            checkIfShowNextPageButton();
            MeetingLayoutRequest request = layoutParam();
            request.fixUp();
            changeLayout(request);
        }
        break;
    case 2:
        window().meetingLayout()->setLayoutMode(2);
        emit window().flagPreButton(false);
        emit window().flagNextButton(false);
        changeLayout();
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        emit window().flagPreButton(false);
        emit window().flagNextButton(!m_chairmanOther && m_participantCount > 1);
        // Only mode 3 returns to page 1; modes 4 to 6 keep the stored page.
        if (m_restoreMode == 3)
            m_layoutPage = 1;
        window().meetingLayout()->setLayoutMode(m_restoreMode);
        changeLayout();
        break;
    default:
        break;
    }
}

// Takes the counts and chairman flags from a conference record. It changes no button or layout
// itself; the refresh methods read these members afterwards.
void MeetingVideoController::_storeConfCounts(const KorvSDK::ZkConfInfo& info)
{
    const QString chairman = QString::fromUtf8(info.chairman.c_str());
    m_chairmanNamed = !chairman.isEmpty();
    // Three cases: no chairman leaves both flags false, the user as chairman sets only
    // m_chairmanNamed, and someone else sets both.
    m_chairmanOther = m_chairmanNamed && chairman != sdk()->getCallUri();
    m_participantCount = info.peopleShown;
    // An interpreter's own cell is not among the conference's displayed people.
    if (Translate::TransLateAdapator::getInstance()->getTranslation().isTranslator) {
        UILogImpl("UI", 2, "local is set as translator !");
        // Five people shown become six, so the page count leaves room for the interpreter's tile.
        ++m_participantCount;
    }
    m_peopleCount = info.totalPeople;
    // At least one endpoint is reported, even when the record says 0.
    concerns().setEndpointCount(qMax(1, info.totalEndpoints));
    m_someoneSharing = info.contentPresent != 0;
}

// The pages follow the conference's counts; a page that went is left for the last one.
void MeetingVideoController::_refreshPagesFromConf()
{
    // Above 10000 endpoints the page state is left untouched.
    if (window().conf().endpointCount() > 10000)
        return;
    if (m_chairmanNamed) {
        emit window().flagNextButton(false);
        emit window().flagPreButton(false);
    }
    initRequestLayoutMode();
    MeetingLayout* layout = window().meetingLayout();
    const bool locked = layout->currentLayoutMode() == MeetingLayout::kLockedLayoutMode;
    // Reads m_pageCount when called, so the new count must be stored first. A locked tile keeps
    // its page and mode; the page is corrected when the lock ends.
    const auto toLastPage = [&] {
        if (locked)
            return;
        m_layoutPage = m_pageCount;
        layout->setLayoutMode(1);
        layout->setLayoutPageNum(m_layoutPage);
    };
    MeetingAnnotation* annotation = concerns().annotationState();
    const bool annotating = annotation && annotation->annotationOn();
    const bool sharingWithExtraWindows =
        call().sharing && concerns().dualHandler()->dualModeType() != DualWindowHandler::ModeOff;
    // Holds back the button signals in this method only. The page number is still corrected, so it
    // fits when the buttons return.
    const bool quiet = m_chairmanNamed || annotating || sharingWithExtraWindows;
    if (m_participantCount <= 1) {
        m_pageCount = 1;
        if (m_layoutPage > 1)
            toLastPage();
    } else {
        m_pageCount = MeetingLayoutRequest::pageCount(m_participantCount, m_cellsPerPage, m_peopleCapLifted);
        // On page 4 with two pages left, the window moves to page 2 in mode 1. No request is sent
        // from here.
        if (m_pageCount < m_layoutPage) {
            if (!quiet) {
                emit window().flagNextButton(false);
                emit window().flagPreButton(m_layoutPage > 1);
            }
            toLastPage();
        } else if (!quiet) {
            emit window().flagNextButton(m_pageCount > m_layoutPage);
            emit window().flagPreButton(m_layoutPage > 1);
        }
    }
    // Last, because it sets the buttons from the corrected page and count and applies the hiding
    // rules not tested above.
    refreshPageButtonState();
}

// One participant left: no pages, and a locked tile has nobody else to stay on.
void MeetingVideoController::_onAlone()
{
    // A locked tile is released with a new layout request. Otherwise mode 0 is set without a
    // request, except in a held or content-only call, which keeps its own mode.
    emit window().flagNextButton(false);
    emit window().flagPreButton(false);
    MeetingLayout* layout = window().meetingLayout();
    if (layout->currentLayoutMode() == MeetingLayout::kLockedLayoutMode)
        emit window().sigUnlockCell(1);
    else if (!call().onHold && !call().contentOnly)
        layout->setLayoutMode(0);
}

// Sets the same two flags as _storeConfCounts, whose next record overwrites them. The page buttons
// do not change until one of the refresh methods runs.
void MeetingVideoController::setChairman(bool named, bool other)
{
    m_chairmanNamed = named;
    m_chairmanOther = other;
}

