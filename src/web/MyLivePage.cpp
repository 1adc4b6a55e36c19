/*
 * Shows the service's live page in a web view and runs the windows and downloads that it asks for.
 * A request for a broadcast opens one MyLiveH5Window, whose signals come back here: the live-chat
 * address is turned into a manager address and stored, and a later live start sends it along with
 * the broadcast's number. Playback requests come from H5Manager and go to a separate player.
 * Invitation codes are fetched by the SDK, and the result is matched by address before the user
 * chooses where to save the file. Both windows have no parent widget, so this class has to release
 * them itself.
 */
#include "web/MyLivePage.h"

#include "app/UIConfig.h"
#include "app/UILog.h"
#include "app/ZkApp.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkNetworkDetector.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "web/H5Manager.h"
#include "web/MyLiveH5Window.h"
#include "web/MyLiveWebEnginePage.h"
#include "web/ZkDownloadedFile.h"
#include "web/ZkLiveManagerAddress.h"
#include "web/ZkServicePages.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebView.h"
#include "web/ZkWebListPage.h"
#include "web/livePlayerWideget.h"
#include "sdk/KorvSdkText.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QNetworkProxyFactory>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrlQuery>

namespace {
const QLatin1String kPlaybackPrefix("vostel-playback://korvaction/?m=");

// Takes the last of repeated items: livingNo=1&livingNo=2 gives 2, where
// QUrlQuery::queryItemValue() would give 1. A missing key gives an empty string.
QString lastQueryValue(const QString& url, const QString& key)
{
    const QStringList values = QUrlQuery(QUrl(url)).allQueryItemValues(key);
    return values.isEmpty() ? QString() : values.last();
}

} // namespace

MyLivePage::MyLivePage(QString url, QWidget* parent)
    : BasePagerWidget(parent)
{
    // The argument has no effect; the page's address is put together by getMyLivePageUrl()
    // whenever it is loaded.
    Q_UNUSED(url)
    // The web view built next sets the system configuration back on.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    const ZkWebListPage::Parts parts = ZkWebListPage::build(this, QStringLiteral("MyLivePage"), tr("Form"), nullptr);
    m_layout = parts.layout;
    m_webView = parts.view;
    MyLiveWebEnginePage* page = parts.page;

    connect(page, &MyLiveWebEnginePage::sigOpenMyLiveH5Window, this, &MyLivePage::onOpenMyLiveH5Window);
    connect(page, &MyLiveWebEnginePage::sigDownloadInvitationCodes, this, &MyLivePage::onDownloadInvitationCodes);
    connect(H5Manager::getInstance(), &H5Manager::sigLivePlayback, this, &MyLivePage::onMyLivePlayback);
    connect(m_webView, &ZkWebView::sigLoadFinished, this, &MyLivePage::_onLoadFinished);
    // Qt can copy this argument for a queued delivery only when its type is registered.
    qRegisterMetaType<KorvSDK::ZkDownloadStatusInfo>("ZkDownloadStatusInfo");
    // A retry builds the address anew instead of repeating the view's last one, so it follows the
    // account signed in at that moment.
    connect(m_webView, &ZkWebView::sigLoadFailedRefresh, this, [this] { m_webView->load(QUrl(getMyLivePageUrl())); });
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigDownloadResult, this, &MyLivePage::onDownloadResult);
}

MyLivePage::~MyLivePage()
{
    if (m_liveWindow)
        m_liveWindow->deleteLater();
    m_liveWindow = nullptr;
    if (m_playbackWindow) {
        // close() may emit closeWindow, whose handler clears the member; the local pointer is what
        // the delete relies on.
        livePlayerWideget* player = m_playbackWindow;
        m_playbackWindow = nullptr;
        player->close();
        delete player;
    }
}

MyLiveH5Window* MyLivePage::liveWindow() const
{
    return m_liveWindow;
}

livePlayerWideget* MyLivePage::playbackWindow() const
{
    return m_playbackWindow;
}

QString MyLivePage::getMyLivePageUrl() const
{
    QString url = ZkServicePages::livePage();
    // Starts with an ampersand, so livePage() has to return an address that already has a query.
    if (KorvSdkAdaptor::getInstance()->signedInAccount().lastFlag)
        url += QLatin1String("&hideNewLive=true");
    return url;
}

void MyLivePage::reloadPage()
{
    m_webView->load(QUrl(getMyLivePageUrl()));
}

void MyLivePage::closeH5Window()
{
    if (!m_liveWindow)
        return;
    // The member is cleared before close(), so code that runs during the closing sees no live
    // window and a new request builds a fresh one. Unlike the window's close button, this path
    // does not report the end of the live.
    MyLiveH5Window* window = m_liveWindow;
    m_liveWindow = nullptr;
    window->close();
    window->deleteLater();
}

