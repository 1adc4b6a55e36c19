#pragma once

#include "meeting/features/MeetingControlAlert.h"
#include "sdk/KorvSdkRecords.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QTimer;

// The attendee's side of the host's interactive tools (sign-in, quiz, vote,
// evaluation): turns the service's announcements into alerts, hints, toasts,
// countdowns and tool pages, which the meeting window draws, and takes the
// user's answers back as calls. It also tells of a granted or withdrawn co-host right.
class MeetingControlManager : public QObject
{
    Q_OBJECT

public:
    enum QuizStatus {
        QuizNone = 0,
        QuizStarted = 1,
        QuizPageOpen = 2,
        QuizSubmitted = 3,
        QuizSubmittedInTime = 4,
        QuizResultPublished = 5,
        QuizResultShown = 6,
    };
    enum EvaluationStatus {
        EvaluationNone = 0,
        EvaluationStarted = 1,
        EvaluationPageOpen = 2,
        EvaluationSubmitted = 3,
    };

    explicit MeetingControlManager(QObject* parent = nullptr);

    void handleSignatureWsMsg(bool start, const KorvSDK::ZkInteractiveToolEvent& event, bool onHold,
                              QString meetingId);
    void handleAnswerWsMsg(bool publish, const KorvSDK::ZkInteractiveToolEvent& event, bool onHold,
                           QString meetingId);
    void handleSubmitSignatureInfosResult(const KorvSDK::ZkSubmitSignResult& result);
    void meetingControlDialogClick(int index, MeetingControlAlertType type);
    void meetingControlDialogClose(MeetingControlAlertType type);
    void commonHintBtnAction();
    void handleQuizDidSubmitted(int status, bool windowGone);
    void handleEvaluationDidSubmitted();
    void handleHideMeetingControlWindow();
    // The meeting window accepts another call: the countdown and the statuses go.
    void clearAll();

    void setQuizStatus(QuizStatus status) { _quizStatus = status; }
    void setEvaluationStatus(EvaluationStatus status) { _evaluationStatus = status; }
    bool isProcessing(MeetingControlAlertType type) const;

    // Read by tests.
    int quizStatus() const { return _quizStatus; }
    int evaluationStatus() const { return _evaluationStatus; }
    int voteStatus() const { return _voteStatus; }
    QString remainingSeconds() const { return _remainingSeconds; }
    bool hasCountdown() const { return _countdownTimer != nullptr; }
    bool isAlertShowing() const { return _alertShowing; }

    // The tool fields of the SDK's announcement record.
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

signals:
    void sigShowMeetingControlAlert(const MeetingControlDialogInfo& info, QVector<MeetingControlBtn> btns,
                                    MeetingControlAlertType alertType);
    void sigDeleteCloseAlert(MeetingControlAlertType alertType);
    void sigTimerUpdateAlert(const QString& msg);
    void sigShowCommonHint(const QString& hint, const QString& title);
    void sigHideCommonHint();
    void sigShowToastInfo(const QString& msg);
    void sigShowQuizH5Window(const QString& url, const QString& title, const QString& endUtcTime);
    void sigCloseQuiz();

public slots:
    void handleMeetingControlTimer();
    void handleCoChairDialog(bool isCochair);

private:
    void handleSignInAlert(const KorvSDK::ZkInteractiveToolEvent& event);
    void handleSignInNoteAlert(const QMap<QString, QString>& note);
    void handleQuiz(bool start, const KorvSDK::ZkInteractiveToolEvent& event, bool onHold);
    void handleQuizAlert(const KorvSDK::ZkInteractiveToolEvent& event);
    void handleQuizResultAlert(const KorvSDK::ZkInteractiveToolEvent& event);
    void handleEvaluation(bool start, const KorvSDK::ZkInteractiveToolEvent& event, bool onHold);
    void handleEvaluationAlert(const KorvSDK::ZkInteractiveToolEvent& event);
    void handleEvaluationNoteAlert(const KorvSDK::ZkInteractiveToolEvent& event);
    void handleVote(bool start, const KorvSDK::ZkInteractiveToolEvent& event, bool onHold);
    void handleVoteAlert(const KorvSDK::ZkInteractiveToolEvent& event);
    void handleVoteNoteAlert(const KorvSDK::ZkInteractiveToolEvent& event);
    void handleVoteResultAlert(const KorvSDK::ZkInteractiveToolEvent& event);
    void handleVoteStatus();
    void sendSignatureRequestWith(const KorvSDK::ZkInteractiveToolEvent& event);

    void _startSignature(const KorvSDK::ZkInteractiveToolEvent& event);
    void _stopSignature(const KorvSDK::ZkInteractiveToolEvent& event, bool onHold);
    void _signInEnd(const KorvSDK::ZkInteractiveToolEvent& event, bool onHold);
    void _startCountdown(const KorvSDK::ZkInteractiveToolEvent& event, bool keepRemaining = false);
    void _killCountdown();
    void _closeSheet();
    void _hint(unsigned int typeNo, int code, const char* hint, int titleCode, const char* title);
    void _alert(MeetingControlAlertType type, unsigned int typeNo, int titleCode, const char* title, int subCode,
                const char* subTitle, const QString& message, const QVector<MeetingControlBtn>& buttons);
    QString _text(unsigned int typeNo, int code, const char* fallback) const;
    // The message of a start alert: the countdown with its time, or the text without it.
    QString _startMessage(const KorvSDK::ZkInteractiveToolEvent& event, unsigned int typeNo, const char* plain,
                          const char* counting) const;
    QString _countdownText(unsigned int typeNo, const char* counting, const QString& time) const;
    QString _endMessage(qint64 endTimeMs, unsigned int typeNo, const char* fallback) const;
    // The tool's page with the questionnaire and the page parameters; empty and
    // logged when it is no service page (it carries the account's key).
    QString _pageAddress(const QString& base, bool vote) const;
    void _openPage(const QString& base, const QString& title, bool vote = false,
                   const QString& endUtcTime = QString());
    QString _answerBase() const;
    QString _resultBase() const;

    KorvSDK::ZkInteractiveToolEvent _currentEvent;
    KorvSDK::ZkInteractiveToolEvent _previousEvent;
    int _countdownType = 0;
    int _evaluationStatus = EvaluationNone;
    int _quizStatus = QuizNone;
    int _voteStatus = 0;
    QString _remainingSeconds;
    QPointer<QTimer> _countdownTimer;
    int _signInTypeNo = 0;
    int _quizTypeNo = 0;
    int _voteTypeNo = 0;
    int _evaluationTypeNo = 0;
    double _voteStartTime = 0;
    bool _alertShowing = false;
};
