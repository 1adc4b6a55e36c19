/*
 * Starts and stops a local recording through RecordManager and tells it what the picture consists
 * of. Starting sends the title, names and modes; after that each finished layout pass sends a new
 * list of elements, as long as the recorder reports that it is running. The recorder answers
 * through two signals: the status one drives the notice and the button, the result one reports the
 * saved file.
 */
#include "app/UILog.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkLocalRecordInfo.h"
#include "sdk/RecordManager.h"
#include "share/RecordingSelectionMenu.h"
#include "ui_MeetingWindow.h"
#include "video/VideoCell.h"

#include <QDateTime>
#include <QUuid>

// Local recording: started and stopped from the recording menu and the
// sharing toolbar, its layout kept in step with the tiles while it runs.

void MeetingWindow::_initLocalRecording()
{
    // Call this once: a second call would connect the same slots again and run them twice for each
    // signal.
    RecordManager* recorder = RecordManager::instance();
    connect(recorder, &RecordManager::sigLocalRecordStatusChanged, this,
            &MeetingWindow::onLocalRecordStatusChanged);
    connect(recorder, &RecordManager::sigLocalRecordResult, this, &MeetingWindow::onLocalRecordResult);
    connect(m_layout, &MeetingLayout::sigDoLayoutFinished, this,
            &MeetingWindow::_updateLocalRecordLayoutIfNeeded);
}

QString MeetingWindow::_generateLocalRecordingTitle() const
{
    // The three-string arg() fills all places in one pass, so a "%2" inside a user name is not
    // replaced. User Ana on 5 March at 14:30 in meeting 900123 gives "Ana_03月05日_14:30_900123"
    // with the untranslated date format.
    return QStringLiteral("%1_%2_%3")
        .arg(m_sdk->getUserName(), QDateTime::currentDateTime().toString(tr("MM月dd日_HH:mm")), m_call.number);
}

void MeetingWindow::_startLocalRecording()
{
    // The byte arrays are named locals so that the constData() pointers taken from them stay valid
    // until startLocalRecord() has returned.
    const QByteArray title = _generateLocalRecordingTitle().toUtf8();
    const QByteArray name = m_sdk->getUserName().toUtf8();
    const QByteArray number = m_call.number.toUtf8();
    KorvSDK::ZkLocalRecordBusinessInfo info;
    info.title = title.constData();
    info.displayName = name.constData();
    info.meetingNumber = number.constData();
    // Id128 writes the id as 32 hex digits, without braces or hyphens.
    const QString recordId = QUuid::createUuid().toString(QUuid::Id128);
    UILogImpl("UI", 2, "%s record id %s", "_startLocalRecording", qPrintable(recordId));
    RecordManager::instance()->startLocalRecord(recordId, KorvSDK::ZkLocalRecordType(1),
                                                KorvSDK::ZkLocalRecordMode(2), KorvSDK::ZkVideoResolution(3),
                                                false, info);
    _updateLocalRecordLayoutIfNeeded();
    _refreshRecordButtonState();
}

void MeetingWindow::_stopLocalRecording()
{
    RecordManager::instance()->stopLocalRecord();
    _refreshRecordButtonState();
}

void MeetingWindow::_updateLocalRecordLayoutIfNeeded()
{
    RecordManager* recorder = RecordManager::instance();
    // Layout passes happen in every meeting, recorded or not, so this check makes the slot cheap
    // and harmless when nothing is being recorded.
    if (!recorder->isLocalRecordRunning())
        return;
    VideoCell* fullScreen = getFullscreenVideoCell();
    UILogImpl("UI", 2, "%s _onHold: %d, _isContentSponsor=%d, _hasFullscreenVideoCell=%d",
              "_updateLocalRecordLayoutIfNeeded", int(m_call.onHold), int(m_call.sharing), int(fullScreen != nullptr));
    QVector<KorvSDK::ZkLocalRecordLayoutElement> elements;
    // The first match wins: hold, then own shared content, then the full-screen tile, then all
    // tiles. Someone who is sharing while put on hold is therefore recorded with the hold preview
    // and not with the content.
    if (m_call.onHold) {
        elements.append(recorder->getLocalPreviewRecordLayoutElementWhenOnhold());
    } else if (m_call.sharing) {
        elements.append(recorder->getSelfContentRecordLayoutElement());
    } else if (fullScreen) {
        elements.append(recorder->getRecordLayoutElementWithVideoCell(fullScreen->getVideoInfo(),
                                                                      fullScreen->isLocalVideoSource()));
    } else {
        for (VideoCell* cell : m_layout->videoCells(true))
            elements.append(recorder->getRecordLayoutElementWithVideoCell(cell->getVideoInfo(),
                                                                          cell->isLocalVideoSource()));
    }
    KorvSDK::ZkLocalRecordLayout layout;
    // Width and height go out as they are and serve as a ratio: a holder of 1280 by 720 describes
    // a 16:9 canvas.
    layout.canvasAspectWidth = m_ui->video_holder->width();
    layout.canvasAspectHeight = m_ui->video_holder->height();
    layout.elements = recorder->convertToZkArray(elements);
    recorder->updateLocalRecordLayout(layout);
}

void MeetingWindow::onLocalRecordStatusChanged(bool inRecord, const QString& bizId)
{
    UILogImpl("UI", 2, "%s inRecord:%d bizId:%s", "onLocalRecordStatusChanged", int(inRecord),
              qPrintable(bizId));
    if (inRecord) {
        m_notifyWidget->addNotify(MeetingNotifyWidget::NotifyLocalRecord);
        // The layout went out before the SDK confirmed the start: send it now.
        _updateLocalRecordLayoutIfNeeded();
    } else {
        m_notifyWidget->removeNotify(MeetingNotifyWidget::NotifyLocalRecord);
    }
    _refreshRecordButtonState();
}

void MeetingWindow::onLocalRecordResult(bool success, KorvSDK::ZkLocalRecordErrorType code,
                                        const QString& filePath, const QString& bizId)
{
    Q_UNUSED(bizId)
    if (!success || int(code) != 0) {
        // Both values must report success: a true flag with a non-zero code still counts as a
        // failure, and then no saved notice appears.
        UILogImpl("UI", 2, "%s Local Recording error code: %d", "onLocalRecordResult", int(code));
        return;
    }
    UILogImpl("UI", 2, "%s saved %s", "onLocalRecordResult", qPrintable(filePath));
    _showRecordNotice(tr("本地录制视频已保存指定文件夹"));
}
