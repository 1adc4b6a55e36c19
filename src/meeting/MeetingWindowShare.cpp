#include "meeting/MeetingWindow.h"

#include "meeting/controllers/MeetingMediaShare.h"
#include "meeting/controllers/MeetingShareChooser.h"
#include "meeting/controllers/MeetingShareController.h"
#include "meeting/controllers/MeetingShareDecor.h"
#include "share/ShareConfidentialityTipsWidget.h"
#include "share/ShareItemFocusWidget.h"
#include "share/ShareMediaPlayer.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "share/ShareToolbar.h"
#include "share/ZkShareSelectionWidget.h"

// Sharing: the window's operations, each answered by the share controller.

void MeetingWindow::_initShare()
{
    m_shareController->_initShare();
}

void MeetingWindow::_initOtherSource()
{
    m_shareController->_initOtherSource();
}

// The chooser.
ZkShareSelectionWidget* MeetingWindow::shareSelectionWidget() const
{
    return m_shareController->chooser().shareSelectionWidget();
}

ShareConfidentialityTipsWidget* MeetingWindow::confidentialityTipsWidget() const
{
    return m_shareController->chooser().confidentialityTipsWidget();
}

int MeetingWindow::sensitiveTitleState() const
{
    return m_shareController->chooser().sensitiveTitleState();
}

void MeetingWindow::shareButtonClicked()
{
    m_shareController->shareButtonClicked();
}

void MeetingWindow::_refreshShareSelection()
{
    m_shareController->chooser()._refreshShareSelection();
}

QVector<ShareSource> MeetingWindow::shareItemsMonitorDataSource()
{
    return m_shareController->chooser().shareItemsMonitorDataSource();
}

QVector<ShareSource> MeetingWindow::shareItemsMediaDataSource()
{
    return m_shareController->chooser().shareItemsMediaDataSource();
}

QVector<ShareSource> MeetingWindow::shareItemsAppDataSource()
{
    return m_shareController->chooser().shareItemsAppDataSource();
}

int MeetingWindow::shareItemsDefaultOptions()
{
    return m_shareController->chooser().shareItemsDefaultOptions();
}

// The share.
void MeetingWindow::onContentStateChagend(KorvSDK::ZkContentState state)
{
    m_shareController->onContentStateChagend(state);
}

void MeetingWindow::handleSendContent()
{
    m_shareController->handleSendContent();
}

void MeetingWindow::onCloseShare(int reason)
{
    m_shareController->onCloseShare(reason);
}

void MeetingWindow::setStartShareUI()
{
    m_shareController->setStartShareUI();
}

void MeetingWindow::setupShareContentUI()
{
    m_shareController->setupShareContentUI();
}

void MeetingWindow::_closeOtherSourcePreview()
{
    m_shareController->_closeOtherSourcePreview();
}

QString MeetingWindow::shareScreenName() const
{
    return m_shareController->shareScreenName();
}

ShareSource MeetingWindow::shareSource() const
{
    return m_shareController->shareSource();
}

bool MeetingWindow::isRestartAfterStop() const
{
    return m_shareController->isRestartAfterStop();
}

bool MeetingWindow::isHiddenForSharing() const
{
    return m_shareController->isHiddenForSharing();
}

QRect MeetingWindow::shareRegion() const
{
    return m_shareController->shareRegion();
}

int MeetingWindow::shareOptions() const
{
    return m_shareController->shareOptions();
}

void MeetingWindow::setShareOptions(int options)
{
    m_shareController->setShareOptions(options);
}

bool MeetingWindow::isCameraForcedOn() const
{
    return m_shareController->isCameraForcedOn();
}

void MeetingWindow::setCameraForcedOn(bool forced)
{
    m_shareController->setCameraForcedOn(forced);
}

bool MeetingWindow::isContentLive() const
{
    return m_shareController->isContentLive();
}

MeetingOtherSource* MeetingWindow::otherSource() const
{
    return m_shareController->otherSource();
}

// What stands round a share.
QString MeetingWindow::toolbarEncryptInfo()
{
    return m_shareController->decor().toolbarEncryptInfo();
}

QString MeetingWindow::toolbarNetworkInfo()
{
    return m_shareController->decor().toolbarNetworkInfo();
}

QString MeetingWindow::toolbarMeetingNumber()
{
    return m_shareController->decor().toolbarMeetingNumber();
}

bool MeetingWindow::isSharedAppIconic()
{
    return m_shareController->decor().isSharedAppIconic();
}

ShareToolbar* MeetingWindow::shareToolbar() const
{
    return m_shareController->decor().shareToolbar();
}

ShareScreen_SuspendedWindow* MeetingWindow::floatingShareWindow() const
{
    return m_shareController->decor().floatingShareWindow();
}

ShareItemFocusWidget* MeetingWindow::shareFrame() const
{
    return m_shareController->decor().shareFrame();
}

ShareScreen_SuspendedWindow* MeetingWindow::getSuspendingWindow()
{
    return m_shareController->decor().getSuspendingWindow();
}

void MeetingWindow::_showShareToolbar(int annotationPauseState)
{
    m_shareController->decor()._showShareToolbar(annotationPauseState);
}

void MeetingWindow::_releaseShareToolbar()
{
    m_shareController->decor()._releaseShareToolbar();
}

// Media files.
ShareMediaPlayer* MeetingWindow::mediaPlayer() const
{
    return m_shareController->media().mediaPlayer();
}

QStringList MeetingWindow::filterIllegalFile(QStringList& files, int& reason)
{
    return m_shareController->media().filterIllegalFile(files, reason);
}

QUrl MeetingWindow::mediaFolder() const
{
    return m_shareController->media().mediaFolder();
}
