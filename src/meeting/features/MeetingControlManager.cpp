/*
 * Keeps the latest tool announcement and a status for each of quiz, vote and evaluation, and picks
 * the next alert, hint or page signal from them. A start or stop enters through
 * handleSignatureWsMsg and goes to the sign-in part, whose runTool hook leads back to handleQuiz,
 * handleVote or handleEvaluation; results enter through handleAnswerWsMsg. The user's clicks,
 * closes and hint presses come back as calls that read the stored event and status again. Statuses
 * and type numbers therefore have to be set before a signal goes out, since a directly connected
 * slot can call back within the emission.
 */
#include "meeting/features/MeetingControlManager.h"

#include "app/UILog.h"
#include "meeting/features/BusinessTextHelper.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"

#include <QDateTime>

using KorvSDK::ZkInteractiveToolEvent;

namespace {
BusinessTextHelper* texts()
{
    return BusinessTextHelper::instance();
}
} // namespace

// The owned parts are built in the order the header declares them: the countdown has to exist
// before the sign-in, which is given it. The hooks made here only capture the manager, so they can
// be built before the members they use; _toolTypeNumber reads _signIn and may run only once
// construction is over.
MeetingControlManager::MeetingControlManager(QObject* parent)
    : QObject(parent)
    , _page(_currentEvent, _previousEvent)
    , _countdown(this, _countdownHooks())
    , _signIn(_countdown, _signInHooks())
{
    // Registered under the names without their namespace, so that Qt finds the types by that
    // spelling too, as a queued connection needs when a signal's signature is written that way.
    qRegisterMetaType<KorvSDK::ZkInteractiveToolInfo>("ZkInteractiveToolInfo");
    qRegisterMetaType<ZkInteractiveToolEvent>("ZkInteractiveToolEvent");
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigCochairResult, this,
            &MeetingControlManager::handleCoChairDialog);
    // Made before the meeting window connects, so the flag changes first.
    connect(this, &MeetingControlManager::sigShowMeetingControlAlert, this,
            [this](const MeetingControlDialogInfo&, const QVector<MeetingControlBtn>&, MeetingControlAlertType type) {
                // These two follow the signals rather than the window: _alertShowing keeps the
                // countdown ticking in handleMeetingControlTimer, and the type tells the update
                // hook whose alert would take the time.
                _alertShowing = true;
                _shownAlertType = type;
            });
    // The alert counts as gone on any of the three signals below, whichever alert type they name.
    // No alert type has the value -1, so it can stand for none.
    const auto gone = [this] {
        _alertShowing = false;
        _shownAlertType = -1;
    };
    connect(this, &MeetingControlManager::sigDeleteCloseAlert, this, gone);
    // A hint or a tool page takes the alert's place, so emitting either one ends the alert's state
    // without a separate delete signal.
    connect(this, &MeetingControlManager::sigShowCommonHint, this, gone);
    connect(this, &MeetingControlManager::sigShowQuizH5Window, this, gone);
}

// Tells which tool the current event belongs to, by its kind or, when the kind is 0, by its type
// number: kind 0 with number 2 is a sign-in, kind 0 with number 0 a vote. Only the four start
// types can give true, and an event without a meeting id matches none. It does not look at the
// statuses, so it can still hold after a tool has ended.
bool MeetingControlManager::isProcessing(MeetingControlAlertType type) const
{
    if (meetingIdOf(_currentEvent).isEmpty())
        return false;
    const int k = kind(_currentEvent);
    const int number = typeNumber(_currentEvent);
    switch (type) {
    case MeetingControlAlertSignInStarted:
        return k == 1 || (k == 0 && number == 2);
    case MeetingControlAlertQuizStarted:
        return k == 2 || (k == 0 && number == 3);
    case MeetingControlAlertEvaluationStarted:
        return k == 4 || (k == 0 && number == 1);
    case MeetingControlAlertVoteStarted:
        return k == 3 || (k == 0 && number == 0);
    default:
        return false;
    }
}

// Start and stop announcements

