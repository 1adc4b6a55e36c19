#include "support/TestEnvironment.h"
#include "web/ZkWebView.h"
#include "web/WebRequestInterceptor.h"
#include "web/ZkWebUrlSchemeHandler.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>
#include <atomic>

namespace {
// Counts what went through the client's interceptor (on the engine's IO thread).
class CountingInterceptor : public WebRequestInterceptor
{
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        WebRequestInterceptor::interceptRequest(info);
        ++seen;
    }
    std::atomic<int> seen{0};
};
} // namespace

// The engine hooks a single view can be given: a scheme handler that routes
// a page's in-page URL to that view, and an interceptor that lets requests
// through unchanged.
class TestEngineHooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { delete m_view; }
    void schemeRequestReachesTheView_data();
    void schemeRequestReachesTheView();
    void interceptedRequestsGoThroughUnchanged();

private:
    ZkWebView* m_view = nullptr;
};

void TestEngineHooks::initTestCase()
{
    // The first view brings the engine up with the client's schemes.
    m_view = new ZkWebView(nullptr);
}

void TestEngineHooks::schemeRequestReachesTheView_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("routed");
    QTest::newRow("registered scheme") << "vostel-close://submitanswer" << true;
    QTest::newRow("scheme the view does not route") << "vostel-open://page?x=1" << false;
}

void TestEngineHooks::schemeRequestReachesTheView()
{
    QFETCH(QString, url);
    QFETCH(bool, routed);
    ZkWebView view;
    view.registerScheme(QStringLiteral("vostel-close"));
    QWebEngineProfile profile;
    auto* handler = new ZkWebUrlSchemeHandler(&view);
    QCOMPARE(handler->parent(), &view);
    profile.installUrlSchemeHandler("vostel-close", handler);
    profile.installUrlSchemeHandler("vostel-open", handler);
    QWebEnginePage page(&profile);
    QSignalSpy calls(&view, &ZkWebView::callScheme);
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.load(QUrl(url));
    // The request is answered: the page does not wait on it for good.
    QVERIFY(loaded.wait(15000));
    QCOMPARE(loaded.first().first().toBool(), false);
    QCOMPARE(calls.count(), routed ? 1 : 0);
    if (routed) {
        QCOMPARE(calls.first().at(0).toUrl(), QUrl(url));
        QCOMPARE(calls.first().at(1).toString(), QStringLiteral("vostel-close"));
    }
}

void TestEngineHooks::interceptedRequestsGoThroughUnchanged()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile page(dir.filePath(QStringLiteral("page.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body><img src=\"missing.png\"><p id=\"p\">unchanged</p></body></html>");
    page.close();
    QWebEngineProfile profile;
    CountingInterceptor interceptor;
    profile.setUrlRequestInterceptor(&interceptor);
    QWebEnginePage web(&profile);
    QSignalSpy loaded(&web, &QWebEnginePage::loadFinished);
    web.load(QUrl::fromLocalFile(page.fileName()));
    QVERIFY(loaded.wait(15000));
    QVERIFY(loaded.first().first().toBool());
    QCOMPARE(web.url(), QUrl::fromLocalFile(page.fileName()));
    QVariant text;
    web.runJavaScript(QStringLiteral("document.getElementById('p').textContent"),
                      [&text](const QVariant& result) { text = result; });
    QTRY_COMPARE_WITH_TIMEOUT(text.toString(), QStringLiteral("unchanged"), 5000);
    QVERIFY(interceptor.seen.load() >= 1);
    profile.setUrlRequestInterceptor(nullptr);
}

ZK_TEST_MAIN(TestEngineHooks)
#include "tst_enginehooks.moc"
