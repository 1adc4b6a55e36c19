/*
 * Works out one mode from the settings, the screen count and the sharing state, and has the pool
 * keep windows to match. Each window adds a layout request; the stream list that comes back names
 * a window id per stream, and _updateVideoStream puts the stream's tile into that window and shows
 * it after a short delay. Frames travel separately, by data source id, to the tile already in
 * place. The pool's layout and the kind of window created both depend on m_mode, so a mode change
 * is computed before _initWindows runs.
 */
#include "meeting/DualWindowHandler.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "meeting/DualWindow.h"
#include "sdk/AIFaceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "video/VideoCell.h"
#include "video/ZkRenderManager.h"
#include "sdk/KorvSdkText.h"

#include <algorithm>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {
const char* const kDualLocalContentId = "LocalContentID";
constexpr int kDualRequestMode = 11;
constexpr int kMultiRequestMode = 7;
constexpr int kDualShowDelayMs = 100;
constexpr int kDualRemaximiseDelayMs = 10;

bool isDualLocalContent(const KorvSDK::ZkVideoStreamInfo& stream)
{
    const uint64_t flags = stream.streamFlags;
    return (flags & KorvSDK::ZkVideoStreamInfo::Local) && (flags & KorvSDK::ZkVideoStreamInfo::SharedContent);
}
} // namespace

// The pool callbacks read members declared after m_pool, m_mode among them, so they must not run
// before those are initialised. A share-only handler connects to nothing and reads no settings, so
// its mode stays ModeOff.
DualWindowHandler::DualWindowHandler(QObject* parent, bool shareOnly)
    : QObject(parent)
    , m_pool([this] { return _createDualWindow(); }, [this](DualWindowInfo* info) { _detachDualWindow(info); })
    , m_shareOnly(shareOnly)
{
    if (shareOnly)
        return;
    ZkCache* cache = ZkCache::instance();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    m_dualWindow = cache->getBool(ZkCacheKey::dualWindow(), false);
    connect(sdk, &KorvSdkAdaptor::sigStreamChanged, this, &DualWindowHandler::onStreamChanged);
    connect(sdk, &KorvSdkAdaptor::sigVideoFrameReady, this, &DualWindowHandler::onVideoFrameReady);
    m_multiShareWindow = cache->getBool(ZkCacheKey::multiShareWindow(), false);
    // The bridge has no count of content windows to give: without one the
    // multi-content setting cannot take effect.
    m_multiWindowCount = 0;
    if (m_multiShareWindow && m_multiWindowCount < 1)
        m_multiShareWindow = false;
    m_echoLocalShare = cache->getBool(ZkCacheKey::echoLocalShareWindow(), false);
    _computeMode();
    _initWindows();
    _updateScreenConnection(m_dualWindow);
    sdk->setEnableMutilContent(m_multiShareWindow);
    AIFaceManager* faces = AIFaceManager::instance();
    connect(faces, &AIFaceManager::sigFDMode, this, [this](int mode) { m_faceMode = mode; });
    m_faceMode = faces->getFdMode();
    UILogImpl("UI", 2, "%s configMultiShare=%d,multiShareWindowCount=%d,echoLocalShare=%d", "DualWindowHandler",
              int(m_multiShareWindow), m_multiWindowCount, int(m_echoLocalShare));
    sdk->setEnableDualScreenMode(m_dualWindow);
}

DualWindowHandler::~DualWindowHandler()
{
    // The windows are released here and not left to the pool's own destructor: members declared
    // after m_pool, such as m_annotationToolbar, are destroyed before it, and _detachDualWindow
    // reads them.
    _updateScreenConnection(false);
    _releaseAllDualWindow();
    m_pending.clear();
}

void DualWindowHandler::setMultiContentWindowCount(int count)
{
    if (m_shareOnly)
        return;
    m_multiWindowCount = count;
    // A count below 1 switches multi-content off whatever the cache says; otherwise the cached
    // setting decides. With that setting on, the second-screen setting off and a count of 2, the
    // mode goes from 4 to 2 and the windows are set up.
    m_multiShareWindow = count >= 1 && ZkCache::instance()->getBool(ZkCacheKey::multiShareWindow(), false);
    KorvSdkAdaptor::getInstance()->setEnableMutilContent(m_multiShareWindow);
    if (_computeMode()) {
        _initWindows();
        emit sigDualDisplayChanged();
    }
}