void MeetingControlManager::handleSignatureWsMsg(bool start, const ZkInteractiveToolEvent& event, bool onHold,
                                                 QString meetingId)
{
    // The events shift before any check, so an announcement made during a hold or for another
    // meeting also becomes the current one and isProcessing answers for it from then on.
    _previousEvent = _currentEvent;
    _currentEvent = event;
    _voteStatus = 0;
    const bool foreign = meetingIdOf(event) != meetingId;
    // Shared by the start and the stop path, which both drop an announcement whose meeting id
    // differs from the one passed in.
    const auto logForeign = [&] {
        KorvSdkAdaptor::getInstance()->log(QStringLiteral("%1 meetingId:%2 _meetingId:%3")
                                               .arg(QLatin1String("handleSignatureWsMsg"), meetingIdOf(event),
                                                    meetingId));
    };
    if (start) {
        // During a hold a start leaves no trace beyond the stored events and the cleared vote
        // status: hints, an open sheet and the quiz and evaluation statuses stay as they were.
        if (onHold)
            return;
        emit sigHideCommonHint();
        _evaluationStatus = EvaluationNone;
        _quizStatus = QuizNone;
        emit sigCloseQuiz();
        if (_countdown.type() == MeetingControlAlertSignInStarted)
            _countdown.kill();
        // Checked only after the clearing above, so a start for another meeting still removes the
        // old hint and sheet but begins no tool.
        if (foreign) {
            logForeign();
            return;
        }
        _signIn.startSignature(event);
        return;
    }
    // Cleared here because handleEvaluation does not reset the status itself on a stop. The quiz
    // status is left alone, since handleQuiz still has to see whether the sheet is open.
    _evaluationStatus = EvaluationNone;
    UILogImpl("UI", 2, "%s, quiz ended 1", "handleSignatureWsMsg");
    if (foreign) {
        logForeign();
        emit sigCloseQuiz();
        return;
    }
    _signIn.stopSignature(event, onHold);
}

// Reached through the sign-in's runTool hook. The countdown's type is set first because the update
// hook compares it with the type of the alert on show.
void MeetingControlManager::handleQuiz(bool start, const ZkInteractiveToolEvent& event, bool onHold)
{
    _countdown.setType(MeetingControlAlertQuizStarted);
    _currentEvent = event;
    // Clears the alert state before a new alert sets it again; emitted after handleQuizAlert, it
    // would mark the new alert as gone.
    emit sigDeleteCloseAlert(MeetingControlAlertSignInStarted);
    if (start) {
        _quizStatus = QuizStarted;
        if (hasCountdown(event))
            _countdown.start(countdownSeconds(event));
        handleQuizAlert(event);
        return;
    }
    _countdown.stop();
    emit sigHideCommonHint();
    UILogImpl("UI", 2, "%s quiz ended", "handleQuiz");
    // The status stays at QuizPageOpen, so a submission that arrives after the end is still taken
    // by handleQuizDidSubmitted.
    if (_quizStatus == QuizPageOpen) {
        // The sheet stays open and learns the end time; no ended notice.
        _openPage(_page.answerBase(), _text(_quizTypeNo, 1, QT_TR_NOOP("答题")), false, QString::number(endTime(event)));
        return;
    }
    // The sheet closes and the status falls to QuizNone even during a hold; only the ended notice
    // is held back. handleQuizAlert picks that notice by QuizNone, so the status has to change
    // first.
    emit sigCloseQuiz();
    _quizStatus = QuizNone;
    if (!onHold)
        handleQuizAlert(event);
}

// Chooses by the status and not by a start flag: QuizStarted gives the start alert with two
// buttons, QuizNone the ended notice with one, and any other status gives nothing.
void MeetingControlManager::handleQuizAlert(const ZkInteractiveToolEvent& event)
{
    if (_quizStatus == QuizStarted) {
        const QString message =
            _startMessage(event, _quizTypeNo, QT_TR_NOOP("请点击下方按钮，完成答题。"), QT_TR_NOOP("距答题结束还有%1，请点击下方按钮，完成答题。"));
        _alert(MeetingControlAlertQuizStarted, _quizTypeNo, 1, QT_TR_NOOP("答题"), 2, QT_TR_NOOP("主持人发起答题："), message,
               {{tr("关闭"), 0}, {_text(_quizTypeNo, 4, QT_TR_NOOP("开始答题")), 1}});
    } else if (_quizStatus == QuizNone) {
        _alert(MeetingControlAlertQuizEnded, _quizTypeNo, 1, QT_TR_NOOP("答题"), 8, QT_TR_NOOP("答题已结束"),
               _countdown.endMessage(endTime(event), _quizTypeNo, QT_TR_NOOP("主持人在%1结束答题")), {{_text(_quizTypeNo, 10, QT_TR_NOOP("知道了")), 1}});
    }
}

