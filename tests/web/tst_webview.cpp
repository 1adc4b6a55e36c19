/*
 * Drives a real ZkWebView and its LoadingView through Qt Test, checking signals, visibility and
 * geometry rather than internals. initTestCase runs first and fills m_origin, the prefix of the
 * pages that must load; pages that must fail come from unreachableUrl. The load tests attach their
 * signal spies first, then start a load or kill a render process and run the event loop until a
 * signal or a widget state arrives. Views are built afresh in each test, so the tests share only
 * m_origin, the log directory and process-wide Qt state such as the application proxy.
 */
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "web/LoadingView.h"
#include "web/WebLoadFailView.h"
#include "web/ZkWebEnginePage.h"
#include "web/ZkWebView.h"

#include <QNetworkProxy>
#include <QPainter>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineHttpRequest>
#include <QtTest>
#include <csignal>

namespace {
// An address on this machine where nothing listens: its port was just given back.
QUrl unreachableUrl()
{
    // Port 0 lets the system pick a free port. The server is a local, so its destructor stops the
    // listening on return, after the port number has been copied into the URL. An empty URL means
    // listening failed, and callers check for it before they load.
    QTcpServer closed;
    if (!closed.listen(QHostAddress::LocalHost, 0))
        return QUrl();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
}

// A shown view filling its owner, as the windows lay theirs out.
struct HostedView
{
    HostedView()
    {
        owner.resize(640, 480);
        auto* layout = new QVBoxLayout(&owner);
        view = new ZkWebView(&owner);
        layout->addWidget(view);
        owner.show();
    }

    // Owns the view through Qt's parent link, so the raw pointer below needs no delete and is
    // valid only as long as this struct.
    QWidget owner;
    ZkWebView* view = nullptr;
};
} // namespace

// The web view's routing, its loading and failure views and its bounded
// reload after the render process ends.
class TestWebView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void routing_data();
    void routing();
    void routingWithoutStringsHasNoOpinion();
    void loadingViewTurnsAboutItsCentre();
    void loadingViewRestartWithinASecondKeepsTurning();
    void failedLoadShowsTheFailureView();
    void requestLoadKeepsTheFailureView();
    void blankLoadShowsNothing();
    void killedRendererReloads();
    void rendererKilledOnEveryLoadStopsAtTheLimit();
    void viewKeepsTheApplicationProxy();
    void closeWithdrawsTheViewsOwnBridge_data();
    void closeWithdrawsTheViewsOwnBridge();

private:
    QTemporaryDir m_logs;
    // Set once by initTestCase and only read afterwards; tests append a path such as /preview to
    // it.
    QString m_origin;
};

void TestWebView::initTestCase()
{
    // A failed check here makes Qt Test skip the remaining test functions, so they can rely on a
    // non-empty origin.
    QVERIFY(m_logs.isValid());
    m_origin = ZkTest::signInToStandIn(m_logs.path());
    QVERIFY(!m_origin.isEmpty());
}

void TestWebView::routing_data()
{
    QTest::addColumn<QStringList>("registered");
    QTest::addColumn<bool>("kestro");
    QTest::addColumn<QString>("url");
    // 0 means a registered string matched and callScheme was emitted, 1 means strings are
    // registered but none applies. The third answer, -1, needs an empty registry and has its own
    // test.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("matched");

    const QStringList strings{"switch2fullscreen", "openbrowser"};
    QTest::newRow("https containing a string") << strings << false << "https://a.test/x?switch2fullscreen=1" << 0
                                               << "switch2fullscreen";
    QTest::newRow("https without") << strings << false << "https://a.test/x" << 1 << "";
    QTest::newRow("capital scheme routes like https") << strings << false << "HTTPS://a.test/openbrowser" << 0
                                                      << "openbrowser";
    QTest::newRow("letter case of a string counts") << QStringList{"Switch"} << false << "https://a.test/switch" << 1
                                                    << "";
    // This row and the next use the same URL and strings, so the flag alone turns the answer from
    // 0 to 1.
    QTest::newRow("kestro substring only with the flag") << strings << true << "kestro://openbrowser?url=x" << 0
                                                         << "openbrowser";
    QTest::newRow("kestro without the flag") << strings << false << "kestro://openbrowser?url=x" << 1 << "";
    // The match is on the scheme here: the rest of the URL is just "x".
    QTest::newRow("whole scheme registered") << QStringList{"vostel-close"} << false << "vostel-close://x" << 0
                                             << "vostel-close";
    // In "ab" the "a" stands earlier, yet "b" is reported: registration order decides, not the
    // position in the URL.
    QTest::newRow("first registered wins") << QStringList{"b", "a"} << false << "https://x.test/ab" << 0 << "b";
}

