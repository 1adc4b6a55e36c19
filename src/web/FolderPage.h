#pragma once

#include "ui/framework/BaseWidget.h"

class QGridLayout;
class ZkWebView;

// The home window's cloud-folder page: the user's own and the shared folder
// of the service in a web view, rebuilt and loaded on every visit. The page
// asks the client to run its callbacks through a "noticeparent" link.
class FolderPage : public BaseWidget
{
    Q_OBJECT

public:
    FolderPage(const QString& url, QWidget* parent = nullptr);
    ~FolderPage() override;

    // Sorted by the time the service cleans recordings up, when asked.
    void updatePage(bool sortByCleanTime);
    // Shows a link in a web window of its own, reused for every link.
    void onDownloadUrlEmit(const QString& url);

    // A callback the page may have run: a function name or a dotted path,
    // optionally followed by "()"; anything else could be any script.
    static bool isCallbackName(const QString& callback);

    ZkWebView* webView() const { return m_webView; }
    ZkWebView* downloadView() const { return m_downloadView; }
    QString pageUrl() const { return m_pageUrl; }

signals:
    void sigLoadFinished();

public slots:
    void onNoticeParentCallback(const QString& url, const QString& callback, const QString& fromPage) const;

private:
    void _onLoadFinished(bool ok);

    QGridLayout* m_layout = nullptr;
    QString m_pageUrl;
    ZkWebView* m_webView = nullptr;
    ZkWebView* m_downloadView = nullptr;
};
