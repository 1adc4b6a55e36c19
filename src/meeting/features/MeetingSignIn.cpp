/*
 * Routes start and stop announcements of the interactive tools and runs the sign-in itself. The
 * event's kind and type number pick the tool; votes, evaluations and quizzes go out through the
 * runTool hook, while a sign-in raises its alert here and uses the shared countdown. Submitting
 * goes to the SDK, and the service's answer comes back to handleSubmitSignatureInfosResult, which
 * updates alert, countdown and hint. The stored type number selects the sign-in's texts
 * throughout.
 */
#include "meeting/features/MeetingSignIn.h"

#include "app/UILog.h"
#include "meeting/features/MeetingToolCountdown.h"
#include "meeting/features/MeetingToolPage.h"
#include "sdk/KorvSdkAdaptor.h"

#include <utility>

using KorvSDK::ZkInteractiveToolEvent;

// The countdown is held by reference and must outlive this object. The hooks are called without a
// check, and an empty std::function throws when called, so the owner has to fill in those that are
// used.
MeetingSignIn::MeetingSignIn(MeetingToolCountdown& countdown, Hooks hooks)
    : _countdown(countdown)
    , _hooks(std::move(hooks))
{
}

// Kinds 1 to 4 name the tool directly and the number is its type. With kind 0 the number itself
// names the tool, so it is not stored as a type: number 2, for instance, is a sign-in that keeps
// the previous _signInTypeNo.
void MeetingSignIn::startSignature(const ZkInteractiveToolEvent& event)
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const auto report = [sdk](const char* name) {
        sdk->eventReport(QStringLiteral("sta-msgCallback"), QLatin1String(name), QString());
    };
    const int number = MeetingToolPage::typeNumber(event);
    const bool counted = MeetingToolPage::hasCountdown(event);
    switch (MeetingToolPage::kind(event)) {
    case 0:
        if (number == 0) {
            _hooks.runTool(MeetingControlAlertVoteStarted, true, event, false);
            report("vote");
        } else if (number == 1) {
            _hooks.runTool(MeetingControlAlertEvaluationStarted, true, event, false);
            report("evaluation");
        } else if (number == 2) {
            report("signIn");
            if (counted)
                _countdown.setRemainingSeconds(MeetingToolPage::countdownSeconds(event));
            handleSignInAlert(event);
        } else if (number == 3) {
            _hooks.runTool(MeetingControlAlertQuizStarted, true, event, false);
            report("answer");
        }
        // Other numbers under kind 0 end here with no alert and no report.
        return;
    case 1:
        // The quiz alert goes first, so it does not stay up beside the sign-in's.
        _hooks.deleteAlert(MeetingControlAlertQuizStarted);
        // Stored before the alert is raised, because handleSignInAlert picks its texts by this
        // number.
        _signInTypeNo = number;
        if (counted)
            _countdown.setRemainingSeconds(MeetingToolPage::countdownSeconds(event));
        handleSignInAlert(event);
        report("signIn");
        return;
    case 2:
        _hooks.deleteAlert(MeetingControlAlertSignInStarted);
        _hooks.setTypeNumber(MeetingControlAlertQuizStarted, number);
        _hooks.runTool(MeetingControlAlertQuizStarted, true, event, false);
        report("answer");
        return;
    case 3:
        _hooks.deleteAlert(MeetingControlAlertSignInStarted);
        _hooks.setTypeNumber(MeetingControlAlertVoteStarted, number);
        _hooks.runTool(MeetingControlAlertVoteStarted, true, event, false);
        report("vote");
        return;
    case 4:
        _hooks.setTypeNumber(MeetingControlAlertEvaluationStarted, number);
        _hooks.runTool(MeetingControlAlertEvaluationStarted, true, event, false);
        report("evaluation");
        return;
    default:
        // An unlisted kind is treated as a sign-in with the type already stored, and is not
        // reported.
        if (counted)
            _countdown.setRemainingSeconds(MeetingToolPage::countdownSeconds(event));
        handleSignInAlert(event);
        return;
    }
}

