/*
 * Routes the window's sharing calls to the share controller and its parts: the controller itself
 * handles the course of a share, chooser() supplies what can be offered, decor() answers for what
 * surrounds the share, and media() filters files. Results come back unaltered and no sharing state
 * is touched here. m_concerns is used unchecked, so it must be set up before the first call.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingConcerns.h"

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






void MeetingWindow::shareButtonClicked()
{
    m_concerns->share().shareButtonClicked();
}


QVector<ShareSource> MeetingWindow::shareItemsMonitorDataSource()
{
    return m_concerns->share().chooser().shareItemsMonitorDataSource();
}

QVector<ShareSource> MeetingWindow::shareItemsMediaDataSource()
{
    return m_concerns->share().chooser().shareItemsMediaDataSource();
}

QVector<ShareSource> MeetingWindow::shareItemsAppDataSource()
{
    return m_concerns->share().chooser().shareItemsAppDataSource();
}

// Asked of the same chooser as the three source lists, so options and lists come from one place.
int MeetingWindow::shareItemsDefaultOptions()
{
    return m_concerns->share().chooser().shareItemsDefaultOptions();
}

void MeetingWindow::widgetCreatedOrDestroyed()
{
    m_concerns->share().chooser().widgetCreatedOrDestroyed();
}

void MeetingWindow::widgetStateChanged()
{
    m_concerns->share().chooser().widgetStateChanged();
}

// The share.
void MeetingWindow::onContentStateChagend(KorvSDK::ZkContentState state)
{
    m_concerns->share().onContentStateChagend(state);
}

void MeetingWindow::handleSendContent()
{
    m_concerns->share().handleSendContent();
}

// The reason is passed through uninterpreted. The share toolbar's stop and hang-up events and a
// closed source preview all arrive with 0.
void MeetingWindow::onCloseShare(int reason)
{
    m_concerns->share().onCloseShare(reason);
}

void MeetingWindow::setStartShareUI()
{
    m_concerns->share().setStartShareUI();
}

void MeetingWindow::setupShareContentUI()
{
    m_concerns->share().setupShareContentUI();
}


QString MeetingWindow::shareScreenName() const
{
    return m_concerns->share().shareScreenName();
}











// What stands round a share.
QString MeetingWindow::toolbarEncryptInfo()
{
    return m_concerns->share().decor().toolbarEncryptInfo();
}

QString MeetingWindow::toolbarNetworkInfo()
{
    return m_concerns->share().decor().toolbarNetworkInfo();
}

QString MeetingWindow::toolbarMeetingNumber()
{
    return m_concerns->share().decor().toolbarMeetingNumber();
}

bool MeetingWindow::isSharedAppIconic()
{
    return m_concerns->share().decor().isSharedAppIconic();
}




ShareScreen_SuspendedWindow* MeetingWindow::getSuspendingWindow()
{
    return m_concerns->share().decor().getSuspendingWindow();
}

// The pause state stays a plain int up to this point; it is handed on without conversion or range
// check.
void MeetingWindow::_showShareToolbar(int annotationPauseState)
{
    m_concerns->share().decor()._showShareToolbar(annotationPauseState);
}



// Both arguments are non-const references, so the caller's own list and reason may be changed as
// well as a list returned. Pass a copy if the original selection is still needed.
QStringList MeetingWindow::filterIllegalFile(QStringList& files, int& reason)
{
    return m_concerns->share().media().filterIllegalFile(files, reason);
}


