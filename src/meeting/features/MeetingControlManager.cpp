#include "meeting/features/MeetingControlManager.h"

#include "app/UILog.h"
#include "meeting/features/BusinessTextHelper.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"

#include <QDateTime>
#include <QTimer>
#include <QUrl>

#include <limits>

using KorvSDK::ZkInteractiveToolEvent;

namespace {
constexpr int kTickMs = 1000;

QString eventText(const ZkInteractiveToolEvent& event, int index)
{
    return QString::fromUtf8(event.texts[index].c_str());
}

BusinessTextHelper* texts()
{
    return BusinessTextHelper::instance();
}
} // namespace

QString MeetingControlManager::pageUrl(const ZkInteractiveToolEvent& event)
{
    return eventText(event, 0);
}

QString MeetingControlManager::resultUrl(const ZkInteractiveToolEvent& event)
{
    return eventText(event, 1);
}

QString MeetingControlManager::questionnaireId(const ZkInteractiveToolEvent& event)
{
    return eventText(event, 2);
}

QString MeetingControlManager::meetingIdOf(const ZkInteractiveToolEvent& event)
{
    return eventText(event, 3);
}

QString MeetingControlManager::marker(const ZkInteractiveToolEvent& event)
{
    return eventText(event, 4);
}

MeetingControlManager::MeetingControlManager(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<KorvSDK::ZkInteractiveToolInfo>("ZkInteractiveToolInfo");
    qRegisterMetaType<ZkInteractiveToolEvent>("ZkInteractiveToolEvent");
    qRegisterMetaType<MeetingControlDialogInfo>("MeetingControlDialogInfo");
    qRegisterMetaType<QVector<MeetingControlBtn>>("QVector<MeetingControlBtn>");
    qRegisterMetaType<MeetingControlAlertType>("MeetingControlAlertType");
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigCochairResult, this,
            &MeetingControlManager::handleCoChairDialog);
    // Made before the meeting window connects, so the flag changes first.
    connect(this, &MeetingControlManager::sigShowMeetingControlAlert, this, [this] { _alertShowing = true; });
    connect(this, &MeetingControlManager::sigDeleteCloseAlert, this, [this] { _alertShowing = false; });
    connect(this, &MeetingControlManager::sigShowCommonHint, this, [this] { _alertShowing = false; });
    connect(this, &MeetingControlManager::sigShowQuizH5Window, this, [this] { _alertShowing = false; });
}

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
    _previousEvent = _currentEvent;
    _currentEvent = event;
    _voteStatus = 0;
    const bool foreign = meetingIdOf(event) != meetingId;
    const auto logForeign = [&] {
        KorvSdkAdaptor::getInstance()->log(QStringLiteral("%1 meetingId:%2 _meetingId:%3")
                                               .arg(QLatin1String("handleSignatureWsMsg"), meetingIdOf(event),
                                                    meetingId));
    };
    if (start) {
        if (onHold)
            return;
        emit sigHideCommonHint();
        _evaluationStatus = EvaluationNone;
        _quizStatus = QuizNone;
        emit sigCloseQuiz();
        if (_countdownType == MeetingControlAlertSignInStarted)
            _killCountdown();
        if (foreign) {
            logForeign();
            return;
        }
        _startSignature(event);
        return;
    }
    _evaluationStatus = EvaluationNone;
    UILogImpl("UI", 2, "%s, quiz ended 1", "handleSignatureWsMsg");
    if (foreign) {
        logForeign();
        emit sigCloseQuiz();
        return;
    }
    _stopSignature(event, onHold);
}

