#include "meeting/MeetingNetworkStatistics.h"

#include "meeting/NetWorkDataShow.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QTimer>

MeetingNetworkStatistics::MeetingNetworkStatistics(QAbstractButton* icon, QObject* parent)
    : QObject(parent), m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    connect(icon, &QAbstractButton::clicked, this, &MeetingNetworkStatistics::onNetworkIconClicked);
}

MeetingNetworkStatistics::~MeetingNetworkStatistics()
{
    // A top-level window of its own: it ends with the meeting.
    if (m_window)
        m_window->deleteLater();
}

void MeetingNetworkStatistics::onNetworkIconClicked()
{
    ++m_clicks;
    if (m_clicks == 1)
        m_firstClickMs = m_clock();
    if (m_open || m_clicks != 2)
        return;
    m_secondClickMs = m_clock();
    if (m_secondClickMs - m_firstClickMs > kDoubleClickMs) {
        // Too slow: the second click does not begin a new pair.
        m_clicks = 0;
        return;
    }
    m_window = new NetWorkDataShow(nullptr);
    m_window->setWindowFlags(Qt::FramelessWindowHint);
    m_window->show();
    QPointer<NetWorkDataShow> window = m_window;
    QTimer::singleShot(100, this, [window] {
        if (window)
            window->activateWindow();
    });
    m_open = true;
    connect(m_window, &NetWorkDataShow::closeNetWorkDataShow, this, &MeetingNetworkStatistics::onCloseNetWorkDataShow);
    m_clicks = 0;
}

void MeetingNetworkStatistics::onCloseNetWorkDataShow()
{
    // Sent twice by the close button: the second finds nothing left to do.
    m_open = false;
    m_clicks = 0;
    if (m_window) {
        m_window->deleteLater();
        m_window = nullptr;
    }
}
