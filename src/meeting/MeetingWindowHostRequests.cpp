/*
 * Carries out the host's camera requests and finishes an agreed microphone unmute. A camera
 * request takes the first case that fits: no capability, a notice to show, a forced stop, an
 * immediate start, or a question to the participant. Both ways of starting reply to the SDK first
 * and then go through _cameraOnForHost. Whenever the camera is switched, the SDK, the local stream
 * record, the video cell and the button are changed together, so a new path must update all four.
 */
#include "meeting/MeetingWindow.h"

#include "meeting/ZkToolBarController.h"

#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkCapability.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkToast.h"

// The host's requests to this participant: the camera, and the SDK's answer
// to an agreed unmute.

namespace {
// Handed to the button that keeps the camera off, whose label shows the seconds.
constexpr int kCameraRequestSeconds = 10;
} // namespace

void MeetingWindow::meetingControlVideoMuteAction(const KorvSDK::ZkMeetingControlMuteChangeParam& param)
{
    if (!ZkCapability::instance()->checkCapabilityState(KorvSDK::ZkAbilityMeetingControlVideo)) {
        UILogImpl("UI", 2, "%s dose not have meeting control video mute ability!", "meetingControlVideoMuteAction");
        return;
    }
    if (param.texts.count > 0) {
        const QString language = ZkApplicationObserver::instance()->currentLanguage();
        // The texts are taken in the order Chinese, other languages, English. With just two texts,
        // English asks for index 2 and min(2, 1) gives 1. The count check above keeps the limit
        // from becoming -1.
        const int index = language == QLatin1String("zh_CN") ? 0 : language == QLatin1String("en_US") ? 2 : 1;
        const QString notice = QString::fromUtf8(param.texts[qMin(index, param.texts.count - 1)].c_str());
        ZkToast::instance()->showCustomToast(notice, m_notifyWidget, ZkToast::Top, QStringLiteral("#4A4A4A"),
                                             QStringLiteral("white"), true);
        // A request that brings texts is a notice only: its flags are not looked at and the camera
        // stays as it is.
        return;
    }
    if (param.flag1) {
        ZkToast::instance()->showCustomToast(tr("主持人已强制关闭您的摄像头"), m_notifyWidget, ZkToast::Top,
                                             QStringLiteral("#4A4A4A"), QStringLiteral("white"), true, QString(),
                                             true);
        m_sdk->stopCamera(1);
        m_sdk->setVideoMute(true);
        m_call.localStream.videoState = 1;
        refreshLocalVideoCell();
        updateCameraBtnState(true);
        return;
    }
    if (param.flag2) {
        // With this flag the request is accepted in the participant's name, without a question.
        m_sdk->replyMeetingControlMuteAction(true, "");
        _cameraOnForHost();
        return;
    }
    // One question at a time: a further request leaves the dialog already open as it is.
    if (m_cameraRequestDialog)
        return;
    // Answered from its own buttons: no nested event loop in this queued slot.
    auto* dialog = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, nullptr);
    m_cameraRequestDialog = dialog;
    dialog->setObjectName(QStringLiteral("CameraRequestDialog"));
    dialog->hideCloseButton();
    const bool english = ZkApplicationObserver::instance()->currentLanguage() == QLatin1String("en_US");
    dialog->setFixedHeight(english ? 178 : 138);
    dialog->setMessage(tr("主持人请求开启您的摄像头，是否马上开启?"));
    dialog->addButton(tr("保持关闭") + QStringLiteral("(%1s)"), ZkDialogButton::White, kCameraRequestSeconds);
    dialog->addButton(tr("同意开启"), ZkDialogButton::Blue);
    connect(dialog, &ZkDialog::clickedButton, this, [this](int sign) {
        // Sign 1 counts as consent. Any other value refuses and sends the reason text along.
        if (sign == 1) {
            m_sdk->replyMeetingControlMuteAction(true, "");
            _cameraOnForHost();
        } else {
            m_sdk->replyMeetingControlMuteAction(false, "reject.unmute.video");
        }
        if (m_cameraRequestDialog)
            m_cameraRequestDialog->deleteLater();
        // Cleared at once, although the dialog itself lives until the event loop deletes it, so
        // that the next request can ask again.
        m_cameraRequestDialog = nullptr;
    });
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->showCenter(this, false);
}

void MeetingWindow::_cameraOnForHost()
{
    // An open camera is left alone. The consent has been sent to the SDK by then, so the host gets
    // an answer in this case too.
    if (!m_sdk->isCameraClosed())
        return;
    m_sdk->startCamera(false, 1);
    m_sdk->setVideoMute(false);
    m_call.localStream.videoState = 5;
    refreshLocalVideoCell();
    updateCameraBtnState(false);
}

void MeetingWindow::onMeetingControlMuteResult(const KorvSDK::ZkBaseResult& result)
{
    // A nonzero code means failure, and the microphone stays muted.
    if (result.resultCode != 0)
        return;
    // A microphone that is already on is skipped, which also leaves its button state untouched.
    if (m_sdk->isMicMuted()) {
        m_sdk->setMicMute(false);
        m_toolBarController->setMicButtonStatus(ZkMicButtonUnmuted);
    }
}
