/*
 * Loads the address book into a web view and translates the links it hands back into start and
 * host signals. The constructor only works out the address and wires the signals; refreshWeb
 * rebuilds the address and loads it. A link arrives in onOpenMyLiveH5Window, which picks a branch
 * by the link's text and sets m_linkOpened. _onLoadFinished reads that flag to decide whether a
 * failed load hides the view.
 */
#include "web/AddressBookPage.h"

#include "app/UILog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "web/MyLiveWebEnginePage.h"
#include "web/ZkServicePages.h"
#include "web/ZkWebListPage.h"
#include "web/ZkWebSchemeReader.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebView.h"

#include <QEvent>
#include <QUrl>
#include <QUrlQuery>

AddressBookPage::AddressBookPage(const QString& url, QWidget* parent)
    : BasePagerWidget(parent)
{
    const ZkWebListPage::Parts parts =
        ZkWebListPage::build(this, QStringLiteral("AddressBookPage"), tr("Form"), nullptr);
    resize(485, 378);
    m_layout = parts.layout;
    m_webView = parts.view;
    m_pageUrl = _addressOf(url);

    connect(parts.page, &MyLiveWebEnginePage::sigOpenMyLiveH5Window, this, &AddressBookPage::onOpenMyLiveH5Window);
    connect(m_webView, &ZkWebView::sigLoadFinished, this, &AddressBookPage::_onLoadFinished);
    // m_pageUrl is read when the signal comes, not when it is connected, so a retry loads the
    // address of the latest refreshWeb.
    connect(m_webView, &ZkWebView::sigLoadFailedRefresh, this, [this] { m_webView->load(QUrl(m_pageUrl)); });
}

QString AddressBookPage::_addressOf(const QString& configured)
{
    return KorvSdkAdaptor::getInstance()->convertUrlToCustomWithCK(ZkServicePages::withLanguageCode(configured), true);
}

void AddressBookPage::refreshWeb()
{
    m_pageUrl = _addressOf(QString::fromUtf8(KorvSdkAdaptor::getInstance()->serverConfig().text4.c_str()));
    m_webView->load(QUrl(m_pageUrl));
}

void AddressBookPage::onOpenMyLiveH5Window(const QString& link)
{
    UILogImpl("UI", 2, "onOpenMyLiveH5Window:%s", ZkWebUrlLog::masked(link).constData());
    const QUrlQuery query{QUrl(link)};
    const auto item = [&query](const char* key) { return query.queryItemValue(QLatin1String(key)); };
    QString callNumber;
    QString meetingNumber;
    QString name;
    QString scheduledMeetingId;
    QString password;
    // The order of the tests matters: "calluserroom" also contains "call", so the longer word has
    // to be tried first or a room link would be read as a plain call.
    if (link.contains(QLatin1String("calluserroom"))) {
        if (query.hasQueryItem(QStringLiteral("uid")))
            callNumber = QStringLiteral("uid=%1").arg(item("uid"));
        password = item("password");
    } else if (link.contains(QLatin1String("call"))) {
        if (query.hasQueryItem(QStringLiteral("number"))) {
            // Read from the text as the page writes it, up to the next "&".
            callNumber = link.contains(QLatin1String("number="))
                             ? ZkWebSchemeReader::valueOf(link, QStringLiteral("number="))
                             : item("number");
            // The country code goes in front of the number: number=5551 with cCode=86 gives
            // 865551. The text "null" counts as no country code.
            const QString countryCode = item("cCode");
            if (query.hasQueryItem(QStringLiteral("cCode")) && countryCode != QLatin1String("null"))
                callNumber.prepend(countryCode);
        } else if (query.hasQueryItem(QStringLiteral("uid"))) {
            // Without a number the contact's uid takes its place, with the prefix kept, as in
            // "uid=7".
            callNumber = QStringLiteral("uid=%1").arg(item("uid"));
        }
        scheduledMeetingId = item("scheduledMeetingId");
        password = item("password");
    } else if (link.contains(QLatin1String("hostmeeting"))) {
        meetingNumber = item("number");
        name = item("title");
        scheduledMeetingId = item("scheduledMeetingId");
    }
    // A link that fits no branch leaves both strings empty and emits nothing, yet it still sets
    // the flag below.
    if (!callNumber.isEmpty())
        emit sigMeetingStart(callNumber, scheduledMeetingId, password, QString());
    if (!meetingNumber.isEmpty())
        emit sigCompereStart(scheduledMeetingId, meetingNumber, name);
    m_linkOpened = true;
}

void AddressBookPage::_onLoadFinished(bool ok)
{
    // Once a link came, the page is the user's: a later failed load (a
    // refused navigation) must not take it away.
    if (!m_linkOpened && !ok) {
        m_webView->hide();
        return;
    }
    m_webView->show();
    emit sigLoadFinished();
}

void AddressBookPage::onPagerStateChanged(bool)
{
}

void AddressBookPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

void AddressBookPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Form"));
    QWidget::changeEvent(event);
}
