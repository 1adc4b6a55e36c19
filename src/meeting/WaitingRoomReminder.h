#pragma once

// Decides what the host's waiting-room bubble does with each waiting count:
// it comes up when more people wait, follows fewer quietly, and goes when
// nobody waits, the user waits himself, or the host chose not to be reminded.
class WaitingRoomReminder
{
public:
    enum Action
    {
        Nothing,
        Hide,
        // A visible bubble shows the new count; a hidden one stays hidden.
        Update,
        // The bubble is made if needed and shown.
        Show,
        // As Show, and the bubble hides again after a while.
        ShowForAWhile,
    };

    struct Inputs
    {
        int count = 0;
        bool onHold = false;
        bool consoleVisible = false;
        // A host, or the owner of the meeting room.
        bool hostOrOwner = false;
        bool bubbleExists = false;
    };

    Action onCount(const Inputs& inputs);
    void setNeverPrompt() { m_neverPrompt = true; }
    bool neverPrompt() const { return m_neverPrompt; }
    int count() const { return m_count; }

private:
    int m_count = 0;
    bool m_neverPrompt = false;
};
