#pragma once

#include "meeting/controllers/MeetingController.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "share/ShareSource.h"

#include <QRect>
#include <QString>
#include <QVector>

class MeetingMediaShare;
class MeetingOtherSource;
class MeetingShareChooser;
class MeetingShareDecor;

// Sharing: the chooser, the shared source, starting, following the content
// state and stopping a share. What stands round a running share and the
// media-file player are parts of its own.
class MeetingShareController : public MeetingController
{
public:
    explicit MeetingShareController(MeetingWindow& window);
    ~MeetingShareController() override;

    MeetingShareChooser& chooser() const { return *m_chooser; }
    MeetingShareDecor& decor() const { return *m_decor; }
    MeetingMediaShare& media() const { return *m_media; }

    void _initShare();
    void _initOtherSource();

    // The share itself.
    void shareButtonClicked();
    // The content-only page's share button: starts a share, or stops the running one.
    void onContentShareClicked();
    // Starts the share of the source chosen, or asks for its files or its device first.
    void _dispatchShareSource();
    void startShare();
    void onContentStateChagend(KorvSDK::ZkContentState state);
    void handleSendContent();
    void onCloseShare(int reason);
    void setStartShareUI();
    void setupShareContentUI();
    void onShareRegionWillMove();
    void onShareRegionChanged(const QString& monitor, const QRect& rect);
    void _closeOtherSourcePreview();
    void _releaseOtherSourcePreview();
    QString shareScreenName() const;

    // The share's state.
    ShareSource shareSource() const { return m_shareSource; }
    void setShareSource(const ShareSource& source) { m_shareSource = source; }
    bool isRestartAfterStop() const { return m_restartAfterStop; }
    void setRestartAfterStop(bool restart) { m_restartAfterStop = restart; }
    bool isHiddenForSharing() const { return m_hiddenForSharing; }
    QRect shareRegion() const { return m_shareRegion; }
    void setShareRegion(const QRect& region) { m_shareRegion = region; }
    int shareOptions() const { return m_shareOptions; }
    void setShareOptions(int options) { m_shareOptions = options; }
    bool isCameraForcedOn() const { return m_cameraForcedOn; }
    void setCameraForcedOn(bool forced) { m_cameraForcedOn = forced; }
    bool isContentLive() const { return m_contentLive; }
    bool isPausedByUser() const { return m_pausedByUser; }
    // Paused by the user, or by the shared window's own state.
    bool isCapturePaused() const { return m_pausedByUser || m_appWindowPaused; }
    void setPausedByUser(bool paused) { m_pausedByUser = paused; }
    void setStopAndHangUp(bool hangUp) { m_stopAndHangUp = hangUp; }
    MeetingOtherSource* otherSource() const { return m_otherSource; }

private:
    void OpenShare();
    void stopScreenCapture();
    void onAppWindowCaptureState(bool isClosed, bool isOccluded, bool isPaused);
    void onAppWindowCaptureState_NoExternalScreen(bool isClosed, bool isOccluded, bool isPaused);
    void startShareOtherSource();

    MeetingShareChooser* m_chooser = nullptr;
    MeetingShareDecor* m_decor = nullptr;
    MeetingMediaShare* m_media = nullptr;
    MeetingOtherSource* m_otherSource = nullptr;
    ShareSource m_shareSource;
    int m_shareOptions = 0;
    QRect m_shareRegion;
    bool m_restartAfterStop = false;
    bool m_appWindowPaused = false;
    bool m_pausedByUser = false;
    bool m_captureWithoutExternalScreen = false;
    bool m_hiddenForSharing = false;
    bool m_contentLive = false;
    bool m_cameraForcedOn = false;
    // The toolbar's hang-up: the stop that precedes it leaves the window minimised.
    bool m_stopAndHangUp = false;
};
