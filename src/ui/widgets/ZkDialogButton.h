#pragma once

#include <QPushButton>
#include <QString>

// The push button of the message dialog's button row. It can count down and
// then click itself; its title may hold "%1" for the seconds left.
class ZkDialogButton : public QPushButton
{
    Q_OBJECT

public:
    enum Style {
        White = 0,
        Blue = 1,
        Red = 2,
    };

    explicit ZkDialogButton(Style style, QWidget* parent = nullptr);

    void setSign(int sign) { m_sign = sign; }
    int sign() const { return m_sign; }
    void setTitle(QString title);
    void startCountdown(unsigned char seconds);
    bool isCountingDown() const { return m_timerId != -1; }
    unsigned char remainingSeconds() const { return m_remainingSeconds; }

    static QString styleSheetFor(int style);

signals:
    void sigClicked(int sign);

public slots:
    void updateCountdownTitle();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void _showTitle();

    int m_style = White;
    int m_sign = -1;
    int m_timerId = -1;
    unsigned char m_remainingSeconds = 0;
    QString m_title;
};
