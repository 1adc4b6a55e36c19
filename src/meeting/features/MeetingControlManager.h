#pragma once

#include "meeting/features/MeetingControlAlert.h"
#include "meeting/features/MeetingSignIn.h"
#include "meeting/features/MeetingToolCountdown.h"
#include "meeting/features/MeetingToolPage.h"
#include "sdk/KorvSdkRecords.h"

#include <QObject>
#include <QString>
#include <QVector>

// The attendee's side of the host's interactive tools (sign-in, quiz, vote,
// evaluation): turns the service's announcements into alerts, hints, toasts,
// countdowns and tool pages, which the meeting window draws, and takes the
// user's answers back as calls. It also tells of a granted or withdrawn co-host right.
// The start and stop announcements and the sign-in, the countdown and the
// tools' pages are parts it owns (MeetingSignIn, MeetingToolCountdown,
// MeetingToolPage); they reach its texts, alerts and signals through hooks.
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
    void handleSubmitSignatureInfosResult(const KorvSDK::ZkSubmitSignResult& result)
    {
        _signIn.handleSubmitSignatureInfosResult(result);
    }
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
    QString remainingSeconds() const { return _countdown.remainingSeconds(); }
    bool hasCountdown() const { return _countdown.isRunning(); }
    bool isAlertShowing() const { return _alertShowing; }

    // The tool fields of the SDK's announcement record.
    static int messageType(const KorvSDK::ZkInteractiveToolEvent& event) { return MeetingToolPage::messageType(event); }
    static int kind(const KorvSDK::ZkInteractiveToolEvent& event) { return MeetingToolPage::kind(event); }
    static bool hasCountdown(const KorvSDK::ZkInteractiveToolEvent& event) { return MeetingToolPage::hasCountdown(event); }
    static int typeNumber(const KorvSDK::ZkInteractiveToolEvent& event) { return MeetingToolPage::typeNumber(event); }
    static int countdownSeconds(const KorvSDK::ZkInteractiveToolEvent& event)
    {
        return MeetingToolPage::countdownSeconds(event);
    }
    static qint64 endTime(const KorvSDK::ZkInteractiveToolEvent& event) { return MeetingToolPage::endTime(event); }
    static QString pageUrl(const KorvSDK::ZkInteractiveToolEvent& event) { return MeetingToolPage::pageUrl(event); }
    static QString resultUrl(const KorvSDK::ZkInteractiveToolEvent& event) { return MeetingToolPage::resultUrl(event); }
    static QString questionnaireId(const KorvSDK::ZkInteractiveToolEvent& event)
    {
        return MeetingToolPage::questionnaireId(event);
    }
    static QString meetingIdOf(const KorvSDK::ZkInteractiveToolEvent& event) { return MeetingToolPage::meetingIdOf(event); }
    static QString marker(const KorvSDK::ZkInteractiveToolEvent& event) { return MeetingToolPage::marker(event); }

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
    void sigShowSignInAlert(QString btnText = QString(), QString msg = QString(), QString subTitle = QString(),
                            QString title = QString());

public slots:
    void handleMeetingControlTimer();
    void handleCoChairDialog(bool isCochair);

private:
    void handleSignInAlert(const KorvSDK::ZkInteractiveToolEvent& event) { _signIn.handleSignInAlert(event); }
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
    void sendSignatureRequestWith(const KorvSDK::ZkInteractiveToolEvent& event)
    {
        _signIn.sendSignatureRequestWith(event);
    }

    void _closeSheet();
    void _hint(unsigned int typeNo, int code, const char* hint, int titleCode, const char* title);
    void _alert(MeetingControlAlertType type, unsigned int typeNo, int titleCode, const char* title, int subCode,
                const char* subTitle, const QString& message, const QVector<MeetingControlBtn>& buttons);
    QString _text(unsigned int typeNo, int code, const char* fallback) const;
    // The message of a start alert: the countdown with its time, or the text without it.
    QString _startMessage(const KorvSDK::ZkInteractiveToolEvent& event, unsigned int typeNo, const char* plain,
                          const char* counting) const;
    void _openPage(const QString& base, const QString& title, bool vote = false,
                   const QString& endUtcTime = QString());
    // The catalogue type number of the tool whose start alert has this type.
    unsigned int _toolTypeNumber(int type) const;
    MeetingToolCountdown::Hooks _countdownHooks();
    MeetingSignIn::Hooks _signInHooks();

    KorvSDK::ZkInteractiveToolEvent _currentEvent;
    KorvSDK::ZkInteractiveToolEvent _previousEvent;
    int _evaluationStatus = EvaluationNone;
    int _quizStatus = QuizNone;
    int _voteStatus = 0;
    int _quizTypeNo = 0;
    int _voteTypeNo = 0;
    int _evaluationTypeNo = 0;
    double _voteStartTime = 0;
    bool _alertShowing = false;
    // The kind of the alert last asked for while one is showing; -1 when none.
    int _shownAlertType = -1;
    MeetingToolPage _page;
    MeetingToolCountdown _countdown;
    MeetingSignIn _signIn;
};
