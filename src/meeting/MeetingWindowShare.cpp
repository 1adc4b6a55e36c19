#include "meeting/MeetingWindow.h"

#include "annotation/AnnotationHandler.h"
#include "meeting/MeetingAnnotation.h"

#include "meeting/MeetingLayout.h"
#include "meeting/MeetingOtherSource.h"
#include "meeting/ZkToolBarController.h"
#include "ui_MeetingWindow.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkStatisticsManager.h"
#include "meeting/DualWindowHandler.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareConfidentialityTipsWidget.h"
#include "share/ShareItemFocusWidget.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/ShareToolbar.h"
#include "share/ZkShareSelectionWidget.h"
#include "ui/framework/XUtils.h"
#include "ui/widgets/ZkToast.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariantMap>
#include <QWindow>

#include <cmath>

// Choosing a source, starting, following the content state and stopping a
// share. The sharing toolbar, the frame and the floating window are shown
// and removed in MeetingWindowShareDecor.cpp.

namespace {
// Layout modes while sharing: the content alone, and the floating window's request.
constexpr int kShareLayoutMode = 1;
constexpr int kFloatingWindowLayoutMode = 10;
} // namespace

void MeetingWindow::_initShare()
{
    m_shareOptions = ZkCache::instance()->getInt32(ZkCacheKey::shareContentOptions(), 0);
    UILogImpl("UI", 2, "track audio capture value, set cache options:%d", m_shareOptions);
    connect(m_sdk, &KorvSdkAdaptor::sigOnAppWindowCaptureState, this, &MeetingWindow::onAppWindowCaptureState);
    connect(m_sdk, &KorvSdkAdaptor::sigOnAppWindowCaptureState_NoExternalScreen, this,
            &MeetingWindow::onAppWindowCaptureState_NoExternalScreen);
    connect(m_sdk, &KorvSdkAdaptor::sigEnableContentLive, this, [this](bool enabled) { m_contentLive = enabled; });
}

ZkShareSelectionWidget* MeetingWindow::shareSelectionWidget() const
{
    return m_shareSelectionWidget;
}

ShareConfidentialityTipsWidget* MeetingWindow::confidentialityTipsWidget() const
{
    return m_confidentialityTips;
}

void MeetingWindow::shareButtonClicked()
{
    showShareWidget();
}

void MeetingWindow::showShareWidget()
{
    if (!m_networkOnline) {
        ZkToast::instance()->show(m_notifyWidget, tr("当前网络已断开，请稍后重试"));
        return;
    }
    if (m_sensitiveTitleState != 2) {
        for (const QString& word : qAsConst(m_sensitiveWords)) {
            // An empty word would be found in every title.
            if (!word.isEmpty() && m_windowIdentText.contains(word)) {
                UILogImpl("UI", 2, "sw => contains %s", qUtf8Printable(word));
                m_sensitiveTitleState = 1;
                break;
            }
        }
    }
    if (m_shareSelectionWidget) {
        // The open windows may have changed since the chooser was last shown.
        m_shareSelectionWidget->updateDataSource();
        m_shareSelectionWidget->show();
        XUtils::setTransientForApplication(m_shareSelectionWidget);
        m_shareSelectionWidget->raise();
        m_shareSelectionWidget->activateWindow();
        return;
    }
    m_shareSelectionWidget = new ZkShareSelectionWidget(nullptr, this, geometry().center(), m_contentLive);
    connect(m_shareSelectionWidget, &ZkShareSelectionWidget::onShareClick, this, &MeetingWindow::_onShareSourceChosen,
            Qt::DirectConnection);
    connect(m_shareSelectionWidget, &ZkShareSelectionWidget::onStartCapture, this,
            &MeetingWindow::_onShareSourceChosen, Qt::DirectConnection);
    connect(m_shareSelectionWidget, &ZkShareSelectionWidget::onCloseClick, this,
            &MeetingWindow::onCloseShareSelectionWidget, Qt::DirectConnection);
    connect(m_shareSelectionWidget, &ZkShareSelectionWidget::onShareOptionChanged, this,
            &MeetingWindow::_onShareOptionsChanged, Qt::DirectConnection);
    m_shareSelectionWidget->moveToScreenCenter(nullptr);
    m_shareSelectionWidget->show();
    // Above every window of the client, a content window that opens meanwhile too.
    XUtils::setTransientForApplication(m_shareSelectionWidget);
}

void MeetingWindow::onCloseShareSelectionWidget()
{
    UILogImpl("UI", 2, "%s", "onCloseShareSelectionWidget");
    if (m_call.contentOnly)
        m_notifyWidget->setLocked(m_someoneSharing);
    if (m_shareSelectionWidget)
        m_shareSelectionWidget->close();
}