void MeetingControlManager::_startSignature(const ZkInteractiveToolEvent& event)
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const auto report = [sdk](const char* name) {
        sdk->eventReport(QStringLiteral("sta-msgCallback"), QLatin1String(name), QString());
    };
    const int number = typeNumber(event);
    switch (kind(event)) {
    case 0:
        if (number == 0) {
            handleVote(true, event, false);
            report("vote");
        } else if (number == 1) {
            handleEvaluation(true, event, false);
            report("evaluation");
        } else if (number == 2) {
            report("signIn");
            if (hasCountdown(event))
                _remainingSeconds = QString::number(countdownSeconds(event));
            handleSignInAlert(event);
        } else if (number == 3) {
            handleQuiz(true, event, false);
            report("answer");
        }
        return;
    case 1:
        emit sigDeleteCloseAlert(MeetingControlAlertQuizStarted);
        _signInTypeNo = number;
        if (hasCountdown(event))
            _remainingSeconds = QString::number(countdownSeconds(event));
        handleSignInAlert(event);
        report("signIn");
        return;
    case 2:
        emit sigDeleteCloseAlert(MeetingControlAlertSignInStarted);
        _quizTypeNo = number;
        handleQuiz(true, event, false);
        report("answer");
        return;
    case 3:
        emit sigDeleteCloseAlert(MeetingControlAlertSignInStarted);
        _voteTypeNo = number;
        handleVote(true, event, false);
        report("vote");
        return;
    case 4:
        _evaluationTypeNo = number;
        handleEvaluation(true, event, false);
        report("evaluation");
        return;
    default:
        if (hasCountdown(event))
            _remainingSeconds = QString::number(countdownSeconds(event));
        handleSignInAlert(event);
        return;
    }
}

void MeetingControlManager::_stopSignature(const ZkInteractiveToolEvent& event, bool onHold)
{
    const int number = typeNumber(event);
    switch (kind(event)) {
    case 0:
        if (number == 0)
            handleVote(false, event, onHold);
        else if (number == 1 || number == 6)
            handleEvaluation(false, event, onHold);
        else if (number == 2)
            _signInEnd(event, onHold);
        else if (number == 3)
            handleQuiz(false, event, onHold);
        return;
    case 1:
        emit sigDeleteCloseAlert(MeetingControlAlertQuizStarted);
        _signInTypeNo = number;
        handleSignInAlert(event);
        return;
    case 2:
        emit sigDeleteCloseAlert(MeetingControlAlertSignInStarted);
        _quizTypeNo = number;
        _voteTypeNo = number;
        if (number == 3) {
            UILogImpl("UI", 2, "%s, quiz ended 2", "handleSignatureWsMsg");
            handleQuiz(false, event, onHold);
        } else {
            handleVote(false, event, onHold);
        }
        return;
    case 4:
        emit sigDeleteCloseAlert(MeetingControlAlertSignInStarted);
        _evaluationTypeNo = number;
        handleEvaluation(false, event, onHold);
        return;
    default:
        _signInEnd(event, onHold);
        return;
    }
}

void MeetingControlManager::_signInEnd(const ZkInteractiveToolEvent& event, bool onHold)
{
    emit sigDeleteCloseAlert(MeetingControlAlertQuizStarted);
    _killCountdown();
    _remainingSeconds.clear();
    emit sigHideCommonHint();
    if (onHold)
        return;
    QMap<QString, QString> note;
    note.insert(QStringLiteral("alertType"), QStringLiteral("over"));
    note.insert(QStringLiteral("endUtcTime"), QString::number(endTime(event)));
    handleSignInNoteAlert(note);
}

// Alerts of each tool

void MeetingControlManager::handleSignInAlert(const ZkInteractiveToolEvent& event)
{
    _countdownType = MeetingControlAlertSignInStarted;
    const QString message = _startMessage(event, _signInTypeNo, QT_TR_NOOP("请点击下方按钮，完成签到。"), nullptr);
    if (hasCountdown(event))
        _startCountdown(event, true);
    _alert(MeetingControlAlertSignInStarted, _signInTypeNo, 1, QT_TR_NOOP("签到"), 2, QT_TR_NOOP("主持人发起签到："), message,
           {{_text(_signInTypeNo, 4, QT_TR_NOOP("签到")), 1}});
}

void MeetingControlManager::handleSignInNoteAlert(const QMap<QString, QString>& note)
{
    const QString message =
        _endMessage(note.value(QStringLiteral("endUtcTime")).toLongLong(), _signInTypeNo, QT_TR_NOOP("主持人已在%1结束签到。"));
    _alert(MeetingControlAlertSignInEnded, _signInTypeNo, 1, QT_TR_NOOP("签到"), 8, QT_TR_NOOP("签到已结束："), message,
           {{_text(_signInTypeNo, 10, QT_TR_NOOP("关闭")), 1}});
}

