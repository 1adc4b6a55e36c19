/*
 * Compares each waiting count with the last one it acted on, forgetting that number on Hide, so
 * that the next arrival is a rise again.
 */
#include "meeting/WaitingRoomReminder.h"

WaitingRoomReminder::Action WaitingRoomReminder::onCount(const Inputs& inputs)
{
    if (inputs.count == 0 || inputs.onHold) {
        m_count = 0;
        return Hide;
    }
    // Leaves m_count as it was: a rise from 2 to 3 passed over while the console is visible still
    // counts as a rise afterwards.
    if (inputs.consoleVisible || m_neverPrompt || !inputs.hostOrOwner || inputs.count == m_count)
        return Nothing;
    const bool more = inputs.count > m_count;
    m_count = inputs.count;
    if (more)
        return ShowForAWhile;
    return inputs.bubbleExists ? Update : Show;
}
