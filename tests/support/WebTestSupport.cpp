/*
 * Gives the web tests a foreign HTTP origin, a signed-in SDK and blocking forms of the web
 * engine's asynchronous calls. ForeignWebServer serves a page whose script asks the bridge for the
 * gateway block and notes the outcome in the body's data-token attribute; waitForTokenState reads
 * that attribute back by way of runScript. The waits have time limits and keep the Qt event loop
 * turning, because the server's sockets and the page's callbacks are served through it.
 */
#include "WebTestSupport.h"

#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "web/ZkWebView.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace ZkTest {

namespace {
// An absent QWebChannel, transport or bridge object gives "missing", and so does an empty block.
// While the attribute itself is absent, the check has not finished.
const char* const kForeignPage = R"HTML(<!DOCTYPE html><html><head><meta charset="utf-8"><title>foreign</title>
<script>
function zkReady(token) { document.body.setAttribute('data-token', token ? 'ok' : 'missing'); }
window.addEventListener('load', function() {
  if (typeof QWebChannel === 'undefined' || typeof qt === 'undefined') { zkReady(''); return; }
  new QWebChannel(qt.webChannelTransport, function(channel) {
    var bridge = channel.objects.qtBridge;
    if (!bridge) { zkReady(''); return; }
    bridge.getApiGatewayParams(function(block) { window.zkBlock = block; zkReady(block); });
  });
});
</script></head><body><h1>foreign</h1></body></html>)HTML";
} // namespace

ForeignWebServer::ForeignWebServer()
{
    // Port 0 lets the system pick a free port, so url() has to ask serverPort() for it.
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, &ForeignWebServer::_answer);
}

QUrl ForeignWebServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

void ForeignWebServer::_answer()
{
    // One newConnection signal can stand for several waiting sockets, so the queue is drained.
    while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            if (!socket->readAll().contains("\r\n\r\n"))
                return;
            const QByteArray body(kForeignPage);
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            // Closes once the written bytes have gone out; the disconnected signal then frees the
            // socket.
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

QString signInToStandIn(const QString& logDirectory)
{
    KorvSdkMetaTypes::registerAll();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = logDirectory;
    if (sdk->init(configs) != 0)
        return QString();
    // The spy has to exist before login(), or an early signal would go unrecorded.
    QSignalSpy config(sdk, &KorvSdkAdaptor::sigServerConfig);
    sdk->login("demo@mivolane.test", "Demo-2024!", false);
    // Emitted on the SDK's thread: it may come before any wait could begin.
    if (!QTest::qWaitFor([&config] { return !config.isEmpty(); }, 10000))
        return QString();
    const QUrl meetings(QString::fromUtf8(sdk->serverConfig().text3.c_str()));
    // Just the port is taken from the configured address; scheme and host are fixed to the
    // loopback origin.
    return QStringLiteral("http://127.0.0.1:%1").arg(meetings.port());
}

bool loadPage(ZkWebView* view, const QUrl& url, bool* ok)
{
    QSignalSpy finished(view, &ZkWebView::loadFinished);
    view->load(url);
    if (!finished.wait(20000))
        return false;
    if (ok)
        *ok = finished.last().at(0).toBool();
    return true;
}

QVariant runScript(QWebEnginePage* page, const QString& script)
{
    QVariant result;
    bool done = false;
    QEventLoop loop;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // A callback that has already run has spent its quit() on a loop not yet started; entering the
    // loop then would sit out the whole 10 s.
    if (!done)
        loop.exec();
    return result;
}

QString waitForTokenState(QWebEnginePage* page)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        const QString state = runScript(page, QStringLiteral("document.body ? document.body.getAttribute('data-token') : null")).toString();
        // A null body or attribute turns into an empty string, which means "not marked yet" and
        // leads to another poll.
        if (!state.isEmpty())
            return state;
        QTest::qWait(50);
    }
    return QString();
}

namespace {
// Reaches the page's protected handler as the engine does: through its vtable.
struct NavigationProbe : QWebEnginePage
{
    static bool ask(QWebEnginePage* page, const QUrl& url, NavigationType type, bool isMainFrame)
    {
        // Naming the member through NavigationProbe grants the protected access. The pointer still
        // has QWebEnginePage's type, so it applies to a page that is no NavigationProbe, and the
        // virtual call reaches the page's own override.
        return (page->*&NavigationProbe::acceptNavigationRequest)(url, type, isMainFrame);
    }
};
} // namespace

bool askNavigation(QWebEnginePage* page, const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame)
{
    return NavigationProbe::ask(page, url, type, isMainFrame);
}

} // namespace ZkTest