void MeetingControlManager::handleQuiz(bool start, const ZkInteractiveToolEvent& event, bool onHold)
{
    _countdownType = MeetingControlAlertQuizStarted;
    _currentEvent = event;
    emit sigDeleteCloseAlert(MeetingControlAlertSignInStarted);
    if (start) {
        _quizStatus = QuizStarted;
        if (hasCountdown(event))
            _startCountdown(event);
        handleQuizAlert(event);
        return;
    }
    _killCountdown();
    _remainingSeconds.clear();
    emit sigHideCommonHint();
    UILogImpl("UI", 2, "%s quiz ended", "handleQuiz");
    if (_quizStatus == QuizPageOpen) {
        // The sheet stays open and learns the end time; no ended notice.
        _openPage(_answerBase(), _text(_quizTypeNo, 1, QT_TR_NOOP("答题")), false, QString::number(endTime(event)));
        return;
    }
    emit sigCloseQuiz();
    _quizStatus = QuizNone;
    if (!onHold)
        handleQuizAlert(event);
}

void MeetingControlManager::handleQuizAlert(const ZkInteractiveToolEvent& event)
{
    if (_quizStatus == QuizStarted) {
        const QString message =
            _startMessage(event, _quizTypeNo, QT_TR_NOOP("请点击下方按钮，完成答题。"), QT_TR_NOOP("距答题结束还有%1，请点击下方按钮，完成答题。"));
        _alert(MeetingControlAlertQuizStarted, _quizTypeNo, 1, QT_TR_NOOP("答题"), 2, QT_TR_NOOP("主持人发起答题："), message,
               {{tr("关闭"), 0}, {_text(_quizTypeNo, 4, QT_TR_NOOP("开始答题")), 1}});
    } else if (_quizStatus == QuizNone) {
        _alert(MeetingControlAlertQuizEnded, _quizTypeNo, 1, QT_TR_NOOP("答题"), 8, QT_TR_NOOP("答题已结束"),
               _endMessage(endTime(event), _quizTypeNo, QT_TR_NOOP("主持人在%1结束答题")), {{_text(_quizTypeNo, 10, QT_TR_NOOP("知道了")), 1}});
    }
}

void MeetingControlManager::handleQuizResultAlert(const ZkInteractiveToolEvent& event)
{
    _currentEvent = event;
    _alert(MeetingControlAlertQuizResult, _quizTypeNo, 16, QT_TR_NOOP("答题结果"), 11, QT_TR_NOOP("主持人公布答题结果："),
           _text(_quizTypeNo, 12, QT_TR_NOOP("请点击下方按钮，查看答题结果。")).toHtmlEscaped(),
           {{tr("关闭"), 0}, {_text(_quizTypeNo, 13, QT_TR_NOOP("查看结果")), 1}});
}

void MeetingControlManager::handleEvaluation(bool start, const ZkInteractiveToolEvent& event, bool onHold)
{
    _countdownType = MeetingControlAlertEvaluationStarted;
    _killCountdown();
    _remainingSeconds.clear();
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
        _startCountdown(event);
    handleEvaluationAlert(event);
}

void MeetingControlManager::handleEvaluationAlert(const ZkInteractiveToolEvent& event)
{
    const QString message = _startMessage(event, _evaluationTypeNo, QT_TR_NOOP("请点击下方按钮，完成评价。"),
                                          QT_TR_NOOP("距评价结束还有%1，请点击下方按钮，完成评价。"));
    _alert(MeetingControlAlertEvaluationStarted, _evaluationTypeNo, 1, QT_TR_NOOP("评价"), 2, QT_TR_NOOP("主持人发起评价："), message,
           {{tr("关闭"), 0}, {_text(_evaluationTypeNo, 4, QT_TR_NOOP("开始评价")), 1}});
}

void MeetingControlManager::handleEvaluationNoteAlert(const ZkInteractiveToolEvent& event)
{
    const QString message = endTime(event) < 1 ? tr("主持人结束了评价")
                                               : _endMessage(endTime(event), _evaluationTypeNo, QT_TR_NOOP("主持人在%1结束评价"));
    _alert(MeetingControlAlertEvaluationEnded, _evaluationTypeNo, 1, QT_TR_NOOP("评价"), 8, QT_TR_NOOP("评价已结束"), message,
           {{_text(_evaluationTypeNo, 10, QT_TR_NOOP("知道了")), 1}});
}