// Returns whether the mode changed, so that callers can rebuild and signal only then. The
// second-screen setting outranks multi-content: with it on and one screen the result is ModeOff
// even if m_multiShareWindow is set. With two screens it is ModeDualDisplay, or
// ModeDualWhileSharing once m_sharing is true.
bool DualWindowHandler::_computeMode()
{
    const int before = m_mode;
    if (!m_userDisplay)
        m_mode = ModeOff;
    else if (m_dualWindow)
        m_mode = QGuiApplication::screens().size() < 2 ? ModeOff : (m_sharing ? ModeDualWhileSharing : ModeDualDisplay);
    else
        m_mode = m_multiShareWindow ? ModeMultiContent : ModeOff;
    return m_mode != before;
}

// ModeDualWhileSharing and ModeOff both map to None, so during a share the pool is asked for no
// windows although the second-screen setting stays on.
DualWindowPool::Layout DualWindowHandler::_poolLayout() const
{
    if (m_mode == ModeDualDisplay)
        return DualWindowPool::Layout::OnePerScreen;
    if (m_mode == ModeMultiContent)
        return DualWindowPool::Layout::PerContent;
    return DualWindowPool::Layout::None;
}

void DualWindowHandler::_initWindows()
{
    m_localContentWindowId.clear();
    const QPoint origin = m_parentWidget ? m_parentWidget->mapToGlobal(QPoint(0, 0)) : QPoint();
    m_pool.initWindows(_poolLayout(), m_multiWindowCount, origin);
    if (m_mode == ModeDualDisplay) {
        if (ZkVideoCell* local = ZkRenderManager::instance()->getZkVideoCell(0, ZkRenderOriginDualWindow))
            KorvSdkAdaptor::getInstance()->openOtherLocalPreview(local->videoRenderId());
    }
}

// Called back by the pool, so the kind of window follows the mode at that moment. Multi windows
// get no title here because _updateVideoStream names them after their stream. The delayed step
// there also does the first show.
DualWindow* DualWindowHandler::_createDualWindow()
{
    DualWindow* window = nullptr;
    if (m_mode == ModeDualDisplay) {
        window = new DualWindow(nullptr, DualWindow::Dual, m_faceMode);
        window->setTitle(m_title);
        connect(window, &DualWindow::sigMinimizedChanged, this, &DualWindowHandler::dualWindowMinimizedChanged);
        connect(window, &DualWindow::sigCloseAction, this, &DualWindowHandler::onCloseAction);
        connect(window, &DualWindow::sigAnnotationButtonClicked, this, &DualWindowHandler::onAnnotationButtonClicked);
    } else {
        window = new DualWindow(nullptr, DualWindow::Multi, m_faceMode);
    }
    window->hide();
    return window;
}

void DualWindowHandler::_detachDualWindow(DualWindowInfo* info)
{
    // Annotation goes off first, while the window may still be visible and holds its tile, since
    // _updateContentAnnotationState passes over hidden windows. After the disconnect, closing the
    // window no longer reaches onCloseAction.
    _updateContentAnnotationState(m_annotationToolbar, info, false, m_annotationSecond);
    if (DualWindow* window = info->window)
        disconnect(window, nullptr, this, nullptr);
}

DualWindowInfo* DualWindowHandler::_availableDualWindowInfo()
{
    return m_pool.availableDualWindowInfo(_poolLayout(), m_multiWindowCount);
}

void DualWindowHandler::_recycleDualWindowInfo(DualWindowInfo* info)
{
    m_pool.recycleDualWindowInfo(info, m_mode == ModeMultiContent);
}

