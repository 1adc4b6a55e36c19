#include "video/VideoCell.h"

#include "annotation/Annotation.h"
#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkAvatarCache.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/AIFaceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "video/AudioNameView.h"
#include "video/CellState.h"
#include "video/WaterMark.h"
#include "video/ZkBlueRectWidget.h"
#include "video/ZkVideoCoverProxyWidget.h"
#include "video/ZkVideoRenderWidget.h"
#include "sdk/KorvSdkText.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QTimer>
#include <QVariant>
#include <cmath>

const char* const VideoCell::kProxyProperty = "zk.video.proxy.widget";
const char* const VideoCell::kLocalPreviewId = "LocalPreviewID";

namespace {
const int kVideoCellPreviewDelayMs = 200;
const int kVideoCellResumeDelayMs = 500;
const int kVideoCellRequestTimeoutMs = 3000;

bool sameFraction(float a, float b)
{
    return qFuzzyCompare(double(a), double(b));
}

int roundedProduct(int length, float fraction)
{
    return int(std::floor(float(length) * fraction + 0.5f));
}

QString deviceTypeOf(const QString& callUri)
{
    return callUri.mid(callUri.lastIndexOf(QLatin1Char('@')) + 1);
}
} // namespace

ZkVideoCell* ZkVideoCell::create(QWidget* parent, bool keepDecorations)
{
    return new VideoCell(parent, keepDecorations);
}

VideoCell::VideoCell(QWidget* parent, bool keepDecorations)
    : ZkVideoCell(parent)
    , m_keepDecorations(keepDecorations)
{
    m_render = new ZkVideoRenderWidget(this);
    m_render->lower();
    m_render->hide();
    m_overlay = new ZkVideoCoverProxyWidget(this);

    m_state = new CellState(m_overlay);
    m_overlay->addWidget(m_state, Qt::AlignCenter);
    m_state->setAvatarSize(size());
    m_waterMark = new WaterMark(m_overlay);
    m_overlay->addWidget(m_waterMark, Qt::AlignCenter);
    m_waterMark->hide();
    m_nameView = new AudioNameView(m_overlay);
    m_overlay->addWidget(m_nameView, Qt::AlignLeft | Qt::AlignBottom);
    m_nameView->hide();
    m_blueRect = new ZkBlueRectWidget(m_overlay);
    m_overlay->addWidget(m_blueRect, Qt::AlignCenter);
    m_blueRect->hide();

    updateVideoRenderVisible(false);
    connect(ZkAvatarCache::instance(), &ZkAvatarCache::sigAvatarCacheFinished, this,
            &VideoCell::onAvatarCacheFinished);
    connect(m_render, &ZkVideoRenderWidget::sigContentZoomRect, this, [this](QSize&) { updateAnnotationGeometry(); });
    connect(m_render, &ZkVideoRenderWidget::sigContentZoomMove, this, [](QPoint&) {});
}

VideoCell::~VideoCell()
{
    UILogImpl("UI", 2, "%s", "~VideoCell");
    if (m_filteredWindow)
        m_filteredWindow->removeEventFilter(this);
    m_render->deleteLater();
    // Fault mended: a proxy host that went first took the overlay with it;
    // scheduling that one again would touch freed memory.
    if (m_overlay)
        m_overlay->deleteLater();
}

void VideoCell::requestRender(const SDKVideoFrameWrapper& frame, bool mirror)
{
    m_render->requestRender(frame, mirror);
}

unsigned long long VideoCell::videoRenderId() const
{
    return m_render->renderId();
}

QString VideoCell::dataSourceId() const
{
    return korvText(_videoInfo.dataSourceId);
}

KorvSDK::ZkVideoStreamInfo VideoCell::getVideoInfo() const
{
    return m_inPass ? m_pendingInfo : _videoInfo;
}

void VideoCell::prepare()
{
    m_inPass = true;
}

