#pragma once

#include "sdk/KorvSdkTypes.h"
#include "ui/framework/BaseFramelessWidget.h"

class CompereWindow;

namespace KorvSDK {
struct ZkCallInfo;
}

// The in-meeting window as other windows see it. It places or answers the
// call, follows it to its end and reports the end once, with the end reason,
// to whoever created it; that creator then closes it.
class ZkMeetingWindow : public BaseFramelessWidget
{
    Q_OBJECT

public:
    // Who closes a meeting window: the login window, the home window, or the
    // window's own quit handler.
    enum ZkMeetingWindowCloseForm
    {
        ZkMeetingWindowCloseNone = 0,
        ZkMeetingWindowCloseByLogin = 1,
        ZkMeetingWindowCloseByHome = 2,
        ZkMeetingWindowCloseBySelf = 3,
    };

    // Loads the meeting window's library on the first call.
    static ZkMeetingWindow* create(bool contentOnly, QWidget* parent);

    virtual void makeCall(const QString& number, const QString& displayName, const QString& password,
                          bool muteCamera, bool muteMic, const QString& extraText, const QString& scheduledMeetingId,
                          KorvSDK::ZkCallMode mode) = 0;
    virtual void acceptCall(bool videoMute, bool audioMute) = 0;
    virtual void setScheduledStartTime(const QString& startTime) = 0;
    virtual void enableShareJoinMeeting(bool enable) = 0;
    virtual void setLiveUrl(const QString& url) = 0;
    virtual bool isMeetingFinish() = 0;
    virtual bool isCompereWindowVisible() = 0;
    virtual void setCompereWindow(CompereWindow* window) = 0;
    virtual void setSchemeTopic(const QString& topic) = 0;
    virtual void setQuitWhenCallfinish(bool quit) = 0;
    virtual bool setWhiteBoardSavePath(const QString& path) = 0;
    virtual void setInviteLink(const QString& link) = 0;
    virtual void setLinkVisible(bool visible) = 0;
    virtual void setRecordVisilbe(bool visible) = 0;
    virtual void setRemoteContralCameraBtnVisible(bool visible) = 0;
    virtual void setKeyBoardBtnVisible(bool visible) = 0;
    virtual void setMeetingTitle(const QString& title) = 0;
    virtual void setAIVirtualBGSelfUpload(bool enable) = 0;
    virtual void setCameraIsFilp(bool flip) = 0;

    // A call was placed and has not ended yet.
    virtual bool isInMeetingOrCalling() const = 0;

signals:
    void sigMeetingFinished(const QString& reason);
    // The user chose to leave this meeting for a request that came by link.
    void sigSchemeMeetingAccept();
    // Echo data was collected during the meeting; upload it after the end.
    void sigEndMeetingUploadLog();
    void sigQuitLive();
    void sigCloseLive();
    void sigAcceptedCall();

public slots:
    virtual void closeWindow(ZkMeetingWindow::ZkMeetingWindowCloseForm form) = 0;
    virtual void onMeetingInvited(const QString& displayName, const KorvSDK::ZkCallInfo& callInfo, bool videoMute,
                                  bool audioMute) = 0;

protected:
    explicit ZkMeetingWindow(QWidget* parent);
};
