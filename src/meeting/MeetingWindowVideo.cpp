#include "meeting/MeetingWindow.h"

#include "meeting/MeetingAnnotation.h"

#include "app/UILog.h"
#include "app/ZkStatisticsManager.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/MeetingStreamTiles.h"
#include "meeting/ZkToolBarController.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/ZkToast.h"
#include "video/VideoCell.h"
#include "video/ZkRenderManager.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include "ui_MeetingWindow.h"

// The meeting's video: stream list, tiles, layout requests, pages, the locked
// tile and media notices.

MeetingLayoutRequest MeetingWindow::layoutParam() const
{
    return MeetingLayoutRequest(static_cast<unsigned long long>(const_cast<MeetingWindow*>(this)->winId()),
                                m_layout->currentLayoutMode(), m_layoutPage, m_cellsPerPage, m_call.contentOnly);
}

void MeetingWindow::changeLayout()
{
    changeLayout(layoutParam());
}

void MeetingWindow::changeLayout(const MeetingLayoutRequest& request)
{
    changeLayout(QList<MeetingLayoutRequest>{request});
}

void MeetingWindow::changeLayout(const QList<MeetingLayoutRequest>& ownRequests)
{
    m_layout->setLayoutPageNum(m_layoutPage);
    QList<MeetingLayoutRequest> requests = ownRequests;
    if (m_dualHandler)
        m_dualHandler->layoutRequest(requests);
    QList<KorvSDK::ZkUnityLayoutRequest> records;
    for (const MeetingLayoutRequest& each : qAsConst(requests))
        records.append(each.request());
    // The records point into `requests`, which outlives the adaptor's copy.
    m_sdk->changeLayout(records);
}

void MeetingWindow::initRequestLayoutMode()
{
    if (m_call.onHold || m_layout->currentLayoutMode() != MeetingLayout::kInitialLayoutMode)
        return;
    m_layout->setLayoutMode(m_call.contentOnly ? 5 : 0);
    changeLayout();
}

void MeetingWindow::onStreamChanged(const std::vector<KorvSDK::ZkVideoStreamInfo>& streams)
{
    UILogImpl("[UILayout]", 2, "%s, stream size: %d", "onStreamChanged", int(streams.size()));
    // Nothing to lay out while leaving for a link's meeting or while the floating window stands in.
    if ((m_call.leaveForScheme && m_layout->currentLayoutMode() == MeetingLayout::kInitialLayoutMode)
        || m_minimizedToFloating) {
        UILogImpl("[UILayout]", 2, "%s,schemeAccept:%d,curLayoutMode:%d,windowMin:%d", "onStreamChanged",
                  int(m_call.leaveForScheme), m_layout->currentLayoutMode(), int(m_minimizedToFloating));
        return;
    }
    m_callCentreUri.clear();
    const QString ownId = QString::fromUtf8(layoutParam().windowIdText());
    MeetingStreamTiles::apply(
        m_layout, streams, ownId, [this](KorvSDK::ZkVideoStreamInfo& stream) { fillLocalStreamInfo(stream); },
        [this](const MeetingStreamTiles::Result& result) {
            m_windowIdentText = m_call.meetingTitle + QLatin1Char('-') + m_call.displayName + result.names;
            m_callCentreUri = result.callCentreUri;
            updateMeetingLayoutMode(result.windowLayoutMode < 0 ? m_layout->currentLayoutMode()
                                                                : result.windowLayoutMode);
        });
    m_firstStream = streams.empty() ? m_call.localStream : streams.front();
    if (m_dualHandler)
        m_dualHandler->setWindowTitle(m_call.meetingTitle);
    if (VideoCell* speaker = m_layout->asVideoCell())
        speaker->setFocusActiveSpeaker(isFocusActiveSpeaker(m_layout->contentVideoCell() != nullptr));
    onStreamChangedWatermarkAndAnnotationHandle();
}

