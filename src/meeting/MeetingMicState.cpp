/*
 * Turns the host's rule and the adaptor's confirmed mute state into what the controls display.
 * Nothing is cached here: each query reads its source again, so a control that redraws on
 * sigChanged gets the current values.
 */
#include "meeting/MeetingMicState.h"

#include "sdk/KorvSdkAdaptor.h"

MeetingMicState::MeetingMicState(KorvSdkAdaptor* sdk, const MeetingConfState* conf, QObject* parent)
    : QObject(parent)
    , m_sdk(sdk)
    , m_conf(conf)
{
    // Every mute request, whoever made it, ends in this report.
    connect(m_sdk, &KorvSdkAdaptor::sigMicStatusChangd, this, &MeetingMicState::sigChanged);
}

bool MeetingMicState::isMuted() const
{
    return m_sdk->isMicMuted();
}

// The host's rule wins: the confirmed mute state counts only while the microphone is free or
// allowed.
ZkMicButtonStatus MeetingMicState::toolBarStatus() const
{
    switch (forceState()) {
    case MeetingConfState::MicForceMuted:
        return ZkMicButtonHandUp;
    case MeetingConfState::MicHandRaised:
        return ZkMicButtonHandDown;
    case MeetingConfState::MicFree:
    case MeetingConfState::MicAllowed:
        break;
    }
    return isMuted() ? ZkMicButtonMuted : ZkMicButtonUnmuted;
}

// Free and force-muted both come out as MicForceMayAsk; offersHand is what tells them apart.
MicForceState MeetingMicState::handState() const
{
    switch (forceState()) {
    case MeetingConfState::MicHandRaised:
        return MicForcePending;
    case MeetingConfState::MicAllowed:
        return MicForceAllowed;
    case MeetingConfState::MicFree:
    case MeetingConfState::MicForceMuted:
        break;
    }
    return MicForceMayAsk;
}

bool MeetingMicState::needsHandRaise() const
{
    return forceState() == MeetingConfState::MicForceMuted || forceState() == MeetingConfState::MicHandRaised;
}
