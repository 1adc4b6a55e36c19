#include "meeting/MeetingWindow.h"

#include "meeting/MeetingMicState.h"
#include "meeting/ZkToolBarController.h"

#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/ShareToolbar.h"

// The microphone's look in the meeting toolbar, the sharing toolbar and the
// floating window. Their buttons only ask for a change; the state the adaptor
// confirms, under the host's rule, redraws all three at once.

void MeetingWindow::_initMicState()
{
    m_micState = new MeetingMicState(m_sdk, &m_conf, this);
    connect(m_micState, &MeetingMicState::sigChanged, this, &MeetingWindow::_showMicState);
}

void MeetingWindow::_setMicForceState(MeetingConfState::MicForceState state)
{
    if (state == m_conf.forceState())
        return;
    m_conf.setForceState(state);
    m_micState->forceStateChanged();
}

void MeetingWindow::_showMicState()
{
    m_toolBarController->setMicButtonStatus(m_micState->toolBarStatus());
    m_call.localStream.isAudioMute = m_micState->isMuted();
    _syncShareToolbarMic();
    if (m_floatingWindow) {
        m_floatingWindow->micForceState = m_micState->floatingForceState();
        m_floatingWindow->setNeedHandup(m_micState->needsHandRaise());
        m_floatingWindow->localStreamChanged(m_call.localStream);
        m_floatingWindow->updateMicState();
    }
}

void MeetingWindow::_syncShareToolbarMic()
{
    if (!m_shareToolbar)
        return;
    if (m_micState->offersHand())
        m_shareToolbar->forceMute(m_micState->handState());
    else
        m_shareToolbar->updateMicState(!m_micState->isMuted());
}