void MeetingControlManager::handleVote(bool start, const ZkInteractiveToolEvent& event, bool onHold)
{
    _countdownType = MeetingControlAlertVoteStarted;
    _currentEvent = event;
    _voteStartTime = 0;
    if (!start) {
        emit sigCloseQuiz();
        _voteStatus = 0;
        _killCountdown();
        _remainingSeconds.clear();
        emit sigHideCommonHint();
        if (!onHold)
            handleVoteNoteAlert(event);
        return;
    }
    if (onHold)
        return;
    _voteStartTime = double(QDateTime::currentDateTime().toSecsSinceEpoch());
    _voteStatus = 1;
    if (hasCountdown(event))
        _startCountdown(event);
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
           _endMessage(endTime(event), _voteTypeNo, QT_TR_NOOP("主持人在%1结束投票")), {{_text(_voteTypeNo, 10, QT_TR_NOOP("知道了")), 1}});
}

void MeetingControlManager::handleVoteResultAlert(const ZkInteractiveToolEvent& event)
{
    _currentEvent = event;
    _alert(MeetingControlAlertVoteEnded, _voteTypeNo, 16, QT_TR_NOOP("投票结果"), 11, QT_TR_NOOP("主持人公布投票结果"),
           _text(_voteTypeNo, 12, QT_TR_NOOP("请点击下方按钮，查看投票结果。")).toHtmlEscaped(),
           {{tr("关闭"), 0}, {_text(_voteTypeNo, 13, QT_TR_NOOP("查看结果")), 1}});
}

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
    const bool primary = index == 1;
    switch (type) {
    case MeetingControlAlertSignInStarted:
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
            _openPage(_answerBase(), _text(_quizTypeNo, 1, QT_TR_NOOP("答题")));
        } else if (_quizStatus == QuizStarted) {
            _hint(_quizTypeNo, 5, QT_TR_NOOP("答题进行中"), 6, QT_TR_NOOP("查看"));
        }
        break;
    case MeetingControlAlertQuizResult:
        if (primary) {
            _quizStatus = QuizResultShown;
            _openPage(_resultBase(), _text(_quizTypeNo, 16, QT_TR_NOOP("答题结果")));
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
            _evaluationStatus = EvaluationPageOpen;
            _hint(_evaluationTypeNo, 5, QT_TR_NOOP("评价进行中"), 6, QT_TR_NOOP("查看"));
        }
        break;
    case MeetingControlAlertVoteStarted:
        if (primary) {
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

void MeetingControlManager::meetingControlDialogClose(MeetingControlAlertType type)
{
    switch (type) {
    case MeetingControlAlertSignInStarted:
        _hint(_signInTypeNo, 5, QT_TR_NOOP("签到进行中"), 6, QT_TR_NOOP("签到"));
        break;
    case MeetingControlAlertQuizStarted:
        _hint(_quizTypeNo, 5, QT_TR_NOOP("答题进行中"), 6, QT_TR_NOOP("查看"));
        break;
    case MeetingControlAlertEvaluationStarted:
        _hint(_evaluationTypeNo, 5, QT_TR_NOOP("评价进行中"), 6, QT_TR_NOOP("查看"));
        break;
    case MeetingControlAlertVoteStarted:
        if (_voteStatus == 1)
            _voteStatus = 2;
        _hint(_voteTypeNo, 5, QT_TR_NOOP("投票进行中"), 6, QT_TR_NOOP("查看"));
        break;
    default:
        break;
    }
}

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
            _quizStatus = QuizPageOpen;
            _openPage(_answerBase(), _text(_quizTypeNo, 1, QT_TR_NOOP("答题")));
            break;
        case QuizPageOpen:
        case QuizSubmitted:
        case QuizSubmittedInTime:
            _openPage(_answerBase(), _text(_quizTypeNo, 1, QT_TR_NOOP("答题")));
            break;
        case QuizResultPublished:
            handleQuizResultAlert(_currentEvent);
            break;
        case QuizResultShown:
            _openPage(_resultBase(), _text(_quizTypeNo, 16, QT_TR_NOOP("答题")));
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

void MeetingControlManager::handleEvaluationDidSubmitted()
{
    _evaluationStatus = EvaluationSubmitted;
}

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

void MeetingControlManager::clearAll()
{
    _killCountdown();
    _evaluationStatus = EvaluationNone;
    _quizStatus = QuizNone;
    _voteStatus = 0;
}

// Results

void MeetingControlManager::handleAnswerWsMsg(bool publish, const ZkInteractiveToolEvent& event, bool onHold,
                                              QString meetingId)
{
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
    if (meetingId != meetingIdOf(event)) {
        UILogImpl("UI", 2, "%s meetingId:%s _meetingId:%s", "handleAnswerWsMsg", qUtf8Printable(meetingIdOf(event)),
                  qUtf8Printable(meetingId));
        return;
    }
    emit sigHideCommonHint();
    const int number = typeNumber(event);
    if (kind(event) == 0 && number == 3) {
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

// Sign-in submission

void MeetingControlManager::sendSignatureRequestWith(const ZkInteractiveToolEvent& event)
{
    const QByteArray url = pageUrl(event).toUtf8();
    const QByteArray id = questionnaireId(event).toUtf8();
    UILogImpl("UI", 2, "%s url=%s, questionnaireId=%s", "sendSignatureRequestWith", url.constData(), id.constData());
    KorvSdkAdaptor::getInstance()->submitSignatureInfos(url.constData(), id.constData());
}

void MeetingControlManager::handleSubmitSignatureInfosResult(const KorvSDK::ZkSubmitSignResult& result)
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
    const char* toast = QT_TR_NOOP("系统发生未知错误");
    for (const Answer& answer : kAnswers) {
        if (code == QLatin1String(answer.code)) {
            toast = answer.toast;
            break;
        }
    }
    if (code == QLatin1String("SUCCESS") || code == QLatin1String("VOTE_REPEAT")) {
        emit sigDeleteCloseAlert(MeetingControlAlertSignInStarted);
        _killCountdown();
        _remainingSeconds.clear();
        emit sigShowCommonHint(_text(_signInTypeNo, 7, QT_TR_NOOP("签到进行中 (已签到)")), QString());
    } else if (code == QLatin1String("VOTE_INVALID")) {
        _hint(_signInTypeNo, 5, QT_TR_NOOP("签到进行中"), 6, QT_TR_NOOP("签到"));
    }
    UILogImpl("UI", 2, "%s code:%s toast:%s", "handleSubmitSignatureInfosResult", qUtf8Printable(code), toast);
    emit sigShowToastInfo(tr(toast));
}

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
    const bool signInCounting = isProcessing(MeetingControlAlertSignInStarted) && hasCountdown(_currentEvent);
    if (!signInCounting && !_alertShowing) {
        _remainingSeconds.clear();
        _killCountdown();
        return;
    }
    if (_remainingSeconds.isEmpty())
        return;
    const int left = _remainingSeconds.toInt() - 1;
    if (left <= 0) {
        _remainingSeconds.clear();
        _killCountdown();
        emit sigDeleteCloseAlert(MeetingControlAlertSignInStarted);
        emit sigDeleteCloseAlert(MeetingControlAlertQuizStarted);
        emit sigCloseQuiz();
        return;
    }
    const QString time = BusinessTextHelper::getTimeStrFromSeconds(left);
    QString text;
    switch (_countdownType) {
    case MeetingControlAlertSignInStarted:
        text = _countdownText(_signInTypeNo, nullptr, time);
        break;
    case MeetingControlAlertQuizStarted:
        text = _countdownText(_quizTypeNo, QT_TR_NOOP("距答题结束还有%1，请点击下方按钮，完成答题。"), time);
        break;
    case MeetingControlAlertEvaluationStarted:
        text = _countdownText(_evaluationTypeNo, QT_TR_NOOP("距评价结束还有%1，请点击下方按钮，完成评价。"), time);
        break;
    case MeetingControlAlertVoteStarted:
        text = _countdownText(_voteTypeNo, QT_TR_NOOP("距投票结束还有%1，请点击下方按钮，完成投票"), time);
        break;
    default:
        break;
    }
    _remainingSeconds = QString::number(left);
    emit sigTimerUpdateAlert(texts()->getInformativeRichText(text, time));
}

void MeetingControlManager::_startCountdown(const ZkInteractiveToolEvent& event, bool keepRemaining)
{
    const QString remaining = _remainingSeconds;
    _killCountdown();
    // The sign-in's tick goes on from where it was.
    _remainingSeconds = keepRemaining ? remaining : QString::number(countdownSeconds(event));
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &MeetingControlManager::handleMeetingControlTimer);
    _countdownTimer = timer;
    timer->start(kTickMs);
}

