/*
 * Drives cloud and local recording and paints the record state on the main toolbar and, when there
 * is one, on the sharing toolbar. Clicks and SDK reports first change m_cloudRecording;
 * _refreshRecordButtonState then derives the button from it, from the conference's switch and from
 * the SDK's offer, and feeds the sharing toolbar's menu. Local recording goes through the shared
 * RecordManager, whose two signals are connected in _initLocalRecording, so that has to run before
 * a local start if its outcome is to be seen here. Results of both kinds are shown by one
 * parentless notice, which a tick counter closes.
 */
#include "meeting/controllers/MeetingRecordingController.h"

#include "app/UILog.h"
#include "app/ZkStatisticsManager.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/recordFinishNotice.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkLocalRecordInfo.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/RecordManager.h"
#include "share/RecordingSelectionMenu.h"
#include "share/ShareToolbar.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkToast.h"
#include "ui_MeetingWindow.h"
#include "video/VideoCell.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingHostController.h"

#include <QDateTime>
#include <QTimer>
#include <QUuid>

namespace {
// Counted in calls of _countDownRecordNotice, not in seconds: set to 3 when the notice shows, the
// counter goes to 2, 1 and 0, and the third call closes it.
constexpr int kRecordNoticeTicks = 3;
} // namespace

// toggle() decides the direction. The button is repainted at once, without waiting for the SDK;
// onRecordStateChanged derives it again when the report comes in.
void MeetingRecordingController::_handleCloudRecording()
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
    // Neither the SDK nor the button is touched.
    case MeetingCloudRecording::ToggleNone:
        break;
    }
}

// The state object is told before the SDK is called, so a report arriving during the call would
// already find the start noted. The usage is counted here for a start made in this client;
// onRecordStateChanged counts one only when applyState asks for it.
void MeetingRecordingController::_startRecord()
{
    m_cloudRecording.started();
    sdk()->startCloudRecord(false);
    ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperConfOperation, QStringLiteral("record"));
}

// Sends the stop without checking that a recording runs. The callers in this class decide that
// beforehand, by toggle() or ownRecording().
void MeetingRecordingController::_stopRecord()
{
    m_cloudRecording.stopped();
    sdk()->stopCloudRecord();
}

void MeetingRecordingController::_stopRecordForAnotherCall()
{
    // The test has to come before clearRunning(), which works on the same object: with the state
    // cleared first, a running recording could go unnoticed and its stop would not be sent.
    if (m_cloudRecording.ownRecording())
        _stopRecord();
    // Runs also when no stop was sent, so nothing known of the old call's recording passes into
    // the next one.
    m_cloudRecording.clearRunning();
}

// Derives the button from the stored state as a whole rather than from the event that led here, so
// it can follow any change. The reports below store their news first and then call it.
void MeetingRecordingController::_refreshRecordButtonState()
{
    // buttonState() is given only the SDK's offer, so the conference's switch has to be stored in
    // the object before it is asked.
    m_cloudRecording.setDisabledByConference(window().conf().recordDisabled());
    const bool offered = sdk()->isShowCloudRecord();
    const MeetingCloudRecording::ButtonState state = m_cloudRecording.buttonState(offered);
    UILogImpl("UI", 2,
              "%s disabledByClientConfig=%d showCloudRecord=%d startedByMe=%d startedByOthers=%d "
              "disabledByConfMgmt=%d disabledByPermission=%d localRecordRunning=%d",
              "_refreshRecordButtonState", int(m_cloudRecording.disabledByClientConfig()), int(offered),
              int(m_cloudRecording.startedByMe()), int(m_cloudRecording.startedByOthers()),
              int(m_cloudRecording.disabledByConference()), int(m_cloudRecording.disabledByPermission()),
              int(RecordManager::instance()->isLocalRecordRunning()));
    // The number logged names the branch taken: 1 disabled, 2 selected, 3 normal.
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
    // Comes last because the menu asks buttonState() again and needs the conference's switch
    // stored above.
    _feedRecordingMenu();
}

// The two toolbars take opposite flags: setRecordstart(true) goes with an idle button, while
// updateRecordState(true) goes with a running recording. Idle is therefore true for the first and
// false for the second.
void MeetingRecordingController::_resetRecordButtonStateToNormal()
{
    window().toolBarController()->setRecordstart(true);
    window().toolBarController()->setRecordEnabled(true);
    // There may be no sharing toolbar; then only the main toolbar changes.
    if (ShareToolbar* shareBar = concerns().shareToolbar()) {
        shareBar->enableWithType(STBTypeRecord, true);
        shareBar->updateRecordState(false);
    }
}