// Also called by commonHintBtnAction with _currentEvent itself, so the assignment can be a
// self-assignment and the event type has to bear that.
void MeetingControlManager::handleQuizResultAlert(const ZkInteractiveToolEvent& event)
{
    _currentEvent = event;
    // Safe form: the alert's message is rich text; the service's wording
    // is escaped so that markup in it is not drawn (also for the vote).
    _alert(MeetingControlAlertQuizResult, _quizTypeNo, 16, QT_TR_NOOP("答题结果"), 11, QT_TR_NOOP("主持人公布答题结果："),
           _text(_quizTypeNo, 12, QT_TR_NOOP("请点击下方按钮，查看答题结果。")).toHtmlEscaped(),
           {{tr("关闭"), 0}, {_text(_quizTypeNo, 13, QT_TR_NOOP("查看结果")), 1}});
}

// The old countdown and sheet go on a start as well as on a stop, so an evaluation never begins
// beside an open quiz page. A new countdown runs only if the event carries one.
void MeetingControlManager::handleEvaluation(bool start, const ZkInteractiveToolEvent& event, bool onHold)
{
    _countdown.setType(MeetingControlAlertEvaluationStarted);
    _countdown.stop();
    emit sigCloseQuiz();
    _currentEvent = event;
    if (!start) {
        emit sigHideCommonHint();
        if (!onHold)
            handleEvaluationNoteAlert(event);
        return;
    }
    _evaluationStatus = EvaluationStarted;
    if (hasCountdown(event))
        _countdown.start(countdownSeconds(event));
    handleEvaluationAlert(event);
}

void MeetingControlManager::handleEvaluationAlert(const ZkInteractiveToolEvent& event)
{
    const QString message = _startMessage(event, _evaluationTypeNo, QT_TR_NOOP("请点击下方按钮，完成评价。"),
                                          QT_TR_NOOP("距评价结束还有%1，请点击下方按钮，完成评价。"));
    _alert(MeetingControlAlertEvaluationStarted, _evaluationTypeNo, 1, QT_TR_NOOP("评价"), 2, QT_TR_NOOP("主持人发起评价："), message,
           {{tr("关闭"), 0}, {_text(_evaluationTypeNo, 4, QT_TR_NOOP("开始评价")), 1}});
}

// An end time below 1 counts as unknown: with 0 the notice says only that the host ended the
// evaluation, with a real time it names when.
void MeetingControlManager::handleEvaluationNoteAlert(const ZkInteractiveToolEvent& event)
{
    const QString message = endTime(event) < 1 ? tr("主持人结束了评价")
                                               : _countdown.endMessage(endTime(event), _evaluationTypeNo, QT_TR_NOOP("主持人在%1结束评价"));
    _alert(MeetingControlAlertEvaluationEnded, _evaluationTypeNo, 1, QT_TR_NOOP("评价"), 8, QT_TR_NOOP("评价已结束"), message,
           {{_text(_evaluationTypeNo, 10, QT_TR_NOOP("知道了")), 1}});
}

// A stop resets the status, the start time and the countdown even during a hold and then skips
// only the notice. A start during a hold stores the event but leaves the status at 0, so
// handleVoteStatus later does nothing for it.
void MeetingControlManager::handleVote(bool start, const ZkInteractiveToolEvent& event, bool onHold)
{
    _countdown.setType(MeetingControlAlertVoteStarted);
    _currentEvent = event;
    _voteStartTime = 0;
    if (!start) {
        emit sigCloseQuiz();
        _voteStatus = 0;
        _countdown.stop();
        emit sigHideCommonHint();
        if (!onHold)
            handleVoteNoteAlert(event);
        return;
    }
    if (onHold)
        return;
    // Local start time in whole seconds since the epoch, kept because _openPage passes it on when
    // it builds a page address. Each vote announcement sets it back to 0 first.
    _voteStartTime = double(QDateTime::currentDateTime().toSecsSinceEpoch());
    _voteStatus = 1;
    if (hasCountdown(event))
        _countdown.start(countdownSeconds(event));
    handleVoteAlert(event);
}