void MeetingWindow::onStreamChangedWatermarkAndAnnotationHandle()
{
    // A content tile placed by this list carries the meeting's watermark.
    if (VideoCell* content = m_layout->contentVideoCell())
        content->setWaterMarkString(m_watermarkText);
    if (m_annotation)
        m_annotation->onStreamChanged();
}

void MeetingWindow::updateMeetingLayoutMode(int mode)
{
    if (m_call.onHold) {
        m_layout->setLayoutMode(MeetingLayout::kInitialLayoutMode);
        m_layoutPage = 1;
        return;
    }
    if (m_layout->currentLayoutMode() == MeetingLayout::kLockedLayoutMode &&
        mode != MeetingLayout::kLockedLayoutMode) {
        m_notifyWidget->removeNotify(MeetingNotifyWidget::NotifyScreenLocked);
        emit sigUnlockCell(0);
    }
    m_layout->setLayoutMode(mode == MeetingLayout::kPageRequestMode ? 1 : mode);
    if (m_layout->currentLayoutMode() == 0) {
        QTimer::singleShot(1000, this, [this] {
            if (m_layout->currentLayoutMode() != 0)
                return;
            m_layoutPage = 1;
            refreshPageButtonState();
        });
    }
}

void MeetingWindow::onDeviceConfig(const KorvSDK::ZkDeviceConfigResult& result)
{
    if (result.value > 0)
        m_cellsPerPage = result.value;
}

bool MeetingWindow::isFocusActiveSpeaker(bool hasContent) const
{
    const int mode = m_layout->currentLayoutMode();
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

void MeetingWindow::fillLocalStreamInfo(KorvSDK::ZkVideoStreamInfo& stream) const
{
    stream.callUri = m_call.localStream.callUri;
    stream.displayName = m_call.localStream.displayName;
    stream.text6 = m_call.localStream.text6;
    stream.isAudioMute = m_call.localStream.isAudioMute;
    stream.isContent = m_call.localStream.isContent;
    stream.isActiveSpeaker = m_call.localStream.isActiveSpeaker;
    stream.videoState = m_call.localStream.videoState;
    stream.feccCapability = m_call.localStream.feccCapability;
    stream.dataSourceId = KorvSDK::ZkString(VideoCell::kLocalPreviewId);
}

void MeetingWindow::refreshLocalVideoCell()
{
    if (VideoCell* local = m_layout->localVideoCell())
        local->setVideoInfo(m_call.localStream, false);
}

void MeetingWindow::refreshOutGoingVideoView(bool show)
{
    if (!show)
        return;
    QTimer::singleShot(200, this, [this] {
        if (m_layout->currentLayoutMode() != MeetingLayout::kInitialLayoutMode)
            return;
        if (m_layout->localVideoCell()) {
            refreshLocalVideoCell();
        } else if (auto* cell = static_cast<VideoCell*>(
                       ZkRenderManager::instance()->getZkVideoCell(0, ZkRenderOriginMeeting))) {
            KorvSDK::ZkVideoStreamInfo local = m_call.localStream;
            local.dataSourceId = KorvSDK::ZkString(VideoCell::kLocalPreviewId);
            local.streamFlags |= KorvSDK::ZkVideoStreamInfo::Local;
            local.layoutWidth = 1.0F;
            local.layoutHeight = 1.0F;
            cell->prepare();
            cell->setVideoInfo(local, false);
            cell->setEnableAvatar(false);
            QList<VideoCell*> cells{cell};
            m_layout->setVideoCells(cells);
            cell->setAudioNameViewVisible(false);
        }
        m_stateWidget->show();
        m_stateWidget->raise();
    });
}

void MeetingWindow::_clearVideoItems()
{
    if (m_layout)
        m_layout->clearItems();
}

// Layout button, pages and the locked tile.

void MeetingWindow::onLayoutClicked()
{
    int mode = m_layout->currentLayoutMode();
    UILogImpl("[UILayout]", 2, "onLayoutClicked pri layout:%d", mode);
    ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperConfOperation, QStringLiteral("layout"));
    const int dualMode = m_dualHandler->dualModeType();
    if ((m_call.sharing && !m_whiteboardOpen && dualMode != DualWindowHandler::ModeDualWhileSharing) ||
        m_participantCount <= 1)
        return;
    if (mode == MeetingLayout::kLockedLayoutMode) {
        if (m_restoreMode == 0) {
            m_restoreMode = m_someoneSharing ? 3 : 1;
            m_layoutPage = m_someoneSharing ? 1 : 2;
        } else if (m_restoreMode == 1) {
            m_layoutPage = 1;
            m_restoreMode = 0;
        }
        emit sigUnlockCell(1);
        return;
    }
    if (m_someoneSharing && m_dualHandler->disable()) {
        if (mode == 0 || mode == 2) {
            m_layoutPage = 1;
            mode = 3;
        } else if (mode >= 3 && mode <= 5) {
            ++mode;
        } else {
            mode = 0;
            m_layoutPage = 1;
        }
        m_layout->setLayoutMode(mode);
        changeLayout();
    } else if (mode == 0 || mode == 2) {
        m_layout->setLayoutMode(1);
        m_layoutPage = 2;
        MeetingLayoutRequest request = layoutParam();
        if (m_chairmanOther)
            request.setPageIndex(-1);
        else
            request.fixUp();
        changeLayout(request);
    } else {
        m_layout->setLayoutMode(0);
        m_layoutPage = 1;
        changeLayout();
    }
    UILogImpl("[UILayout]", 2, "onLayoutClicked changed layout:%d", m_layout->currentLayoutMode());
}