void DualWindowHandler::layoutRequest(QList<MeetingLayoutRequest>& requests)
{
    if (m_mode == ModeOff || m_pool.windows().isEmpty())
        return;
    // At most one window is marked for local content, and m_localContentWindowId keeps the choice
    // across calls. With windows A (busy) and B (free), B is marked and remembered; with both busy
    // the first, A, is taken. setSharing and _initWindows clear the choice.
    const bool localContent =
        m_sharing && m_mode == ModeMultiContent && m_echoLocalShare && m_focusLocalContent;
    QList<MeetingLayoutRequest> added;
    for (DualWindowInfo* info : qAsConst(m_pool.windows())) {
        MeetingLayoutRequest request = MeetingLayoutRequest::forExtraWindow(
            info->windowId.toUtf8(), m_mode == ModeDualDisplay ? kDualRequestMode : kMultiRequestMode);
        if (localContent) {
            if (!m_localContentWindowId.isEmpty()) {
                if (m_localContentWindowId == info->windowId)
                    request.setLocalContent(true);
            } else if (info->callUri.isEmpty() && info->sourceId.isEmpty()) {
                request.setLocalContent(true);
                m_localContentWindowId = info->windowId;
            }
        }
        added.append(request);
    }
    if (localContent && m_localContentWindowId.isEmpty() && !added.isEmpty()) {
        added.first().setLocalContent(true);
        m_localContentWindowId = m_pool.windows().first()->windowId;
    }
    requests.append(added);
}

// Overwrites identity and state with what setVideoInfo last stored for the local preview, but
// leaves windowId and streamFlags alone, so the result can still be matched to its window. The
// preview source id is what lets local frames find that window through findBySource.
void DualWindowHandler::_fillLocalStreamInfo(KorvSDK::ZkVideoStreamInfo& stream) const
{
    stream.callUri = m_localStream.callUri;
    stream.displayName = m_localStream.displayName;
    stream.dataSourceId = KorvSDK::ZkString(VideoCell::kLocalPreviewId);
    stream.text6 = m_localStream.text6;
    stream.isAudioMute = m_localStream.isAudioMute;
    stream.isContent = m_localStream.isContent;
    stream.isActiveSpeaker = m_localStream.isActiveSpeaker;
    stream.videoState = m_localStream.videoState;
    stream.feccCapability = m_localStream.feccCapability;
    stream.renderId = 0;
}

// Works in three steps: collect the streams whose window id the pool knows, recycle busy windows
// that none of them names, then place the streams. Recycling comes before placing so that a freed
// window can be handed out again. Unless the mode is off, an empty list recycles every busy
// window.
void DualWindowHandler::onStreamChanged(const std::vector<KorvSDK::ZkVideoStreamInfo>& streams)
{
    if (m_mode == ModeOff)
        return;
    m_pending.clear();
    if (!streams.empty() && !m_pool.windows().isEmpty()) {
        // Walking backwards and prepending keeps the incoming order: streams A, B, C are visited
        // as C, B, A and stored as A, B, C. In ModeDualDisplay the loop stops at the first hit, so
        // only the last matching stream of the list is shown.
        for (auto it = streams.rbegin(); it != streams.rend(); ++it) {
            const QString windowId = korvText(it->windowId);
            if (!m_pool.findByWindowId(windowId))
                continue;
            KorvSDK::ZkVideoStreamInfo stream = *it;
            if (stream.streamFlags & KorvSDK::ZkVideoStreamInfo::Local) {
                if (isDualLocalContent(stream)) {
                    stream.isContent = true;
                    stream.displayName = m_localStream.displayName;
                    stream.videoState = 5;
                } else {
                    _fillLocalStreamInfo(stream);
                }
            }
            DualStreamInfo pending;
            pending.key = korvText(stream.callUri);
            pending.content = stream.streamFlags & KorvSDK::ZkVideoStreamInfo::SharedContent;
            pending.stream = stream;
            m_pending.prepend(pending);
            if (m_mode == ModeDualDisplay)
                break;
        }
    }
    for (DualWindowInfo* info : qAsConst(m_pool.windows())) {
        if (info->callUri.isEmpty() && info->sourceId.isEmpty())
            continue;
        const bool kept = std::any_of(m_pending.cbegin(), m_pending.cend(), [info](const DualStreamInfo& pending) {
            return korvText(pending.stream.windowId) == info->windowId;
        });
        if (!kept)
            _recycleDualWindowInfo(info);
    }
    if (m_mode == ModeDualDisplay) {
        if (m_pending.isEmpty())
            return;
        const DualStreamInfo& pending = m_pending.first();
        DualWindowInfo* info = m_pool.findByWindowId(korvText(pending.stream.windowId));
        if (!info)
            info = _availableDualWindowInfo();
        if (!info)
            return;
        // sourceId has to be set before the call below, since _updateVideoStream drops a stream
        // whose source id differs from the window's.
        info->content = pending.content;
        info->callUri = pending.key;
        info->sourceId = korvText(pending.stream.dataSourceId);
        _updateVideoStream(info, pending.stream, false);
    } else if (m_mode == ModeMultiContent) {
        for (const DualStreamInfo& pending : qAsConst(m_pending)) {
            // Activation is asked for only when a stream gets a newly handed-out window or its own
            // window is hidden. A window already visible is refreshed in place, so repeated stream
            // lists do not pull the focus.
            bool activate = false;
            DualWindowInfo* info = m_pool.findByWindowId(korvText(pending.stream.windowId));
            if (info) {
                activate = info->window && !info->window->isVisible();
            } else {
                info = m_pool.findByCallUri(pending.key);
                if (!info) {
                    info = _availableDualWindowInfo();
                    activate = true;
                }
            }
            if (!info)
                continue;
            info->content = pending.content;
            info->callUri = pending.key;
            info->sourceId = korvText(pending.stream.dataSourceId);
            info->secondCallUri = pending.key;
            _updateVideoStream(info, pending.stream, activate);
        }
    }
}

