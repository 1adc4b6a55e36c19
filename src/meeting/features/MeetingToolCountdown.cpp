/*
 * Counts down the seconds of one tool at a time and words the alert messages that carry a time.
 * start() sets a one-second QTimer that calls the owner's tick hook; tick() takes a second off the
 * stored time, then passes a new message to the update hook or, at the end, calls the expired
 * hook. The time left is kept as text, and an empty text means that nothing is being counted.
 * startMessage() reads the same text, so an alert built midway shows the running time.
 */
#include "meeting/features/MeetingToolCountdown.h"

#include "meeting/features/BusinessTextHelper.h"
#include "meeting/features/MeetingControlAlert.h"

#include <QTimer>

#include <utility>

namespace {
constexpr int kCountdownTickMs = 1000;
} // namespace

MeetingToolCountdown::MeetingToolCountdown(QObject* owner, Hooks hooks)
    : _owner(owner)
    , _hooks(std::move(hooks))
{
}

void MeetingToolCountdown::start(int seconds, bool keepRemaining)
{
    const QString remaining = _remainingSeconds;
    // The old timer has to go first: two timers on the same hook would take two seconds off for
    // each one that passes.
    kill();
    // The sign-in's tick goes on from where it was.
    _remainingSeconds = keepRemaining ? remaining : QString::number(seconds);
    auto* timer = new QTimer(_owner);
    // The owner is the connection's context, so the hook is no longer called once the owner is
    // destroyed.
    QObject::connect(timer, &QTimer::timeout, _owner, _hooks.tick);
    _countdownTimer = timer;
    timer->start(kCountdownTickMs);
}

void MeetingToolCountdown::kill()
{
    if (!_countdownTimer)
        return;
    _countdownTimer->stop();
    // The tick itself may be what ends it.
    _countdownTimer->deleteLater();
    // deleteLater() leaves the timer alive until the event loop runs. Clearing the pointer here
    // makes isRunning() false at once and lets a second kill() return early.
    _countdownTimer = nullptr;
}

void MeetingToolCountdown::stop()
{
    kill();
    _remainingSeconds.clear();
}

void MeetingToolCountdown::tick(bool wanted)
{
    if (!wanted) {
        _remainingSeconds.clear();
        kill();
        return;
    }
    // With no time stored there is nothing to count, and neither hook is called.
    if (_remainingSeconds.isEmpty())
        return;
    const int left = _remainingSeconds.toInt() - 1;
    // The last second ends the count: a stored "1" gives 0, so the alert goes without ever showing
    // zero.
    if (left <= 0) {
        // State and timer are cleared before the hook runs, so a countdown started from inside
        // expired() is not wiped out afterwards.
        _remainingSeconds.clear();
        kill();
        _hooks.expired();
        return;
    }
    const QString time = BusinessTextHelper::getTimeStrFromSeconds(left);
    const unsigned int typeNo = _hooks.typeNumber(_countdownType);
    QString text;
    // The type selects the counting sentence. The sign-in passes null because _countdownText()
    // joins its sentence from two pieces.
    switch (_countdownType) {
    case MeetingControlAlertSignInStarted:
        text = _countdownText(typeNo, nullptr, time);
        break;
    case MeetingControlAlertQuizStarted:
        // QT_TR_NOOP only marks the literal for the translation tools; the lookup itself happens
        // in _countdownText() through tr().
        text = _countdownText(typeNo, QT_TR_NOOP("距答题结束还有%1，请点击下方按钮，完成答题。"), time);
        break;
    case MeetingControlAlertEvaluationStarted:
        text = _countdownText(typeNo, QT_TR_NOOP("距评价结束还有%1，请点击下方按钮，完成评价。"), time);
        break;
    case MeetingControlAlertVoteStarted:
        text = _countdownText(typeNo, QT_TR_NOOP("距投票结束还有%1，请点击下方按钮，完成投票"), time);
        break;
    default:
        break;
    }
    // Stored before the update hook is called, so that a hook reading remainingSeconds() gets the
    // value being shown.
    _remainingSeconds = QString::number(left);
    _hooks.update(BusinessTextHelper::instance()->getInformativeRichText(text, time));
}

QString MeetingToolCountdown::_countdownText(unsigned int typeNo, const char* counting, const QString& time) const
{
    // The sign-in's countdown is two pieces around the time.
    const QString fallback = counting ? tr(counting).arg(time)
                                      : tr("距签到结束还有") + time + tr("，请点击下方按钮，完成签到。");
    // Safe form: the service's wording goes into a rich message, where
    // markup in it would be drawn: escaped first (here and below).
    QString text = BusinessTextHelper::instance()->getTextWith(typeNo, 3, fallback).toHtmlEscaped();
    // The built-in sentence already holds the time; a text that has {0} instead gets it here.
    text.replace(QStringLiteral("{0}"), time);
    return text;
}

QString MeetingToolCountdown::startMessage(bool counted, int seconds, unsigned int typeNo, const char* plain,
                                           const char* counting) const
{
    BusinessTextHelper* texts = BusinessTextHelper::instance();
    if (!counted)
        return texts->getTextWithoutTime(_hooks.text(typeNo, 3, plain)).toHtmlEscaped();
    // A countdown already under way wins over the announced length: with "42" stored and 60 passed
    // in, the message shows 42 seconds.
    const int left = _remainingSeconds.isEmpty() ? seconds : _remainingSeconds.toInt();
    const QString time = BusinessTextHelper::getTimeStrFromSeconds(left);
    return texts->getInformativeRichText(_countdownText(typeNo, counting, time), time);
}

QString MeetingToolCountdown::endMessage(qint64 endTimeMs, unsigned int typeNo, const char* fallback) const
{
    BusinessTextHelper* texts = BusinessTextHelper::instance();
    // The end time comes in milliseconds and is cut to whole seconds, so 5999 counts as 5.
    const QString endText = BusinessTextHelper::timestampSwitchTime(int(endTimeMs / 1000), QStringLiteral("HH:mm:ss"));
    QString text = texts->getTextWith(typeNo, 9, tr(fallback).arg(endText)).toHtmlEscaped();
    text.replace(QStringLiteral("{0}"), endText);
    return texts->getInformativeRichText(text, endText);
}
