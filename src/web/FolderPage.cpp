/*
 * Shows the service's folder page in one web view and keeps a second view for download addresses.
 * The constructor prepares the address; updatePage rebuilds it from the server configuration, the
 * sort order and two capabilities, and loads it. Each load ends in _onLoadFinished, which shows or
 * hides the view. Notices from other pages come through H5Manager's signal, and their callback is
 * run in the folder page only if it has the form of a function name.
 */
#include "web/FolderPage.h"

#include "app/UILog.h"
#include "app/ZkCapability.h"
#include "app/ZkNetworkDetector.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "web/H5Manager.h"
#include "web/ZkServicePages.h"
#include "web/ZkWebEnginePage.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebView.h"
#include "web/ZkWebViewDataHandlerImpl.h"

#include <QGridLayout>
#include <QRegularExpression>
#include <QUrl>

namespace {
QString addressOf(const QString& configured)
{
    return KorvSdkAdaptor::getInstance()->convertUrlToCustomWithCK(ZkServicePages::withLanguageCode(configured), true);
}
} // namespace

FolderPage::FolderPage(const QString& url, QWidget* parent)
    : BaseWidget(parent, false, false)
{
    setObjectName(QStringLiteral("FolderPage"));
    resize(383, 311);
    setWindowTitle(tr("Form"));
    m_layout = new QGridLayout(this);
    m_layout->setObjectName(QStringLiteral("gridLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_webView = new ZkWebView(this);
    m_webView->setViewDataHandler(new ZkWebViewDataHandlerImpl(this));
    m_webView->setPage(new ZkWebEnginePage(m_webView));
    m_pageUrl = addressOf(url);
    m_layout->addWidget(m_webView);
    // Without a parent this view is a window of its own, and the destructor has to delete it.
    m_downloadView = new ZkWebView(nullptr);

    connect(m_webView, &ZkWebView::sigLoadFinished, this, &FolderPage::_onLoadFinished);
    connect(m_webView, &ZkWebView::sigLoadFailedRefresh, this, [this] { m_webView->load(QUrl(m_pageUrl)); });
    connect(H5Manager::getInstance(), &H5Manager::sigNoticeParentCallback, this, &FolderPage::onNoticeParentCallback);
}

FolderPage::~FolderPage()
{
    delete m_downloadView;
}

void FolderPage::updatePage(bool sortByCleanTime)
{
    m_pageUrl = addressOf(QString::fromUtf8(KorvSdkAdaptor::getInstance()->serverConfig().text5.c_str()));
    // This part and the next begin with "&", so the converted address must already carry a query.
    if (sortByCleanTime)
        m_pageUrl += QLatin1String("&sort=cleanTime");
    const ZkCapability* capability = ZkCapability::instance();
    // Either ability is enough for public sharing; only when both are missing does the address get
    // hidePublicShare=true.
    const bool publicShare = capability->checkCapabilityState(KorvSDK::ZkAbilityPublicServer) ||
                             capability->checkCapabilityState(KorvSDK::ZkAbilityPrivateServerV6);
    m_pageUrl += QLatin1String("&hidePublicShare=") + QLatin1String(publicShare ? "false" : "true");
    m_webView->load(QUrl(m_pageUrl));
}

void FolderPage::onDownloadUrlEmit(const QString& url)
{
    m_downloadView->load(QUrl(url));
    m_downloadView->show();
}

bool FolderPage::isCallbackName(const QString& callback)
{
    // Accepts identifiers joined by dots, with an optional empty pair of brackets at the end:
    // "app.refresh" and "app.refresh()" match, while "app.refresh(1)" and "a;b" do not. The static
    // keeps one compiled pattern for all calls.
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*(\\.[A-Za-z_$][A-Za-z0-9_$]*)*(\\(\\))?$"));
    return name.match(callback).hasMatch();
}

void FolderPage::onNoticeParentCallback(const QString& url, const QString& callback, const QString& fromPage) const
{
    UILogImpl("UI", 2, "%s,noticeParent: url:%s", "onNoticeParentCallback", ZkWebUrlLog::masked(url).constData());
    // The signal also carries notices that are not for this page; only those marked "folder" with
    // a callback go further.
    if (fromPage != QLatin1String("folder") || callback.isEmpty())
        return;
    // Fault mended: any page of the profile can send this link; a callback
    // other than a function name would run that page's script here.
    if (!isCallbackName(callback))
        return;
    m_webView->page()->runJavaScript(callback);
}

void FolderPage::_onLoadFinished(bool ok)
{
    const QString address = m_webView->url().toString();
    const bool online = ZkNetworkDetector::instance()->isOnline();
    if (!ok)
        UILogImpl("UI", 2, "FolderPage loadFinished isOk=%d, url=%s, inOnline=%d", 0,
                  ZkWebUrlLog::masked(address).constData(), online ? 1 : 0);
    // The folder routes of the page's own application report a failed load
    // when they change; online, the page is there all the same.
    const bool route = address.contains(QLatin1String("#/folder")) ||
                       address.contains(QLatin1String("#/shareFolder")) ||
                       address.contains(QLatin1String("/myFolder"));
    // A failed load at "#/folder" keeps the view when online and hides it when offline. A failed
    // load of any other address hides it in both cases, and sigLoadFinished is then not sent.
    if (ok || (route && online)) {
        m_webView->show();
        m_webView->hideLoadFailView();
        emit sigLoadFinished();
    } else {
        m_webView->hide();
    }
}
