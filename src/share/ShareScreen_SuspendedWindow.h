#pragma once

#include "sdk/KorvSdkRecords.h"
#include "ui/framework/BaseFramelessWidget.h"

#include <QByteArray>
#include <QPointer>
#include <functional>
#include <vector>

class MenuButton;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class KorvSdkAdaptor;
class SDKVideoFrameWrapper;
class SuspendWaitRoomWidget;
class VideoCell;

struct Ui_ShareScreen_SuspendedWindow
{
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* videoWidget = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QWidget* horizontalWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    void setupUi(QWidget* form);
};

// The small always-on-top window that stands in for the minimised meeting
// window while the screen is shared: one tile (the stream the SDK lays into
// it, else the local preview) over hide, camera, microphone and restore.
class ShareScreen_SuspendedWindow : public BaseFramelessWidget
{
    Q_OBJECT

public:
    // Builds the one-button notice shown when unmuting needs a raised hand.
    using NoticeFactory = std::function<QWidget*()>;

    ShareScreen_SuspendedWindow(bool mirror, QWidget* parent);
    ~ShareScreen_SuspendedWindow() override;

    void setHandupNoticeFactory(NoticeFactory factory) { m_noticeFactory = std::move(factory); }

    void showAndUpdate();
    void localStreamChanged(const KorvSDK::ZkVideoStreamInfo& info);
    void layoutRequest(KorvSDK::ZkUnityLayoutRequest& request);
    void setInCall(bool inCall);
    void setinWaitingRoom(bool waiting);
    void setNeedHandup(bool need);
    void setForceVideoOn(bool force);
    void updateVideoState();
    void updateMicState();
    void removeVideoCell();

    // Written by the meeting window: 0 free, 1 muted by the host, 3 allowed to speak.
    int micForceState = 0;

    VideoCell* videoCell() const { return m_cell; }
    MenuButton* hideButton() const { return m_hideBtn; }
    MenuButton* cameraButton() const { return m_cameraBtn; }
    MenuButton* micButton() const { return m_micBtn; }
    MenuButton* restoreButton() const { return m_restoreBtn; }
    SuspendWaitRoomWidget* waitRoomPanel() const { return m_waitRoom; }
    bool isInWaitingRoom() const { return m_inWaitingRoom; }
    bool isInCall() const { return m_inCall; }
    QWidget* handupNotice() const { return m_notice; }
    KorvSDK::ZkVideoStreamInfo localStream() const { return m_local; }
    // The corner placement, counted from the size of the window's screen.
    static QPoint cornerFor(const QSize& screenSize, const QSize& size, int right, int bottom);
    static QString micLevelIcon(int energy);

public slots:
    void onStreamChanged(std::vector<KorvSDK::ZkVideoStreamInfo> streams);
    void onVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& videoFrame);
    void onMicEnergyReported(int energy);

signals:
    void onshow();
    void sendVideoFlag();
    void micMuteChaned(bool mute);
    void micMuteChanedNormal();
    void videoMutedChanged(bool mute);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool onScreenDisplayChanged(bool changed, QRect& rect) override;
    void onScreenChanged(const QScreen* screen) override;

private:
    void refreshMicBtn();
    void refreshCameraBtn();
    void _onMicClicked();
    void _onCameraClicked();
    void _onRestoreClicked();
    void _layoutStream(const KorvSDK::ZkVideoStreamInfo& stream);
    // Puts a tile into the video area, wherever it was.
    void _seat(VideoCell* cell);
    // Drops a tile, back to the pool unless another window holds it now.
    void _giveBack(VideoCell* cell);
    void _showHandupNotice();
    QByteArray _windowIdText();

    bool m_mirror;
    Ui_ShareScreen_SuspendedWindow* m_ui;
    MenuButton* m_hideBtn = nullptr;
    MenuButton* m_cameraBtn = nullptr;
    MenuButton* m_micBtn = nullptr;
    MenuButton* m_restoreBtn = nullptr;
    KorvSdkAdaptor* m_adaptor;
    VideoCell* m_cell = nullptr;
    KorvSDK::ZkVideoStreamInfo m_local;
    int m_energy = 0;
    bool m_inCall = false;
    bool m_inWaitingRoom = false;
    bool m_needHandup = false;
    bool m_firstShow = true;
    bool m_forceVideoOn = false;
    // The tile changed while the window was hidden: the next show seats it again.
    bool m_updateOnShow = false;
    QString m_micHoverIcon = QStringLiteral(":/res/meeting/mic_hover.png");
    QByteArray m_windowId;
    SuspendWaitRoomWidget* m_waitRoom = nullptr;
    NoticeFactory m_noticeFactory;
    QPointer<QWidget> m_notice;
};