void MeetingWindow::_refreshShareSelection()
{
    if (!m_shareSelectionWidget)
        return;
    m_shareSelectionWidget->updateDataSource();
    m_shareSelectionWidget->reloadItems();
}

void MeetingWindow::_onShareOptionsChanged(int options)
{
    m_shareOptions = options;
    ZkCache::instance()->set(options, ZkCacheKey::shareContentOptions());
    UILogImpl("UI", 2, "track audio capture value, share options changed:%d", options);
}

int MeetingWindow::shareItemsDefaultOptions()
{
    UILogImpl("UI", 2, "track audio capture value, get share options value:%d", m_shareOptions);
    return m_shareOptions;
}

QVector<ShareSource> MeetingWindow::shareItemsMonitorDataSource()
{
    if (m_conf.contentDisabled())
        return {};
    ShareSource screen;
    screen.type = ShareSource::Monitor;
    if (QWindow* handle = windowHandle(); handle && handle->screen())
        screen.name = handle->screen()->name();
    else if (QScreen* primary = QGuiApplication::primaryScreen())
        screen.name = primary->name();
    screen.title = tr("当前屏幕");
    screen.value = quint64(winId());
    return {screen};
}

QVector<ShareSource> MeetingWindow::shareItemsMediaDataSource()
{
    QVector<ShareSource> items;
    // The whiteboard follows its own switch; the other fixed items share content.
    if (!m_conf.whiteboardDisabled()) {
        ShareSource whiteboard;
        whiteboard.type = ShareSource::Whiteboard;
        whiteboard.name = QStringLiteral("白板");
        whiteboard.icon = QStringLiteral(":/res/whiteboard/white_icon.png");
        items.append(whiteboard);
    }
    if (m_conf.contentDisabled())
        return items;
    const struct {
        int type;
        const char* name;
        const char* icon;
    } fixed[] = {
        {ShareSource::Region, "屏幕的部分区域", ":/res/share/region_icon.png"},
        {ShareSource::MediaFiles, "音视频文件", ":/res/share/media_icon.png"},
        {ShareSource::OtherSource, "其他视频源", ":/res/share/other_source_icon.png"},
    };
    for (const auto& entry : fixed) {
        ShareSource item;
        item.type = entry.type;
        item.name = QString::fromUtf8(entry.name);
        item.icon = QString::fromLatin1(entry.icon);
        items.append(item);
    }
    return items;
}

QVector<ShareSource> MeetingWindow::shareItemsAppDataSource()
{
    QVector<ShareSource> windows;
    if (m_conf.contentDisabled())
        return windows;
    const QVector<ZkAppWindow> list = m_sdk->getTopLevelAppList();
    for (const ZkAppWindow& entry : list) {
        ShareSource window;
        window.type = ShareSource::AppWindow;
        window.name = entry.title;
        window.handle = entry.windowId;
        window.value = entry.windowId;
        windows.append(window);
    }
    return windows;
}

bool MeetingWindow::needPromptWarn(int type) const
{
    const bool warn = type != ShareSource::Whiteboard;
    UILogImpl("UI", 2, "sw => check %d %d", type, int(warn));
    return warn;
}

void MeetingWindow::_onShareSourceChosen(const ShareSource& source)
{
    m_shareSource = source;
    if (m_shareSource.type == ShareSource::None)
        return;
    if (m_sensitiveTitleState == 1 && needPromptWarn(m_shareSource.type)) {
        showConfidentialityTipsWidget();
        return;
    }
    _dispatchShareSource();
}

void MeetingWindow::showConfidentialityTipsWidget()
{
    if (m_confidentialityTips) {
        m_confidentialityTips->close();
        m_confidentialityTips->deleteLater();
    }
    m_confidentialityTips = new ShareConfidentialityTipsWidget(nullptr, m_shareSelectionWidget);
    connect(m_confidentialityTips, &ShareConfidentialityTipsWidget::confirm, this, [this] {
        // Only a confirmation counts: a reminder closed otherwise asks again next time.
        m_sensitiveTitleState = 2;
        if (m_confidentialityTips) {
            m_confidentialityTips->close();
            m_confidentialityTips->deleteLater();
        }
        _dispatchShareSource();
    });
    m_confidentialityTips->show();
    // Above the share chooser it answers for.
    XUtils::setTransientFor(m_confidentialityTips, m_shareSelectionWidget);
    m_confidentialityTips->raise();
}

