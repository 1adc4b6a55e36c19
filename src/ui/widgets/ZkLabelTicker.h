#pragma once

#include <QLabel>

// A label that scrolls one line of text in from its right edge and on to the
// left until the text has left it, then stops and reports finish().
class ZkLabelTicker : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kTickMs = 10;

    explicit ZkLabelTicker(QWidget* parent = nullptr);

    void setTickerText(const QString& text) { m_tickerText = text; }
    QString tickerText() const { return m_tickerText; }
    int scrollOffset() const { return m_offset; }
    bool isRunning() const { return m_running; }
    bool hasTimer() const { return m_timerId != 0; }
    void setStep(int step) { m_step = step; }
    int step() const { return m_step; }

    // One tick of the scroll, as the timer runs it.
    void tick();

    QSize sizeHint() const override;

signals:
    void finish();

public slots:
    void start();
    void stop();

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int _textWidth() const;

    int m_offset = 0;
    int m_timerId = 0;
    bool m_running = false;
    int m_step = 1;
    QString m_tickerText;
};