void DualWindowHandler::_updateVideoStream(DualWindowInfo* info, const KorvSDK::ZkVideoStreamInfo& stream,
                                           bool activate)
{
    if (!info->window || info->sourceId != korvText(stream.dataSourceId))
        return;
    DualWindow* window = info->window;
    if (m_mode == ModeDualDisplay)
        window->setScreen(info->screen);
    ZkRenderManager* pool = ZkRenderManager::instance();
    auto* cell = static_cast<VideoCell*>(isDualLocalContent(stream) ? pool->localContentCell()
                                                                  : pool->getZkVideoCell(stream.renderId,
                                                                                         ZkRenderOriginDualWindow));
    if (!cell) {
        UILogImpl("[UILayout]", 2, "%s, not find videoCell, %s,%s,%s", "updateVideoStream",
                  qUtf8Printable(info->windowId), stream.callUri.c_str(), stream.displayName.c_str());
        return;
    }
    if (window->videoCell() && window->videoCell() != cell)
        cell->hide();
    cell->setWaterMarkString(info->content ? m_watermark : QString());
    cell->setVideoInfo(stream, false);
    cell->setAudioNameViewVisible(m_mode == ModeDualDisplay);
    window->setTitle(m_mode == ModeMultiContent ? korvText(stream.displayName) : m_title);
    window->setFaceMode(m_faceMode);
    window->setVideoCell(cell);
    // During the delay the window may be closed or recycled, or the mode may go off, so the info
    // is looked up afresh through a guarded pointer and not captured. Updates at 0 and 40 ms fire
    // at about 100 and 140 ms; the second finds the window shown and skips the show. Annotation
    // comes after the show because it needs a visible window.
    QPointer<DualWindow> guarded(window);
    QTimer::singleShot(kDualShowDelayMs, this, [this, guarded, activate] {
        DualWindowInfo* shown = guarded ? m_pool.infoOf(guarded) : nullptr;
        if (!shown || m_mode == ModeOff || shown->callUri.isEmpty())
            return;
        if (guarded->isHidden() && guarded->videoCell()) {
            guarded->videoCell()->setDualContentRecyle(false);
            guarded->show();
        }
        _updateContentAnnotationState(m_annotationToolbar, shown, m_annotationOn, m_annotationSecond);
        if (m_mode == ModeMultiContent && activate)
            guarded->activateWindow();
    });
}

