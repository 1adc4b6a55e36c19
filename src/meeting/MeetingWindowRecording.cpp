#include "meeting/MeetingWindow.h"

#include "meeting/ZkToolBarController.h"
#include "meeting/features/recordFinishNotice.h"
#include "ui_MeetingWindow.h"

#include "app/UILog.h"
#include "app/ZkStatisticsManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/RecordManager.h"
#include "share/ShareToolbar.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkToast.h"

#include <QTimer>

namespace {
constexpr int kNoticeTicks = 3;
}

void MeetingWindow::_handleCloudRecording()
{
    switch (m_cloudRecording.toggle()) {
    case MeetingCloudRecording::ToggleStart:
        _startRecord();
        _resetRecordButtonStateToSelected();
        break;
    case MeetingCloudRecording::ToggleStop:
        _stopRecord();
        _resetRecordButtonStateToNormal();
        break;
    case MeetingCloudRecording::ToggleNone:
        break;
    }
}

void MeetingWindow::_startRecord()
{
    m_cloudRecording.started();
    m_sdk->startCloudRecord(false);
    ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperConfOperation, QStringLiteral("record"));
}

void MeetingWindow::_stopRecord()
{
    m_cloudRecording.stopped();
    m_sdk->stopCloudRecord();
}

void MeetingWindow::_refreshRecordButtonState()
{
    m_cloudRecording.setDisabledByConference(m_conf.recordDisabled());
    const bool offered = m_sdk->isShowCloudRecord();
    const MeetingCloudRecording::ButtonState state = m_cloudRecording.buttonState(offered);
    UILogImpl("UI", 2,
              "%s disabledByClientConfig=%d showCloudRecord=%d startedByMe=%d startedByOthers=%d "
              "disabledByConfMgmt=%d disabledByPermission=%d localRecordRunning=%d",
              "_refreshRecordButtonState", int(m_cloudRecording.disabledByClientConfig()), int(offered),
              int(m_cloudRecording.startedByMe()), int(m_cloudRecording.startedByOthers()),
              int(m_cloudRecording.disabledByConference()), int(m_cloudRecording.disabledByPermission()),
              int(RecordManager::instance()->isLocalRecordRunning()));
    switch (state) {
    case MeetingCloudRecording::ButtonNormalDisabled:
        UILogImpl("UI", 2, "%s ==> 1", "_refreshRecordButtonState");
        _resetRecordButtonStateToNormalDisabled();
        break;
    case MeetingCloudRecording::ButtonSelected:
        UILogImpl("UI", 2, "%s ==> 2", "_refreshRecordButtonState");
        _resetRecordButtonStateToSelected();
        break;
    case MeetingCloudRecording::ButtonNormal:
        UILogImpl("UI", 2, "%s ==> 3", "_refreshRecordButtonState");
        _resetRecordButtonStateToNormal();
        break;
    }
    _followLocalRecording(state);
    _feedRecordingMenu();
}

void MeetingWindow::_followLocalRecording(int cloudState)
{
    // The bottom toolbar's button opens the menu that also records locally: a
    // local recording makes it read "stop", and it stays open to a press while
    // the cloud is closed to the user. The sharing toolbar's button records in
    // the cloud only and keeps the cloud's state.
    RecordManager* recorder = RecordManager::instance();
    if (!recorder->isLocalRecordEnabled())
        return;
    if (recorder->isLocalRecordRunning()) {
        m_toolBarController->setRecordstart(false);
        m_toolBarController->setRecordEnabled(true);
    } else if (cloudState == MeetingCloudRecording::ButtonNormalDisabled) {
        m_toolBarController->setRecordEnabled(true);
    }
}

void MeetingWindow::_resetRecordButtonStateToNormal()
{
    m_toolBarController->setRecordstart(true);
    m_toolBarController->setRecordEnabled(true);
    if (m_shareToolbar) {
        m_shareToolbar->enableWithType(STBTypeRecord, true);
        m_shareToolbar->updateRecordState(false);
    }
}