void MeetingControlManager::handleVoteAlert(const ZkInteractiveToolEvent& event)
{
    const QString message =
        _startMessage(event, _voteTypeNo, QT_TR_NOOP("请点击下方按钮，完成投票"), QT_TR_NOOP("距投票结束还有%1，请点击下方按钮，完成投票"));
    _alert(MeetingControlAlertVoteStarted, _voteTypeNo, 1, QT_TR_NOOP("投票"), 2, QT_TR_NOOP("主持人发起投票："), message,
           {{tr("关闭"), 0}, {_text(_voteTypeNo, 4, QT_TR_NOOP("开始投票")), 1}});
}

void MeetingControlManager::handleVoteNoteAlert(const ZkInteractiveToolEvent& event)
{
    _alert(MeetingControlAlertVoteEnded, _voteTypeNo, 1, QT_TR_NOOP("投票"), 8, QT_TR_NOOP("投票已结束"),
           _countdown.endMessage(endTime(event), _voteTypeNo, QT_TR_NOOP("主持人在%1结束投票")), {{_text(_voteTypeNo, 10, QT_TR_NOOP("知道了")), 1}});
}

// Uses the same alert type as the ended notice. meetingControlDialogClick tells the two apart by
// the button and by status 5, which handleAnswerWsMsg sets before calling here.
void MeetingControlManager::handleVoteResultAlert(const ZkInteractiveToolEvent& event)
{
    _currentEvent = event;
    _alert(MeetingControlAlertVoteEnded, _voteTypeNo, 16, QT_TR_NOOP("投票结果"), 11, QT_TR_NOOP("主持人公布投票结果"),
           _text(_voteTypeNo, 12, QT_TR_NOOP("请点击下方按钮，查看投票结果。")).toHtmlEscaped(),
           {{tr("关闭"), 0}, {_text(_voteTypeNo, 13, QT_TR_NOOP("查看结果")), 1}});
}

// Resumes a vote from the hint. The numbers match those of QuizStatus: 1 started and 5 result
// published show their alert again, while 2 and 6 mean the alert was already answered or closed,
// so the page opens directly. At 0 nothing happens.
void MeetingControlManager::handleVoteStatus()
{
    switch (_voteStatus) {
    case 1:
        handleVoteAlert(_currentEvent);
        break;
    case 5:
        handleVoteResultAlert(_currentEvent);
        break;
    case 2:
        _openPage(pageUrl(_currentEvent), _text(_voteTypeNo, 1, QT_TR_NOOP("投票结果")), true);
        break;
    case 6:
        _openPage(resultUrl(_currentEvent), _text(_voteTypeNo, 16, QT_TR_NOOP("投票结果")));
        break;
    default:
        break;
    }
}

// The user's answers

void MeetingControlManager::meetingControlDialogClick(int index, MeetingControlAlertType type)
{
    // The two-button alerts list the close button first and the primary one second, so index 1 is
    // the primary. The sign-in start is the exception and acts on index 0.
    const bool primary = index == 1;
    switch (type) {
    case MeetingControlAlertSignInStarted:
        // The alert may outlive its tool, so the request goes out only while the current event is
        // still a sign-in.
        if (index == 0 && isProcessing(MeetingControlAlertSignInStarted))
            sendSignatureRequestWith(_currentEvent);
        break;
    case MeetingControlAlertSignInEnded:
    case MeetingControlAlertQuizEnded:
        emit sigDeleteCloseAlert(MeetingControlAlertCoHost);
        break;
    case MeetingControlAlertQuizStarted:
        if (primary) {
            _quizStatus = QuizPageOpen;
            _openPage(pageUrl(_currentEvent), _text(_quizTypeNo, 1, QT_TR_NOOP("答题")));
        } else if (_quizStatus == QuizStarted) {
            // The status stays at QuizStarted here, and commonHintBtnAction then opens the page
            // straight away instead of showing the alert again.
            _hint(_quizTypeNo, 5, QT_TR_NOOP("答题进行中"), 6, QT_TR_NOOP("查看"));
        }
        break;
    case MeetingControlAlertQuizResult:
        if (primary) {
            _quizStatus = QuizResultShown;
            _openPage(resultUrl(_currentEvent), _text(_quizTypeNo, 16, QT_TR_NOOP("答题结果")));
        } else if (_quizStatus == QuizResultPublished) {
            _quizStatus = QuizResultShown;
            _hint(_quizTypeNo, 14, QT_TR_NOOP("答题结果公布中"), 15, QT_TR_NOOP("查看"));
        }
        break;
    case MeetingControlAlertEvaluationStarted:
        if (primary) {
            _evaluationStatus = EvaluationPageOpen;
            _openPage(pageUrl(_currentEvent), _text(_evaluationTypeNo, 1, QT_TR_NOOP("评价")));
        } else if (_evaluationStatus == EvaluationStarted) {
            // Moved on although no page was opened: commonHintBtnAction shows the alert again at
            // EvaluationStarted but opens the page at EvaluationPageOpen, so a declined alert does
            // not come back.
            _evaluationStatus = EvaluationPageOpen;
            _hint(_evaluationTypeNo, 5, QT_TR_NOOP("评价进行中"), 6, QT_TR_NOOP("查看"));
        }
        break;
    case MeetingControlAlertVoteStarted:
        if (primary) {
            // The vote page uses the quiz sheet, so the quiz status is set too; without it
            // handleQuizDidSubmitted would return at its first check and ignore the submission.
            _quizStatus = QuizPageOpen;
            _voteStatus = 2;
            _openPage(pageUrl(_currentEvent), _text(_voteTypeNo, 1, QT_TR_NOOP("投票")), true);
        } else if (_voteStatus == 1) {
            _voteStatus = 2;
            _hint(_voteTypeNo, 5, QT_TR_NOOP("投票进行中"), 6, QT_TR_NOOP("查看"));
        }
        break;
    case MeetingControlAlertVoteEnded:
        if (primary) {
            _voteStatus = 6;
            _openPage(resultUrl(_currentEvent), _text(_voteTypeNo, 16, QT_TR_NOOP("投票结果")));
        } else if (_voteStatus == 5) {
            _voteStatus = 6;
            _hint(_voteTypeNo, 14, QT_TR_NOOP("投票结果公布中"), 15, QT_TR_NOOP("查看"));
        }
        break;
    default:
        break;
    }
}

