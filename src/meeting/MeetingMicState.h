#pragma once

#include "meeting/MeetingConfState.h"
#include "share/ShareToolbarTypes.h"

#include <QObject>

class KorvSdkAdaptor;

// The microphone as every control of the meeting shows it: the mute state the
// adaptor confirmed, under the host's rule kept in the conference state.
// Buttons only ask for a change; each control redraws from here when
// sigChanged says either half moved, so no two of them can disagree.
class MeetingMicState : public QObject
{
    Q_OBJECT

public:
    MeetingMicState(KorvSdkAdaptor* sdk, const MeetingConfState* conf, QObject* parent);

    bool isMuted() const;
    MeetingConfState::MicForceState forceState() const { return m_conf->forceState(); }
    // The host's rule changed in the conference state.
    void forceStateChanged() { emit sigChanged(); }

    // The meeting toolbar's button.
    ZkMicButtonStatus toolBarStatus() const;
    // The sharing toolbar's slot offers the hand instead of the microphone.
    bool offersHand() const { return forceState() != MeetingConfState::MicFree; }
    MicForceState handState() const;
    // Unmuting in the floating window needs the hand raised here first.
    bool needsHandRaise() const;

signals:
    void sigChanged();

private:
    KorvSdkAdaptor* m_sdk;
    const MeetingConfState* m_conf;
};
