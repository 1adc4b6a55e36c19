#include "meeting/MeetingWindow.h"
#include "meeting/features/MeetingSettings.h"

#include "meeting/MeetingLayout.h"

#include "meeting/ZkToolBarController.h"
#include "meeting/features/ApplyRequesetDetailDialog.h"
#include "meeting/features/MeetingMuteRequestDialog.h"

#include "app/QtJson.h"
#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkPeerText.h"
#include "app/ZkStatisticsManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkToast.h"
#include "video/VideoCell.h"

#include <QApplication>
#include <QFontMetrics>

// The host's unmute request, renaming, the list of raised hands and the
// interactive tools' alerts.

namespace {
QString speakingText(const KorvSDK::ZkString& text)
{
    return QString::fromUtf8(text.c_str());
}
} // namespace

void MeetingWindow::_initSpeaking()
{
    m_applyRequestDialog = new ApplyRequesetDetailDialog(nullptr);
    m_muteRequestDialog = new MeetingMuteRequestDialog(nullptr);
    m_muteRequestDialog->setObjectName(QStringLiteral("MeetingMuteRequestDialog"));
    connect(m_muteRequestDialog, &MeetingMuteRequestDialog::sgUnmute, this, &MeetingWindow::onSgUnmuteAction);
    qRegisterMetaType<MeetingControlDialogInfo>("MeetingControlDialogInfo");
    qRegisterMetaType<QVector<MeetingControlBtn>>("QVector<MeetingControlBtn>");
    qRegisterMetaType<MeetingControlAlertType>("MeetingControlAlertType");
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigMeetingControlMuteChange, this, &MeetingWindow::onMeetingControlMuteChange);
    connect(sdk, &KorvSdkAdaptor::sigMeetingControlNameModify, this, &MeetingWindow::onMeetingControlNameChangable);
    connect(sdk, &KorvSdkAdaptor::sigMeetingControlEnableSort, this, &MeetingWindow::onMeetingControlEnableSort);
    connect(sdk, &KorvSdkAdaptor::sigModifyUserNameInMeetingResult, this,
            &MeetingWindow::onModifyUserNameInMeetingResult);
    connect(sdk, &KorvSdkAdaptor::sigOnInformation, this, &MeetingWindow::onInformationResult);
    connect(sdk, &KorvSdkAdaptor::sigClientConfigResult, this, [this] { reloadRequesetSpeakBtn(); });
}

void MeetingWindow::onMeetingControlMuteChange(QString json)
{
    const QVariantMap request = QtJson::parse(json).toMap();
    UILogImpl("UI", 2, "%s keys:%d", "onMeetingControlMuteChange", request.size());
    // A second request reloads the dialog already shown: one dialog, no nested loop.
    m_muteRequestDialog->loadMuteData(request);
    m_muteRequestDialog->setWindowModality(Qt::ApplicationModal);
    if (!m_muteRequestDialog->isVisible())
        m_muteRequestDialog->show();
    m_muteRequestDialog->raise();
    m_muteRequestDialog->center(this);
}

void MeetingWindow::onSgUnmuteAction(QMap<QString, QVariant> info)
{
    m_muteRequestDialog->close();
    if (m_sdk->isMicMuted()) {
        m_sdk->setMicMute(false);
        m_toolBarController->setMicButtonStatus(ZkMicButtonUnmuted);
        ZkCache::instance()->set(false, ZkCacheKey::audioMuteForWaitingRoom());
        ZkToast::instance()->show(m_notifyWidget, tr("您已被主持人取消静音"));
    }
    const bool muted = m_sdk->isMicMuted();
    m_call.localStream.isAudioMute = muted;
    if (VideoCell* local = m_layout->localVideoCell())
        local->setLocalAudioMute(muted);
    ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperConfOperation,
                                            muted ? QStringLiteral("audioMute") : QStringLiteral("audioUnmute"));
    emit sigVideoInfoChanged(m_call.localStream);
    m_sdk->meetingControlMuteRequest(info.value(QStringLiteral("meetingId")).toString(),
                                     info.value(QStringLiteral("confUri")).toString(),
                                     info.value(QStringLiteral("uri")).toString(),
                                     info.value(QStringLiteral("encryption")).toString());
}

void MeetingWindow::onMeetingControlNameChangable(QString meetingId, bool isChangable)
{
    if (meetingId != m_call.meetingId)
        return;
    // The more menu offers its rename entry from this.
    m_renameAllowed = isChangable;
    if (isChangable)
        m_meetingSettings->openSettingButton(MeetingSettings::ModifyName);
    else
        m_meetingSettings->closeSettingButton(MeetingSettings::ModifyName);
    _closeModifyNameDialog();
    UILogImpl("UI", 2, "%s allowed:%d", "onMeetingControlNameChangable", int(isChangable));
}

