/*
 * Shows three application-modal alerts when a call cannot simply go on, and turns the user's
 * answer into either another call or the end of the meeting. A dialog is built on its first
 * request and kept in a QPointer, so its signals are connected once and later requests reopen it.
 * Declining and the dialog's close action both lead to _endByAlert; agreeing calls again with the
 * values kept in the call context. The conflict alert takes a longer way: a query result, the
 * dialog, a request to the SDK to end the other meeting, and onEndConlictMeeting, which calls
 * again on code 0.
 */
#include "meeting/controllers/MeetingCallAlerts.h"

#include "app/ErrorCodeHelper.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkJoinDefaults.h"
#include "app/ZkPeerText.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingCallContext.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkToast.h"
#include "sdk/KorvSdkText.h"

#include <QVariant>

namespace {
const QString kAlertEndReason = QStringLiteral("STATE:200");

} // namespace

ZkDialog* MeetingCallAlerts::_makeAlert(int contentType)
{
    // A window of its own, released with the window (closeAlerts).
    auto* dialog = new ZkDialog(ZkDialog::DialogContentType(contentType), ZkDialog::BottomButtons, nullptr);
    dialog->setObjectName(QStringLiteral("MeetingEndAlert"));
    // Blocks input to the application's other windows while the alert is up, although the code
    // that opened it runs on at once.
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog;
}

void MeetingCallAlerts::_openAlert(ZkDialog* dialog)
{
    // Fault mended: run in a nested event loop under the queued call-state
    // slot, the window could be deleted meanwhile (its owner closing it) and
    // was used again on return; the alert is modal without a loop of its own.
    dialog->showCenter(&window(), false);
}

void MeetingCallAlerts::_endByAlert()
{
    // Stored before finishedMeeting, so that the reason is already in the cache when the window's
    // closing steps run.
    ZkCache::instance()->set(kAlertEndReason, ZkCacheKey::meetingResumeEndReason());
    window().finishedMeeting(kAlertEndReason);
}