void MeetingWindow::checkIfShowNextPageButton()
{
    int shown = m_participantCount;
    if (shown <= 1) {
        m_layoutPage = 1;
        m_pageCount = 1;
        emit flagPreButton(false);
        emit flagNextButton(false);
        return;
    }
    m_pageCount = MeetingLayoutRequest::pageCount(shown, m_cellsPerPage, m_peopleCapLifted);
    if (m_layoutPage < m_pageCount) {
        emit flagNextButton(true);
    } else {
        m_layoutPage = m_pageCount;
        emit flagNextButton(false);
    }
}

void MeetingWindow::setNotifyNextButton()
{
    const int mode = m_layout->currentLayoutMode();
    const bool label = (mode == 1 || mode == MeetingLayout::kLockedLayoutMode) && !m_chairmanOther &&
                       m_layoutPage > 1 && m_pageCount > 2 && m_participantCount > m_cellsPerPage;
    if (label) {
        m_notifyWidget->setPreHomeButton(m_layoutPage != 2);
        m_notifyWidget->setNextButtontype(Qt::ToolButtonTextUnderIcon);
        m_notifyWidget->setNextButtonText(QStringLiteral("%1/%2").arg(m_layoutPage - 1).arg(m_pageCount - 1));
    } else {
        m_notifyWidget->setPreHomeButton(false);
        m_notifyWidget->setNextButtontype(Qt::ToolButtonIconOnly);
        m_notifyWidget->setNextButtonText(QString());
    }
}

