/*
 * Creates the pages for the user's meetings and live streams and routes their signals to the home
 * window's handlers.
 */
#include "home/HomeWidget.h"

#include "sdk/KorvSdkAdaptor.h"
#include "ui_HomeWidget.h"
#include "web/H5Manager.h"
#include "web/MyLivePage.h"
#include "web/MyMeetingsPage.h"

void HomeWidget::_loadWebPages()
{
    m_myMeetingsPage = new MyMeetingsPage(nullptr);
    connect(m_myMeetingsPage, &MyMeetingsPage::sigMeetingStart, this, &HomeWidget::onStartMyMeeting);
    connect(m_myMeetingsPage, &MyMeetingsPage::sigCompereStart, this, &HomeWidget::onCompereStart);

    const QString liveAddress = QString::fromUtf8(KorvSdkAdaptor::getInstance()->serverConfig().text6.c_str());
    m_myLivePage = new MyLivePage(liveAddress, nullptr);
    connect(m_myLivePage, &MyLivePage::sigLiveStart, this, &HomeWidget::onStartMeetingFromMyLive);
    // Here this is the home window, so the signal hides the whole window, not the live page.
    connect(m_myLivePage, &MyLivePage::sigSetLiveManagerUrl, this, &QWidget::hide);
    // The end of a live stream is treated as the end of a meeting without a message, and after
    // that the live view is closed.
    connect(m_myLivePage, &MyLivePage::sigSSetLiveEnd, this, [this] {
        onMeetingEnd(QString());
        onCloseLive();
    });
    connect(m_myLivePage, &MyLivePage::sigMyLiveOpenMeetingControl, this, &HomeWidget::onMyLiveOpenMeetingControl);
    // The preview window of the page manager does not outlive the home window.
    connect(this, &QObject::destroyed, H5Manager::getInstance(), &H5Manager::closeLive);
}