void DualWindowHandler::onVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& frame)
{
    if (m_mode == ModeOff || KorvSdkAdaptor::getInstance()->isSdkClosed())
        return;
    DualWindowInfo* info = m_pool.findBySource(dataSourceId);
    if (!info) {
        // Only echoed local content may claim a window from a frame instead of a stream list.
        // Storing its id as sourceId lets the next frame match in findBySource, so this block is
        // not repeated while the window keeps that source.
        if (dataSourceId != QLatin1String(kDualLocalContentId) || !m_echoLocalShare || m_mode != ModeMultiContent)
            return;
        info = _availableDualWindowInfo();
        if (!info)
            return;
        info->callUri = dataSourceId;
        info->sourceId = dataSourceId;
        info->content = true;
        KorvSDK::ZkVideoStreamInfo stream;
        stream.dataSourceId = KorvSDK::ZkString(kDualLocalContentId);
        stream.callUri = KorvSDK::ZkString(kDualLocalContentId);
        stream.displayName = m_localStream.displayName;
        stream.isContent = true;
        stream.videoState = 5;
        stream.videoWidth = frame.width;
        stream.videoHeight = frame.height;
        _updateVideoStream(info, stream, true);
    }
    if (!info->window)
        return;
    if (VideoCell* cell = info->window->videoCell()) {
        if (cell->showBackGroundFlag())
            cell->setShowBackGroundFlag(false);
        const bool mirror = dataSourceId == QLatin1String(VideoCell::kLocalPreviewId) ? m_mirror : frame.mirror;
        cell->requestRender(frame, mirror);
    }
}

void DualWindowHandler::setVideoInfo(const KorvSDK::ZkVideoStreamInfo& info)
{
    const QString sourceId = korvText(info.dataSourceId);
    const QString callUri = korvText(info.callUri);
    if (sourceId.isEmpty() && callUri.isEmpty())
        return;
    if (sourceId == QLatin1String(VideoCell::kLocalPreviewId))
        m_localStream = info;
    if (m_mode == ModeOff)
        return;
    DualWindowInfo* window = m_pool.findBySource(sourceId);
    if (!window)
        return;
    KorvSDK::ZkVideoStreamInfo copy = info;
    // The copy now carries the preview source id, so the check in _updateVideoStream lets it
    // through only for the window that shows the local preview.
    _fillLocalStreamInfo(copy);
    _updateVideoStream(window, copy, false);
}

QString DualWindowHandler::localStreamName() const
{
    return korvText(m_localStream.displayName);
}

bool DualWindowHandler::isMinimized() const
{
    return m_mode == ModeDualDisplay ? m_allMinimized : true;
}

bool DualWindowHandler::isLocalContentPreview() const
{
    return m_mode == ModeMultiContent && m_echoLocalShare;
}

// With the second-screen setting on and two screens, sharing moves the mode from 1 to 3 and the
// pool is asked for no windows; stopping moves it back to 1 and sets them up again. The focus flag
// is dropped with the share, so it does not carry over to the next one.
void DualWindowHandler::setSharing(bool sharing)
{
    m_sharing = sharing;
    m_localContentWindowId.clear();
    if (!sharing)
        m_focusLocalContent = false;
    if (_computeMode())
        _initWindows();
}

void DualWindowHandler::setUserDisplay(bool display)
{
    m_userDisplay = display;
    if (_computeMode()) {
        _initWindows();
        emit sigDualDisplayChanged();
    }
}

// Naming the same parent again only activates the shown windows. A different one runs the setup
// again, because the origin given to the pool is the parent's top left corner.
void DualWindowHandler::setParentWidget(QWidget* widget)
{
    if (widget == m_parentWidget) {
        activeWindow();
        return;
    }
    m_parentWidget = widget;
    _initWindows();
}

void DualWindowHandler::setWatermarkInfo(const QString& watermark)
{
    m_watermark = watermark;
    for (DualWindowInfo* info : qAsConst(m_pool.windows())) {
        if (info->content && !info->callUri.isEmpty() && info->window && info->window->videoCell())
            info->window->videoCell()->setWaterMarkString(watermark);
    }
}

void DualWindowHandler::setWindowTitle(const QString& title)
{
    // Kept in every mode, so that a later switch to ModeDualDisplay finds it. Multi-content
    // windows are left alone because they carry their stream's name.
    m_title = title;
    if (m_mode != ModeDualDisplay)
        return;
    for (DualWindowInfo* info : qAsConst(m_pool.windows())) {
        if (info->window)
            info->window->setTitle(title);
    }
}

void DualWindowHandler::updateVolume(int level)
{
    if (DualWindowInfo* info = m_pool.findBySource(QString::fromLatin1(VideoCell::kLocalPreviewId))) {
        if (info->window && info->window->videoCell())
            info->window->videoCell()->updateVolume(level);
    }
}

