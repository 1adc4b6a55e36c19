#pragma once

#include <QObject>

class QTimer;

// The wait before a verification code may be asked for again: counts whole
// seconds down on a one-second timer. The pages own their button's texts and
// looks; they follow sigTick and sigFinished.
class ZkResendCountdown : public QObject
{
    Q_OBJECT

public:
    static constexpr int kResendSeconds = 60;

    explicit ZkResendCountdown(QObject* parent = nullptr);

    // Counts down from `seconds`; sigTick(seconds) comes at once.
    void start(int seconds = kResendSeconds);
    // Ends the count now; sigFinished frees the button.
    void stop();
    // Nothing left to wait for: the next tick frees the button.
    void zero() { m_secondsLeft = 0; }
    int secondsLeft() const { return m_secondsLeft; }
    bool isRunning() const;

signals:
    void sigTick(int secondsLeft);
    void sigFinished();

public slots:
    // One second less: sigTick while seconds are left, else sigFinished.
    void onTick();

private:
    QTimer* m_timer;
    int m_secondsLeft = 0;
};