// The same idle flags as in the normal state; only the enabling differs, so the button looks ready
// but takes no click.
void MeetingRecordingController::_resetRecordButtonStateToNormalDisabled()
{
    window().toolBarController()->setRecordstart(true);
    window().toolBarController()->setRecordEnabled(false);
    if (ShareToolbar* shareBar = concerns().shareToolbar()) {
        shareBar->updateRecordState(false);
        shareBar->enableWithType(STBTypeRecord, false);
    }
}

// The button stays enabled while selected, because the same button also stops the recording.
void MeetingRecordingController::_resetRecordButtonStateToSelected()
{
    window().toolBarController()->setRecordstart(false);
    window().toolBarController()->setRecordEnabled(true);
    if (ShareToolbar* shareBar = concerns().shareToolbar()) {
        shareBar->enableWithType(STBTypeRecord, true);
        shareBar->updateRecordState(true);
    }
}

// applyState() takes in the report and returns what is left to do: whether to count a usage, and
// the text of the notice. The button is refreshed last, so that it shows the state just applied.
void MeetingRecordingController::onRecordStateChanged(const KorvSDK::ZkCloudRecordState& state, int err,
                                                      const QString& reason)
{
    UILogImpl("UI", 2, "%s recordState=%d error = %d reason=%s", "onRecordStateChanged", int(state), err,
              qUtf8Printable(reason));
    const MeetingCloudRecording::Report report = m_cloudRecording.applyState(int(state), err, reason);
    if (report.countUsage)
        ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperConfOperation, QStringLiteral("record"));
    // Only the ended state brings a notice. The stop dialog is hidden with it, as its question has
    // no object once the recording is over.
    if (int(state) == MeetingCloudRecording::StateEnded) {
        _showRecordNotice(report.notice);
        if (ZkDialog* dialog = concerns().stopRecordDialog())
            dialog->hide();
    }
    _refreshRecordButtonState();
}

// Takes back the early repaint of the click: _handleCloudRecording had already selected the
// button, so the user's start is cleared first and the refresh then works out the button without
// it.
void MeetingRecordingController::onSRecordErrorRecvdata(const KorvSDK::ZkBaseResult& result)
{
    ZkToast::instance()->show(window().notifyWidget(), MeetingCloudRecording::errorText(result.resultCode));
    m_cloudRecording.clearStartedByMe();
    _refreshRecordButtonState();
}

// The permission is stored, not just applied, so refreshes made later for other reasons still
// respect it.
void MeetingRecordingController::onCloudRecordPermissionChanged(bool authorized)
{
    m_cloudRecording.setPermission(authorized);
    _refreshRecordButtonState();
}

// A failed result leaves the stored switch and the people cap as they were; the button is
// refreshed in either case.
void MeetingRecordingController::onClientConfigCallback(const KorvSDK::ZkClientConfigResult& result)
{
    if (result.resultCode == 0) {
        m_cloudRecording.setClientConfigAllows(
            result.ui.switchesA[KorvSDK::ZkUICustomizationInfo::CloudRecord]);
        // The flag after the customisation block lets the pages count every participant.
        concerns().setPeopleCapLifted(result.flag1);
    }
    _refreshRecordButtonState();
}

void MeetingRecordingController::_showRecordNotice(const QString& text)
{
    // Fault mended: the tick closes only the newest notice; an older one left
    // open would stay above every window for good.
    closeRecordNotice();
    // Without a parent the notice is a window of its own, so it can be seen while the meeting
    // window is minimised for sharing.
    auto* notice = new recordFinishNotice(nullptr);
    notice->setAttribute(Qt::WA_TranslucentBackground);
    // Bypassing the window manager means that nothing but the move() below places the notice, and
    // that it gets no frame.
    notice->setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    // A QPointer, so it turns null by itself when the window's end deletes the notice; the tick
    // and closeRecordNotice both test it.
    m_recordNotice = notice;
    // Without a parent, it goes with this window.
    connect(&window(), &QObject::destroyed, notice, [notice] { delete notice; });
    notice->setDescription(text);
    // The size has to be settled before the centring below, which uses the notice's width.
    notice->adjustSize();
    notice->show();
    const QPoint origin = window().mapToGlobal(QPoint(0, 0));
    // Centred under the title bar: with the window at x 200 and 1000 wide and a notice 300 wide, x
    // is 200 + (1000 - 300) / 2 = 550.
    notice->move(origin.x() + (window().width() - notice->width()) / 2, origin.y() + ui()->titlebar->height());
    // Set anew at each showing, so a notice that replaces another gets its full time.
    m_recordNoticeTicks = kRecordNoticeTicks;
}

// Does nothing while no notice is open. In the call that closes the notice, the camera button is
// still updated one last time.
void MeetingRecordingController::_countDownRecordNotice()
{
    if (!m_recordNotice)
        return;
    if (--m_recordNoticeTicks <= 0)
        closeRecordNotice();
    // While the notice shows, the camera button keeps to the SDK and the conference.
    ZkToolBarController* toolBar = window().toolBarController();
    toolBar->setCameraEnabled(concerns().host().cameraAllowed());
    toolBar->setOpenCamera(sdk()->isCameraClosed());
}