void MeetingWindow::_dispatchShareSource()
{
    switch (m_shareSource.type) {
    case ShareSource::MediaFiles:
        _pickMediaFiles();
        return;
    case ShareSource::OtherSource:
        startShareOtherSource();
        return;
    default:
        _closeMediaPlayer();
        startShare();
        return;
    }
}

QRect MeetingWindow::_defaultShareRegion()
{
    // 820x460 centred on the primary screen, less the frame's border and top strip.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    const QRect frame((area.left() + area.right()) / 2 - 410, (area.top() + area.bottom()) / 2 - 230, 820, 460);
    return QRect(frame.x() + 6, frame.y() + 24, 808, 430);
}

void MeetingWindow::startShare()
{
    if (m_sdk->isContentSharing()) {
        // The running share stops first; the new one starts on the SDK's state 0.
        onCloseShare(0);
        m_restartAfterStop = true;
        return;
    }
    m_call.sharing = true;
    if (m_shareSource.type != ShareSource::OtherSource)
        onCloseShareSelectionWidget();
    const auto mode = KorvSDK::ZkDualStreamMode(2 + (m_shareOptions & ShareOption::ComputerSound));
    const bool annotationAllowed = !(m_shareOptions & ShareOption::NoAnnotationByOthers);
    KorvSDK::ZkContentInfo info;
    info.captureSound = m_shareOptions & ShareOption::ComputerSound;
    info.favourSmoothness = m_shareOptions & ShareOption::Smoothness;
    switch (m_shareSource.type) {
    case ShareSource::Monitor: {
        const QByteArray screenName = m_shareSource.name.toUtf8();
        info.text = screenName.constData();
        m_sdk->startContentSharing(mode, false, annotationAllowed);
        m_sdk->startContentCapture(KorvSDK::ZkContentCaptureType(0), info, m_dualHandler->isLocalContentPreview());
        m_dualHandler->setFocusLocalContent(true);
        UILogImpl("UI", 2, "%s, start share monitor", "startShare");
        break;
    }
    case ShareSource::Region: {
        const QRect region = _defaultShareRegion();
        const qreal ratio = devicePixelRatioF();
        const int left = int(std::ceil(region.x() * ratio));
        const int top = int(std::ceil(region.y() * ratio));
        const int right = left + int(std::ceil(region.width() * ratio)) - 1;
        const int bottom = top + int(std::ceil(region.height() * ratio)) - 1;
        m_shareRegion.setCoords(left, top, right, bottom);
        info.x = left;
        info.y = top;
        info.width = right - left + 1;
        info.height = bottom - top + 1;
        m_sdk->startContentSharing(mode, false, annotationAllowed);
        m_sdk->startContentCapture(KorvSDK::ZkContentCaptureType(0), info, m_dualHandler->isLocalContentPreview());
        m_dualHandler->setFocusLocalContent(true);
        UILogImpl("UI", 2, "%s, start share monitor with region", "startShare");
        break;
    }
    case ShareSource::Whiteboard:
        // The board is this share: nothing shared before it needs stopping,
        // so the flag set above must not read as another share.
        m_call.sharing = false;
        m_dualHandler->setSharing(true);
        startWhiteboard();
        handleSendContent();
        break;
    case ShareSource::AppWindow:
        info.appWindowId = m_shareSource.value;
        m_sdk->startContentSharing(mode, false, annotationAllowed);
        m_sdk->startContentCapture(KorvSDK::ZkContentCaptureType(1), info, m_dualHandler->isLocalContentPreview());
        m_dualHandler->setFocusLocalContent(true);
        break;
    case ShareSource::OtherSource:
        m_otherSource->startCapture();
        break;
    default:
        break;
    }
    if (m_dualHandler->disable() && m_peopleCount > 1)
        changeLayout();
    if (m_call.contentOnly)
        m_ui->bottom_bar_holder->hide();
    ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperConfOperation, QStringLiteral("content"),
                                            QVariantMap{{QStringLiteral("contentType"), QStringLiteral("desk")}});
    if (m_call.contentOnly)
        m_notifyWidget->setShareStatus(true);
}

