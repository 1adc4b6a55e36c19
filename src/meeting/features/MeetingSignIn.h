#pragma once

#include "meeting/features/MeetingControlAlert.h"
#include "sdk/KorvSdkRecords.h"

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QVector>

#include <functional>

class MeetingToolCountdown;

// The start and stop announcements of the interactive tools, handed to the
// tool they name, and the sign-in itself: its alerts, its submission through
// the SDK and the service's answer to it.
class MeetingSignIn
{
    // Its texts are the manager's: the same catalogue entries and translations.
    Q_DECLARE_TR_FUNCTIONS(MeetingControlManager)

public:
    // What the manager that owns it does for it. The other tools are named by
    // the type of their start alert (quiz, vote, evaluation).
    struct Hooks
    {
        std::function<void(MeetingControlAlertType tool, bool start, const KorvSDK::ZkInteractiveToolEvent& event,
                           bool onHold)>
            runTool;
        std::function<void(MeetingControlAlertType tool, int typeNo)> setTypeNumber;
        std::function<QString(unsigned int typeNo, int code, const char* fallback)> text;
        std::function<void(unsigned int typeNo, int code, const char* hint, int titleCode, const char* title)> hint;
        std::function<void(MeetingControlAlertType type, unsigned int typeNo, int titleCode, const char* title,
                           int subCode, const char* subTitle, const QString& message,
                           const QVector<MeetingControlBtn>& buttons)>
            alert;
        std::function<void(MeetingControlAlertType type)> deleteAlert;
        std::function<void(const QString& hint, const QString& title)> showHint;
        std::function<void()> hideHint;
        std::function<void(const QString& message)> toast;
    };

    // The countdown is the manager's; the sign-in counts down with it.
    MeetingSignIn(MeetingToolCountdown& countdown, Hooks hooks);

    int typeNumber() const { return _signInTypeNo; }

    // A tool started or stopped: the sign-in here, the others through runTool.
    void startSignature(const KorvSDK::ZkInteractiveToolEvent& event);
    void stopSignature(const KorvSDK::ZkInteractiveToolEvent& event, bool onHold);

    void handleSignInAlert(const KorvSDK::ZkInteractiveToolEvent& event);
    void handleSignInNoteAlert(const QMap<QString, QString>& note);
    void sendSignatureRequestWith(const KorvSDK::ZkInteractiveToolEvent& event);
    void handleSubmitSignatureInfosResult(const KorvSDK::ZkSubmitSignResult& result);

private:
    void _signInEnd(const KorvSDK::ZkInteractiveToolEvent& event, bool onHold);

    MeetingToolCountdown& _countdown;
    Hooks _hooks;
    int _signInTypeNo = 0;
};
