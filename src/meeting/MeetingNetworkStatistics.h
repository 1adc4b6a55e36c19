#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class NetWorkDataShow;
class QAbstractButton;

// Opens the statistics window on a double click of the meeting window's
// network icon: two clicks at most 999 ms apart. While the window is open
// further clicks do nothing; once it closes it is deleted and the next double
// click builds a fresh one.
class MeetingNetworkStatistics : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kDoubleClickMs = 999;

    MeetingNetworkStatistics(QAbstractButton* icon, QObject* parent);
    ~MeetingNetworkStatistics() override;

    // Milliseconds since any fixed moment; the wall clock unless a test sets one.
    void setClockForTesting(std::function<qint64()> clock) { m_clock = std::move(clock); }

public slots:
    void onNetworkIconClicked();
    void onCloseNetWorkDataShow();

private:
    QPointer<NetWorkDataShow> m_window;
    std::function<qint64()> m_clock;
    int m_clicks = 0;
    qint64 m_firstClickMs = 0;
    qint64 m_secondClickMs = 0;
    bool m_open = false;
};