void TestWebView::routing()
{
    QFETCH(QStringList, registered);
    QFETCH(bool, kestro);
    QFETCH(QString, url);
    QFETCH(int, answer);
    QFETCH(QString, matched);
    ZkWebView view;
    for (const QString& text : registered)
        view.registerScheme(text);
    // Registering a string a second time must leave the list as it was, without a duplicate or a
    // change of order. Each data row therefore needs at least one string.
    view.registerScheme(registered.first());
    QCOMPARE(view.registeredSchemes(), registered);
    view.setRegisterKestro(kestro);
    QSignalSpy called(&view, &ZkWebView::callScheme);
    QCOMPARE(view.handleUrl(QUrl(url)), answer);
    // The count is read straight after handleUrl, without running the event loop, so the signal
    // has to be emitted during the call.
    QCOMPARE(called.count(), answer == 0 ? 1 : 0);
    if (answer == 0)
        QCOMPARE(called.at(0).at(1).toString(), matched);
}

void TestWebView::routingWithoutStringsHasNoOpinion()
{
    ZkWebView view;
    QCOMPARE(view.handleUrl(QUrl(QStringLiteral("https://a.test/"))), -1);
    view.registerScheme(QStringLiteral("x"));
    QVERIFY(view.unregisterScheme(QStringLiteral("x")));
    QVERIFY(!view.unregisterScheme(QStringLiteral("x")));
    // The URL contains the removed "x". Once the last string is gone the answer falls back to -1,
    // not to the 1 of a registry without a match.
    QCOMPARE(view.handleUrl(QUrl(QStringLiteral("https://a.test/x"))), -1);
}

void TestWebView::loadingViewTurnsAboutItsCentre()
{
    QWidget parent;
    parent.resize(200, 100);
    LoadingView loading(&parent);
    loading.setFixedSize(200, 100);
    // Qt holds back the resize event of a widget that is not shown yet, so it is sent by hand to
    // let the view lay itself out at this size.
    QResizeEvent resize(QSize(200, 100), QSize());
    QCoreApplication::sendEvent(&loading, &resize);
    for (int angle : {0, 45, 90}) {
        // Turning about the panel's centre (100,50) instead would carry the icon's centre from
        // (116,66) at 0 degrees to (84,66) at 90, far outside the 2 px tolerance. At 0 alone the
        // two could not be told apart.
        loading.setRotation(angle);
        QImage image(200, 100, QImage::Format_ARGB32);
        loading.render(&image);
        // Grows into the bounding box of every pixel whose red is below 200, which is how the icon
        // is told from its background. It starts null, and uniting a null rectangle with a pixel
        // gives just that pixel.
        QRect coloured;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, y)) < 200)
                    coloured |= QRect(x, y, 1, 1);
        QVERIFY2(!coloured.isEmpty(), "no icon drawn");
        // The icon's corner sits on the panel's centre; it turns about its own
        // centre, 16 px right of and below the panel's.
        QVERIFY2(qAbs(coloured.center().x() - 116) <= 2 && qAbs(coloured.center().y() - 66) <= 2,
                 qPrintable(QStringLiteral("angle %1: icon centred at %2,%3").arg(angle).arg(coloured.center().x())
                                .arg(coloured.center().y())));
    }
}