void MyLivePage::_onLoadFinished(bool ok)
{
    const QString address = m_webView->url().toString();
    const bool online = ZkNetworkDetector::instance()->isOnline();
    if (!ok)
        UILogImpl("UI", 2, "MyLivePage loadFinished isOk=%d, url=%s, inOnline=%d", 0,
                  ZkWebUrlLog::masked(address).constData(), int(online));
    // A failed load still leaves the view visible on these two detail pages while the network is
    // up. For example, ok=false on a LivePlayBack address shows the view when online; offline it
    // is hidden, unless m_keepShown is set.
    const bool detail = address.contains(QLatin1String("#/LivePlayBack")) ||
                        address.contains(QLatin1String("#/LiveIntroduce"));
    if ((detail && online) || m_keepShown || ok) {
        m_webView->show();
        m_webView->hideLoadFailView();
    } else {
        m_webView->hide();
    }
}

MyLiveH5Window* MyLivePage::_getMyLiveH5Window()
{
    // The signals are connected only when the window is built. Connecting on every call would make
    // a reused window deliver each request several times.
    if (!m_liveWindow) {
        m_liveWindow = new MyLiveH5Window(nullptr);
        connect(m_liveWindow, &MyLiveH5Window::sigEnterMyLiveMeeting, this, &MyLivePage::onEnterMyLiveMeeting);
        connect(m_liveWindow, &MyLiveH5Window::sigSetLiveManagerUrl, this, &MyLivePage::onSetLiveManagerUrl);
        connect(m_liveWindow, &MyLiveH5Window::sigSetLiveEnd, this, &MyLivePage::onSetLiveEnd);
        connect(m_liveWindow, &MyLiveH5Window::sigMyLiveOpenMeetingControl, this,
                &MyLivePage::onMyLiveOpenMeetingControl);
    }
    return m_liveWindow;
}

void MyLivePage::onOpenMyLiveH5Window(QString requestUrl)
{
    MyLiveH5Window* window = _getMyLiveH5Window();
    window->setTitle(tr("直播"));
    window->show();
    window->loadUrl(requestUrl);
    // From now on _onLoadFinished() keeps the view visible even after a failed load; no method
    // here sets the flag back.
    m_keepShown = true;
}

void MyLivePage::onSetLiveManagerUrl(QString requestUrl)
{
    ZkLiveManagerAddress::Inputs inputs;
    inputs.chatUrl = requestUrl;
    inputs.securityKey = KorvSdkAdaptor::getInstance()->getSecurityKey();
    // Fault mended: an unseeded rand() gives the same number at every start,
    // so the engine's disk cache could serve the page of an earlier run.
    inputs.random = QRandomGenerator::global()->bounded(1000, 10000);
    inputs.language = ZkApplicationObserver::instance()->currentLanguage();
    inputs.serverName = ZkCache::instance()->getString(ZkCacheKey::serverName());
    inputs.privateDeployment = ZkApp::isPrivate(false);
    inputs.httpsPort = UIConfig::getInstance()->httpsPort();
    inputs.httpPort = UIConfig::getInstance()->httpPort();
    // Wanted for the log line only; build() receives the whole chat address in the inputs.
    const QString prefix = ZkLiveManagerAddress::prefix(requestUrl);
    UILogImpl("UI", 2, "%s isPrivate = %d, prefix = %s, restServer = %s", "onSetLiveManagerUrl",
              int(inputs.privateDeployment), prefix.toUtf8().constData(), inputs.serverName.toUtf8().constData());
    // Kept as well as emitted, because onEnterMyLiveMeeting() sends it again with the live start.
    // A start that comes before any chat address therefore carries whatever the member held until
    // then.
    m_liveManagerUrl = ZkLiveManagerAddress::build(inputs);
    // The address carries the account's security key: logged masked.
    UILogImpl("UI", 2, "%s liveManagerUrl = %s", "onSetLiveManagerUrl",
              ZkWebUrlLog::masked(m_liveManagerUrl).constData());
    emit sigSetLiveManagerUrl(m_liveManagerUrl);
}

void MyLivePage::onEnterMyLiveMeeting(QString requestUrl)
{
    // Without a broadcast number there is nothing to enter, so the request is dropped before the
    // cache or the window is touched.
    const QString livingNo = lastQueryValue(requestUrl, QStringLiteral("livingNo"));
    if (livingNo.isEmpty())
        return;
    const QString liveId = lastQueryValue(requestUrl, QStringLiteral("liveId"));
    const QString action = lastQueryValue(requestUrl, QStringLiteral("action"));
    ZkCache::instance()->set(true, ZkCacheKey::useMicCameraMuteDefault());
    // The live id goes along only when the action is start: livingNo=7&liveId=9&action=start sends
    // 7 and 9, while any other action sends 7 and an empty id.
    emit sigLiveStart(livingNo, action == QLatin1String("start") ? liveId : QString(), m_liveManagerUrl);
    // The window is closed but the pointer is not cleared, in contrast to closeH5Window(), and the
    // end of the live is not reported.
    if (m_liveWindow)
        m_liveWindow->close();
}