void MeetingWindow::refreshPageButtonState()
{
    const int mode = m_layout->currentLayoutMode();
    // A content-only meeting's strip is page-locked: it never pages.
    const bool dualWhileSharing = m_dualHandler->dualModeType() == DualWindowHandler::ModeDualWhileSharing;
    const bool hide = m_chairmanOther || mode == 9 || (m_call.sharing && !dualWhileSharing && !m_whiteboardOpen) ||
                      (mode == MeetingLayout::kLockedLayoutMode && m_restoreMode == 2 && m_chairmanNamed) ||
                      m_call.onHold || m_call.contentOnly;
    if (hide) {
        UILogImpl("[UILayout]", 2, "%s, hide next,pre button", "refreshPageButtonState");
        emit flagPreButton(false);
        emit flagNextButton(false);
    } else {
        if (m_cccLocked && m_callCentreUri.isEmpty() && m_layout->count() > 1) {
            m_cccLocked = false;
            m_notifyWidget->setCCCLocked(false);
        }
        if (mode != 0) {
            emit flagNextButton(m_layoutPage < m_pageCount);
            emit flagPreButton(m_layoutPage > 1);
        } else if (m_call.lastState.newCallType == 1 && !m_toolBarController->isConnectedCCCMode()) {
            // The call centre pages nothing until its connection is up.
            emit flagPreButton(false);
            emit flagNextButton(false);
        } else {
            emit flagPreButton(false);
            emit flagNextButton(m_pageCount > 1);
        }
        UILogImpl("[UILayout]", 2, "%s, max:%d, page:%d", "refreshPageButtonState", m_pageCount,
                  m_layoutPage);
    }
    setNotifyNextButton();
}

void MeetingWindow::updatePageButtonStatus()
{
    const int dualMode = m_dualHandler->dualModeType();
    if (dualMode == DualWindowHandler::ModeDualDisplay || dualMode == DualWindowHandler::ModeDualWhileSharing) {
        emit flagNextButton(!m_chairmanOther && m_layoutPage < m_pageCount);
        emit flagPreButton(!m_chairmanOther && m_layoutPage > 1);
        return;
    }
    if (m_participantCount <= 1 || m_chairmanNamed || m_call.sharing)
        return;
    emit flagNextButton(m_layoutPage < m_pageCount);
    emit flagPreButton(m_layoutPage > 1);
}

VideoCell* MeetingWindow::getFullscreenVideoCell() const
{
    const int mode = m_layout->currentLayoutMode();
    if (mode == MeetingLayout::kLockedLayoutMode)
        return m_layout->firstVideoCell();
    UILogImpl("[UILayout]", 2, "%s currentLayoutMode is %d, don't have fullscreen videoCell", "getFullscreenVideoCell",
              mode);
    return nullptr;
}

void MeetingWindow::pageToHome()
{
    emit sigUnlockCell(0);
    m_layoutPage = 1;
    m_layout->setLayoutMode(0);
    MeetingLayoutRequest request = layoutParam();
    request.setLayoutMode(MeetingLayout::kPageRequestMode);
    changeLayout(request);
    emit flagPreButton(false);
    emit flagNextButton(true);
    setNotifyNextButton();
}

void MeetingWindow::onNextPage()
{
    const int mode = m_layout->currentLayoutMode();
    if (mode >= 3 && mode <= 6) {
        m_layoutPage = 2;
    } else if (mode == 0 || mode == 1 || mode == MeetingLayout::kLockedLayoutMode) {
        if (m_layoutPage >= m_pageCount)
            return;
        ++m_layoutPage;
    } else {
        return;
    }
    UILogImpl("UI", 2, "(layoutLog)page down pagenum:%d", m_layoutPage);
    _requestPage();
    if (mode == MeetingLayout::kLockedLayoutMode)
        m_notifyWidget->removeNotify(MeetingNotifyWidget::NotifyScreenLocked);
}

void MeetingWindow::onPrePage()
{
    const int mode = m_layout->currentLayoutMode();
    const bool wasLocked = mode == MeetingLayout::kLockedLayoutMode;
    // Page 1 is the first view: there is nothing before it.
    if (m_layoutPage <= 1 || !(mode == 0 || mode == 1 || wasLocked)) {
        setNotifyNextButton();
        return;
    }
    --m_layoutPage;
    emit flagNextButton(true);
    UILogImpl("UI", 2, "(layoutLog)page up pagenum:%d", m_layoutPage);
    _requestPage();
    if (wasLocked)
        m_notifyWidget->removeNotify(MeetingNotifyWidget::NotifyScreenLocked);
    if (m_layoutPage == 1)
        emit flagPreButton(false);
    setNotifyNextButton();
}