void TestWebView::loadingViewRestartWithinASecondKeepsTurning()
{
    // The animation shows in the angle: it moves while the icon turns.
    const auto turns = [](LoadingView& view) {
        const int from = view.rotation();
        // Returns as soon as the angle differs, and gives false if it has not moved within a
        // second.
        return QTest::qWaitFor([&] { return view.rotation() != from; }, 1000);
    };
    // Stopped: the angle holds over a good part of a turn.
    const auto stands = [](LoadingView& view) {
        const int at = view.rotation();
        // Runs the event loop while waiting, so an animation still active would get the chance to
        // move the angle.
        QTest::qWait(200);
        return view.rotation() == at;
    };
    QWidget parent;
    LoadingView loading(&parent);
    parent.show();
    QVERIFY(loading.isHidden());
    QVERIFY(stands(loading));
    loading.startLoading();
    QVERIFY(loading.isLoading() && !loading.isHidden());
    QVERIFY(turns(loading));
    // A second start does not restart the turn from 0.
    QTRY_VERIFY(loading.rotation() > 90);
    // Above 90 by now, so a restart from 0 would show as a smaller angle. No event loop runs
    // between the two readings, so the turn cannot wrap round in between.
    const int before = loading.rotation();
    loading.startLoading();
    QVERIFY(loading.rotation() >= before);
    loading.stopLoading();
    QVERIFY(loading.isHidden() && !loading.isLoading());
    // Stopping hides the view at once, but the angle runs on for a while. The start that follows
    // falls into this stretch and has to cancel the pending stop.
    QVERIFY(turns(loading));
    loading.startLoading();
    // Past the second the stop would have taken: the icon still turns, shown.
    QTest::qWait(1300);
    QVERIFY(turns(loading));
    QVERIFY(!loading.isHidden());
    loading.stopLoading();
    // The stop takes effect late, so the check is repeated; each try itself takes 200 ms.
    QTRY_VERIFY_WITH_TIMEOUT(stands(loading), 3000);

    // The parent's size is followed while hidden.
    parent.resize(321, 123);
    QCOMPARE(loading.size(), QSize(321, 123));
}

void TestWebView::failedLoadShowsTheFailureView()
{
    const QUrl unreachable = unreachableUrl();
    QVERIFY(!unreachable.isEmpty());
    HostedView hosted;
    QWidget& owner = hosted.owner;
    ZkWebView* view = hosted.view;
    QSignalSpy started(view, &ZkWebView::sigLoadStarted);
    QSignalSpy finished(view, &ZkWebView::sigLoadFinished);
    view->load(unreachable);
    // Checked without waiting: the start signal and the loading view must come from within load
    // itself.
    QCOMPARE(started.count(), 1);
    QVERIFY(view->loadingView() && view->loadingView()->isVisible());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    WebLoadFailView* failure = view->loadFailView();
    QVERIFY(failure && failure->isVisible());
    QVERIFY(!view->loadingView()->isVisible());
    // The failure view is a sibling of the web view, not its child. Both geometries are thus in
    // the owner's coordinates and can be compared directly.
    QCOMPARE(failure->parentWidget(), &owner);
    QCOMPARE(failure->geometry(), view->geometry());

    // Refresh hands the reload to the owner; the owner's reload of a good page hides the view.
    QSignalSpy refresh(view, &ZkWebView::sigLoadFailedRefresh);
    // Plays the owner's part. The click delivers the signal synchronously, so this load has
    // already begun, and the failure view is already hidden, when mouseClick returns.
    connect(view, &ZkWebView::sigLoadFailedRefresh, view,
            [this, view] { view->load(QUrl(m_origin + QStringLiteral("/preview?liveId=r"))); });
    QTest::mouseClick(failure->findChild<QPushButton*>(QStringLiteral("btn_refresh")), Qt::LeftButton);
    QCOMPARE(refresh.count(), 1);
    QVERIFY(!failure->isVisible());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.last().at(0).toBool(), true);
    QVERIFY(!failure->isVisible());
    // One end signal for each of the two loads: a failed load must not report twice.
    QCOMPARE(finished.count(), 2);

    // A language change gives the button its text again.
    failure->onLoadStarted();
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(failure, &change);
    QCOMPARE(failure->findChild<QPushButton*>(QStringLiteral("btn_refresh"))->text(), QStringLiteral("刷新"));
}