ZkDialog* MeetingCallAlerts::pendingDialog() const
{
    // The first visible alert wins, in the order camera, cannot join, conflict. A dialog deleted
    // meanwhile reads as null and is passed over.
    for (const QPointer<ZkDialog>& dialog : {m_forceCameraDialog, m_canNotJoinDialog, m_conflictDialog})
        if (dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

void MeetingCallAlerts::closeAlerts()
{
    // deleteLater leaves the dialog alive until control is back in the event loop, so closing from
    // within one of its own signals does not destroy the sender.
    for (QPointer<ZkDialog>* dialog : {&m_forceCameraDialog, &m_canNotJoinDialog, &m_conflictDialog}) {
        if (*dialog) {
            (*dialog)->close();
            (*dialog)->deleteLater();
        }
    }
}

void MeetingCallAlerts::showForceOnCameraNote()
{
    if (!m_forceCameraDialog) {
        ZkDialog* dialog = _makeAlert(ZkDialog::ContentMessage);
        m_forceCameraDialog = dialog;
        dialog->setWindowTitle(MeetingWindow::tr("提示"));
        dialog->setSubTitle(MeetingWindow::tr("入会提醒"));
        dialog->setMessage(MeetingWindow::tr("主持人已禁止关闭摄像头入会，请开启摄像头"));
        dialog->addButton(MeetingWindow::tr("取消"), ZkDialogButton::White);
        dialog->addButton(MeetingWindow::tr("开启摄像头"), ZkDialogButton::Blue);
        // Answer 1 goes on with the camera; any other value, such as 0, ends the meeting.
        connect(dialog, &ZkDialog::clickedButton, this, [this](int sign) {
            m_forceCameraDialog->close();
            if (sign != 1) {
                _endByAlert();
                return;
            }
            // While this flag is set, MeetingCallController::makeCall replaces its mute arguments
            // with the join defaults, and the false passed below for the camera could be lost.
            ZkCache::instance()->set(false, ZkCacheKey::useMicCameraMuteDefault());
            const MeetingCallContext& ctx = call();
            window().makeCall(ctx.number, ctx.displayName, QString(), false,
                              sdk()->getJoinMeetingAudioStatus(), ctx.extraText, ctx.scheduledMeetingId,
                              ctx.callMode);
        });
        connect(dialog, &ZkDialog::sigCloseAction, this, &MeetingCallAlerts::_endByAlert);
    }
    window().stateWidget()->setMeetingState(MeetingStateWidget::StateInMeeting);
    _openAlert(m_forceCameraDialog);
}

void MeetingCallAlerts::showAlertForCanNotJoin()
{
    if (!m_canNotJoinDialog) {
        ZkDialog* dialog = _makeAlert(ZkDialog::ContentMessage);
        m_canNotJoinDialog = dialog;
        dialog->setSubTitle(MeetingWindow::tr("会议未开始"));
        dialog->setMessage(MeetingWindow::tr("主持人有另一场会议正在进行，请等待主持人开始会议后加入"));
        dialog->addButton(MeetingWindow::tr("知道了"), ZkDialogButton::Blue);
        connect(dialog, &ZkDialog::clickedButton, this, [this] {
            m_canNotJoinDialog->close();
            _endByAlert();
        });
        connect(dialog, &ZkDialog::sigCloseAction, this, &MeetingCallAlerts::_endByAlert);
    }
    _openAlert(m_canNotJoinDialog);
}

void MeetingCallAlerts::onQueryMeetingConlictInfo(const KorvSDK::ZkMeetingConlictInfo& info)
{
    // A nonzero result brings no conflict details to show, so the meeting ends without an alert
    // and a toast gives the description.
    if (info.resultCode != 0) {
        _endByAlert();
        ZkToast::instance()->show(window().notifyWidget(),
                                  ErrorCodeHelper::instance()->apiResponseDescription(info.resultCode));
        return;
    }
    showAlertForConlictMeeting(korvText(info.message), korvText(info.meetingNumber),
                               korvText(info.subject));
}

void MeetingCallAlerts::showAlertForConlictMeeting(const QString& id, const QString& number,
                                                   const QString& subject)
{
    if (!m_conflictDialog) {
        ZkDialog* dialog = _makeAlert(ZkDialog::ContentMeetingInProgress);
        m_conflictDialog = dialog;
        dialog->addButton(MeetingWindow::tr("取消"), ZkDialogButton::White);
        dialog->addButton(MeetingWindow::tr("确定"), ZkDialogButton::Blue);
        connect(dialog, &ZkDialog::clickedButton, this, [this](int sign) {
            m_conflictDialog->close();
            if (sign == 1)
                sdk()->endConlictMeeting(
                    m_conflictDialog->property("zk.conflict.id").toString().toUtf8().constData());
            else
                _endByAlert();
        });
        connect(dialog, &ZkDialog::sigCloseAction, this, &MeetingCallAlerts::_endByAlert);
    }
    // Written on each showing, because the click handler is connected once and reads the id from
    // this property. After a conflict A and then a conflict B, confirming ends B.
    m_conflictDialog->setProperty("zk.conflict.id", id);
    m_conflictDialog->setSubTitle(MeetingWindow::tr("会议号：") + number);
    m_conflictDialog->setMessage(MeetingWindow::tr("会议主题：") + ZkPeerText::isolate(subject));
    _openAlert(m_conflictDialog);
}

void MeetingCallAlerts::onEndConlictMeeting(int code)
{
    if (code != 0) {
        _endByAlert();
        ZkToast::instance()->show(window().notifyWidget(),
                                  ErrorCodeHelper::instance()->apiResponseDescription(code));
        return;
    }
    // The other meeting is over, so the same call is placed again from the context, with an empty
    // password and both mute states taken from the join defaults.
    const MeetingCallContext& ctx = call();
    window().makeCall(ctx.number, ctx.displayName, QString(), ZkJoinDefaults::cameraOff(false),
                      ZkJoinDefaults::micMuted(false), ctx.extraText, ctx.scheduledMeetingId, ctx.callMode);
}