void VideoCell::setVideoInfo(KorvSDK::ZkVideoStreamInfo info, bool)
{
    if (!m_inPass) {
        _applyVideoInfo(info);
        return;
    }
    m_render->setVideoInfo(korvText(info.dataSourceId), info.isContent, info.videoWidth, info.videoHeight);
    m_localSource = korvText(info.dataSourceId) == QLatin1String(kLocalPreviewId);
    m_pendingInfo = info;
}

void VideoCell::updateVideoInfo()
{
    if (!m_inPass)
        return;
    m_inPass = false;
    const KorvSDK::ZkVideoStreamInfo pending = m_pendingInfo;
    _applyVideoInfo(pending);
    m_pendingInfo = KorvSDK::ZkVideoStreamInfo();
}

bool VideoCell::videoGeometryRatioChanged() const
{
    return !sameFraction(m_pendingInfo.layoutX, _videoInfo.layoutX) ||
           !sameFraction(m_pendingInfo.layoutY, _videoInfo.layoutY) ||
           !sameFraction(m_pendingInfo.layoutWidth, _videoInfo.layoutWidth) ||
           !sameFraction(m_pendingInfo.layoutHeight, _videoInfo.layoutHeight);
}

bool VideoCell::asChanged() const
{
    return m_pendingInfo.isActiveSpeaker != _videoInfo.isActiveSpeaker;
}

bool VideoCell::contentChanged() const
{
    return m_pendingInfo.isContent != _videoInfo.isContent;
}

void VideoCell::_applyVideoInfo(const KorvSDK::ZkVideoStreamInfo& info)
{
    const KorvSDK::ZkVideoStreamInfo old = _videoInfo;
    const QString sourceId = korvText(info.dataSourceId);
    m_render->setVideoInfo(sourceId, info.isContent, info.videoWidth, info.videoHeight);
    m_localSource = sourceId == QLatin1String(kLocalPreviewId);
    _followAnnotation(info);

    bool stillRequesting = info.videoState == 2 && old.videoState == 2;
    m_nameView->setMute(info.isAudioMute);
    m_nameView->setName(korvText(info.displayName));
    m_state->setDisplayName(korvText(info.displayName));
    m_nameView->setAudioIconVisible(!info.isContent);
    if (m_localSource && !m_nameViewSet)
        m_nameView->hide();
    m_lastContent = info.isContent;
    const bool oldLocal = korvText(old.dataSourceId) == QLatin1String(kLocalPreviewId);
    const bool resumedLocal = m_localSource && oldLocal && info.videoState == 5 && old.videoState == 1;

    _videoInfo = info;
    const bool uriChanged = korvText(info.callUri) != korvText(old.callUri);
    const bool contentFlagChanged = info.isContent != old.isContent;
    if ((uriChanged || contentFlagChanged) && !m_keepDecorations) {
        if (old.isContent && info.isContent) {
            m_state->setVideoStateVisible(true, false);
            m_state->setVideoState(tr("共享内容请求中..."), true);
            m_state->queryAndSetAvatar(QStringLiteral(":/res/meeting/meeting_avatar_request_content.png"), QString());
        } else {
            m_state->setVideoStateVisible(false, false);
            _queryAndSetAvatar();
        }
        if (!m_localSource)
            UILogImpl("UI", 2, "(layoutLog) videoCell show background ,callUri=%s,isContent=%d",
                      info.callUri.c_str(), int(info.isContent));
        stillRequesting = false;
    }
    _applyFaceView(old, info);
    _applyVideoState(old, stillRequesting, resumedLocal);

    if (info.muteReason == 5) {
        if (info.isAudioMute) {
            m_state->setVideoStateVisible(true, true);
            m_state->setVideoState(tr("正在接听手机电话"), false);
        } else {
            m_state->setVideoStateVisible(false, false);
        }
    }
    if (_videoInfo.videoState != 5) {
        if (m_localSource) {
            if (ConfigurationManager::isYolmLogin()) {
                const QString own = KorvSdkAdaptor::getInstance()->signedInAccount().avatarUrl;
                m_state->queryAndSetAvatar(own.isEmpty() ? QStringLiteral(":/res/meeting/contact_big.png") : own,
                                           QString());
                setAvatarVisible(true);
            } else {
                _queryAndSetAvatar();
            }
        } else if (uriChanged || contentFlagChanged) {
            _queryAndSetAvatar();
        }
    }
    refreshActiveSpeakerFocusState();
    updateVisible();
}

