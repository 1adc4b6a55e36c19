/*
 * Opens the sign-on window at construction and turns scheme callbacks containing the sign-on
 * prefix into sigSignedOn. Both signals are connected before the URL loads.
 */
#include "web/ZkWebSignOnPage.h"

#include "web/H5LoadWidget.h"
#include "web/H5Manager.h"
#include "web/SSOLoginWebPage.h"
#include "web/ZkWebView.h"

#include <QUrl>

namespace {
const QLatin1String kSignOnCallback("kestro://thridauth?");
} // namespace

ZkWebSignOnPage::ZkWebSignOnPage(const QUrl& url)
    : m_window(new H5LoadWidget(nullptr, false, true))
{
    // Goes with its window, whoever closes it.
    setParent(m_window);
    connect(H5Manager::getInstance(), &H5Manager::sigThirdLogin, this, &ZkWebSignOnPage::_onSchemeCallback);
    connect(m_window, &H5LoadWidget::sigH5LoadViewClose, this, &ZkSignOnPage::sigClosed);
    m_window->show();
    m_window->loadUrl(url);
}

QWidget* ZkWebSignOnPage::window() const
{
    return m_window;
}

void ZkWebSignOnPage::close()
{
    // Drops the receivers of this object's own signals, so the close below doesn't reach them as
    // sigClosed.
    disconnect();
    if (!m_window)
        return;
    H5LoadWidget* window = m_window;
    // Cleared before the window closes, so a repeated close() returns early.
    m_window = nullptr;
    window->close();
    window->deleteLater();
}

void ZkWebSignOnPage::_onSchemeCallback(const QString& url)
{
    if (url.contains(kSignOnCallback, Qt::CaseSensitive))
        emit sigSignedOn(SSOLoginWebPage::callbackItems(url));
}
