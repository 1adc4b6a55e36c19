#pragma once

#include "annotation/AnnotationTypes.h"
#include "meeting/DualWindowInfo.h"
#include "meeting/DualWindowPool.h"
#include "meeting/MeetingLayoutRequest.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/SDKVideoFrameWrapper.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

class Annotation_ToolBar;
class DualWindow;
class QScreen;
class QWidget;

// One stream of the last list that belongs to an extra window.
struct DualStreamInfo
{
    QString key;
    bool content = false;
    KorvSDK::ZkVideoStreamInfo stream;
};

// Decides whether the SDK lays streams into extra windows besides the meeting
// window (a second screen, or one window per more shared content), keeps those
// windows, adds their layout requests to the meeting window's, and puts the
// streams the SDK names for them on their tiles.
class DualWindowHandler : public QObject
{
    Q_OBJECT

public:
    enum Mode
    {
        ModeDualDisplay = 1,
        ModeMultiContent = 2,
        ModeDualWhileSharing = 3,
        ModeOff = 4,
    };

    DualWindowHandler(QObject* parent, bool shareOnly);
    ~DualWindowHandler() override;

    // Appends one request per extra window; each owns its window id text.
    void layoutRequest(QList<MeetingLayoutRequest>& requests);
    int dualModeType() const { return m_mode; }
    bool disable() const { return m_mode == ModeOff; }
    bool isMinimized() const;
    bool isLocalContentPreview() const;
    void setSharing(bool sharing);
    void setFocusLocalContent(bool focus) { m_focusLocalContent = focus; }
    void setUserDisplay(bool display);
    void setParentWidget(QWidget* widget);
    void setFlipping(bool mirror) { m_mirror = mirror; }
    void setWatermarkInfo(const QString& text);
    void setWindowTitle(const QString& title);
    void updateVolume(int level);
    void showNormal();
    // Activates every window that shows a stream.
    void activeWindow() { m_pool.activateShownWindows(); }
    QWidget* isUnderMouseContentWidget(QString& callUri) { return m_pool.contentWidgetUnderMouse(callUri); }
    static QScreen* availableViceScreen();
    void release() { _releaseAllDualWindow(); }
    // Tests: a count of content windows, which the bridge never gives; one
    // or more lets the multi-content setting count.
    void setMultiContentWindowCount(int count);

    // Annotation on the content tiles of the extra windows (DualWindowAnnotation.cpp):
    // (toolbar, annotation on, second flag, one window or null for all).
    void setContentAnnotationState(Annotation_ToolBar* toolbar, bool on, bool second, DualWindowInfo* only);
    void setContentAnnotationPenState(bool drawing);
    // Every extra window's tile saves its annotated picture into the folder; the files written.
    QStringList dualContentAnnotationSetSavePath(QString& folder);
    bool contentAnnotationOn() const { return m_annotationOn; }

    // For the meeting window's tests and logs.
    const QList<DualWindowInfo*>& windows() const { return m_pool.windows(); }
    QString localStreamName() const;

signals:
    void sigDualDisplayChanged();
    void sigMinimizedChanged();
    void sigDualWindowClosed(bool initiative);
    void sigAnnotationCellAction(AnnotationAction action, bool isRaised);
    void sigAnnotationButtonClicked();

public slots:
    void onStreamChanged(const std::vector<KorvSDK::ZkVideoStreamInfo>& streams);
    void onVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& frame);
    void setVideoInfo(const KorvSDK::ZkVideoStreamInfo& info);
    void screenAdded(QScreen* screen);
    void screenRemoved(QScreen* screen);
    void dualWindowDisplayChanged(bool displayed);
    void dualWindowMinimizedChanged();
    void onCloseAction(bool initiative);
    void onVideoLocalNameChanged(const QString& name);
    void onAnnotationAction(AnnotationAction action, bool isRaised);
    void onAnnotationButtonClicked();

private:
    bool _computeMode();
    DualWindowPool::Layout _poolLayout() const;
    void _initWindows();
    DualWindow* _createDualWindow();
    // Before the pool closes a window: its annotation goes off and its signals go.
    void _detachDualWindow(DualWindowInfo* info);
    DualWindowInfo* _availableDualWindowInfo();
    void _recycleDualWindowInfo(DualWindowInfo* info);
    void _releaseDualWindow(DualWindowInfo* info, bool remove) { m_pool.releaseDualWindow(info, remove); }
    void _releaseAllDualWindow() { m_pool.releaseAllDualWindow(); }
    void _updateVideoStream(DualWindowInfo* info, const KorvSDK::ZkVideoStreamInfo& stream, bool activate);
    void _fillLocalStreamInfo(KorvSDK::ZkVideoStreamInfo& stream) const;
    void _updateScreenConnection(bool on);
    void _updateContentAnnotationState(Annotation_ToolBar* toolbar, DualWindowInfo* info, bool on, bool second);

    QList<DualStreamInfo> m_pending;
    DualWindowPool m_pool;
    KorvSDK::ZkVideoStreamInfo m_localStream;
    QString m_watermark;
    bool m_mirror = false;
    QString m_title;
    bool m_sharing = false;
    bool m_screenConnected = false;
    bool m_allMinimized = false;
    int m_mode = ModeOff;
    bool m_dualWindow = false;
    bool m_userDisplay = true;
    bool m_multiShareWindow = false;
    int m_multiWindowCount = 2;
    bool m_echoLocalShare = false;
    QPointer<QWidget> m_parentWidget;
    int m_faceMode = -1;
    QString m_localContentWindowId;
    bool m_focusLocalContent = false;
    bool m_shareOnly = false;
    bool m_annotationOn = false;
    QPointer<Annotation_ToolBar> m_annotationToolbar;
    bool m_annotationSecond = false;
};