void VideoCell::_applyVideoState(const KorvSDK::ZkVideoStreamInfo&, bool stillRequesting, bool resumedLocal)
{
    const KorvSDK::ZkVideoStreamInfo& info = _videoInfo;
    switch (info.videoState) {
    case 1:
        m_state->setVideoStateVisible(false, false);
        setMuteReason(info.muteReason);
        updateVideoRenderVisible(false);
        break;
    case 2:
        if (stillRequesting)
            break;
        m_state->setVideoStateVisible(true, false);
        m_state->setVideoState(tr("视频请求中..."), true);
        updateVideoRenderVisible(false);
        if (!info.isContent) {
            QTimer::singleShot(kVideoCellRequestTimeoutMs, Qt::CoarseTimer, this, [this]() {
                if (_videoInfo.videoState == 2 && !_videoInfo.isContent)
                    m_state->setVideoStateVisible(false, false);
            });
        }
        break;
    case 5:
        if (resumedLocal) {
            // Fault mended: a camera stopped again within the delay must not be shown: the
            // tile would keep the last picture of a camera that is off.
            QTimer::singleShot(kVideoCellResumeDelayMs, this, [this]() {
                if (_videoInfo.videoState == 5)
                    updateVideoRenderVisible(true);
            });
        } else if (!m_showBackground) {
            updateVideoRenderVisible(true);
        }
        break;
    case 7:
        m_state->setVideoStateVisible(info.isContent, false);
        if (info.isContent) {
            m_state->setVideoState(tr("正在共享音频文件"), true);
            m_state->queryAndSetAvatar(QStringLiteral(":/res/meeting/meeting_avatar_share_audio.png"), QString());
        }
        updateVideoRenderVisible(false);
        break;
    case 0:
    case 3:
    case 4:
    case 6:
    case 8:
        m_state->setVideoStateVisible(false, false);
        updateVideoRenderVisible(false);
        break;
    default:
        break;
    }
}

void VideoCell::_queryAndSetAvatar()
{
    setAvatarVisible(!m_videoShown);
    if (_videoInfo.isContent && _videoInfo.videoState == 7) {
        m_state->setVideoStateVisible(true, false);
        m_state->setVideoState(tr("正在共享音频文件"), true);
        m_state->queryAndSetAvatar(QStringLiteral(":/res/meeting/meeting_avatar_share_audio.png"), QString());
        return;
    }
    if (_videoInfo.isContent && _videoInfo.videoState != 5) {
        UILogImpl("UI", 2, "%s _videoInfo.videoState=%d", "_queryAndSetAvatar", _videoInfo.videoState);
        m_state->setVideoStateVisible(true, false);
        m_state->setVideoState(tr("共享内容请求中..."), true);
        m_state->queryAndSetAvatar(QStringLiteral(":/res/meeting/meeting_avatar_request_content.png"), QString());
        return;
    }
    const QString callUri = korvText(_videoInfo.callUri);
    const QString retrieved = ZkAvatarCache::instance()->retrieve(callUri);
    UILogImpl("UI", 2, "%s callUri=%s, displayName=%s, retrieved avatarUrl=%s", "_queryAndSetAvatar",
              qUtf8Printable(callUri), _videoInfo.displayName.c_str(), qUtf8Printable(retrieved));
    if (m_localSource) {
        // The user's own tile shows the signed-in account's picture.
        const KorvSdkSignedInAccount& own = KorvSdkAdaptor::getInstance()->signedInAccount();
        m_state->queryAndSetAvatar(own.avatarUrl,
                                   ZkAvatarCache::instance()->getMeetingDefaultAvatar(deviceTypeOf(own.callUri)));
        return;
    }
    m_state->queryAndSetAvatar(retrieved, ZkAvatarCache::instance()->getMeetingDefaultAvatar(deviceTypeOf(callUri)));
}