// For an alert closed without a button. The start alerts leave a hint by which the user can get
// back to the tool; the other types leave nothing.
void MeetingControlManager::meetingControlDialogClose(MeetingControlAlertType type)
{
    switch (type) {
    case MeetingControlAlertSignInStarted:
        _hint(_signIn.typeNumber(), 5, QT_TR_NOOP("签到进行中"), 6, QT_TR_NOOP("签到"));
        break;
    case MeetingControlAlertQuizStarted:
        _hint(_quizTypeNo, 5, QT_TR_NOOP("答题进行中"), 6, QT_TR_NOOP("查看"));
        break;
    case MeetingControlAlertEvaluationStarted:
        _hint(_evaluationTypeNo, 5, QT_TR_NOOP("评价进行中"), 6, QT_TR_NOOP("查看"));
        break;
    case MeetingControlAlertVoteStarted:
        // Only 1 moves on to 2, so a late close cannot pull a published or viewed result (5 or 6)
        // back to a running vote.
        if (_voteStatus == 1)
            _voteStatus = 2;
        _hint(_voteTypeNo, 5, QT_TR_NOOP("投票进行中"), 6, QT_TR_NOOP("查看"));
        break;
    default:
        break;
    }
}

// The hint has one button for all tools, so the current event decides the tool and its status the
// step. For a quiz, QuizStarted or any page status opens the answer page, QuizResultPublished
// shows the result alert first, and QuizResultShown goes directly to the result page. If no tool
// is running, the hint stays.
void MeetingControlManager::commonHintBtnAction()
{
    emit sigDeleteCloseAlert(MeetingControlAlertSignInStarted);
    if (isProcessing(MeetingControlAlertSignInStarted)) {
        emit sigHideCommonHint();
        handleSignInAlert(_currentEvent);
    } else if (isProcessing(MeetingControlAlertQuizStarted)) {
        emit sigHideCommonHint();
        switch (_quizStatus) {
        case QuizStarted:
            // Set before the page opens, so that hiding the window or submitting finds
            // QuizPageOpen and is handled.
            _quizStatus = QuizPageOpen;
            _openPage(_page.answerBase(), _text(_quizTypeNo, 1, QT_TR_NOOP("答题")));
            break;
        case QuizPageOpen:
        case QuizSubmitted:
        case QuizSubmittedInTime:
            _openPage(_page.answerBase(), _text(_quizTypeNo, 1, QT_TR_NOOP("答题")));
            break;
        case QuizResultPublished:
            handleQuizResultAlert(_currentEvent);
            break;
        case QuizResultShown:
            _openPage(_page.resultBase(), _text(_quizTypeNo, 16, QT_TR_NOOP("答题")));
            break;
        default:
            break;
        }
    } else if (isProcessing(MeetingControlAlertEvaluationStarted)) {
        emit sigHideCommonHint();
        if (_evaluationStatus == EvaluationStarted)
            handleEvaluationAlert(_currentEvent);
        else if (_evaluationStatus == EvaluationPageOpen)
            _openPage(pageUrl(_currentEvent), _text(_evaluationTypeNo, 1, QT_TR_NOOP("评价")));
    } else if (isProcessing(MeetingControlAlertVoteStarted)) {
        emit sigHideCommonHint();
        handleVoteStatus();
    }
}