void MeetingControlManager::_killCountdown()
{
    if (!_countdownTimer)
        return;
    _countdownTimer->stop();
    // The tick itself may be what ends it.
    _countdownTimer->deleteLater();
    _countdownTimer = nullptr;
}

// Texts

QString MeetingControlManager::_text(unsigned int typeNo, int code, const char* fallback) const
{
    return texts()->getTextWith(typeNo, code, tr(fallback));
}

void MeetingControlManager::_hint(unsigned int typeNo, int code, const char* hint, int titleCode, const char* title)
{
    emit sigShowCommonHint(_text(typeNo, code, hint), _text(typeNo, titleCode, title));
}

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

QString MeetingControlManager::_countdownText(unsigned int typeNo, const char* counting, const QString& time) const
{
    // The sign-in's countdown is two pieces around the time.
    const QString fallback = counting ? tr(counting).arg(time)
                                      : tr("距签到结束还有") + time + tr("，请点击下方按钮，完成签到。");
    // The service's wording goes into a rich message: escaped first.
    QString text = texts()->getTextWith(typeNo, 3, fallback).toHtmlEscaped();
    text.replace(QStringLiteral("{0}"), time);
    return text;
}

QString MeetingControlManager::_startMessage(const ZkInteractiveToolEvent& event, unsigned int typeNo,
                                             const char* plain, const char* counting) const
{
    if (!hasCountdown(event))
        return texts()->getTextWithoutTime(_text(typeNo, 3, plain)).toHtmlEscaped();
    const int seconds = _remainingSeconds.isEmpty() ? countdownSeconds(event) : _remainingSeconds.toInt();
    const QString time = BusinessTextHelper::getTimeStrFromSeconds(seconds);
    return texts()->getInformativeRichText(_countdownText(typeNo, counting, time), time);
}