void VideoCell::onAvatarCacheFinished(const QString& callUri)
{
    if (_videoInfo.videoState != 5 && callUri == korvText(_videoInfo.callUri))
        _queryAndSetAvatar();
}

void VideoCell::setVideoGeometry(const QRect& layoutRect)
{
    if (layoutRect.width() == 0 || layoutRect.height() == 0)
        return;
    const KorvSDK::ZkVideoStreamInfo info = getVideoInfo();
    const int w = layoutRect.width();
    const int h = layoutRect.height();
    setGeometry(layoutRect.left() + roundedProduct(w, info.layoutX), layoutRect.top() + roundedProduct(h, info.layoutY),
                roundedProduct(w, info.layoutWidth), roundedProduct(h, info.layoutHeight));
    updateContainerGeometry();
}

void VideoCell::setLocalPreview(bool preview)
{
    m_localPreview = preview;
    if (preview)
        m_render->setVideoInfo(QLatin1String(kLocalPreviewId), false, width(), height());
    updateVideoRenderVisible(preview);
}

void VideoCell::updateVideoRenderVisible(bool shown)
{
    m_videoShown = shown;
    if (!m_inPass)
        updateVisible();
}

void VideoCell::updateVisible()
{
    if (!isVisible()) {
        m_render->hide();
        m_state->hide();
        setAvatarVisible(false);
        return;
    }
    if (m_localPreview) {
        m_state->hide();
        setAvatarVisible(false);
        if (m_render->isHidden()) {
            QTimer::singleShot(kVideoCellPreviewDelayMs, this, [this]() { m_render->setVisible(m_videoShown); });
        }
    } else {
        m_render->setVisible(m_videoShown);
        m_state->setVisible(!m_videoShown);
        setAvatarVisible(!m_videoShown);
        if (m_videoShown || m_raised)
            attachProxyWidget();
        else
            detachProxyWidget();
    }
    m_overlay->show();
    if (QWidget* host = m_overlay->parentWidget())
        host->update();
}

void VideoCell::setShowBackGroundFlag(bool show)
{
    m_showBackground = show;
    if (show) {
        m_state->setVideoStateVisible(false, false);
        updateVideoRenderVisible(false);
    } else if (_videoInfo.videoState == 5) {
        updateVideoRenderVisible(true);
        UILogImpl("UI", 2, "(layoutLog) videoCell hide background ,callUri=%s,isContent=%d", _videoInfo.callUri.c_str(),
                  int(_videoInfo.isContent));
    }
}

void VideoCell::setEnableAvatar(bool enable)
{
    m_avatarAllowed = enable;
    if (!enable)
        m_state->setAvatarVisible(false);
}

void VideoCell::setAvatarVisible(bool visible)
{
    m_state->setAvatarVisible(visible && m_avatarAllowed);
}

void VideoCell::setCellName(const QString& name)
{
    m_state->setDisplayName(name);
    m_nameView->setName(name);
}

void VideoCell::setAudioNameViewVisible(bool visible)
{
    if (ConfigurationManager::isYolmLogin() && m_lastContent)
        visible = ZkCache::instance()->getInt32(ZkCacheKey::shareShowUserName(), 1) != 0;
    m_nameView->setVisible(visible);
    m_nameViewSet = true;
}

void VideoCell::setLocalAudioMute(bool muted)
{
    m_nameView->setMute(muted);
}

void VideoCell::updateVolume(int level)
{
    m_nameView->setVolume(level);
}

void VideoCell::setMuteReason(int)
{
    // Face marks belong to a moving picture; a muted one has none.
    if (m_faceView)
        m_faceView->hide();
}

void VideoCell::setFocusActiveSpeaker(bool focus)
{
    m_focusAllowed = focus;
    refreshActiveSpeakerFocusState();
    UILogImpl("[UILayout]", 2, "%s,name:%s, focus as:%d", "setFocusActiveSpeaker", _videoInfo.displayName.c_str(),
              int(focus));
}