// Counts only while the status is QuizPageOpen, so a repeated report changes nothing. Status 1
// keeps the quiz reachable by a hint, 2 closes the sheet at once, and any other value marks it
// submitted; that sheet closes now if its window is gone, otherwise when
// handleHideMeetingControlWindow runs.
void MeetingControlManager::handleQuizDidSubmitted(int status, bool windowGone)
{
    UILogImpl("UI", 2, "%s status: %d", "handleQuizDidSubmitted", status);
    if (_quizStatus != QuizPageOpen)
        return;
    if (status == 1) {
        _quizStatus = QuizSubmittedInTime;
    } else if (status == 2) {
        _closeSheet();
    } else {
        _quizStatus = QuizSubmitted;
        if (windowGone) {
            UILogImpl("UI", 2, "%s closeQuiz", "handleQuizDidSubmitted");
            _closeSheet();
        }
    }
}

// Only records the submission; the hint that says so appears once the window is hidden.
void MeetingControlManager::handleEvaluationDidSubmitted()
{
    _evaluationStatus = EvaluationSubmitted;
}

// Decides what remains when the tool window goes away. An unfinished page or a viewed result
// leaves a hint to return by, a submitted quiz is closed for good, and a submitted evaluation
// leaves a hint with an empty title. A status of none shows nothing.
void MeetingControlManager::handleHideMeetingControlWindow()
{
    UILogImpl("UI", 2, "%s, _quizStatus=%d", "handleHideMeetingControlWindow", _quizStatus);
    if (isProcessing(MeetingControlAlertQuizStarted)) {
        if (_quizStatus == QuizResultShown)
            _hint(_quizTypeNo, 14, QT_TR_NOOP("答题结果公布中"), 15, QT_TR_NOOP("查看"));
        else if (_quizStatus == QuizPageOpen || _quizStatus == QuizSubmittedInTime)
            _hint(_quizTypeNo, 5, QT_TR_NOOP("答题进行中"), 6, QT_TR_NOOP("查看"));
        else if (_quizStatus == QuizSubmitted)
            _closeSheet();
    } else if (isProcessing(MeetingControlAlertEvaluationStarted)) {
        if (_evaluationStatus == EvaluationPageOpen)
            _hint(_evaluationTypeNo, 5, QT_TR_NOOP("评价进行中"), 6, QT_TR_NOOP("查看"));
        else if (_evaluationStatus == EvaluationSubmitted)
            emit sigShowCommonHint(_text(_evaluationTypeNo, 7, QT_TR_NOOP("评价进行中（已评价）")), QString());
    } else if (isProcessing(MeetingControlAlertVoteStarted)) {
        if (_voteStatus == 6)
            _hint(_voteTypeNo, 14, QT_TR_NOOP("投票结果公布中"), 15, QT_TR_NOOP("查看"));
        else if (_voteStatus == 2)
            _hint(_voteTypeNo, 5, QT_TR_NOOP("投票进行中"), 6, QT_TR_NOOP("查看"));
    }
}

// Emits no signal and keeps the current event and the type numbers. isProcessing may still hold
// afterwards; the cleared statuses are what make the quiz, evaluation and vote branches of the
// hint and hide handlers do nothing.
void MeetingControlManager::clearAll()
{
    _countdown.kill();
    _evaluationStatus = EvaluationNone;
    _quizStatus = QuizNone;
    _voteStatus = 0;
}

// Results