// Ends the tool the event names. onHold travels on to the tool's own stop handling; for the
// sign-in it suppresses the closing alert.
void MeetingSignIn::stopSignature(const ZkInteractiveToolEvent& event, bool onHold)
{
    const int number = MeetingToolPage::typeNumber(event);
    switch (MeetingToolPage::kind(event)) {
    case 0:
        if (number == 0)
            _hooks.runTool(MeetingControlAlertVoteStarted, false, event, onHold);
        else if (number == 1 || number == 6)
            _hooks.runTool(MeetingControlAlertEvaluationStarted, false, event, onHold);
        else if (number == 2)
            _signInEnd(event, onHold);
        else if (number == 3)
            _hooks.runTool(MeetingControlAlertQuizStarted, false, event, onHold);
        return;
    case 1:
        _hooks.deleteAlert(MeetingControlAlertQuizStarted);
        _signInTypeNo = number;
        handleSignInAlert(event);
        return;
    case 2:
        _hooks.deleteAlert(MeetingControlAlertSignInStarted);
        _hooks.setTypeNumber(MeetingControlAlertQuizStarted, number);
        _hooks.setTypeNumber(MeetingControlAlertVoteStarted, number);
        // A stop of kind 2 can mean either tool, so both receive the number first: 3 ends the
        // quiz, and another value, such as 1, ends the vote.
        if (number == 3) {
            UILogImpl("UI", 2, "%s, quiz ended 2", "handleSignatureWsMsg");
            _hooks.runTool(MeetingControlAlertQuizStarted, false, event, onHold);
        } else {
            _hooks.runTool(MeetingControlAlertVoteStarted, false, event, onHold);
        }
        return;
    case 4:
        _hooks.deleteAlert(MeetingControlAlertSignInStarted);
        _hooks.setTypeNumber(MeetingControlAlertEvaluationStarted, number);
        _hooks.runTool(MeetingControlAlertEvaluationStarted, false, event, onHold);
        return;
    default:
        _signInEnd(event, onHold);
        return;
    }
}

// Stops the countdown and removes the hint in either case; when the call is on hold it stops
// there, without telling the user that the sign-in is over.
void MeetingSignIn::_signInEnd(const ZkInteractiveToolEvent& event, bool onHold)
{
    _hooks.deleteAlert(MeetingControlAlertQuizStarted);
    _countdown.stop();
    _hooks.hideHint();
    if (onHold)
        return;
    QMap<QString, QString> note;
    note.insert(QStringLiteral("alertType"), QStringLiteral("over"));
    // The time travels as decimal text because the note is a map of strings; handleSignInNoteAlert
    // turns it back into a number, and a missing entry would read as 0.
    note.insert(QStringLiteral("endUtcTime"), QString::number(MeetingToolPage::endTime(event)));
    handleSignInNoteAlert(note);
}

// Builds the message whether or not the event has a time limit, but starts the countdown only if
// it has one. The numbers beside the strings are text codes, looked up together with the type
// number; the string is the fallback.
void MeetingSignIn::handleSignInAlert(const ZkInteractiveToolEvent& event)
{
    _countdown.setType(MeetingControlAlertSignInStarted);
    const bool counted = MeetingToolPage::hasCountdown(event);
    const int seconds = MeetingToolPage::countdownSeconds(event);
    const QString message =
        _countdown.startMessage(counted, seconds, _signInTypeNo, QT_TR_NOOP("请点击下方按钮，完成签到。"), nullptr);
    if (counted)
        _countdown.start(seconds, true);
    _hooks.alert(MeetingControlAlertSignInStarted, _signInTypeNo, 1, QT_TR_NOOP("签到"), 2, QT_TR_NOOP("主持人发起签到："),
                 message, {{_hooks.text(_signInTypeNo, 4, QT_TR_NOOP("签到")), 1}});
}