void MeetingWindow::onContentStateChagend(KorvSDK::ZkContentState state)
{
    UILogImpl("UI", 2, "%s state %d", "onContentStateChagend", int(state));
    switch (int(state)) {
    case 1:
        m_layout->setSharing(true);
        m_call.sharing = true;
        m_dualHandler->setSharing(true);
        m_restartAfterStop = false;
        // Annotation over others' content ends when one's own share begins.
        if (m_annotation->annotationOn() && !m_annotation->contentLive()) {
            closeAnnotationState(false);
            m_annotation->handler()->resumeAnnotationInitAction();
        }
        emit sigUnlockCell(0);
        handleSendContent();
        if (m_contentBroadcastMode)
            refreshContentOnHoldDialog(true);
        break;
    case 0: {
        // Switching between an audio and a video file stops the stream for a moment.
        if (m_mediaSwitching)
            break;
        m_layout->setSharing(false);
        m_call.sharing = false;
        m_dualHandler->setFocusLocalContent(false);
        emit sigUnlockCell(1);
        // Read before the share ends, which takes the handler out of mode 3.
        const bool dualWhileSharing = m_dualHandler->dualModeType() == DualWindowHandler::ModeDualWhileSharing;
        m_dualHandler->setSharing(false);
        if (dualWhileSharing) {
            handleDualShareMainWindowPos(shareScreenName());
            updatePageButtonStatus();
        }
        if (m_chairmanOther) {
            m_layout->setLayoutMode(2);
            emit flagNextButton(false);
            emit flagPreButton(false);
            m_layoutPage = 1;
            changeLayout();
        } else if (m_call.contentOnly) {
            m_layout->setLayoutMode(5);
            changeLayout();
        } else {
            m_layout->setLayoutMode(0);
            m_layoutPage = 1;
            changeLayout();
            emit flagPreButton(false);
            emit flagNextButton(m_peopleCount > 1);
        }
        refreshPageButtonState();
        m_toolBarController->setLayoutEnabled(true);
        m_appWindowPaused = false;
        m_pausedByUser = false;
        if (m_restartAfterStop && m_shareSource.type != ShareSource::MediaFiles)
            startShare();
        else if (!m_restartAfterStop && !m_whiteboardOpen)
            onCloseShare(0);
        if (!m_restartAfterStop && m_shareSource.type == ShareSource::MediaFiles)
            _closeMediaPlayer();
        closeAnnotationState(false);
        if (m_annotation->contentLive() && !m_layout->contentVideoCell())
            m_annotation->handler()->resumeAnnotationInitAction();
        if (m_contentBroadcastMode)
            refreshContentOnHoldDialog(false);
        break;
    }
    case 3:
        m_restartAfterStop = false;
        ZkToast::instance()->show(m_notifyWidget, tr("当前网络状况差，共享屏幕质量不佳"));
        break;
    case 4:
        m_restartAfterStop = false;
        break;
    case 5:
        m_restartAfterStop = false;
        ZkToast::instance()->show(m_notifyWidget,
                                  tr("共享内容路数已达上限，无法发起更多的共享。请等待其他参会者停止共享后再重试"));
        break;
    default:
        break;
    }
}

void MeetingWindow::handleSendContent()
{
    // The whiteboard is shared inside this window, which stays where it is.
    const bool whiteboard = m_whiteboardOpen || m_shareSource.type == ShareSource::Whiteboard;
    // Dual display while sharing keeps this window, on the other screen.
    const bool dualWhileSharing = m_dualHandler->dualModeType() == DualWindowHandler::ModeDualWhileSharing;
    if (whiteboard || dualWhileSharing || m_call.contentOnly) {
        refreshPageButtonState();
        changeLayout();
    } else {
        m_toolBarController->setLayoutEnabled(false);
        m_layout->setLayoutMode(kShareLayoutMode);
        if (!(m_shareOptions & ShareOption::NoFloatingWindow)) {
            if (QWidget* floating = _shareFloatingWindow(true)) {
                MeetingLayoutRequest request(static_cast<unsigned long long>(floating->winId()),
                                             kFloatingWindowLayoutMode, m_layoutPage, m_cellsPerPage, m_call.contentOnly);
                changeLayout(request);
            }
        }
        m_hiddenForSharing = true;
        m_layout->setMeetingwindowMin(true);
        refreshPageButtonState();
        emit flagPreButton(false);
        emit flagNextButton(false);
        m_notifyWidget->setPreHomeButton(false);
        m_notifyWidget->setNextButtontype(Qt::ToolButtonIconOnly);
    }
    if (!whiteboard)
        OpenShare();
    if (dualWhileSharing)
        handleDualShareMainWindowPos(shareScreenName());
}

