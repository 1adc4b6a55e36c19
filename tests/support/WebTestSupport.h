#pragma once

#include <QTcpServer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>

class ZkWebView;

namespace ZkTest {

// A web server on another loopback port than the stand-in's: a foreign origin
// whose page asks the bridge for the gateway block like a service page does.
class ForeignWebServer : public QTcpServer
{
public:
    ForeignWebServer();
    QUrl url(const QString& path = QStringLiteral("/")) const;

private:
    void _answer();
};

// Loads the real stand-in, signs the demo account in and waits for the server
// configuration that names the stand-in's web pages. The stand-in's origin
// ("http://127.0.0.1:port"), empty when the service did not answer.
QString signInToStandIn(const QString& logDirectory);
// Loads `url` and waits for the engine's load end.
bool loadPage(ZkWebView* view, const QUrl& url, bool* ok = nullptr);
// The result of a script, waited for.
QVariant runScript(QWebEnginePage* page, const QString& script);
// Waits until the page's bridge check marked the body ("ok" or "missing").
QString waitForTokenState(QWebEnginePage* page);
// The page's answer to a navigation, as the engine asks it.
bool askNavigation(QWebEnginePage* page, const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame);

} // namespace ZkTest