void TestWebView::requestLoadKeepsTheFailureView()
{
    const QUrl unreachable = unreachableUrl();
    QVERIFY(!unreachable.isEmpty());
    HostedView hosted;
    ZkWebView* view = hosted.view;
    // The view is the engine's view itself, showing its own page.
    QVERIFY(qobject_cast<QWebEngineView*>(view));
    QVERIFY(qobject_cast<ZkWebEnginePage*>(view->page()));
    // The view as parent ties the page's lifetime to its own.
    QCOMPARE(view->page()->parent(), view);
    QSignalSpy started(view, &ZkWebView::sigLoadStarted);
    QSignalSpy finished(view, &ZkWebView::sigLoadFinished);
    view->load(unreachable);
    QVERIFY(finished.wait(20000));
    WebLoadFailView* failure = view->loadFailView();
    QVERIFY(failure && failure->isVisible());

    // A request load shows the indicator and reports its end like a URL
    // load, but leaves the failure view where it is.
    const QUrl good(m_origin + QStringLiteral("/preview?liveId=q"));
    view->load(QWebEngineHttpRequest(good));
    // Two starts by now, the failed URL load and this one.
    QCOMPARE(started.count(), 2);
    QVERIFY(view->loadingView()->isVisible());
    QVERIFY(failure->isVisible());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.count(), 2);
    QCOMPARE(finished.last().at(0).toBool(), true);
    QCOMPARE(view->url(), good);
    QVERIFY(failure->isVisible());
}

void TestWebView::blankLoadShowsNothing()
{
    QWidget owner;
    auto* view = new ZkWebView(&owner);
    QSignalSpy started(view, &ZkWebView::sigLoadStarted);
    QSignalSpy finished(view, &ZkWebView::sigLoadFinished);
    // The engine's own signal shows that the blank load really ended. Without waiting for it, the
    // zero counts below would hold merely because nothing had happened yet.
    QSignalSpy engine(view, &ZkWebView::loadFinished);
    view->load(QUrl(QStringLiteral("about:blank")));
    QVERIFY(engine.wait(10000));
    QCOMPARE(started.count(), 0);
    QCOMPARE(finished.count(), 0);
    // Not merely hidden: no loading view exists, as no load has needed one.
    QVERIFY(!view->loadingView());
}

void TestWebView::killedRendererReloads()
{
    ZkWebView view;
    QVERIFY(ZkTest::loadPage(&view, QUrl(m_origin + QStringLiteral("/preview?liveId=k"))));
    // The pid must be positive before it goes to kill, since a pid of 0 would signal the test's
    // own process group.
    QTRY_VERIFY(view.page()->renderProcessPid() > 0);
    // Created after the first load, so the end it waits for can only belong to the reload.
    QSignalSpy loaded(&view, &ZkWebView::loadFinished);
    ::kill(pid_t(view.page()->renderProcessPid()), SIGKILL);
    QVERIFY(loaded.wait(20000));
    QVERIFY(loaded.last().at(0).toBool());
    // A reload that succeeds sets the count back to 0, so separate crashes do not add up towards
    // the limit.
    QCOMPARE(view.rendererReloads(), 0);
}