void MyLivePage::onSetLiveEnd()
{
    if (m_liveWindow) {
        // This slot runs inside the click handler of the window's own close button, which goes on
        // to call close(). An immediate delete would destroy the window under that handler.
        m_liveWindow->deleteLater();
        m_liveWindow = nullptr;
    }
    emit sigSSetLiveEnd();
}

void MyLivePage::onMyLiveOpenMeetingControl(const QString& requestUrl)
{
    emit sigMyLiveOpenMeetingControl(requestUrl);
}

void MyLivePage::onMyLivePlayback(QString requestUrl)
{
    // The prefix may stand anywhere in the request; a request without it is ignored.
    const int at = requestUrl.indexOf(kPlaybackPrefix);
    if (at < 0)
        return;
    // Everything after the prefix is the address, taken as plain text. Parsing it as a query would
    // cut it at its first ampersand and lose the rest of the playback address's own parameters.
    const QString address = requestUrl.mid(at + kPlaybackPrefix.size());
    if (!m_playbackWindow) {
        m_playbackWindow = new livePlayerWideget(nullptr);
        connect(m_playbackWindow, &livePlayerWideget::closeWindow, this, [this] { m_playbackWindow = nullptr; });
    }
    m_playbackWindow->loadUrl(address);
    m_playbackWindow->show();
    m_playbackWindow->raise();
}

void MyLivePage::onDownloadInvitationCodes(QString url)
{
    // Stored before the download starts, so even a result delivered during the call finds the
    // address that onDownloadResult() compares with. A second request replaces the first, whose
    // result is then ignored.
    m_invitationCodesUrl = url;
    KorvSdkAdaptor::getInstance()->downloadFile(url, ZkConfig::appDataDirectory());
    m_keepShown = true;
}

QString MyLivePage::proposedFileName(const QString& serverName)
{
    // Safe form: the server's name never reaches the path as a path of its own.
    return ZkDownloadedFile::serverFileName(serverName, QString());
}

void MyLivePage::setSavePathChooser(std::function<QString(const QString&)> chooser)
{
    // A chooser receives the proposed path and returns the final one in place of the file dialog;
    // an empty function brings the dialog back.
    m_savePathChooser = std::move(chooser);
}

void MyLivePage::onDownloadResult(const KorvSDK::ZkDownloadStatusInfo& result)
{
    const QString url = korvText(result.url);
    // Fault mended: with no download asked for, a result without an address is
    // another feature's, and cancelling the dialog would delete that file.
    if (m_invitationCodesUrl.isEmpty() || url != m_invitationCodesUrl)
        return;
    // Only status 2 goes on to the saving step. Any other value is logged, and the stored address
    // stays, so a later result for it is still accepted.
    if (result.status != 2) {
        UILogImpl("UI", 2, "%s download failed, status=%d, url=%s", "onDownloadResult", int(result.status),
                  ZkWebUrlLog::masked(url).constData());
        return;
    }
    const QString downloaded = korvText(result.localPath);
    // Both values are filled in by one arg() call. Chained calls would search the inserted folder
    // again, and a percent sign with a digit in its name would be taken for a placeholder.
    const QString proposed = QStringLiteral("%1/%2").arg(
        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), proposedFileName(korvText(result.fileName)));
    // A cancelled dialog returns an empty path, which is handed to keep() like any other answer.
    const QString chosen = m_savePathChooser
                               ? m_savePathChooser(proposed)
                               : QFileDialog::getSaveFileName(this, tr("保存文件"), proposed, tr("Text file(*.txt);"),
                                                              nullptr,
                                                              QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    if (!ZkDownloadedFile::keep(downloaded, chosen))
        UILogImpl("UI", 2, "%s rename failed, cachePath=%s, filePath=%s", "onDownloadResult",
                  downloaded.toUtf8().constData(), chosen.toUtf8().constData());
}

void MyLivePage::retranslateTr()
{
    if (m_liveWindow)
        m_liveWindow->setWindowTitle(tr("直播"));
}

void MyLivePage::onPagerStateChanged(bool)
{
}

void MyLivePage::closeEvent(QCloseEvent* event)
{
    // The live window has no parent, so Qt would leave it open when this page closes. The playback
    // window is not touched here and lives on until the destructor.
    if (m_liveWindow)
        m_liveWindow->close();
    QWidget::closeEvent(event);
}

void MyLivePage::showEvent(QShowEvent* event)
{
    BasePagerWidget::showEvent(event);
}

void MyLivePage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Form"));
        retranslateTr();
        // The texts inside the web page are not reached by Qt's translators, so the page is loaded
        // again after the native titles are updated.
        reloadPage();
    }
    QWidget::changeEvent(event);
}
