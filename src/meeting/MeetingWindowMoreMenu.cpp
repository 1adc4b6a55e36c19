/*
 * Builds the more menu, sets its entries from the call, the conference rules and the chat and
 * translation state, and shows or hides it above the bottom bar. The entries are not kept up to
 * date here between clicks; they are set again on each click of the more button. Closing goes
 * through the same button or through _hideMoreMenu(), and both then refresh the tool bar policy.
 */
#include "meeting/MeetingWindow.h"

#include "app/ConfigurationManager.h"
#include "chat/IMManager.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/MeetingSettings.h"
#include "meeting/features/TransLateAdapator.h"
#include "video/VideoCell.h"
#include "ui_MeetingWindow.h"

#include "app/UILog.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingSpeakingController.h"

// The tool bar's more menu: made once with the window, prepared from the
// meeting's state and toggled by the more button.

void MeetingWindow::initMeetingSettingMenu()
{
    if (!m_meetingSettings) {
        m_meetingSettings = new MeetingSettings(this);
        // As a sub-window the menu stays inside the meeting window, so its position is given in
        // the window's own coordinates.
        m_meetingSettings->setWindowFlags(Qt::SubWindow | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    }
    connect(m_meetingSettings, &MeetingSettings::pushAudioSet, this, &MeetingWindow::showAudioDialog);
    connect(m_meetingSettings, &MeetingSettings::pushChat, this, &MeetingWindow::_imAction);
    connect(m_meetingSettings, &MeetingSettings::popAiVideoWidget, this, &MeetingWindow::onPopAiVideoWidget);
    // Interpretation exists only with the sign-on edition.
    if (ConfigurationManager::isYolmLogin())
        connect(m_meetingSettings, &MeetingSettings::pushTranslate, this, &MeetingWindow::showTranlateDialog);
}

void MeetingWindow::_moreButtonAction()
{
    // This runs on the closing click as well, and it uses the menu without a check:
    // initMeetingSettingMenu() must have run before.
    _prepareMoreMenu();
    if (m_meetingSettings->isHidden()) {
        // The height is set after the entries are chosen and before the move, because the position
        // below is worked out from it.
        m_meetingSettings->setMeetingSettingHeight();
        m_meetingSettings->show();
        m_meetingSettings->raise();
        const int shadow = shadowOffset();
        // The menu's lower edge sits 3 pixels above the bottom bar, inside the shadow. With a
        // window 720 high, a bar of 60, a menu of 300 and a shadow of 10, it goes to x 13 and y
        // 720 - 60 - 300 - 10 - 3 = 347.
        m_meetingSettings->move(shadow + 3, height() - m_ui->bottom_bar->height() - m_meetingSettings->height() -
                                                shadow - 3);
        UILogImpl("UI", 2, "%s, meetingsettings pos is,y:%d, px:%d, py:%d, pw:%d, ph:%d", "_moreButtonAction",
                  m_meetingSettings->y(), m_notifyWidget->x(), m_notifyWidget->y(), m_notifyWidget->width(),
                  m_notifyWidget->height());
    } else {
        m_meetingSettings->hide();
        _refreshToolBarPolicy();
        UILogImpl("UI", 2, "%s meetingsettings is hidden", "_moreButtonAction");
    }
    m_meetingSettings->refreshIMTag(IMManager::instance()->getUnreadCount());
    _refreshIMTag();
}

void MeetingWindow::_prepareMoreMenu()
{
    reloadRequesetSpeakBtn();
    if (m_call.numberType == QLatin1String("CONFERENCE"))
        m_meetingSettings->setShowButton(MeetingSettings::InviteUrl);
    else
        m_meetingSettings->setHiddenButton(MeetingSettings::InviteUrl);
    if (m_conf.farEndCameraDisabled())
        m_meetingSettings->closeSettingButton(MeetingSettings::RemoteCamera);
    else
        m_meetingSettings->openSettingButton(MeetingSettings::RemoteCamera);
    const Translate::TranlationSource& translation = Translate::TransLateAdapator::getInstance()->getTranslation();
    // The order of the cases matters. A translator with both languages set sees the entry but
    // closed, even though languages are on offer; others get it open if there is at least one
    // language; without valid data or languages it is hidden.
    if (!translation.valid) {
        m_meetingSettings->setHiddenButton(MeetingSettings::Translate);
    } else if (translation.originalLanguageId > 0 && translation.translateLanguageId > 0 &&
               translation.isTranslator) {
        m_meetingSettings->setShowButton(MeetingSettings::Translate);
        m_meetingSettings->closeSettingButton(MeetingSettings::Translate);
    } else if (!translation.languages.empty()) {
        m_meetingSettings->setShowButton(MeetingSettings::Translate);
        m_meetingSettings->openSettingButton(MeetingSettings::Translate);
    } else {
        m_meetingSettings->setHiddenButton(MeetingSettings::Translate);
    }
    if (m_concerns->speaking().isRenameAllowed())
        m_meetingSettings->openSettingButton(MeetingSettings::ModifyName);
    else
        m_meetingSettings->closeSettingButton(MeetingSettings::ModifyName);
    if (IMManager::instance()->enableIM())
        m_meetingSettings->openSettingButton(MeetingSettings::Chat);
    else
        m_meetingSettings->closeSettingButton(MeetingSettings::Chat);
    _hideIMBubbleView();
}

void MeetingWindow::_hideMoreMenu(bool toolBarToo)
{
    // Nothing is refreshed when the menu is missing or already hidden, so this can be called
    // freely from any place that wants the menu gone.
    if (!m_meetingSettings || m_meetingSettings->isHidden())
        return;
    m_meetingSettings->hide();
    if (toolBarToo)
        m_toolBarController->toolBar()->setMeetingSettingShow(false);
    _refreshToolBarPolicy();
    _refreshIMTag();
}