// May be called at any time, also twice in a row. The pointer is cleared at once while
// deleteLater() leaves the deletion to the event loop, so a call from the notice's own event
// handling does not destroy it under its feet.
void MeetingRecordingController::closeRecordNotice()
{
    if (!m_recordNotice)
        return;
    m_recordNotice->close();
    m_recordNotice->deleteLater();
    m_recordNotice = nullptr;
}

// A recording started by someone else is left alone: without one of the user's own, neither the
// SDK nor the button is touched.
void MeetingRecordingController::_stopOwnRecording()
{
    // Fault mended: toggling here would start a second recording when the SDK
    // has not yet confirmed the user's start (last state 0 or 3), leaving the
    // meeting recorded after the user chose to stop it; leaving only stops.
    if (m_cloudRecording.ownRecording()) {
        // The button returns to normal at once, without waiting for the SDK to confirm.
        _stopRecord();
        _resetRecordButtonStateToNormal();
    }
}

void MeetingRecordingController::_recordButtonAction()
{
    // The local recording switch is only logged; it does not change what the click does.
    UILogImpl("UI", 2, "btRecord clicked enableLocalRecording=%d",
              int(RecordManager::instance()->isLocalRecordEnabled()));
    // The cloud alone, also where local recording is offered: that answers the sharing toolbar.
    _handleCloudRecording();
}

// Fault mended: this window opens no recording menu of its own, so a fixed
// "cloud idle, local idle" would reset the sharing toolbar's menu to "start"
// while a recording runs, and a running local recording could no longer be
// stopped from it; the menu gets the states as they are.
void MeetingRecordingController::_feedRecordingMenu()
{
    // Without a sharing toolbar the states are not kept here; the next refresh builds them again.
    if (ShareToolbar* shareBar = concerns().shareToolbar())
        shareBar->setupRecordingSelectionMenuStates(_getRecordingSelectionMenuStates());
}

// Joins one cloud value and one local value into a set, for example CloudRecordingOn |
// LocalRecordingIdle while only the user's cloud recording runs. Where local recording is not
// enabled the set is empty.
RecordingSelectionMenu::RecordingStates MeetingRecordingController::_getRecordingSelectionMenuStates() const
{
    if (!RecordManager::instance()->isLocalRecordEnabled())
        return RecordingSelectionMenu::RecordingStates();
    RecordingSelectionMenu::RecordingState cloud = RecordingSelectionMenu::CloudRecordingIdle;
    // The order counts: the user's own recording is named before another's, and the disabled test
    // comes last, so a running recording is not shown as unavailable just because its button is
    // disabled.
    if (m_cloudRecording.startedByMe())
        cloud = RecordingSelectionMenu::CloudRecordingOn;
    else if (m_cloudRecording.startedByOthers())
        cloud = RecordingSelectionMenu::CloudRecordingByOthers;
    else if (m_cloudRecording.buttonState(sdk()->isShowCloudRecord()) ==
             MeetingCloudRecording::ButtonNormalDisabled)
        cloud = RecordingSelectionMenu::CloudRecordingUnavailable;
    const RecordingSelectionMenu::RecordingState local = RecordManager::instance()->isLocalRecordRunning()
                                                             ? RecordingSelectionMenu::LocalRecordingOn
                                                             : RecordingSelectionMenu::LocalRecordingIdle;
    return RecordingSelectionMenu::RecordingStates(cloud | local);
}

// Local recording: started and stopped from the sharing toolbar, its
// layout kept in step with the tiles while it runs.

void MeetingRecordingController::_initLocalRecording()
{
    // To be called once: a second call would connect the signals again, and each report would then
    // be handled twice.
    RecordManager* recorder = RecordManager::instance();
    connect(recorder, &RecordManager::sigLocalRecordStatusChanged, this,
            &MeetingRecordingController::onLocalRecordStatusChanged);
    connect(recorder, &RecordManager::sigLocalRecordResult, this,
            &MeetingRecordingController::onLocalRecordResult);
}

// For the user Li on 5 March at 14:07 in meeting 9001 the title is "Li_03月05日_14:07_9001". The
// three values go in through one arg() call, so a "%2" inside a user name is not replaced. The
// date pattern passes through tr(), so a translation can change it.
QString MeetingRecordingController::_generateLocalRecordingTitle() const
{
    return QStringLiteral("%1_%2_%3")
        .arg(sdk()->getUserName(), QDateTime::currentDateTime().toString(MeetingWindow::tr("MM月dd日_HH:mm")),
             call().remoteNumber);
}