void TestWebView::rendererKilledOnEveryLoadStopsAtTheLimit()
{
    QWidget owner;
    owner.resize(640, 480);
    auto* layout = new QVBoxLayout(&owner);
    auto* page = new ZkWebView(&owner);
    layout->addWidget(page);
    owner.show();
    ZkWebView& view = *page;
    QVERIFY(ZkTest::loadPage(&view, QUrl(m_origin + QStringLiteral("/preview?liveId=k"))));
    // Every new renderer dies as soon as it shows up.
    qint64 killed = 0;
    QTimer killer;
    connect(&killer, &QTimer::timeout, this, [&view, &killed] {
        const qint64 pid = view.page()->renderProcessPid();
        // The page may go on reporting a dead process for a while; remembering the last pid keeps
        // it from being signalled twice.
        if (pid > 0 && pid != killed) {
            killed = pid;
            ::kill(pid_t(pid), SIGKILL);
        }
    });
    // In place before the timer starts, so the first death is counted too.
    QSignalSpy ended(&view, &ZkWebView::renderProcessTerminated);
    killer.start(5);
    QTRY_VERIFY_WITH_TIMEOUT(view.loadFailView() && view.loadFailView()->isVisible(), 30000);
    // Each death up to the limit earns a reload and the next one does not. With a limit of 3, for
    // example, that would be 3 reloads and 4 deaths.
    QCOMPARE(ended.count(), ZkWebView::kMaxRendererReloads + 1);
    QCOMPARE(view.rendererReloads(), ZkWebView::kMaxRendererReloads);
    // The page is not left blank: the failure view is over it, with its refresh.
    WebLoadFailView* failure = view.loadFailView();
    QVERIFY(failure && failure->isVisible());
    QCOMPARE(failure->geometry(), view.geometry());
    QVERIFY(!view.loadingView() || !view.loadingView()->isVisible());
}

void TestWebView::viewKeepsTheApplicationProxy()
{
    // The proxy the user set (or the no-proxy rule of an edition) outlives
    // every new view.
    const QNetworkProxy before = QNetworkProxy::applicationProxy();
    const QNetworkProxy chosen(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 3128);
    // This setting is process-wide, so the earlier proxy is put back once the view in the inner
    // scope has been destroyed.
    QNetworkProxy::setApplicationProxy(chosen);
    {
        ZkWebView view;
        QCOMPARE(QNetworkProxy::applicationProxy(), chosen);
        // A view that switched Qt to the system's proxy settings would also override the user's
        // choice.
        QVERIFY(!QNetworkProxyFactory::usesSystemConfiguration());
    }
    QNetworkProxy::setApplicationProxy(before);
}

void TestWebView::closeWithdrawsTheViewsOwnBridge_data()
{
    QTest::addColumn<bool>("ownerObject");
    QTest::newRow("the view's bridge") << false;
    QTest::newRow("an object the owner registered") << true;
}

void TestWebView::closeWithdrawsTheViewsOwnBridge()
{
    QFETCH(bool, ownerObject);
    ZkWebView view;
    QObject owners;
    if (ownerObject)
        view.registerWebChannelObject(QStringLiteral("owner"), &owners);
    auto* channel = view.page()->findChild<QWebChannel*>();
    QVERIFY(channel);
    // The page sees one fixed name. In the second row the owner's object is found under it too,
    // although it was registered as "owner".
    QObject* published = channel->registeredObjects().value(QStringLiteral("qtBridge"));
    // The view itself must not be published, only a plain object acting for it.
    QVERIFY(published && !published->isWidgetType());
    QCOMPARE(published == &owners, ownerObject);

    view.show();
    view.close();
    // Only the object standing for the view leaves; one the owner put in its place stays.
    QCOMPARE(channel->registeredObjects().value(QStringLiteral("qtBridge")), ownerObject ? &owners : nullptr);
    // A view shown again gets its bridge back.
    view.restoreBridge();
    // The same object as before closing is expected in both rows, so restoring must neither build
    // a new bridge nor push out the owner's object.
    QCOMPARE(channel->registeredObjects().value(QStringLiteral("qtBridge")), published);
}

ZK_TEST_MAIN(TestWebView)
#include "tst_webview.moc"