void VideoCell::refreshActiveSpeakerFocusState()
{
    const bool show = _videoInfo.isActiveSpeaker && m_focusAllowed;
    m_blueRect->setPaintFlag(show);
    m_blueRect->setVisible(show);
}

void VideoCell::raiseTop()
{
    if (!m_videoShown && !m_raised)
        attachProxyWidget();
    m_raised = true;
    raise();
}

void VideoCell::resetView()
{
    setFixWaterMarkOffset(false);
    updateVideoRenderVisible(false);
    setAudioNameViewVisible(false);
    setFocusActiveSpeaker(false);
    setWaterMaskVisible(false);
}

void VideoCell::setWaterMarkString(const QString& text)
{
    m_waterMark->setWaterMask(text);
    setWaterMaskVisible(true);
    m_waterMark->raise();
}

void VideoCell::setWaterMaskVisible(bool show)
{
    if (show && _videoInfo.isContent) {
        if (!m_waterMark->isVisible()) {
            m_waterMark->setVisible(true);
            m_waterMark->lower();
        }
        return;
    }
    if (!show)
        m_waterMark->setFixOffsetMask(false);
    if (!m_waterMark->isHidden()) {
        m_waterMark->hide();
        m_waterMark->lower();
    }
}

void VideoCell::setFixWaterMarkOffset(bool fixed)
{
    m_waterMark->setFixOffsetMask(fixed);
}

void VideoCell::updateContainerGeometry()
{
    m_render->setGeometry(0, 0, width(), height());
    if (m_overlay->parentWidget() == this)
        m_overlay->setGeometry(0, 0, width(), height());
    else
        m_overlay->setGeometry(geometry());
    const QSize size = m_overlay->size();
    m_state->setFixedSize(size);
    m_state->move(0, 0);
    m_nameView->updateElideName();
    m_nameView->move(0, size.height() - m_nameView->height());
    m_waterMark->setFixedSize(size);
    m_blueRect->setFixedSize(size);
    // A moved or resized tile keeps its drawing layer over the picture and on top.
    updateAnnotationGeometry();
    if (m_faceView)
        m_faceView->setFixedSize(size);
}

QWidget* VideoCell::_proxyHost() const
{
    if (QWidget* parent = parentWidget()) {
        if (auto* host = parent->property(kProxyProperty).value<QWidget*>())
            return host;
    }
    if (QWidget* top = window(); top != this) {
        if (auto* host = top->property(kProxyProperty).value<QWidget*>())
            return host;
    }
    return nullptr;
}

void VideoCell::attachProxyWidget()
{
    QWidget* host = _proxyHost();
    if (!host) {
        UILogImpl("[UILayout]", 2, "%s, not find proxy, cell:%p,window:%s,parent:%s", "attachProxyWidget",
                  static_cast<void*>(this), qUtf8Printable(window()->objectName()),
                  parentWidget() ? qUtf8Printable(parentWidget()->objectName()) : "");
        return;
    }
    if (m_overlay->parentWidget() != host) {
        m_overlay->setUpdatesEnabled(false);
        m_overlay->setParent(host);
        m_overlay->setUpdatesEnabled(true);
        updateContainerGeometry();
        if (m_annotation) {
            // Drawing goes on in the new host: the layer stays on top there,
            // and the meeting puts the annotation tool bar back above it.
            m_annotation->raise();
            annotationRaised();
            m_overlay->raise();
        } else {
            m_overlay->lower();
        }
    }
    QWidget* top = window();
    if (m_filteredWindow != top) {
        if (m_filteredWindow)
            m_filteredWindow->removeEventFilter(this);
        m_filteredWindow = top;
        top->installEventFilter(this);
    }
    if (m_overlay->isHidden())
        m_overlay->show();
}

void VideoCell::detachProxyWidget()
{
    if (m_overlay->parentWidget() == this)
        return;
    if (m_filteredWindow) {
        m_filteredWindow->removeEventFilter(this);
        m_filteredWindow = nullptr;
    }
    m_overlay->setUpdatesEnabled(false);
    m_overlay->setParent(this);
    m_overlay->setUpdatesEnabled(true);
    updateContainerGeometry();
}

