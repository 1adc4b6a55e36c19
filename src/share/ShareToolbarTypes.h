#pragma once

#include <QMetaType>
#include <QString>

// Codes the sharing toolbar, its buttons, its strip and the meeting window
// share. Plain ints so that signals and tables can carry them as numbers.

// Kind of a toolbar button; slot N of the form gets 1 << N.
enum STBType : int
{
    STBTypeNone = 0,
    STBTypeMore = 1,
    STBTypeAnnotate = 2,
    STBTypeParticipants = 4,
    STBTypeHost = 5,
    STBTypeShare = 8,
    STBTypeRecord = 16,
    STBTypeCamera = 32,
    STBTypeMicrophone = 64,
    STBTypeRaiseHand = 128,
};

// A button's state; its meaning depends on the type (record: 1 recording,
// camera: 1 off, microphone: 1 muted, raise hand: a MicForceState).
using STBState = int;

// The mouse look a button shows.
enum STBEvent : int
{
    STBEventNormal = 0,
    STBEventHover = 1,
    STBEventPressed = 2,
    STBEventDisabled = 3,
};

enum MicForceState : int
{
    MicForceMayAsk = 0,
    MicForcePending = 2,
    MicForceAllowed = 3,
};

// 1 worst to 4 best.
using NetworkLevel = int;

// Chosen by the meeting window from the kind of content shared: whether the
// pause button and the annotate slot are kept.
enum annotationPauseState : int
{
    annotationPauseShown = 0,
    annotationPauseHidden = 1,
    annotationPauseShownNoAnnotate = 2,
    annotationPauseHiddenNoAnnotate = 3,
};

// One code per user action, carried by ShareToolbar::eventReport.
enum ShareEvent : int
{
    ShareEventAnnotate = 2,
    ShareEventParticipants = 4,
    ShareEventHost = 5,
    ShareEventShare = 8,
    ShareEventSettings = 9,
    ShareEventKeypad = 10,
    ShareEventHangUp = 11,
    ShareEventChat = 12,
    ShareEventStartRecord = 16,
    ShareEventStopRecord = 17,
    ShareEventCameraOn = 32,
    ShareEventCameraOff = 33,
    ShareEventUnmute = 64,
    ShareEventMute = 65,
    ShareEventRaiseHand = 128,
    ShareEventWithdrawHand = 130,
    ShareEventStopSpeaking = 131,
    ShareEventStop = 132,
    ShareEventPause = 133,
    ShareEventResume = 134,
    ShareEventStartLocalRecord = 256,
    ShareEventStopLocalRecord = 257,
    ShareEventEnterToolbar = 258,
    ShareEventLeaveToolbar = 259,
};

Q_DECLARE_METATYPE(STBType)
Q_DECLARE_METATYPE(ShareEvent)

// Lets the codes travel through queued connections and signal spies.
inline void registerShareToolbarTypes()
{
    qRegisterMetaType<STBType>("STBType");
    qRegisterMetaType<STBState>("STBState");
    qRegisterMetaType<ShareEvent>("ShareEvent");
}

// What the toolbar asks the meeting window; it does not own the provider.
class ShareToolbarMeetingInfoProvider
{
public:
    virtual QString toolbarEncryptInfo() = 0;
    virtual QString toolbarNetworkInfo() = 0;
    virtual QString toolbarMeetingNumber() = 0;
    virtual bool isSharedAppIconic() = 0;

protected:
    ~ShareToolbarMeetingInfoProvider() = default;
};

// Asked by a strip button before it reacts to a press.
class ShareOperationButtonClickResponseDelegate
{
public:
    virtual bool didShareOperationButtonShouldBeClicked() = 0;

protected:
    ~ShareOperationButtonClickResponseDelegate() = default;
};
