#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <functional>

class QObject;
class QTimer;

// The one countdown of the interactive tools: a tick a second that renews the
// time left in the alert of the tool counting down, and the start and end
// messages of the tools' alerts, which carry a time.
class MeetingToolCountdown
{
    // Its texts are the manager's: the same catalogue entries and translations.
    Q_DECLARE_TR_FUNCTIONS(MeetingControlManager)

public:
    struct Hooks
    {
        // The owner's tick, which the timer calls.
        std::function<void()> tick;
        // The owner's catalogue text: type number, code, built-in text.
        std::function<QString(unsigned int, int, const char*)> text;
        // The catalogue type number of the tool whose start alert has this type.
        std::function<unsigned int(int)> typeNumber;
        // The alert's message with the time left.
        std::function<void(const QString&)> update;
        // Time is up: the alerts and the tool's page go.
        std::function<void()> expired;
    };

    // The timer is the owner's child.
    MeetingToolCountdown(QObject* owner, Hooks hooks);

    bool isRunning() const { return _countdownTimer != nullptr; }
    QString remainingSeconds() const { return _remainingSeconds; }
    void setRemainingSeconds(int seconds) { _remainingSeconds = QString::number(seconds); }
    // The start alert type of the tool whose texts the tick builds.
    int type() const { return _countdownType; }
    void setType(int type) { _countdownType = type; }

    // Ticks from the given seconds, or with keepRemaining from the time left.
    void start(int seconds, bool keepRemaining = false);
    void kill();
    // Kills it and forgets the time left.
    void stop();
    // One second on while wanted (a counting sign-in or an alert showing);
    // otherwise it stops.
    void tick(bool wanted);

    // The message of a start alert: the countdown with its time, or the text without it.
    QString startMessage(bool counted, int seconds, unsigned int typeNo, const char* plain,
                         const char* counting) const;
    QString endMessage(qint64 endTimeMs, unsigned int typeNo, const char* fallback) const;

private:
    QString _countdownText(unsigned int typeNo, const char* counting, const QString& time) const;

    QObject* _owner;
    Hooks _hooks;
    int _countdownType = 0;
    QString _remainingSeconds;
    QPointer<QTimer> _countdownTimer;
};