void MeetingWindow::onMeetingControlEnableSort(QString)
{
}

void MeetingWindow::onInformationResult(int, const KorvSDK::ZkApplySpeakInfo& record)
{
    ApplySpeakInfo info;
    info.name = speakingText(record.text1);
    info.kind = speakingText(record.text2);
    info.participantId = speakingText(record.text3);
    info.requestTime = speakingText(record.text4);
    const bool request = info.kind == QLatin1String("requestSpeak");
    if (info.participantId == m_sdk->getCallUri()) {
        m_applySpeakToggle = !request;
        m_meetingSettings->setApplySpeak(!request);
    }
    if (!m_sdk->isRaiseHandEnabled())
        return;
    m_applyRequestDialog->updateApplyData(info);
    const QString first = m_applyRequestDialog->getApplySpeakTitle();
    const int count = m_applyRequestDialog->getApplySpeakCount();
    if (count == 0) {
        m_notifyWidget->removeNotify(MeetingNotifyWidget::NotifyApplySpeak);
        return;
    }
    if (count == 1)
        m_notifyWidget->addNotify(MeetingNotifyWidget::NotifyApplySpeak);
    QFont font(QApplication::font().family());
    font.setPixelSize(14);
    QString text = ZkPeerText::elidedName(QFontMetrics(font), first, 150);
    if (count > 1) {
        if (ZkApplicationObserver::instance()->currentLanguage() != QLatin1String("en_US"))
            text += tr("等");
        text += QString::number(count) + tr("人");
    }
    text += tr("申请发言");
    m_notifyWidget->updateNotify(MeetingNotifyWidget::NotifyApplySpeak, text, tr("详情"), QString());
}

void MeetingWindow::_showApplyRequestList()
{
    m_applyRequestDialog->showNormal();
    m_applyRequestDialog->raise();
    m_applyRequestDialog->center(this);
}

void MeetingWindow::reloadRequesetSpeakBtn()
{
    m_applySpeakEntryShown = m_sdk->isRaiseHandEnabled() && m_call.callMode != KorvSDK::ZkCallMode(6);
    if (m_applySpeakEntryShown)
        m_meetingSettings->setShowButton(MeetingSettings::ApplySpeak);
    else
        m_meetingSettings->setHiddenButton(MeetingSettings::ApplySpeak);
}

void MeetingWindow::sendApplySpeakingRequest(bool)
{
    // The more menu sends the request itself.
}

void MeetingWindow::showMeetingControlAlert(const MeetingControlDialogInfo& info, QVector<MeetingControlBtn> buttons,
                                            MeetingControlAlertType type)
{
    if (m_meetingControlAlert) {
        m_meetingControlAlert->close();
        m_meetingControlAlert->deleteLater();
    }
    auto* alert = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, m_notifyWidget);
    m_meetingControlAlert = alert;
    alert->setObjectName(QStringLiteral("MeetingControlAlert"));
    // The window manager names it after the tool.
    alert->setWindowTitle(info.title);
    UILogImpl("UI", 2, "%s type:%d message:%s", "showMeetingControlAlert", int(type),
              qUtf8Printable(info.informativeText));
    connect(alert, &ZkDialog::clickedButton, this, [this, type](int sign) {
        emit sigMeetingControlDialogClick(sign, type);
    });
    connect(alert, &ZkDialog::sigCloseAction, this, [this, type] { emit sigMeetingControlDialogClose(type); });
    alert->setTitle(info.alertTitle);
    alert->setSubTitle(info.subTitle);
    // The controller escapes the service's texts in its rich messages.
    alert->setRichMessage(info.informativeText);
    for (const MeetingControlBtn& button : buttons) {
        if (button.style == 0)
            alert->addButton(button.text, ZkDialogButton::White);
        else if (button.style == 1)
            alert->addButton(button.text, ZkDialogButton::Blue);
    }
    // Answered through its signals: no nested event loop in this queued slot.
    alert->setWindowModality(Qt::ApplicationModal);
    alert->showCenter(m_notifyWidget, false);
}

void MeetingWindow::deleteCloseMeetingControlAlert(MeetingControlAlertType type)
{
    if (type != MeetingControlAlertCoHost && type != MeetingControlAlertSignInStarted &&
        type != MeetingControlAlertQuizStarted)
        return;
    if (!m_meetingControlAlert)
        return;
    m_meetingControlAlert->close();
    m_meetingControlAlert->deleteLater();
    m_meetingControlAlert = nullptr;
}