void MeetingControlManager::handleAnswerWsMsg(bool publish, const ZkInteractiveToolEvent& event, bool onHold,
                                              QString meetingId)
{
    // A result published during a hold is dropped without storing its event. A withdrawal still
    // clears the statuses and the hint, so that no hint leads to a result that is gone.
    if (onHold) {
        if (!publish) {
            _quizStatus = QuizNone;
            _voteStatus = 0;
            emit sigHideCommonHint();
        }
        return;
    }
    _currentEvent = event;
    emit sigCloseQuiz();
    if (!publish) {
        emit sigDeleteCloseAlert(MeetingControlAlertQuizStarted);
        _quizStatus = QuizNone;
        _voteStatus = 0;
        emit sigHideCommonHint();
        return;
    }
    // Compared only for a publication and after the sheet was closed: a result of another meeting
    // closes the open page but shows no alert, and a withdrawal is carried out whatever its
    // meeting id.
    if (meetingId != meetingIdOf(event)) {
        UILogImpl("UI", 2, "%s meetingId:%s _meetingId:%s", "handleAnswerWsMsg", qUtf8Printable(meetingIdOf(event)),
                  qUtf8Printable(meetingId));
        return;
    }
    emit sigHideCommonHint();
    const int number = typeNumber(event);
    if (kind(event) == 0 && number == 3) {
        // Number and status come before the alert: its texts are looked up by the type number, and
        // a click answered within the emission already tests for QuizResultPublished.
        _quizTypeNo = 3;
        _quizStatus = QuizResultPublished;
        handleQuizResultAlert(event);
    } else if (kind(event) == 0 && number == 0) {
        _voteTypeNo = 0;
        _voteStatus = 5;
        handleVoteResultAlert(event);
    } else if (kind(event) == 2) {
        _voteStatus = 5;
        _quizTypeNo = number;
        _voteTypeNo = number;
        handleVoteResultAlert(event);
    }
}

// Touches neither the current event nor the statuses, so a running tool goes on behind the notice.
// Its own alert type keeps the countdown's ticks from overwriting the text.
void MeetingControlManager::handleCoChairDialog(bool isCochair)
{
    MeetingControlDialogInfo info;
    info.title = tr("联席主持人");
    info.subTitle = info.title;
    info.informativeText = isCochair ? tr("主持人设置您为联席主持人") : tr("主持人已收回了您的联席主持人权限");
    emit sigShowMeetingControlAlert(info, {{tr("知道了"), 1}}, MeetingControlAlertCoHost);
}

// The countdown

void MeetingControlManager::handleMeetingControlTimer()
{
    // A counting sign-in or a showing alert keeps it going.
    _countdown.tick((isProcessing(MeetingControlAlertSignInStarted) && hasCountdown(_currentEvent)) || _alertShowing);
}

// Takes the event's countdown fields apart for the countdown part, so the quiz, evaluation and
// vote start alerts share one choice between the plain and the counting text.
QString MeetingControlManager::_startMessage(const ZkInteractiveToolEvent& event, unsigned int typeNo,
                                             const char* plain, const char* counting) const
{
    return _countdown.startMessage(hasCountdown(event), countdownSeconds(event), typeNo, plain, counting);
}

// Texts

QString MeetingControlManager::_text(unsigned int typeNo, int code, const char* fallback) const
{
    // The type number selects the tool and the code the piece of text; the alerts use the same
    // codes for each tool, such as 4 for the start button and 10 for the acknowledgement. The
    // fallback has to be a literal marked with QT_TR_NOOP, because tr() gets only a variable here
    // and the translation tools could not collect the text from this line.
    return texts()->getTextWith(typeNo, code, tr(fallback));
}

void MeetingControlManager::_hint(unsigned int typeNo, int code, const char* hint, int titleCode, const char* title)
{
    emit sigShowCommonHint(_text(typeNo, code, hint), _text(typeNo, titleCode, title));
}

// Looks up the title and subtitle but passes the message and buttons on as given. The message is
// shown as rich text, so a caller that puts the service's wording in it has to escape it first.
void MeetingControlManager::_alert(MeetingControlAlertType type, unsigned int typeNo, int titleCode,
                                   const char* title, int subCode, const char* subTitle, const QString& message,
                                   const QVector<MeetingControlBtn>& buttons)
{
    MeetingControlDialogInfo info;
    info.title = _text(typeNo, titleCode, title);
    info.alertTitle = info.title;
    info.subTitle = _text(typeNo, subCode, subTitle);
    info.informativeText = message;
    // Last: the meeting window may answer within the emission.
    emit sigShowMeetingControlAlert(info, buttons, type);
}

// Pages

