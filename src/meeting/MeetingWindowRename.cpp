/*
 * Takes a new name from the dialog to the SDK and applies it only when the SDK reports success.
 * The dialog lives from the menu entry until the result arrives, and holds the accepted name in
 * between. The result handler then brings the stored stream name, the local tile, the settings and
 * the listeners of sigVideoLocalNameChanged into line.
 */
#include "app/UILog.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingWindow.h"
#include "meeting/features/MeetingSettings.h"
#include "meeting/features/ZkModifyNameDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/ZkToast.h"
#include "video/AudioNameView.h"
#include "video/VideoCell.h"

#include <QLineEdit>

// Renaming oneself in the meeting: the more menu's rename entry, shown while
// the meeting controller allows it, opens the dialog; the SDK's answer
// applies the name.

void MeetingWindow::_initRenameAndRemoteCamera()
{
    connect(m_meetingSettings, &MeetingSettings::sigShowModifyDialog, this,
            &MeetingWindow::_showModifyNameDialog);
    connect(m_meetingSettings, &MeetingSettings::pushRemoteCamera, this,
            &MeetingWindow::_onRemoteCameraAction);
}

ZkModifyNameDialog* MeetingWindow::modifyNameDialog() const
{
    return m_modifyNameDialog;
}

void MeetingWindow::_showModifyNameDialog()
{
    if (!m_renameAllowed)
        return;
    // An existing dialog is reused as it stands; only a new one is filled with the current name,
    // which falls back to the SDK's user name when the stream has none.
    if (!m_modifyNameDialog) {
        const QString current = QString::fromUtf8(m_call.localStream.displayName.c_str());
        m_modifyNameDialog = new ZkModifyNameDialog(this, current.isEmpty() ? m_sdk->getUserName() : current);
        connect(m_modifyNameDialog, &ZkModifyNameDialog::sigSureBtnClicked, this,
                &MeetingWindow::_onModifyNameSure);
    }
    m_modifyNameDialog->show();
    // Centred over this window in screen coordinates: a window 1200 wide and a dialog 400 wide
    // give an offset of 400.
    m_modifyNameDialog->move(mapToGlobal(
        QPoint((width() - m_modifyNameDialog->width()) / 2, (height() - m_modifyNameDialog->height()) / 2)));
    m_modifyNameDialog->raise();
    m_modifyNameDialog->activateWindow();
    m_modifyNameDialog->nameEdit()->setFocus();
    m_modifyNameDialog->nameEdit()->selectAll();
    UILogImpl("UI", 2, "%s at %d,%d", "_showModifyNameDialog", m_modifyNameDialog->x(),
              m_modifyNameDialog->y());
}

void MeetingWindow::_closeModifyNameDialog()
{
    if (!m_modifyNameDialog)
        return;
    m_modifyNameDialog->close();
    m_modifyNameDialog->deleteLater();
    // Cleared at once, although deletion is deferred, so the next opening builds a fresh dialog
    // with the name then in force.
    m_modifyNameDialog = nullptr;
}

void MeetingWindow::_onModifyNameSure(const QString& name)
{
    UILogImpl("UI", 2, "%s", "_onModifyNameSure");
    m_sdk->setUserNameInMeeting(m_call.meetingId, m_call.remoteNumber, m_sdk->getCallUri(), name, m_call.mpvcToken);
}

void MeetingWindow::onModifyUserNameInMeetingResult(const KorvSDK::ZkBaseResult& result)
{
    UILogImpl("UI", 2, "%s code:%d", "onModifyUserNameInMeetingResult", result.resultCode);
    // The requested name exists only in the dialog, so without one even a successful result
    // changes nothing here.
    if (!m_modifyNameDialog)
        return;
    // Read the name before closing, because _closeModifyNameDialog clears the pointer it comes
    // from.
    const QString name = m_modifyNameDialog->acceptedName();
    _closeModifyNameDialog();
    // A failed request has closed the dialog by now, but leaves the old name everywhere.
    if (result.resultCode != 0 || name.isEmpty())
        return;
    m_call.localStream.displayName = KorvSDK::ZkString(name.toUtf8().constData());
    if (VideoCell* local = m_layout->localVideoCell()) {
        local->setCellName(name);
        UILogImpl("UI", 2, "rename applied, local tile shows %s",
                  qUtf8Printable(local->audioNameView()->name()));
    }
    m_meetingSettings->updateName(name);
    ZkToast::instance()->show(m_notifyWidget, tr("改名成功"));
    emit sigVideoLocalNameChanged(name);
}