void MeetingWindow::_requestPage()
{
    // The first view is mode 0, the gallery's pages mode 1; the request asks
    // for the page as such, and the answer says which mode it took.
    m_layout->setLayoutMode(m_layoutPage == 1 ? 0 : 1);
    MeetingLayoutRequest request = layoutParam();
    request.setLayoutMode(MeetingLayout::kPageRequestMode);
    changeLayout(request);
}

void MeetingWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_call.contentOnly && m_call.lastState.newCallType != 1)
        meetingLayoutDoubleClickEvent(event);
    ZkMeetingWindow::mouseDoubleClickEvent(event);
}

void MeetingWindow::meetingLayoutDoubleClickEvent(QMouseEvent* event)
{
    if (m_ui->titlebar->rect().contains(m_ui->titlebar->mapFromGlobal(event->globalPos())))
        return;
    if (m_layout->currentLayoutMode() == MeetingLayout::kLockedLayoutMode) {
        emit sigUnlockCell(1);
        return;
    }
    if (m_peopleCount <= 0)
        return;
    QString sourceId;
    bool content = false;
    int position = -1;
    m_layout->findRegionParam(event->globalPos(), sourceId, content, position);
    if (sourceId.isEmpty())
        return;
    if (sourceId == QLatin1String(VideoCell::kLocalPreviewId) && m_layoutPage != 1 && m_layoutPage != 2)
        return;
    _lockCell(position);
}

void MeetingWindow::_lockCell(int position)
{
    m_restoreMode = m_layout->currentLayoutMode();
    m_layout->setLayoutMode(MeetingLayout::kLockedLayoutMode);
    MeetingLayoutRequest request = layoutParam();
    request.setLockedPosition(position);
    changeLayout(request);
    m_notifyWidget->addNotify(MeetingNotifyWidget::NotifyScreenLocked);
}

void MeetingWindow::unLockCell(int ifneedRequestStream)
{
    if (m_layout->currentLayoutMode() != MeetingLayout::kLockedLayoutMode)
        return;
    m_notifyWidget->removeNotify(MeetingNotifyWidget::NotifyScreenLocked);
    if (!ifneedRequestStream)
        return;
    if (m_call.sharing && !m_whiteboardOpen &&
        m_dualHandler->dualModeType() != DualWindowHandler::ModeDualWhileSharing) {
        m_layoutPage = 2;
        m_layout->setLayoutMode(1);
        changeLayout();
        emit flagPreButton(false);
        emit flagNextButton(false);
        return;
    }
    switch (m_restoreMode) {
    case 0:
        emit flagPreButton(false);
        m_layout->setLayoutMode(0);
        changeLayout();
        break;
    case 1:
        m_layout->setLayoutMode(1);
        if (m_chairmanOther) {
            emit flagPreButton(false);
            emit flagNextButton(false);
            changeLayout();
        } else {
            emit flagPreButton(true);
            checkIfShowNextPageButton();
            MeetingLayoutRequest request = layoutParam();
            request.fixUp();
            changeLayout(request);
        }
        break;
    case 2:
        m_layout->setLayoutMode(2);
        emit flagPreButton(false);
        emit flagNextButton(false);
        changeLayout();
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        emit flagPreButton(false);
        emit flagNextButton(!m_chairmanOther && m_participantCount > 1);
        if (m_restoreMode == 3)
            m_layoutPage = 1;
        m_layout->setLayoutMode(m_restoreMode);
        changeLayout();
        break;
    default:
        break;
    }
}