QString MeetingControlManager::_endMessage(qint64 endTimeMs, unsigned int typeNo, const char* fallback) const
{
    const QString endText = BusinessTextHelper::timestampSwitchTime(int(endTimeMs / 1000), QStringLiteral("HH:mm:ss"));
    QString text = texts()->getTextWith(typeNo, 9, tr(fallback).arg(endText)).toHtmlEscaped();
    text.replace(QStringLiteral("{0}"), endText);
    return texts()->getInformativeRichText(text, endText);
}

// Pages

QString MeetingControlManager::_answerBase() const
{
    const QString current = pageUrl(_currentEvent);
    return current.isEmpty() ? pageUrl(_previousEvent) : current;
}

QString MeetingControlManager::_resultBase() const
{
    const QString current = resultUrl(_currentEvent);
    return current.isEmpty() ? resultUrl(_previousEvent) : current;
}

QString MeetingControlManager::_pageAddress(const QString& base, bool vote) const
{
    QUrl url(base, QUrl::StrictMode);
    // Appended to a query the page address may have; the parameters come encoded already.
    QString query = url.query(QUrl::FullyEncoded);
    if (!query.isEmpty())
        query += QLatin1Char('&');
    query += QStringLiteral("questionnaireId=") +
             QString::fromLatin1(QUrl::toPercentEncoding(questionnaireId(_currentEvent))) + QLatin1Char('&') +
             KorvSdkAdaptor::getInstance()->getQuizH5UrlParam();
    if (vote) {
        quint64 localEnd = std::numeric_limits<quint64>::max();
        if (hasCountdown(_currentEvent))
            localEnd = quint64((double(countdownSeconds(_currentEvent)) + _voteStartTime) * 1000.0);
        query += QStringLiteral("&localEndtime=") + QString::number(localEnd);
    }
    url.setQuery(query, QUrl::TolerantMode);
    // The address carries the account's key: only the service's own pages get it.
    if (!url.isValid() || !KorvSdkAdaptor::getInstance()->isServicePage(url)) {
        UILogImpl("UI", 2, "%s refused a page that is no service page: %s", "_pageAddress",
                  qUtf8Printable(url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString()));
        return QString();
    }
    return url.toString(QUrl::FullyEncoded);
}

void MeetingControlManager::_openPage(const QString& base, const QString& title, bool vote, const QString& endUtcTime)
{
    const QString address = _pageAddress(base, vote);
    if (address.isEmpty())
        return;
    emit sigShowQuizH5Window(address, title, endUtcTime);
}

void MeetingControlManager::_closeSheet()
{
    _quizStatus = QuizNone;
    emit sigCloseQuiz();
    emit sigHideCommonHint();
}
