#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QString>

// The tool fields of the service's announcement record, and the addresses of
// the tool pages built from the current announcement of the interactive tools
// (or from the one before it, when the current one carries no page).
class MeetingToolPage
{
public:
    // Reads the owner's current and previous announcements as they change.
    MeetingToolPage(const KorvSDK::ZkInteractiveToolEvent& current, const KorvSDK::ZkInteractiveToolEvent& previous);

    static int messageType(const KorvSDK::ZkInteractiveToolEvent& event) { return event.value1; }
    static int kind(const KorvSDK::ZkInteractiveToolEvent& event) { return event.value2; }
    static bool hasCountdown(const KorvSDK::ZkInteractiveToolEvent& event) { return event.flag; }
    static int typeNumber(const KorvSDK::ZkInteractiveToolEvent& event) { return event.value3; }
    static int countdownSeconds(const KorvSDK::ZkInteractiveToolEvent& event) { return event.value4; }
    static qint64 endTime(const KorvSDK::ZkInteractiveToolEvent& event) { return event.value5; }
    static QString pageUrl(const KorvSDK::ZkInteractiveToolEvent& event);
    static QString resultUrl(const KorvSDK::ZkInteractiveToolEvent& event);
    static QString questionnaireId(const KorvSDK::ZkInteractiveToolEvent& event);
    static QString meetingIdOf(const KorvSDK::ZkInteractiveToolEvent& event);
    static QString marker(const KorvSDK::ZkInteractiveToolEvent& event);

    // The answer sheet's and the result's page.
    QString answerBase() const;
    QString resultBase() const;
    // The tool's page with the questionnaire and the page parameters (a vote's
    // with its local end time); empty and logged when it is no service page
    // (it carries the account's key).
    QString pageAddress(const QString& base, bool vote, double voteStartTime) const;

private:
    const KorvSDK::ZkInteractiveToolEvent& _currentEvent;
    const KorvSDK::ZkInteractiveToolEvent& _previousEvent;
};
