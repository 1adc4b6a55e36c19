/*
 * Shows the meeting list in a web view and turns the links its page hands over into start and host
 * signals. getMeetingUrl builds the address, which is kept in m_pageUrl; the constructor only
 * stores it, and reloadPage builds it afresh and loads it.
 */
#include "web/MyMeetingsPage.h"

#include "app/ConfigurationManager.h"
#include "app/ZkNetworkDetector.h"
#include "sdk/KorvSdkAdaptor.h"
#include "web/MyLiveWebEnginePage.h"
#include "web/ZkServicePages.h"
#include "web/ZkWebSchemeReader.h"
#include "web/ZkWebView.h"
#include "web/ZkWebListPage.h"

#include <QEvent>
#include <QGridLayout>

MyMeetingsPage::MyMeetingsPage(QWidget* parent)
    : BasePagerWidget(parent)
{
    const ZkWebListPage::Parts parts = ZkWebListPage::build(this, QStringLiteral("MyMeetingsPage"), tr("Form"), this);
    m_layout = parts.layout;
    m_webView = parts.view;
    MyLiveWebEnginePage* page = parts.page;
    m_pageUrl = getMeetingUrl();

    connect(page, &MyLiveWebEnginePage::sigOpenMyLiveH5Window, this, &MyMeetingsPage::onOpenMyLiveH5Window);
    connect(m_webView, &ZkWebView::sigLoadFinished, this, &MyMeetingsPage::_onLoadFinished);
    // A refresh after a failed load reuses the stored address as it stands; only reloadPage builds
    // a new one.
    connect(m_webView, &ZkWebView::sigLoadFailedRefresh, this, [this] { m_webView->load(QUrl(m_pageUrl)); });
}

QString MyMeetingsPage::getMeetingUrl() const
{
    QString url = ZkServicePages::meetingListPage();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // Both options are joined with "&", so the list address must already carry a query. They are
    // added before the conversion at the end, which thus works on the full address.
    if (sdk->signedInAccount().lastFlag)
        url += QLatin1String("&hideScheduleCreate=true");
    ConfigurationManager* edition = ConfigurationManager::getInstance();
    if (edition->isVelkiCustomized() || edition->isMivoCustomized())
        url += QLatin1String("&hideScheduleShare=true");
    return sdk->convertUrlToCustomWithCK(url, true);
}

void MyMeetingsPage::reloadPage()
{
    m_pageUrl = getMeetingUrl();
    m_webView->load(QUrl(m_pageUrl));
}

void MyMeetingsPage::onOpenMyLiveH5Window(QString link)
{
    const ZkMeetingLink parsed = ZkWebSchemeReader::readMeetingLink(link);
    // The two checks are independent: a link that fills both numbers raises both signals.
    if (!parsed.callNumber.isEmpty())
        emit sigMeetingStart(parsed.callNumber, parsed.scheduledMeetingId, parsed.meetingStartTime);
    if (!parsed.meetingNum.isEmpty())
        emit sigCompereStart(parsed.scheduledMeetingId, parsed.meetingNum, parsed.name);
    // Set even when the link held neither number, and not reset in this class: from then on
    // _onLoadFinished keeps the view visible after a failed load too.
    m_linkHandled = true;
}

void MyMeetingsPage::_onLoadFinished(bool ok)
{
    const QString address = m_webView->url().toString();
    const bool detail = address.contains(QLatin1String("#/details")) ||
                        address.contains(QLatin1String("/meetingSchduler"));
    // A detail or scheduler page stays visible online even if its load failed, while a failed list
    // load hides the view unless a link was handled before.
    const bool online = detail && ZkNetworkDetector::instance()->isOnline();
    m_webView->setVisible(online || m_linkHandled || ok);
}

void MyMeetingsPage::onPagerStateChanged(bool)
{
}

void MyMeetingsPage::showEvent(QShowEvent* event)
{
    BasePagerWidget::showEvent(event);
}

void MyMeetingsPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Form"));
        reloadPage();
    }
    QWidget::changeEvent(event);
}