void MeetingWindow::_storeConfCounts(const KorvSDK::ZkConfInfo& info)
{
    const QString chairman = QString::fromUtf8(info.chairman.c_str());
    m_chairmanNamed = !chairman.isEmpty();
    m_chairmanOther = m_chairmanNamed && chairman != m_sdk->getCallUri();
    m_participantCount = info.peopleShown;
    m_peopleCount = info.totalPeople;
    m_endpointCount = qMax(1, info.totalEndpoints);
    m_someoneSharing = info.contentPresent != 0;
    m_pageCount = MeetingLayoutRequest::pageCount(m_participantCount, m_cellsPerPage, m_peopleCapLifted);
    if (m_layoutPage > m_pageCount && m_layout->currentLayoutMode() != MeetingLayout::kLockedLayoutMode) {
        m_layoutPage = m_pageCount;
        m_layout->setLayoutPageNum(m_layoutPage);
    }
    refreshPageButtonState();
}

// Media notices.

void MeetingWindow::onMicEnergyReported(int energy)
{
    m_toolBarController->updateVolume(energy);
    if (m_dualHandler)
        m_dualHandler->updateVolume(energy);
    if (VideoCell* local = m_layout->localVideoCell())
        local->updateVolume(energy);
    if (++m_micReports % 100 == 0) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        UILogImpl("UI", 2, "%s, %lld", "onMicEnergyReported", static_cast<long long>(now - m_lastMicLogMs));
        m_lastMicLogMs = now;
    }
}

void MeetingWindow::onVideoStateChanged(KorvSDK::ZkVideoStatus status)
{
    const int value = static_cast<int>(status);
    if (value == 1)
        m_notifyWidget->onNotificationChanged(1, true, tr("本地网络不佳"));
    else if (value >= 2 && value <= 5)
        m_notifyWidget->onNotificationChanged(1, true, tr("网络状况不佳"));
    else
        m_notifyWidget->onNotificationChanged(1, false, QString());
}

void MeetingWindow::onSpeakerChanged(const QVector<KorvSDK::ZkSpeakersInfoPut>& speakers)
{
    const bool muted = m_sdk->isAudioDeviceMuted();
    const int volume = m_sdk->getSpeakerVolume();
    if ((volume > 0 && !muted) || m_mutePromptShown || isMinimized()) {
        m_loudSpeakerSeen = false;
        UILogImpl("UI", 2, "%s,isMute:%d,volume:%d,oppped:%d,connect ccc %d", "onSpeakerChanged", int(muted),
                  volume, int(m_mutePromptShown), 1);
        return;
    }
    const QString own = m_sdk->getCallUri();
    const bool loud =
        std::any_of(speakers.begin(), speakers.end(), [&own](const KorvSDK::ZkSpeakersInfoPut& entry) {
            return entry.value1 >= 60 && QString::fromUtf8(entry.text1.c_str()) != own;
        });
    if (!loud)
        return;
    if (!m_loudSpeakerSeen) {
        m_loudSpeakerSeen = true;
        return;
    }
    m_sdk->needSpeakerChanged(false);
    m_mutePromptShown = true;
    ZkToast::instance()->showCustomToast(tr("检测到系统已静音,您可能无法听到其他人的声音，建议调整音量"),
                                         m_notifyWidget, ZkToast::Top, QStringLiteral("#CC393946"),
                                         QStringLiteral("white"), true, QString(), false, QPoint(0, 0));
    m_loudSpeakerSeen = false;
}

void MeetingWindow::onWatermarkInfo(const KorvSDK::ZkWatermarkInfo& info)
{
    const QString text = QString::fromUtf8(info.text2.c_str());
    if (text.isEmpty()) {
        // No text from the service: mark content with who is watching it.
        const KorvSdkSignedInAccount& account = m_sdk->signedInAccount();
        m_watermarkText = account.displayName + QLatin1Char(' ') + account.account;
        return;
    }
    // Phone numbers come with their country code ("+86-"), which is not shown.
    static const QRegularExpression countryCode(QStringLiteral("\\+\\d{1,4}-"));
    m_watermarkText = QString(text).remove(countryCode);
    if (m_dualHandler)
        m_dualHandler->setWatermarkInfo(m_watermarkText);
    onStreamChangedWatermarkAndAnnotationHandle();
}