void MeetingWindow::_resetRecordButtonStateToNormalDisabled()
{
    m_toolBarController->setRecordstart(true);
    m_toolBarController->setRecordEnabled(false);
    if (m_shareToolbar) {
        m_shareToolbar->updateRecordState(false);
        m_shareToolbar->enableWithType(STBTypeRecord, false);
    }
}

void MeetingWindow::_resetRecordButtonStateToSelected()
{
    m_toolBarController->setRecordstart(false);
    m_toolBarController->setRecordEnabled(true);
    if (m_shareToolbar) {
        m_shareToolbar->enableWithType(STBTypeRecord, true);
        m_shareToolbar->updateRecordState(true);
    }
}

void MeetingWindow::onRecordStateChanged(const KorvSDK::ZkCloudRecordState& state, int err, const QString& reason)
{
    UILogImpl("UI", 2, "%s recordState=%d error = %d reason=%s", "onRecordStateChanged", int(state), err,
              qUtf8Printable(reason));
    const MeetingCloudRecording::Report report = m_cloudRecording.applyState(int(state), err, reason);
    if (report.countUsage)
        ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperConfOperation, QStringLiteral("record"));
    if (int(state) == MeetingCloudRecording::StateEnded) {
        _showRecordNotice(report.notice);
        if (m_stopRecordDialog)
            m_stopRecordDialog->hide();
    }
    _refreshRecordButtonState();
}

void MeetingWindow::onSRecordErrorRecvdata(const KorvSDK::ZkBaseResult& result)
{
    ZkToast::instance()->show(m_notifyWidget, MeetingCloudRecording::errorText(result.resultCode));
    m_cloudRecording.stopped();
    _refreshRecordButtonState();
}

void MeetingWindow::onCloudRecordPermissionChanged(bool authorized)
{
    m_cloudRecording.setPermission(authorized);
    _refreshRecordButtonState();
}

void MeetingWindow::onClientConfigCallback(const KorvSDK::ZkClientConfigResult& result)
{
    if (result.resultCode == 0) {
        m_cloudRecording.setClientConfigAllows(result.ui.switchesA[KorvSDK::ZkUICustomizationInfo::CloudRecord]);
        // The flag after the customisation block lets the pages count every participant.
        m_peopleCapLifted = result.flag1;
    }
    _refreshRecordButtonState();
}

void MeetingWindow::_showRecordNotice(const QString& text)
{
    if (!m_recordNotice) {
        auto* notice = new recordFinishNotice(nullptr);
        notice->setAttribute(Qt::WA_TranslucentBackground);
        notice->setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        m_recordNotice = notice;
        // Parentless above native video, so it goes with this window explicitly.
        connect(this, &QObject::destroyed, notice, [notice] { delete notice; });
        connect(m_timer, &QTimer::timeout, notice, [this] {
            if (m_recordNoticeTicks > 0 && --m_recordNoticeTicks == 0)
                m_recordNotice->hide();
        });
    }
    m_recordNotice->setDescription(text);
    m_recordNotice->show();
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    m_recordNotice->move(origin.x() + (width() - m_recordNotice->width()) / 2,
                         origin.y() + m_ui->titlebar->height());
    m_recordNoticeTicks = kNoticeTicks;
}

void MeetingWindow::_stopOwnRecordingAndLeave(bool endForAll)
{
    // Only a stop: the toggle would start a recording whose start the SDK has
    // not confirmed yet (last state 0 or 3).
    if (m_cloudRecording.ownRecording()) {
        _stopRecord();
        _resetRecordButtonStateToNormal();
    }
    disconnect(m_sdk, &KorvSdkAdaptor::sigStreamChanged, this, &MeetingWindow::onStreamChanged);
    realCloseMeeting(endForAll);
}