bool VideoCell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_filteredWindow && event->type() == QEvent::ScreenChangeInternal)
        QCoreApplication::postEvent(this, new QResizeEvent(size(), QSize(-1, -1)));
    return ZkVideoCell::eventFilter(watched, event);
}

void VideoCell::setRecycle(bool recycle)
{
    m_recycled = recycle;
    m_raised = false;
    m_prepareRecycle = false;
    if (!recycle) {
        // Fault mended: a tile an extra window gave back kept its mark when the
        // meeting window took it, and that window's annotated picture was
        // silently not saved. Taken again, no extra window is giving it back.
        m_dualRecycle = false;
        return;
    }
    m_localPreview = false;
    m_inPass = false;
    resetView();
    setDualWindowState(false);
    // Fault mended: the next meeting to take this tile must not show this one's watermark.
    m_waterMark->setWaterMask(QString());
    _videoInfo = KorvSDK::ZkVideoStreamInfo();
    m_overlay->hide();
    detachProxyWidget();
    m_render->clearDraw();
    hide();
    if (parentWidget())
        setParent(nullptr);
    _annotationFlag = false;
    _dropAnnotation();
    UILogImpl("[UILayout]", 2, "%s,%p", "setRecycle", static_cast<void*>(this));
    emit sigRecycled();
}

void VideoCell::moveEvent(QMoveEvent* event)
{
    ZkVideoCell::moveEvent(event);
    updateContainerGeometry();
}

void VideoCell::resizeEvent(QResizeEvent* event)
{
    m_state->setAvatarSize(event->size());
    ZkVideoCell::resizeEvent(event);
    updateContainerGeometry();
}

void VideoCell::showEvent(QShowEvent* event)
{
    ZkVideoCell::showEvent(event);
    updateVisible();
}

void VideoCell::hideEvent(QHideEvent* event)
{
    ZkVideoCell::hideEvent(event);
    m_overlay->hide();
}

FaceView* VideoCell::faceView()
{
    if (!m_faceView) {
        m_faceView = new FaceView();
        m_overlay->addWidget(m_faceView, Qt::AlignCenter);
        m_faceView->setFixedSize(m_overlay->size());
        m_faceView->hide();
        m_faceView->setVideoHeight(_videoInfo.videoHeight);
        m_faceView->setVideoWidth(_videoInfo.videoWidth);
    }
    return m_faceView;
}

void VideoCell::_applyFaceView(const KorvSDK::ZkVideoStreamInfo& old, const KorvSDK::ZkVideoStreamInfo& info)
{
    if (!m_faceView)
        return;
    m_faceView->setVideoWidth(info.videoWidth);
    m_faceView->setVideoHeight(info.videoHeight);
    // Marks belong to one person's received camera picture.
    if (korvText(info.callUri) != korvText(old.callUri) || old.isContent || info.isContent
        || info.videoState != 5) {
        m_faceView->clearUI(true);
        m_faceView->hide();
    }
    UILogImpl("UI", 2, "Face => clear all UI, for change layout, new state %d", info.videoState);
}

void VideoCell::updateFacePositions(const KorvSDK::ZkFace& face, FaceView::Level level, FaceView::Mode mode)
{
    if (face.faceType == 0 && !AIFaceManager::instance()->isDetectingFace())
        return;
    const KorvSDK::ZkVideoStreamInfo info = getVideoInfo();
    if (info.isContent || info.videoState != 5)
        return;
    const bool mine = face.isLocal ? korvText(info.dataSourceId) == QLatin1String(kLocalPreviewId)
                                   : korvText(info.callUri) == korvText(face.sourceId);
    if (mine)
        faceView()->updateFacePositions(face, level, mode);
}

void VideoCell::updateFaceInfos(const QList<FaceInfo>& infos)
{
    if (m_faceView)
        m_faceView->updateFaceInfos(infos);
}

void VideoCell::clearUI(bool all)
{
    if (m_faceView)
        m_faceView->clearUI(all);
}
