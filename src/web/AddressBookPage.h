#pragma once

#include "ui/framework/BasePagerWidget.h"

class QGridLayout;
class ZkWebView;

// The home window's contacts page: the service's address book in a web view.
// A contact's call, a contact's room and hosting come back as links, which
// the page turns into a start or a host request for the home window.
class AddressBookPage : public BasePagerWidget
{
    Q_OBJECT

public:
    AddressBookPage(const QString& url, QWidget* parent = nullptr);

    // Rebuilt from the current server configuration and language, then loaded.
    void refreshWeb();
    // A link the address book handed over.
    void onOpenMyLiveH5Window(const QString& link);
    void onPagerStateChanged(bool active) override;

    ZkWebView* webView() const { return m_webView; }
    QString pageUrl() const { return m_pageUrl; }
    bool linkOpened() const { return m_linkOpened; }

signals:
    void sigLoadFinished();
    void sigMeetingStart(const QString& callNumber, const QString& scheduledMeetingId, const QString& pwd,
                         const QString& startTime);
    void sigCompereStart(const QString& scheduledMeetingId, const QString& meetingNum, const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static QString _addressOf(const QString& configured);
    void _onLoadFinished(bool ok);

    QGridLayout* m_layout = nullptr;
    ZkWebView* m_webView = nullptr;
    QString m_pageUrl;
    bool m_linkOpened = false;
};
