#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// The texts of one interactive-tool alert (sign-in, quiz, vote, evaluation).
struct MeetingControlDialogInfo
{
    QString title;
    // What the meeting window shows as the alert's title.
    QString alertTitle;
    QString subTitle;
    // Rich text: the service's wording in it is escaped.
    QString informativeText;
};

// One button of such an alert.
struct MeetingControlBtn
{
    QString text;
    int style = 0; // 0 plain, 1 primary
};

enum MeetingControlAlertType {
    MeetingControlAlertCoHost = 0,
    MeetingControlAlertSignInStarted = 1,
    MeetingControlAlertSignInEnded = 2,
    MeetingControlAlertQuizStarted = 4,
    MeetingControlAlertQuizEnded = 5,
    MeetingControlAlertQuizResult = 6,
    MeetingControlAlertEvaluationStarted = 7,
    MeetingControlAlertEvaluationEnded = 9,
    MeetingControlAlertVoteStarted = 10,
    MeetingControlAlertVoteEnded = 12,
};

Q_DECLARE_METATYPE(MeetingControlDialogInfo)
Q_DECLARE_METATYPE(MeetingControlBtn)
Q_DECLARE_METATYPE(MeetingControlAlertType)