void DualWindowHandler::onVideoLocalNameChanged(const QString& name)
{
    if (m_mode != ModeMultiContent)
        return;
    if (DualWindowInfo* info = m_pool.findBySource(QString::fromLatin1(kDualLocalContentId))) {
        if (info->window)
            info->window->setTitle(name);
    }
}

void DualWindowHandler::showNormal()
{
    QList<QPointer<DualWindow>> maximised;
    for (DualWindowInfo* info : qAsConst(m_pool.windows())) {
        DualWindow* window = info->window;
        if (!window || (info->callUri.isEmpty() && info->sourceId.isEmpty()))
            continue;
        // The maximised state and the normal geometry are both read before showNormal, which
        // changes the state. A maximised window with a normal size of 800 by 600 is first put back
        // to that size and maximised again 10 ms later, so it still has 800 by 600 to return to.
        if (window->isMaximized())
            maximised.append(window);
        const QRect normal = window->normalGeometry();
        window->showNormal();
        if (normal.isValid())
            window->setGeometry(normal);
        window->setWindowState(Qt::WindowNoState);
    }
    if (maximised.isEmpty())
        return;
    QTimer::singleShot(kDualRemaximiseDelayMs, this, [maximised] {
        for (const QPointer<DualWindow>& window : maximised) {
            if (window)
                window->showMaximized();
        }
    });
}

QScreen* DualWindowHandler::availableViceScreen()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            return screen;
    }
    return nullptr;
}

void DualWindowHandler::_updateScreenConnection(bool on)
{
    if (on == m_screenConnected)
        return;
    m_screenConnected = on;
    auto* app = qGuiApp;
    if (on) {
        connect(app, &QGuiApplication::screenAdded, this, &DualWindowHandler::screenAdded);
        connect(app, &QGuiApplication::screenRemoved, this, &DualWindowHandler::screenRemoved);
    } else {
        disconnect(app, &QGuiApplication::screenAdded, this, &DualWindowHandler::screenAdded);
        disconnect(app, &QGuiApplication::screenRemoved, this, &DualWindowHandler::screenRemoved);
    }
}

void DualWindowHandler::screenAdded(QScreen*)
{
    const bool changed = _computeMode();
    // Runs even when the mode is unchanged: with a third screen the mode was already
    // ModeDualDisplay, but the layout is one window per screen. No signal is sent in that case.
    if (m_mode == ModeDualDisplay)
        _initWindows();
    if (changed)
        emit sigDualDisplayChanged();
}

void DualWindowHandler::screenRemoved(QScreen* screen)
{
    if (m_mode == ModeDualDisplay) {
        // Has to come before _computeMode, which may leave ModeDualDisplay and would then make the
        // check above skip these entries. The list is copied so that changes to the pool's own
        // list do not disturb the loop.
        for (DualWindowInfo* info : QList<DualWindowInfo*>(m_pool.windows())) {
            if (info->screen == screen)
                _releaseDualWindow(info, true);
        }
    }
    if (_computeMode())
        emit sigDualDisplayChanged();
}

void DualWindowHandler::dualWindowDisplayChanged(bool displayed)
{
    if (m_shareOnly) {
        UILogImpl("UI", 2, "dualWindowDisplayChanged, display:%d,share:%d", int(displayed), int(m_shareOnly));
        return;
    }
    m_dualWindow = displayed;
    if (_computeMode()) {
        _initWindows();
        _updateScreenConnection(m_dualWindow);
        KorvSdkAdaptor::getInstance()->setEnableDualScreenMode(m_dualWindow);
        emit sigDualDisplayChanged();
    } else {
        // With one screen the setting can be turned on while the mode stays off; listening for
        // screens here lets a second one start ModeDualDisplay later.
        _updateScreenConnection(m_dualWindow);
    }
}

void DualWindowHandler::dualWindowMinimizedChanged()
{
    // Starts true, so an empty pool counts as all minimised. With two open windows, minimising the
    // first leaves the flag false and sends nothing; minimising the second turns it true and
    // signals once.
    bool all = true;
    for (DualWindowInfo* info : qAsConst(m_pool.windows())) {
        if (info->window && !info->window->isMinimized())
            all = false;
    }
    if (all != m_allMinimized) {
        m_allMinimized = all;
        emit sigMinimizedChanged();
    }
}

void DualWindowHandler::onCloseAction(bool initiative)
{
    emit sigDualWindowClosed(initiative);
}
