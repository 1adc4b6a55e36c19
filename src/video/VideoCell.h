#pragma once

#include "annotation/AnnotationTypes.h"
#include "sdk/FaceInfo.h"
#include "sdk/KorvSdkRecords.h"
#include "video/FaceView.h"
#include "video/ZkVideoCell.h"
#include "video/ZkVideoCoverProxyWidget.h"

#include <QPointer>

class Annotation;
class Annotation_ToolBar;
class AudioNameView;
class CellState;
class WaterMark;
class ZkBlueRectWidget;
class ZkVideoRenderWidget;

// One stream on screen: a renderer below, overlays above (state and avatar,
// watermark, name strip, speaker frame). Descriptions can be fed in a pass
// (prepare, setVideoInfo, updateVideoInfo) so that many tiles change at once.
class VideoCell : public ZkVideoCell
{
    Q_OBJECT

public:
    // Property of a tile's parent or window naming the widget that carries the
    // tiles' overlays while they show video.
    static const char* const kProxyProperty;
    static const char* const kLocalPreviewId;

    VideoCell(QWidget* parent, bool keepDecorations);
    ~VideoCell() override;

    // Pool and identity.
    void requestRender(const SDKVideoFrameWrapper& frame, bool mirror) override;
    unsigned long long videoRenderId() const override;
    void setRecycle(bool recycle) override;
    bool isRecycled() const { return m_recycled; }
    void setPrepareRecycle(bool prepare) { m_prepareRecycle = prepare; }
    bool prepareRecycle() const { return m_prepareRecycle; }
    QString dataSourceId() const;
    bool isLocalVideoSource() const { return m_localSource; }
    KorvSDK::ZkVideoStreamInfo getVideoInfo() const;

    // Two-phase update and placement.
    void prepare();
    bool isInPass() const { return m_inPass; }
    void setVideoInfo(KorvSDK::ZkVideoStreamInfo info, bool unused = false);
    void updateVideoInfo();
    bool videoGeometryRatioChanged() const;
    bool asChanged() const;
    bool contentChanged() const;
    void setVideoGeometry(const QRect& layoutRect);

    // Display.
    void setLocalPreview(bool preview) override;
    bool isLocalPreview() const { return m_localPreview; }
    void updateVideoRenderVisible(bool shown);
    bool isVideoShown() const { return m_videoShown; }
    void updateVisible();
    void setShowBackGroundFlag(bool show);
    bool showBackGroundFlag() const { return m_showBackground; }
    void setEnableAvatar(bool enable);
    void setAvatarVisible(bool visible);
    void setCellName(const QString& name);
    void setAudioNameViewVisible(bool visible);
    void setLocalAudioMute(bool muted);
    void updateVolume(int level);
    void setMuteReason(int reason);
    void setFocusActiveSpeaker(bool focus);
    void refreshActiveSpeakerFocusState();
    void raiseTop();
    bool isRaised() const { return m_raised; }
    void resetView();

    // Watermark.
    void setWaterMarkString(const QString& text);
    void setWaterMaskVisible(bool show);
    void setFixWaterMarkOffset(bool fixed);

    // Faces: the overlay is made on first use.
    FaceView* faceView();
    bool hasFaceView() const { return m_faceView != nullptr; }
    // Forwards a face report that belongs to this tile's received camera picture.
    void updateFacePositions(const KorvSDK::ZkFace& face, FaceView::Level level, FaceView::Mode mode);
    void updateFaceInfos(const QList<FaceInfo>& infos);
    void clearUI(bool all);

    // Overlay placement.
    void updateContainerGeometry();
    void attachProxyWidget();
    void detachProxyWidget();

    // Parts, for the layout and tests.
    ZkVideoRenderWidget* renderWidget() const { return m_render; }
    ZkVideoCoverProxyWidget* overlay() const { return m_overlay; }
    CellState* cellState() const { return m_state; }
    AudioNameView* audioNameView() const { return m_nameView; }
    WaterMark* waterMark() const { return m_waterMark; }
    ZkBlueRectWidget* activeSpeakerFrame() const { return m_blueRect; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Annotation on shared content (VideoCellAnnotation.cpp).
    Annotation* setAnnotationState(Annotation_ToolBar* bar, bool on, bool second);
    Annotation* annotation(Annotation_ToolBar* bar, bool second);
    Annotation* annotationLayer() const;
    void resumeAnnotationState();
    void setAnnotationMouseOrPan(bool drawing);
    void annotationRaised();
    void updateAnnotationGeometry();
    void setDualWindowState(bool inExtraWindow);
    void setDualContentRecyle(bool recycling);
    bool inDualWindow() const { return m_dualWindow; }
    bool dualContentRecycling() const { return m_dualRecycle; }
    // Saves a picture of the annotated tile into the folder; the file's path, empty when none was written.
    QString setDualcontentAnnotationSavePath(QString& folder);

signals:
    // Given back to the pool.
    void sigRecycled();
    void sigAnnotationCellAction(AnnotationAction action, bool isRaised);

public slots:
    void onAvatarCacheFinished(const QString& callUri);
    void onAnnotationCellAction(AnnotationAction action);

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _applyVideoInfo(const KorvSDK::ZkVideoStreamInfo& info);
    void _applyFaceView(const KorvSDK::ZkVideoStreamInfo& old, const KorvSDK::ZkVideoStreamInfo& info);
    void _applyVideoState(const KorvSDK::ZkVideoStreamInfo& old, bool stillRequesting, bool resumedLocal);
    void _queryAndSetAvatar();
    QWidget* _proxyHost() const;

    ZkVideoRenderWidget* m_render = nullptr;
    QPointer<ZkVideoCoverProxyWidget> m_overlay;
    CellState* m_state = nullptr;
    WaterMark* m_waterMark = nullptr;
    AudioNameView* m_nameView = nullptr;
    ZkBlueRectWidget* m_blueRect = nullptr;
    FaceView* m_faceView = nullptr;
    QPointer<QWidget> m_filteredWindow;

    KorvSDK::ZkVideoStreamInfo _videoInfo;
    KorvSDK::ZkVideoStreamInfo m_pendingInfo;
    bool m_inPass = false;
    bool m_recycled = false;
    bool m_prepareRecycle = false;
    bool m_localSource = false;
    bool m_localPreview = false;
    bool m_videoShown = false;
    bool m_raised = false;
    bool m_avatarAllowed = true;
    bool m_focusAllowed = false;
    bool m_nameViewSet = false;
    bool m_lastContent = false;
    bool m_showBackground = false;
    bool m_keepDecorations = false;
    bool _annotationFlag = false;
    bool m_annotationSecond = false;
    Annotation_ToolBar* m_annotationBar = nullptr;
    QPointer<Annotation> m_annotation;
    bool m_dualWindow = false;
    bool m_dualRecycle = false;
    void _dropAnnotation();
    // "_<time>": what follows the display name in a picture's name.
    static QString _pictureTimeTail();
    // Step of applying a description: the drawing layer follows the new content.
    void _followAnnotation(const KorvSDK::ZkVideoStreamInfo& info);
};
