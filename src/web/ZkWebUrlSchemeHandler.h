#pragma once

#include <QWebEngineUrlSchemeHandler>

class ZkWebView;

// Hands the in-page scheme requests of one view's profile to that view's
// routing (ZkWebView::handleUrl); the page itself stays where it is.
class ZkWebUrlSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    // Goes with the view.
    explicit ZkWebUrlSchemeHandler(ZkWebView* view);

    void requestStarted(QWebEngineUrlRequestJob* job) override;
};
