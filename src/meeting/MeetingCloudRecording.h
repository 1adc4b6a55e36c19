#pragma once

#include <QString>

// Who records the meeting in the cloud and whether the user may: the state
// behind the record button, the toggle's decision and the result texts.
// The window feeds it the SDK's reports and applies what it answers.
class MeetingCloudRecording
{
public:
    enum ButtonState
    {
        ButtonNormal,
        ButtonNormalDisabled,
        ButtonSelected,
    };
    enum Toggle
    {
        ToggleNone,
        ToggleStart,
        ToggleStop,
    };
    // The SDK's cloud states: ended, own, another's, idle, running, refused.
    enum State
    {
        StateEnded = 0,
        StateOwn = 1,
        StateOthers = 2,
        StateIdle = 3,
        StateRunning = 4,
        StateRefused = 5,
    };

    // What a record click does, from the last state only: a start while
    // nothing records (0, 3), a stop while something does (1, 2, 4).
    Toggle toggle() const;
    void started();
    void stopped();
    // An error result: the button no longer shows the user's recording; the
    // own-recording flag stays for the question on leaving.
    void clearStartedByMe() { m_startedByMe = false; }
    // Another call begins: no recording of the old one is taken along.
    void clearRunning();

    struct Report
    {
        // The finish notice's text for state 0; empty otherwise.
        QString notice;
        // The "record" usage statistic is due (state 4 after the user's start).
        bool countUsage = false;
    };
    Report applyState(int state, int error, const QString& reason);
    // The toast text of an error result; empty for unknown codes.
    static QString errorText(int code);

    void setPermission(bool authorized) { m_disabledByPermission = !authorized; }
    // A configuration without cloud recording refuses every click.
    void setClientConfigAllows(bool allowed);
    void setDisabledByConference(bool disabled) { m_disabledByConference = disabled; }

    // `offered` is the adaptor's show-cloud-record flag.
    ButtonState buttonState(bool offered) const;

    bool startedByMe() const { return m_startedByMe; }
    bool startedByOthers() const { return m_startedByOthers; }
    bool disabledByConference() const { return m_disabledByConference; }
    bool disabledByPermission() const { return m_disabledByPermission; }
    bool disabledByClientConfig() const { return m_disabledByClientConfig; }
    // The user's own recording runs: leaving asks or stops it.
    bool ownRecording() const { return m_ownRecording; }
    int lastState() const { return m_lastState; }

private:
    bool m_startedByMe = false;
    bool m_startedByOthers = false;
    bool m_disabledByConference = false;
    bool m_disabledByPermission = false;
    bool m_disabledByClientConfig = false;
    bool m_ownRecording = false;
    bool m_lastStartedByMe = false;
    int m_lastState = StateEnded;
};
