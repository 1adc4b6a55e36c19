#include "meeting/MeetingWindow.h"

#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/ZkToolBarController.h"
#include "sdk/KorvSdkAdaptor.h"

// The call-centre page's reports: while it shows, the toolbar is in its
// call-centre mode; once it goes, the strip's page buttons stay locked until
// the call centre's own layout ends.

void MeetingWindow::showWebView()
{
    setupCCCUI(false);
    m_stateWidget->setMeetingState(MeetingStateWidget::StateCallCenter);
}

void MeetingWindow::hideWebView()
{
    setupCCCUI(true);
    emit flagNextButton(false);
    m_notifyWidget->setCCCLocked(true);
    m_sdk->log(QStringLiteral("hidewebWebview cccCalluri") + m_callCentreUri);
    m_stateWidget->setMeetingState(MeetingStateWidget::StateInMeeting);
}

void MeetingWindow::destoryCallCenterView()
{
    emit flagNextButton(false);
    m_notifyWidget->setCCCLocked(true);
    m_stateWidget->setMeetingState(MeetingStateWidget::StateInMeeting);
}

void MeetingWindow::setupCCCUI(bool connected)
{
    m_toolBarController->setCCCMode(true, connected);
}

void MeetingWindow::resetCCCUI()
{
    m_toolBarController->setCCCMode(false, false);
}