void MeetingRecordingController::_startLocalRecording()
{
    // Named variables keep the UTF-8 bytes alive until startLocalRecord() has returned;
    // constData() of a temporary would point to freed memory once its statement ended.
    const QByteArray title = _generateLocalRecordingTitle().toUtf8();
    const QByteArray name = sdk()->getUserName().toUtf8();
    const QByteArray number = call().remoteNumber.toUtf8();
    KorvSDK::ZkLocalRecordBusinessInfo info;
    info.title = title.constData();
    info.displayName = name.constData();
    info.meetingNumber = number.constData();
    // A fresh id for each recording: 32 hex digits without braces or hyphens.
    const QString recordId = QUuid::createUuid().toString(QUuid::Id128);
    RecordManager::instance()->startLocalRecord(recordId, KorvSDK::ZkLocalRecordType(1),
                                                KorvSDK::ZkLocalRecordMode(2), KorvSDK::ZkVideoResolution(3),
                                                false, info);
    _updateLocalRecordLayoutIfNeeded();
    _refreshRecordButtonState();
}

void MeetingRecordingController::_stopLocalRecording()
{
    RecordManager::instance()->stopLocalRecord();
    // Shows what the recorder says right after the request; onLocalRecordStatusChanged refreshes
    // again with the confirmed state.
    _refreshRecordButtonState();
}

// Builds the whole layout anew instead of changing the last one, so any change of hold, sharing or
// tiles may call it. It returns at once when no local recording runs.
void MeetingRecordingController::_updateLocalRecordLayoutIfNeeded()
{
    RecordManager* recorder = RecordManager::instance();
    if (!recorder->isLocalRecordRunning())
        return;
    VideoCell* fullScreen = window().getFullscreenVideoCell();
    UILogImpl("UI", 2, "%s _onHold: %d, _isContentSponsor=%d, _hasFullscreenVideoCell=%d",
              "_updateLocalRecordLayoutIfNeeded", int(call().onHold), int(call().sharing),
              int(fullScreen != nullptr));
    QVector<KorvSDK::ZkLocalRecordLayoutElement> elements;
    // The first match wins: hold, then own content, then the fullscreen tile, then all tiles. A
    // call put on hold while sharing is thus recorded with the local preview, not with the
    // content.
    if (call().onHold) {
        elements.append(recorder->getLocalPreviewRecordLayoutElementWhenOnhold());
    } else if (call().sharing) {
        elements.append(recorder->getSelfContentRecordLayoutElement());
    } else if (fullScreen) {
        elements.append(recorder->getRecordLayoutElementWithVideoCell(fullScreen->getVideoInfo(),
                                                                      fullScreen->isLocalVideoSource()));
    } else {
        // One element for each tile, in the order the layout gives them; with no tiles the layout
        // is still sent, with an empty list.
        for (VideoCell* cell : window().meetingLayout()->videoCells(true))
            elements.append(recorder->getRecordLayoutElementWithVideoCell(cell->getVideoInfo(),
                                                                          cell->isLocalVideoSource()));
    }
    KorvSDK::ZkLocalRecordLayout layout;
    // The aspect is passed as the plain size of the video area, for example 1280 and 720, not
    // reduced to 16 and 9.
    layout.canvasAspectWidth = ui()->video_holder->width();
    layout.canvasAspectHeight = ui()->video_holder->height();
    layout.elements = recorder->convertToZkArray(elements);
    recorder->updateLocalRecordLayout(layout);
}

// The entry in the notify widget follows the recorder's own report rather than the request to
// start or stop, so it does not appear for a start that fails.
void MeetingRecordingController::onLocalRecordStatusChanged(bool inRecord, const QString& bizId)
{
    Q_UNUSED(bizId)
    if (inRecord) {
        window().notifyWidget()->addNotify(MeetingNotifyWidget::NotifyLocalRecord);
        // Fault mended: the recorder reads as running only once the SDK confirms
        // the start, so the layout sent at the start was skipped; without it
        // the recording would hold no picture until the tiles next change.
        _updateLocalRecordLayoutIfNeeded();
    } else {
        window().notifyWidget()->removeNotify(MeetingNotifyWidget::NotifyLocalRecord);
    }
    _refreshRecordButtonState();
}

// Success needs both the flag and a code of 0; anything else is logged and brings no notice.
void MeetingRecordingController::onLocalRecordResult(bool success, KorvSDK::ZkLocalRecordErrorType code,
                                                     const QString& filePath, const QString& bizId)
{
    Q_UNUSED(filePath)
    Q_UNUSED(bizId)
    if (!success || int(code) != 0) {
        UILogImpl("UI", 2, "%s Local Recording error code: %d", "onLocalRecordResult", int(code));
        return;
    }
    // Shares m_recordNotice with the cloud recording, so it replaces a notice still open from
    // there.
    _showRecordNotice(MeetingWindow::tr("本地录制视频已保存指定文件夹"));
}