void MeetingControlManager::_openPage(const QString& base, const QString& title, bool vote, const QString& endUtcTime)
{
    // The start time goes along on every call, with the flag that says whether the page is a vote.
    // An empty address means there is no page to show, and then no signal is sent, so an alert on
    // show keeps its state.
    const QString address = _page.pageAddress(base, vote, _voteStartTime);
    if (address.isEmpty())
        return;
    emit sigShowQuizH5Window(address, title, endUtcTime);
}

// The status falls before the signals go out. If closing the sheet leads straight back to
// handleHideMeetingControlWindow, that finds QuizNone and neither shows a hint nor closes a second
// time.
void MeetingControlManager::_closeSheet()
{
    _quizStatus = QuizNone;
    emit sigCloseQuiz();
    emit sigHideCommonHint();
}

// What the owned parts ask of the manager

unsigned int MeetingControlManager::_toolTypeNumber(int type) const
{
    // Only the start types have a number of their own; every other type gives 0, which is also the
    // starting value of the quiz, vote and evaluation numbers.
    switch (type) {
    case MeetingControlAlertSignInStarted:
        return _signIn.typeNumber();
    case MeetingControlAlertQuizStarted:
        return _quizTypeNo;
    case MeetingControlAlertEvaluationStarted:
        return _evaluationTypeNo;
    case MeetingControlAlertVoteStarted:
        return _voteTypeNo;
    default:
        return 0;
    }
}

// The hooks hold a bare pointer to the manager, which is sound because the countdown is its member
// and ends with it.
MeetingToolCountdown::Hooks MeetingControlManager::_countdownHooks()
{
    MeetingToolCountdown::Hooks hooks;
    hooks.tick = [this] { handleMeetingControlTimer(); };
    hooks.text = [this](unsigned int typeNo, int code, const char* fallback) { return _text(typeNo, code, fallback); };
    hooks.typeNumber = [this](int type) { return _toolTypeNumber(type); };
    hooks.update = [this](const QString& message) {
        // Fault mended: every tick would overwrite the message of any alert
        // shown meanwhile (the co-host notice, a result) with the countdown
        // text, so only the counting tool's own alert takes the time.
        if (_shownAlertType == _countdown.type())
            emit sigTimerUpdateAlert(message);
    };
    // Time running out removes the alert and the sheet but leaves the statuses alone; those change
    // when the stop announcement arrives.
    hooks.expired = [this] {
        emit sigDeleteCloseAlert(MeetingControlAlertSignInStarted);
        emit sigDeleteCloseAlert(MeetingControlAlertQuizStarted);
        emit sigCloseQuiz();
    };
    return hooks;
}

// The type number has to be set through its hook before runTool, as the handlers read it for their
// first alert. Both hooks ignore the sign-in type, whose number the sign-in part keeps itself.
MeetingSignIn::Hooks MeetingControlManager::_signInHooks()
{
    MeetingSignIn::Hooks hooks;
    hooks.runTool = [this](MeetingControlAlertType tool, bool start, const ZkInteractiveToolEvent& event, bool onHold) {
        if (tool == MeetingControlAlertQuizStarted)
            handleQuiz(start, event, onHold);
        else if (tool == MeetingControlAlertVoteStarted)
            handleVote(start, event, onHold);
        else if (tool == MeetingControlAlertEvaluationStarted)
            handleEvaluation(start, event, onHold);
    };
    hooks.setTypeNumber = [this](MeetingControlAlertType tool, int typeNo) {
        if (tool == MeetingControlAlertQuizStarted)
            _quizTypeNo = typeNo;
        else if (tool == MeetingControlAlertVoteStarted)
            _voteTypeNo = typeNo;
        else if (tool == MeetingControlAlertEvaluationStarted)
            _evaluationTypeNo = typeNo;
    };
    hooks.text = [this](unsigned int typeNo, int code, const char* fallback) { return _text(typeNo, code, fallback); };
    hooks.hint = [this](unsigned int typeNo, int code, const char* hint, int titleCode, const char* title) {
        _hint(typeNo, code, hint, titleCode, title);
    };
    // The alert's eight arguments as the sign-in gives them.
    hooks.alert = [this](auto&&... arguments) { _alert(arguments...); };
    hooks.deleteAlert = [this](MeetingControlAlertType type) { emit sigDeleteCloseAlert(type); };
    hooks.showHint = [this](const QString& hint, const QString& title) { emit sigShowCommonHint(hint, title); };
    hooks.hideHint = [this] { emit sigHideCommonHint(); };
    hooks.toast = [this](const QString& message) { emit sigShowToastInfo(message); };
    return hooks;
}
