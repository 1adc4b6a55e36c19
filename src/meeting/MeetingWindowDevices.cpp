/*
 * Opens the audio dialog, the audio mode notice, the keypad and the video-effects panel, building
 * each when first asked for and reusing it later. Signals are connected at creation only, so
 * reopening does not double their effect. The audio dialog reports back to the meeting: capture
 * goes to the share options and the cache, and its other choices to the dual-window handler and
 * the toolbar. The audio dialog and the keypad have no parent, so _closeDeviceWindows has to
 * dispose of them.
 */
#include "meeting/MeetingWindow.h"

#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingLayout.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/AudioModeDialog.h"
#include "meeting/features/AudioPageDialog.h"
#include "meeting/features/DtmfDialog.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "settings/ZkAIVideoSetting.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "video/VideoCell.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingShareController.h"

// The meeting's device dialog, audio-only notice, keypad and video-effects
// panel: each made on the first request and kept for the meeting.

void MeetingWindow::showAudioDialog()
{
    UILogImpl("UI", 2, "%s Enter", "showAudioDialog");
    if (!m_audioDialog) {
        m_audioDialog = new AudioPageDialog(nullptr);
        m_audioDialog->setMoveToCenterWhenVisible(false);
        // Audio capture is the lowest bit of the share options, and the other bits are preserved.
        // With options 6, turning capture on gives 6 | 1 = 7, and turning it off gives 7 & ~1 = 6.
        connect(m_audioDialog, &AudioPageDialog::sigAudioCaptureWhenShare, this, [this](bool capture) {
            m_concerns->share().setShareOptions(capture ? (m_concerns->share().shareOptions() | 1) : (m_concerns->share().shareOptions() & ~1));
            UILogImpl("UI", 2, "track audio capture value, meeting window received:%d, options=%d", int(capture),
                      m_concerns->share().shareOptions());
            // Saved under the same key that initGroupHandler reads, so the choice is picked up
            // again from there.
            ZkCache::instance()->set(m_concerns->share().shareOptions(), ZkCacheKey::shareContentOptions());
        });
        connect(m_audioDialog, &AudioPageDialog::sigDualWindowDisplayChanged, this, [this](bool displayed) {
            // The handler may not exist at the moment of the change; the report is then dropped.
            if (m_concerns->dualHandler())
                m_concerns->dualHandler()->dualWindowDisplayChanged(displayed);
        });
        connect(m_audioDialog, &AudioPageDialog::sigToolBarAlwaysShow, this, [this](bool always) {
            m_toolBarController->toolBar()->setHiddenPolicy(always ? ZkToolBarAlwaysShow : ZkToolBarAutoHide);
            ZkCache::instance()->set(always, ZkCacheKey::alwaysShowToolbar());
        });
    }
    // Set at every opening and not just at creation, because the options can change outside the
    // dialog, as when initGroupHandler loads them from the cache.
    m_audioDialog->setShareAdioOption((m_concerns->share().shareOptions() & 1) != 0);
    m_audioDialog->moveToScreenCenter(screen());
    m_audioDialog->show();
    m_audioDialog->raise();
}

void MeetingWindow::showAudioModeDialog(int mode)
{
    if (!m_audioModeDialog)
        m_audioModeDialog = new AudioModeDialog(nullptr);
    // The number is cast unchecked, so callers must pass a value of AudioModeDialog::DialogType.
    m_audioModeDialog->setDialogType(AudioModeDialog::DialogType(mode));
    m_audioModeDialog->show();
    m_audioModeDialog->raise();
}

void MeetingWindow::showDtmfDialog()
{
    if (!m_dtmfDialog) {
        m_dtmfDialog = new DtmfDialog(nullptr);
        connect(m_dtmfDialog, &DtmfDialog::sigDtmfDialogKeyChanged, this, &MeetingWindow::onDtmfDialogKeyChanged);
    }
    // The keypad is reused, so keys entered at an earlier opening are cleared before it is shown.
    m_dtmfDialog->reset();
    m_dtmfDialog->show();
    m_dtmfDialog->raise();
}

// Sends the key as a tone on the call of the first video cell, taking the call's address from that
// cell's stream. Without a cell there is no address, and the key is dropped.
void MeetingWindow::onDtmfDialogKeyChanged(const QString& key)
{
    VideoCell* first = m_layout->firstVideoCell();
    if (!first)
        return;
    m_firstStream = first->getVideoInfo();
    m_sdk->dialDtmf(0, m_firstStream.callUri.c_str(), key.toStdString());
}

void MeetingWindow::_closeDeviceWindows()
{
    // Capture is stopped even if neither dialog was ever opened.
    m_sdk->stopAudioCapture();
    if (m_audioDialog) {
        m_audioDialog->close();
        // Deletion is left to the event loop, so a dialog whose own signal led here is not
        // destroyed in the middle of its handler.
        m_audioDialog->deleteLater();
    }
    if (m_dtmfDialog) {
        m_dtmfDialog->close();
        m_dtmfDialog->deleteLater();
    }
}

void MeetingWindow::onPopAiVideoWidget()
{
    if (!m_aiVideoWidget)
        m_aiVideoWidget = ZkAIVideoSetting::create(false, m_sdk->aiVideoCanUse(), nullptr);
    // Centred on the window again at every request, since the meeting window may have moved since
    // the last one.
    ZkFramelessHelper::moveToFrameLessCenter(m_aiVideoWidget, this);
    m_aiVideoWidget->show();
    m_aiVideoWidget->raise();
    m_aiVideoWidget->activateWindow();
}

void MeetingWindow::_closeAiVideoWidget()
{
    if (!m_aiVideoWidget)
        return;
    m_aiVideoWidget->hide();
    m_aiVideoWidget->close();
    m_aiVideoWidget->deleteLater();
}

AudioPageDialog* MeetingWindow::audioDialog() const
{
    return m_audioDialog;
}

DtmfDialog* MeetingWindow::dtmfDialog() const
{
    return m_dtmfDialog;
}


