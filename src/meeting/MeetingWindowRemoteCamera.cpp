/*
 * Picks the remote participant whose camera can be steered, points the control dialog at that
 * stream and sends the dialog's commands to the SDK. The menu action creates the dialog on first
 * use and keeps it; after that _retargetRemoteCamera feeds it the current target. The mode held by
 * m_meetingSettings decides whether anything happens, and _closeRemoteCamera ends both mode and
 * dialog.
 */
#include "app/UILog.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingWindow.h"
#include "meeting/features/MeetingSettings.h"
#include "meeting/features/ZkFECCButton.h"
#include "meeting/features/ZkFECCDialog.h"
#include "meeting/features/ZkFECCOperationWidget.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui_MeetingWindow.h"
#include "video/VideoCell.h"

#include <QTimer>

// Far-end camera control of the participant in the large window, opened and
// closed by the more menu's remote-camera entry.

namespace {
// The value every command carries.
constexpr int kFeccValue = 10;

// A null cell is accepted and counts as not remote, so callers can pass lookups unchecked. A
// stream whose streamFlags contain 0x8 is refused, as are local and content streams.
bool isRemoteCamera(const VideoCell* cell)
{
    if (!cell || cell->isLocalVideoSource())
        return false;
    const KorvSDK::ZkVideoStreamInfo info = cell->getVideoInfo();
    return !info.isContent && (info.streamFlags & 0x8) == 0;
}
} // namespace

ZkFECCDialog* MeetingWindow::feccDialog() const
{
    return m_feccDialog;
}

// The first match wins: the full-screen cell, then the layout's asVideoCell(), then the other
// cells in layout order. The result is null when no cell qualifies.
VideoCell* MeetingWindow::_remoteCameraTarget() const
{
    VideoCell* fullScreen = getFullscreenVideoCell();
    if (isRemoteCamera(fullScreen))
        return fullScreen;
    if (isRemoteCamera(m_layout->asVideoCell()))
        return m_layout->asVideoCell();
    for (VideoCell* cell : m_layout->videoCells(false)) {
        if (isRemoteCamera(cell))
            return cell;
    }
    return nullptr;
}

void MeetingWindow::_onRemoteCameraAction()
{
    if (!m_meetingSettings->isRemoteCameraMode()) {
        _closeRemoteCamera();
        return;
    }
    if (!m_feccDialog) {
        m_feccDialog = new ZkFECCDialog(this);
        // The URI is read when the command is sent, so a dialog retargeted since its creation
        // steers its present target.
        connect(m_feccDialog, &ZkFECCDialog::sigFeccOperationCallback, this, [this](int command) {
            const QByteArray uri = m_feccDialog->targetUri().toUtf8();
            UILogImpl("UI", 2, "%s command:%d", "onFeccOperation", command);
            m_sdk->farEndHardwareControlForUri(uri.constData(), KorvSDK::ZkFECCCommand(command), kFeccValue);
        });
        connect(m_feccDialog, &ZkFECCDialog::closeRemoteCamera, this, &MeetingWindow::_closeRemoteCamera);
    }
    _retargetRemoteCamera();
    // If retargeting left the dialog hidden, the mode is closed again, so it does not stay on with
    // nothing to operate.
    if (m_feccDialog && !m_feccDialog->isVisible())
        _closeRemoteCamera();
}

void MeetingWindow::_retargetRemoteCamera()
{
    if (!m_feccDialog || !m_meetingSettings->isRemoteCameraMode())
        return;
    const VideoCell* target = _remoteCameraTarget();
    const KorvSDK::ZkVideoStreamInfo info = target ? target->getVideoInfo() : KorvSDK::ZkVideoStreamInfo();
    const bool blocked = m_conf.farEndCameraDisabled();
    // A block by the conference overrides what the camera reports: the dialog gets capability 0
    // and is not placed.
    const int flags = blocked ? 0 : info.feccCapability;
    UILogImpl("UI", 2, "%s capability:%d target:%d", "_retargetRemoteCamera", flags, info.feccTargetId);
    m_feccDialog->setCapability(flags, info.feccTargetId, QString::fromUtf8(info.callUri.c_str()));
    if (flags > 0)
        _placeRemoteCameraDialog();
}

void MeetingWindow::_placeRemoteCameraDialog()
{
    const QRect frame = geometry();
    const QPointer<ZkFECCDialog> dialog = m_feccDialog;
    const int barHeight = m_ui->bottom_bar_holder->height();
    // The move waits for the next turn of the event loop, with the window's geometry taken now;
    // the guarded pointer covers a dialog deleted meanwhile. With a right edge of 1919 and a
    // dialog 300 wide, x is 1919 - 300 - 30 = 1589.
    QTimer::singleShot(0, this, [dialog, frame, barHeight] {
        if (!dialog)
            return;
        dialog->move(frame.right() - dialog->width() - 30,
                     frame.bottom() - dialog->height() - barHeight - 40);
        const QPoint zoomIn = dialog->zoomInButton()->mapToGlobal(dialog->zoomInButton()->rect().center());
        const QWidget* up = dialog->operationWidget()->button(ZkFECCButton::Up);
        const QPoint upAt = up->mapToGlobal(up->rect().center());
        UILogImpl("UI", 2, "remote camera dialog at %d,%d zoom in %d,%d up %d,%d", dialog->x(), dialog->y(),
                  zoomIn.x(), zoomIn.y(), upAt.x(), upAt.y());
    });
}

void MeetingWindow::_closeRemoteCamera()
{
    m_meetingSettings->changeCameraTitle();
    if (m_feccDialog)
        m_feccDialog->close();
}
