/*
 * Offers a first video call over the dimmed home window and, if the user takes it, calls the
 * pre-sales number. onRefreshUIFeatures sizes the cover and asks for the dialog; the dialog's
 * sigCall188 reaches goCall188, which clears both away and may start the timer for the call.
 */
#include "home/HomeWidget.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkApp.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "home/FirstVideoDialog.h"
#include "sdk/KorvSdkAdaptor.h"

#include "ui_HomeWidget.h"

#include <QTimer>

namespace {
constexpr int kPreSalesCallDelayMs = 100;
} // namespace

void HomeWidget::onRefreshUIFeatures()
{
    if (ZkApp::isPrivate())
        return;
    if (!ZkCache::instance()->getBool(ZkCacheKey::uiconfig188(), true))
        return;
    m_cover->resize(ui->trueWidget->size());
    presentFirstVideoDialog();
}

void HomeWidget::presentFirstVideoDialog()
{
    if (ConfigurationManager::getInstance()->isVelkiCustomized())
        return;
    // The offer is not marked as used here, so it can still be made after the meeting.
    if (_meetingWindow) {
        UILogImpl("UI", 2, "%s", "presentFirstVideoDialog");
        return;
    }
    if (ZkApp::isPrivate())
        return;
    ZkCache* cache = ZkCache::instance();
    if (cache->getBool(ZkCacheKey::usedFirstVideo(), false))
        return;
    // Accounts listed for this installation have had their first call already.
    const QString identifier = KorvSdkAdaptor::getInstance()->signedInAccount().text12;
    if (cache->getString(ZkCacheKey::firstVideoUserIds()).contains(identifier))
        return;
    m_cover->show();
    if (!m_firstVideoDialog) {
        m_firstVideoDialog = new FirstVideoDialog(nullptr);
        connect(m_firstVideoDialog, &FirstVideoDialog::sigCall188, this, &HomeWidget::goCall188);
    }
    m_firstVideoDialog->show();
    const QRect home = frameGeometry();
    const QRect dialog = m_firstVideoDialog->geometry();
    // Centres the dialog on the home frame: edges 100 and 900 give 500, and a dialog 401 wide
    // moves to 500 - 200 = 300.
    m_firstVideoDialog->move((home.left() + home.right()) / 2 - (dialog.width() - 1) / 2,
                             (home.top() + home.bottom()) / 2 - (dialog.height() - 1) / 2);
    cache->set(true, ZkCacheKey::usedFirstVideo());
}

void HomeWidget::delayDoAction()
{
    m_preSalesTimer->stop();
    onStartMeeting(ZkConfig::preSaleCustomerService());
}

void HomeWidget::presentAVDefaultGuideDialog()
{
    // The guide is not offered after a meeting.
}

void HomeWidget::goCall188(bool onlyCloseCover)
{
    m_cover->hide();
    if (!onlyCloseCover)
        m_preSalesTimer->start(kPreSalesCallDelayMs);
    // The dialog is the sender of the signal handled here, so its deletion is deferred. Clearing
    // the pointer keeps onMeetingEnd from showing it again.
    if (m_firstVideoDialog) {
        m_firstVideoDialog->close();
        m_firstVideoDialog->deleteLater();
        m_firstVideoDialog = nullptr;
    }
}
