/*
 * Turns the meeting window into a live-broadcast window: it stores the page address, adds an exit
 * button to the bottom bar, resizes the window and puts a side bar with the page beside the call.
 * Later state reports decide whether that button offers to end the broadcast or just to leave it.
 */
#include "meeting/MeetingWindow.h"

#include "meeting/SideBarWindow.h"
#include "meeting/ZkToolBarController.h"
#include "ui_MeetingWindow.h"

#include "app/UILog.h"
#include "sdk/KorvSdkAdaptor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QPushButton>

// The live-broadcast window: its exit button, the live page beside the call
// and who runs the broadcast.

void MeetingWindow::setLiveUrl(const QString& url)
{
    m_liveUrl = url;
    m_liveMode = true;
    // The flag is added to those already set, so the other frameless attributes survive.
    setFramelessAttributes(framelessAttributes() | ZkFL::WMFullScreenHasBorder);
    m_toolBarController->setIsLive(true);
    // The button is made once; another call with a new address keeps it and its single click
    // connection.
    if (!m_liveExitButton) {
        auto* button = new QPushButton(m_ui->bottom_bar);
        m_liveExitButton = button;
        button->setObjectName(QStringLiteral("bt_live_exit"));
        button->resize(50, 26);
        QFont font = button->font();
        font.setPointSize(10);
        button->setFont(font);
        button->setText(tr("退出直播"));
        button->adjustSize();
        button->setStyleSheet(QStringLiteral("QPushButton{color:white;background-color:rgb(207, 85, 88);"
                                             "border-radius:3px;padding: 6px 5px 6px 5px;}"));
        connect(button, &QPushButton::clicked, this, [this] { handleRecordStateOnClosed(false); });
        if (QLayout* layout = m_ui->bottom_bar->layout()) {
            layout->setContentsMargins(0, 0, 10, 0);
            layout->addWidget(button);
        }
    }
    resize(1320, 628);
    moveToScreenCenter(screen());
    // The side bar loads m_liveUrl, so the address has to be stored before this call.
    _placeSideBar();
}

void MeetingWindow::_placeSideBar()
{
    // An existing side bar is left as it is, which keeps a second one out of the layout.
    if (m_sideBarWindow)
        return;
    QWidget* host = m_ui->wgt_sidebar;
    host->setFixedWidth(360);
    QLayout* layout = host->layout();
    if (!layout) {
        layout = new QVBoxLayout(host);
        layout->setObjectName(QStringLiteral("verticalLayout_3"));
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    m_sideBarWindow = new SideBarWindow(host);
    m_sideBarWindow->loadUrl(m_liveUrl);
    layout->addWidget(m_sideBarWindow);
    host->show();
    m_sideBarWindow->show();
}

void MeetingWindow::onLiveStateChanged(int, bool, const QString&, const QString& callUri)
{
    if (!m_liveMode || !m_liveExitButton)
        return;
    // The owner is whoever has the same call URI as this client; the owner's button reads as
    // ending the broadcast, everyone else's as leaving it.
    m_liveOwner = callUri == m_sdk->getCallUri();
    UILogImpl("UI", 2, "%s owner:%d", "onLiveStateChanged", int(m_liveOwner));
    m_liveExitButton->setText(m_liveOwner ? tr("结束直播") : tr("退出直播"));
}