// The %1 in the wording is the place for the end time, which goes to endMessage along with it.
void MeetingSignIn::handleSignInNoteAlert(const QMap<QString, QString>& note)
{
    const QString message = _countdown.endMessage(note.value(QStringLiteral("endUtcTime")).toLongLong(), _signInTypeNo,
                                                  QT_TR_NOOP("主持人已在%1结束签到。"));
    _hooks.alert(MeetingControlAlertSignInEnded, _signInTypeNo, 1, QT_TR_NOOP("签到"), 8, QT_TR_NOOP("签到已结束："), message,
                 {{_hooks.text(_signInTypeNo, 10, QT_TR_NOOP("关闭")), 1}});
}

void MeetingSignIn::sendSignatureRequestWith(const ZkInteractiveToolEvent& event)
{
    // Both byte arrays are named so that their pointers stay valid for the log line and the
    // submission.
    const QByteArray url = MeetingToolPage::pageUrl(event).toUtf8();
    const QByteArray id = MeetingToolPage::questionnaireId(event).toUtf8();
    UILogImpl("UI", 2, "%s url=%s, questionnaireId=%s", "sendSignatureRequestWith", url.constData(), id.constData());
    KorvSdkAdaptor::getInstance()->submitSignatureInfos(url.constData(), id.constData());
}

// Turns the service's answer code into a toast and, for some codes, a new sign-in state. A
// non-zero result value is dropped without any message.
void MeetingSignIn::handleSubmitSignatureInfosResult(const KorvSDK::ZkSubmitSignResult& result)
{
    if (result.value != 0)
        return;
    const QString code = QString::fromUtf8(result.text2.c_str());
    struct Answer
    {
        const char* code;
        const char* toast;
    };
    static const Answer kAnswers[] = {
        {"SUCCESS", QT_TR_NOOP("签到成功")},
        {"VOTE_REPEAT", QT_TR_NOOP("您已重复签到")},
        {"UNKNOWN_ERROR", QT_TR_NOOP("系统发生未知错误")},
        {"INVALID_INPUT", QT_TR_NOOP("签到参数有误，请稍后重试")},
        {"INVALID_USER_ID", QT_TR_NOOP("无效的用户ID，请您重新登录青禾畅联客户端进行签到")},
        {"INVALID_ENTERPRISE_ID", QT_TR_NOOP("无效的企业ID，请您重新登录青禾畅联客户端进行签到")},
        {"INVALID_MEETING_ID", QT_TR_NOOP("无效的云会议号码，请稍后重试")},
        {"SERVER_EXCEPTION", QT_TR_NOOP("服务器内部错误，请稍后重试")},
        {"VOTE_NOT_FOUND", QT_TR_NOOP("无效的签到，请稍后重试")},
        {"VOTE_EXPIRED", QT_TR_NOOP("签到已结束，请在主持人下次发起时再进行签到")},
        {"VOTE_DELETED", QT_TR_NOOP("签到已删除，请稍后重试")},
        {"VOTE_INVALID", QT_TR_NOOP("无效的签到，请稍后重试")},
    };
    // Stays in effect when the code is not in the table, so an unfamiliar code still produces a
    // toast.
    const char* toast = QT_TR_NOOP("系统发生未知错误");
    for (const Answer& answer : kAnswers) {
        if (code == QLatin1String(answer.code)) {
            toast = answer.toast;
            break;
        }
    }
    // A repeated sign-in counts as done, just like a first one: the alert and countdown go and the
    // hint says signed in. VOTE_INVALID brings up the hint that offers signing in. The remaining
    // codes, VOTE_EXPIRED for example, change nothing but the toast.
    if (code == QLatin1String("SUCCESS") || code == QLatin1String("VOTE_REPEAT")) {
        _hooks.deleteAlert(MeetingControlAlertSignInStarted);
        _countdown.stop();
        _hooks.showHint(_hooks.text(_signInTypeNo, 7, QT_TR_NOOP("签到进行中 (已签到)")), QString());
    } else if (code == QLatin1String("VOTE_INVALID")) {
        _hooks.hint(_signInTypeNo, 5, QT_TR_NOOP("签到进行中"), 6, QT_TR_NOOP("签到"));
    }
    // The table holds untranslated strings marked for the catalogue; the translation happens here.
    _hooks.toast(tr(toast));
}