void MeetingWindow::OpenShare()
{
    m_sdk->startAnnotation();
    const bool dualWhileSharing = m_dualHandler->dualModeType() == DualWindowHandler::ModeDualWhileSharing;
    if (!dualWhileSharing)
        _minimiseItself({});
    const int type = m_shareSource.type;
    if (type != ShareSource::MediaFiles && type != ShareSource::AppWindow && type != ShareSource::OtherSource)
        _showShareFrame();
    const bool floating = type != ShareSource::MediaFiles && type != ShareSource::OtherSource;
    if (floating && !(m_shareOptions & ShareOption::NoFloatingWindow) && !m_call.contentOnly && !dualWhileSharing)
        _showShareFloatingWindow();
    if (dualWhileSharing && m_floatingWindow && m_floatingWindow->isVisible())
        m_floatingWindow->hide();
    int annotationPauseState = 0;
    if (type == ShareSource::MediaFiles)
        annotationPauseState = m_contentLive ? 0 : 2;
    else if (type == ShareSource::OtherSource)
        annotationPauseState = m_contentLive ? 1 : 3;
    _showShareToolbar(annotationPauseState);
}

void MeetingWindow::onShareRegionWillMove()
{
    if (m_shareSource.type == ShareSource::Region)
        m_sdk->pauseContentCapture();
}

void MeetingWindow::onShareRegionChanged(const QString& monitor, const QRect& rect)
{
    if (m_shareSource.type != ShareSource::Region)
        return;
    m_shareRegion = rect;
    m_sdk->updateContentCaptureRegion(monitor.toStdString(), rect.top(), rect.bottom(), rect.left(), rect.right());
    m_sdk->resumeContentCapture();
}

void MeetingWindow::onAppWindowCaptureState(bool isClosed, bool, bool isPaused)
{
    m_captureWithoutExternalScreen = false;
    if (isClosed) {
        onCloseShare(0);
    } else if (!m_pausedByUser) {
        // A minimised window pauses the capture: the frame and the strip show
        // it, unless the user had paused the share himself.
        if (m_shareFrame)
            m_shareFrame->updateState(isPaused ? 1 : 0);
        if (m_shareToolbar) {
            m_shareToolbar->setUpdatesEnabled(true);
            if (isPaused)
                m_shareToolbar->pauseShare();
            else
                m_shareToolbar->resumeShare();
        }
    }
    m_appWindowPaused = isPaused;
}

void MeetingWindow::onAppWindowCaptureState_NoExternalScreen(bool, bool, bool isPaused)
{
    m_appWindowPaused = isPaused;
    m_captureWithoutExternalScreen = true;
}

void MeetingWindow::onCloseShare(int reason)
{
    _hideShareDecorations();
    _closeOtherSourcePreview();
    switch (reason) {
    case 0:
        if (m_sdk->isContentSharing()) {
            m_sdk->stopContentCapture();
            m_sdk->stopContentSharing();
        }
        if (m_call.sharing && !m_whiteboardOpen) {
            m_call.sharing = false;
            m_layout->setLayoutMode(0);
        }
        m_hiddenForSharing = false;
        m_layout->setMeetingwindowMin(false);
        if (!m_call.finished && !m_stopAndHangUp) {
            if (!isFullScreen() && !isMaximized()) {
                showNormal();
                if (!m_whiteboardOpen)
                    activateWindow();
            } else if (m_shareSource.type != ShareSource::Whiteboard) {
                const QRect normal = normalGeometry();
                showNormal();
                setGeometry(normal);
                m_ui->bt_min->show();
                m_ui->bt_max->setIcon(QStringLiteral(":/res/meeting/meeting_max.png"));
            }
        }
        setStartShareUI();
        break;
    case 1:
        m_call.finished = true;
        m_sdk->stopCamera(1);
        m_sdk->dropCall();
        ZkCache::instance()->set(QStringLiteral("STATE:200"), ZkCacheKey::meetingResumeEndReason());
        finishedMeeting(QStringLiteral("STATE:200"));
        break;
    case 2:
        m_call.finished = true;
        m_sdk->logout();
        m_sdk->stopCamera(1);
        ZkCache::instance()->set(QStringLiteral("hangup"), ZkCacheKey::meetingResumeEndReason());
        finishedMeeting(QStringLiteral("hangup"));
        break;
    default:
        break;
    }
}

void MeetingWindow::setStartShareUI()
{
    if (!m_call.contentOnly)
        return;
    m_notifyWidget->setShareStatus(false);
    if (!m_call.onHold)
        m_ui->bottom_bar_holder->show();
}

void MeetingWindow::stopScreenCapture()
{
    m_sdk->stopContentSharing();
    setStartShareUI();
}

void MeetingWindow::setupShareContentUI()
{
    m_toolBarController->setIsContentShare(true);
    m_layout->setLockedLayout(true);
}

QString MeetingWindow::shareScreenName() const
{
    if (m_shareSource.type == ShareSource::Monitor)
        return m_shareSource.name;
    if (m_shareSource.type == ShareSource::MediaFiles) {
        if (QScreen* screen = QGuiApplication::screenAt(geometry().center()))
            return screen->name();
    }
    return QString();
}
