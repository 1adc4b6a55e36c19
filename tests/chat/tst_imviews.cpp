/*
 * Drives the chat's view, window and bubble against a local test page and a fake SDK. The test
 * page records the calls made to it, and the tests read that record back to see which scripts ran
 * and in what order. The history tests play the SDK's part: they start a save, put a file where
 * the download would land and report its end through _finish(), then look at what became of both
 * files. The window tests use the same page to follow the hold and host flags, and the bubble
 * tests compare label texts, clicks and painted pixels. The fake SDK must be in place before the
 * adaptor is initialised.
 */
#include "app/ZkConfig.h"
#include "chat/IMBubbleView.h"
#include "chat/IMWebView.h"
#include "chat/IMWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/ChatTestPage.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "ui_IMBubbleView.h"
#include "ui_IMWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebChannel>
#include <QtTest>

// The chat page's view and its scripts, the chat history save, the chat
// window's events and the new-message bubble.
class TestIMViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scriptsReachThePageAsLiterals_data();
    void scriptsReachThePageAsLiterals();
    void blankPageGetsNoFlags();
    void callsGoToThePageThatIsThere();
    void closeWithdrawsTheChatBridge();
    void saveChatMsgNavigationIsRefusedAndDownloaded();
    void historySaveReplacesTheUsersFile();
    void historySaveCancelledDeletesTheDownload();
    void historySaveDialogShowsFoldersOnly();
    void windowEvents();
    void windowOnHold();
    void windowStateMarker();
    void bubbleTexts();
    void bubbleClicksAndArrow();

private:
    static bool _loadTestPage(IMWebView* view);
    static QString _calls(IMWebView* view);
    void _finish(const QString& url, const QString& path, int status);

    // Shared by all tests and handed to the adaptor by pointer, so it lives as long as the test
    // object. Its request log carries over from test to test; a test that counts requests clears
    // it first.
    ZkTest::FakeKorvSdk m_sdk;
};

void TestIMViews::initTestCase()
{
    // Must come before init(), which would otherwise be called without the fake behind it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // The history tests write their pretend downloads straight into this folder, so it has to
    // exist.
    QDir().mkpath(ZkConfig::appDataDirectory());
}

// Loads the recording page and waits up to 20 seconds. The result is false both when no load ends
// and when the first one ends with an error.
bool TestIMViews::_loadTestPage(IMWebView* view)
{
    // Attached before the load starts, so that a quick finish isn't missed.
    QSignalSpy loaded(view, &ZkWebView::loadFinished);
    view->loadIM(chatTestPageUrl());
    return QTest::qWaitFor([&] { return loaded.count() > 0; }, 20000) && loaded.at(0).at(0).toBool();
}

// Returns the page's recorded calls in order, joined with "|". Nothing recorded gives an empty
// string.
QString TestIMViews::_calls(IMWebView* view)
{
    return ZkTest::runScript(view->page(), QStringLiteral("calls.join('|')")).toString();
}

void TestIMViews::scriptsReachThePageAsLiterals_data()
{
    QTest::addColumn<QString>("msgId");
    QTest::addColumn<double>("progress");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain id, half") << "f1" << 0.5 << "progress \"f1\" 0.5|status \"f1\" 2";
    QTest::newRow("whole number without zeros") << "f1" << 1.0 << "progress \"f1\" 1|status \"f1\" 2";
    // Progress goes out with at most six significant digits and no trailing zeros: 33.3333333
    // becomes 33.3333 and 1.0 becomes 1.
    QTest::newRow("six digits") << "f1" << 33.3333333 << "progress \"f1\" 33.3333|status \"f1\" 2";
    // Quotes and backslashes end nothing: the page gets the id as it is.
    QTest::newRow("quote and backslash") << "a');alert(1);('\\" << 2.0
                                         << "progress \"a');alert(1);('\\\\\" 2|status \"a');alert(1);('\\\\\" 2";
}

void TestIMViews::scriptsReachThePageAsLiterals()
{
    QFETCH(QString, msgId);
    QFETCH(double, progress);
    QFETCH(QString, expected);
    IMWebView view;
    QVERIFY(_loadTestPage(&view));
    view.imFileDownloadProgress(msgId, progress);
    view.imFileDownloadStatus(msgId, 2);
    // Scripts run in the page's own process, so the record is polled and not compared at once.
    QTRY_COMPARE(_calls(&view), expected);
}

void TestIMViews::blankPageGetsNoFlags()
{
    IMWebView view;
    QVERIFY(_loadTestPage(&view));
    view.onHold(true);
    view.isHost(false);
    // clear() reaches the page as closeWs and leaves the page itself loaded.
    view.clear();
    QTRY_COMPARE(_calls(&view), QStringLiteral("isHold true|isHost false|closeWs"));
    // An empty load keeps the page.
    view.loadIM(QString());
    // Nothing is expected to happen, so there is nothing to poll for; the short wait gives an
    // unwanted load or call time to show.
    QTest::qWait(100);
    QCOMPARE(_calls(&view), QStringLiteral("isHold true|isHost false|closeWs"));

    QSignalSpy loaded(&view, &ZkWebView::loadFinished);
    view.load(QUrl(QStringLiteral("about:blank")));
    QTRY_VERIFY(loaded.count() > 0);
    QCOMPARE(view.url(), QStringLiteral("about:blank"));
    // Nothing runs on the blank page: a script there would fail and log.
    QVERIFY(ZkTest::runScript(view.page(), QStringLiteral("window.calls === undefined")).toBool());
    view.onHold(true);
    view.isHost(true);
    QTest::qWait(100);
    QVERIFY(ZkTest::runScript(view.page(), QStringLiteral("window.calls === undefined")).toBool());
}

// A call goes to the page at once; the page that loads next never hears it.
void TestIMViews::callsGoToThePageThatIsThere()
{
    IMWebView view;
    QVERIFY(_loadTestPage(&view));
    QSignalSpy loaded(&view, &ZkWebView::loadFinished);
    // Starts loading the same page again. The two calls below are made while the old document is
    // still there, so they go to it and vanish with it.
    view.loadIM(chatTestPageUrl());
    view.isHost(false);
    view.imFileDownloadStatus(QStringLiteral("f1"), 2);
    QVERIFY(loaded.wait(20000));
    QVERIFY(loaded.at(0).at(0).toBool());
    view.onHold(false);
    // The record belongs to the new document: it holds the call made after loading and neither of
    // the two made before.
    QTRY_COMPARE(_calls(&view), QStringLiteral("isHold false"));
}

void TestIMViews::closeWithdrawsTheChatBridge()
{
    IMWebView view;
    QVERIFY(_loadTestPage(&view));
    auto* channel = view.page()->findChild<QWebChannel*>();
    QVERIFY(channel);
    // Exactly one object is offered to the page; another registration would widen what scripts can
    // reach.
    QCOMPARE(channel->registeredObjects().keys(), QStringList{QStringLiteral("qtBridge")});
    // The page reaches the chat's calls and those of every page, never the widget's own slots.
    QObject* bridge = channel->registeredObjects().value(QStringLiteral("qtBridge"));
    // The bridge is a separate object and not the view, because a registered QObject exposes its
    // public slots, and a widget brings slots such as close() with it.
    QVERIFY(!bridge->isWidgetType());
    // indexOfSlot() wants the normalised signature and gives -1 for an unknown one. Page scripts
    // call these by name, so renaming a slot breaks them without a compile error.
    for (const char* slot : {"messageFromH5(QString)", "withdrawMsg(QString)", "imFileSaveAs(QString)",
                             "imFileOpen(QString)", "imFileCancelDownload(QString)", "getApiGatewayParams()",
                             "noticeCenter(QString)", "PrintLog(QString)"})
        QVERIFY2(bridge->metaObject()->indexOfSlot(slot) >= 0, slot);

    view.show();
    view.close();
    QVERIFY(!view.isVisible());
    QVERIFY(channel->registeredObjects().isEmpty());
}

// Reports a download as the SDK would, for the given URL, local path and status. In these tests 2
// leads on to the save question and 3 doesn't. The callback is fired as from a foreign thread, so
// callers wait for the effect instead of checking it at once.
void TestIMViews::_finish(const QString& url, const QString& path, int status)
{
    // Named variables keep the bytes alive while the callback uses pointers into them.
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray pathBytes = path.toUtf8();
    m_sdk.fire(
        [&](KorvSDK::IKorvSDKCallbacks& callbacks) {
            KorvSDK::ZkDownloadStatusInfo info;
            info.status = status;
            info.url = KorvSDK::ZkString(urlBytes.constData());
            info.localPath = KorvSDK::ZkString(pathBytes.constData());
            // The name comes wrapped in double quotes; historySaveReplacesTheUsersFile() expects
            // the proposed path without them.
            info.fileName = KorvSDK::ZkString("\"chat-history.txt\"");
            callbacks.onDownloadStatusChanged(info);
        },
        ZkTest::FakeKorvSdk::Thread::Foreign);
}

void TestIMViews::saveChatMsgNavigationIsRefusedAndDownloaded()
{
    IMWebView view;
    QVERIFY(_loadTestPage(&view));
    // Drops requests left by earlier tests, so that the count of 1 below means this navigation.
    m_sdk.clearRequests();
    ZkTest::runScript(view.page(), QStringLiteral("location.href = 'http://127.0.0.1:1/h/saveChatMsg?m=1'"));
    QTRY_COMPARE(m_sdk.requests(177).size(), 1);
    QCOMPARE(m_sdk.requests(177).at(0).arguments.value(0).toByteArray(),
             QByteArray("http://127.0.0.1:1/h/saveChatMsg?m=1"));
    // Downloaded into the application data folder first.
    QCOMPARE(m_sdk.requests(177).at(0).arguments.value(1).toByteArray(),
             QFile::encodeName(ZkConfig::appDataDirectory()));
    QCOMPARE(view.pendingSaveUrl(), QStringLiteral("http://127.0.0.1:1/h/saveChatMsg?m=1"));
    // Refused: the page stays.
    QCOMPARE(_calls(&view), QString());

    // Another letter case is an ordinary navigation.
    QSignalSpy loaded(&view, &ZkWebView::loadFinished);
    // The match on "saveChatMsg" is case sensitive. This lower-case address loads normally and the
    // number of download requests stays at 1.
    ZkTest::runScript(view.page(), QStringLiteral("location.href = 'about:blank#savechatmsg'"));
    QTRY_VERIFY(loaded.count() > 0);
    QCOMPARE(m_sdk.requests(177).size(), 1);
}

void TestIMViews::historySaveReplacesTheUsersFile()
{
    QTemporaryDir user;
    const QString target = user.filePath(QStringLiteral("history.txt"));
    {
        // The inner block closes the file, so its content is on disk before the save replaces it.
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old history");
    }
    IMWebView view;
    QStringList proposed;
    // Stands in for the file dialog: it notes the path proposed and answers with the user's file.
    view.setSavePathChooser([&](const QString& path) {
        proposed << path;
        return target;
    });
    const QString url = QStringLiteral("http://127.0.0.1:1/h/saveChatMsg");
    // Makes this URL the pending one. Only a result that names the same URL goes on to the save
    // question.
    view.onSaveChatMsg(url);
    const QString downloaded = QDir(ZkConfig::appDataDirectory()).filePath(QStringLiteral("hist-cache"));
    {
        QFile file(downloaded);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Alice: hello\n");
    }
    // Another URL's result, whatever its status, changes nothing.
    _finish(QStringLiteral("http://127.0.0.1:1/other"), downloaded, 2);
    QTest::qWait(200);
    QVERIFY(proposed.isEmpty());
    _finish(url, downloaded, 2);
    // The proposal is the downloads folder plus the name the SDK reported. The local name
    // "hist-cache" plays no part in it.
    QTRY_COMPARE(proposed, QStringList{QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) +
                                       QStringLiteral("/chat-history.txt")});
    QFile saved(target);
    // Read without further waiting, so the replacing has to be done in the same turn of the event
    // loop as the question.
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("Alice: hello\n"));
    QVERIFY(!QFile::exists(downloaded));
}

void TestIMViews::historySaveCancelledDeletesTheDownload()
{
    IMWebView view;
    bool asked = false;
    view.setSavePathChooser([&](const QString&) {
        asked = true;
        // An empty path means that the user cancelled.
        return QString();
    });
    const QString url = QStringLiteral("http://127.0.0.1:1/h/saveChatMsg?2");
    view.onSaveChatMsg(url);
    const QString downloaded = QDir(ZkConfig::appDataDirectory()).filePath(QStringLiteral("hist-cache-2"));
    {
        QFile file(downloaded);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Status 3 neither asks nor deletes, and it leaves the URL pending: the same URL with status 2
    // still leads to the question afterwards.
    _finish(url, downloaded, 3);
    QTest::qWait(200);
    QVERIFY(!asked);
    QVERIFY(QFile::exists(downloaded));
    _finish(url, downloaded, 2);
    QTRY_VERIFY(asked);
    QVERIFY(!QFile::exists(downloaded));
}

void TestIMViews::historySaveDialogShowsFoldersOnly()
{
    QWidget owner;
    // No chooser is set this time, so the view opens its real dialog, with itself as the parent.
    // The view belongs to owner and goes with it.
    auto* view = new IMWebView(&owner);
    owner.show();
    const QString url = QStringLiteral("http://127.0.0.1:1/h/saveChatMsg?3");
    view->onSaveChatMsg(url);
    const QString downloaded = QDir(ZkConfig::appDataDirectory()).filePath(QStringLiteral("hist-cache-3"));
    {
        QFile file(downloaded);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Guarded pointer, because the dialog may be destroyed once it is rejected; everything needed
    // from it is therefore copied in the timer's handler.
    QPointer<QFileDialog> seen;
    bool showDirsOnly = false;
    bool readOnly = false;
    QWidget* dialogParent = nullptr;
    QString title;
    // A modal dialog runs its own event loop, so this test's code is held up while it is open. The
    // timer keeps firing inside that loop and closes the dialog. Declared last, it is also
    // destroyed before the variables its handler refers to.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = dialog;
        showDirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
        readOnly = dialog->testOption(QFileDialog::ReadOnly);
        dialogParent = dialog->parentWidget();
        title = dialog->windowTitle();
        dialog->reject();
    });
    poll.start(20);
    _finish(url, downloaded, 2);
    // The second condition covers a dialog that has come and gone between two checks, when the
    // guarded pointer is null again.
    QTRY_VERIFY(seen || !QFile::exists(downloaded));
    QTRY_VERIFY(!QFile::exists(downloaded));
    QVERIFY(showDirsOnly);
    QVERIFY(readOnly);
    QCOMPARE(dialogParent, static_cast<QWidget*>(view));
    QCOMPARE(title, QStringLiteral("保存文件"));
}

void TestIMViews::windowEvents()
{
    IMWindow window;
    QSignalSpy closed(&window, &IMWindow::sigIMWindowDidClosed);
    QSignalSpy hidden(&window, &IMWindow::sigIMWindowDidHide);
    QStringList order;
    connect(&window, &IMWindow::sigIMWindowDidClosed, this, [&] { order << "closed"; });
    connect(&window, &IMWindow::sigIMWindowDidHide, this, [&] { order << "hidden"; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.form()->lb_title->text(), QStringLiteral("聊天"));

    // The title bar's close button hides only.
    window.form()->bt_close->click();
    QCOMPARE(order, QStringList{"hidden"});
    QCOMPARE(window.stateMarker(), 2);
    window.show();
    QCOMPARE(window.stateMarker(), 1);
    order.clear();
    window.close();
    // close() sends the close event before the widget is hidden, so "closed" comes first. The
    // title bar's button gave "hidden" alone.
    QCOMPARE(order, (QStringList{"closed", "hidden"}));

    // The view's requests reach the window's signals unchanged.
    QSignalSpy opened(&window, &IMWindow::sigIMFileOpen);
    QSignalSpy messages(&window, &IMWindow::sigMessageFromH5);
    window.webView()->imFileOpen(QStringLiteral("{\"url\":\"u\"}"));
    window.webView()->messageFromH5(QStringLiteral("m"));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("{\"url\":\"u\"}"));
    QCOMPARE(messages.count(), 1);
}

void TestIMViews::windowOnHold()
{
    IMWindow window;
    QVERIFY(_loadTestPage(window.webView()));
    // The flags never given go to the page as set.
    QTRY_COMPARE(_calls(window.webView()), QStringLiteral("isHold true|isHost true"));
    // Attached after the first load, so it counts reloads only.
    QSignalSpy reloaded(window.webView(), &ZkWebView::loadStarted);

    // Released from hold, also from the unset state: one reload, after which
    // the page hears its flags again.
    window.onHold(false);
    QTRY_COMPARE(reloaded.count(), 1);
    // A reload starts an empty record, and the flags arrive once the new document has loaded. The
    // hold flag is sent before the host flag.
    QTRY_VERIFY(_calls(window.webView()).endsWith(QLatin1String("isHold false|isHost true")));
    // A host flag is sent once per change.
    window.isHost(false);
    window.isHost(false);
    QTRY_VERIFY(_calls(window.webView()).endsWith(QLatin1String("isHold false|isHost true|isHost false")));

    window.onHold(true);
    window.onHold(true);
    // Going on hold first tells the page closeWs, then the flag. The second onHold(true) changes
    // nothing, hence a single closeWs.
    QTRY_VERIFY(_calls(window.webView()).endsWith(QLatin1String("isHost false|closeWs|isHold true")));
    QCOMPARE(_calls(window.webView()).count(QLatin1String("closeWs")), 1);
    QCOMPARE(window.holdState(), 1);
    window.onHold(false);
    QTRY_COMPARE(reloaded.count(), 2);
    // The host flag set before the hold is remembered and given to the reloaded page.
    QTRY_VERIFY(_calls(window.webView()).endsWith(QLatin1String("isHold false|isHost false")));
}

void TestIMViews::windowStateMarker()
{
    IMWindow window;
    QSignalSpy back(&window, &IMWindow::sigIMWindowDidDeminiaturize);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.onWindowStateChanged(Qt::WindowMaximized);
    // The signal is sent on the change to maximised but not on the later return to normal, where
    // only the marker moves from 5 to 1.
    QCOMPARE(back.count(), 1);
    QCOMPARE(window.stateMarker(), 5);
    window.onWindowStateChanged(Qt::WindowNoState);
    QCOMPARE(back.count(), 1);
    QCOMPARE(window.stateMarker(), 1);
    window.form()->bt_close->click();
    // A hidden window that reports the normal state must not announce that it is back.
    window.onWindowStateChanged(Qt::WindowNoState);
    QCOMPARE(back.count(), 1);
}

void TestIMViews::bubbleTexts()
{
    IMBubbleView bubble;
    QCOMPARE(bubble.size(), QSize(200, 66));
    // The sender's name as it comes, only elided to 100 pixels; the message to its label's width.
    const QString rightToLeft = QStringLiteral("\u05e9\u05dc\u05d5\u05dd\tA");
    bubble.setNameString(rightToLeft);
    QCOMPARE(bubble.form()->lb_name->text(), rightToLeft);
    const QString longName = QStringLiteral("A participant with a very long display name");
    bubble.setNameString(longName);
    const QFontMetrics nameMetrics(bubble.form()->lb_name->font());
    QCOMPARE(bubble.form()->lb_name->text(), nameMetrics.elidedText(longName, Qt::ElideRight, 100));
    QVERIFY(bubble.form()->lb_name->text().endsWith(QChar(0x2026)));
    const QString message = QStringLiteral("x").repeated(600);
    // The message is shortened when it is set, to the width the label has then, so the width has
    // to be fixed first.
    bubble.form()->lb_content->setFixedWidth(5000);
    bubble.setMessageString(message);
    QCOMPARE(bubble.form()->lb_content->text(),
             QFontMetrics(bubble.form()->lb_content->font()).elidedText(message, Qt::ElideRight, 5000));
    const QString addressee = QStringLiteral("对所有人说：对所有人说：对所有人说：对所有人说：");
    bubble.setTargetNameString(addressee);
    QCOMPARE(bubble.form()->lb_desc->text(), addressee);

    const QStringList faces = bubble.getFaceList();
    QCOMPARE(faces.size(), 90);
    QCOMPARE(faces.first(), QStringLiteral("/::)"));
    QCOMPARE(faces.last(), QStringLiteral("/:ok"));
    // Two entries from the middle are checked besides the ends, so that a shift inside the list
    // shows even when its length stays 90.
    QCOMPARE(faces.at(32), QStringLiteral("/:?"));
    QCOMPARE(faces.at(82), QStringLiteral("/:v"));
    for (const QString& face : faces)
        QVERIFY2(face.startsWith(QLatin1String("/:")), qPrintable(face));
    QCOMPARE(bubble.translateX(100.0f), 77.5f);
}

void TestIMViews::bubbleClicksAndArrow()
{
    QWidget host;
    host.resize(400, 300);
    host.setObjectName(QStringLiteral("host"));
    host.setAttribute(Qt::WA_StyledBackground);
    // The dark host makes every pixel that the bubble doesn't paint differ from white, which the
    // last check relies on.
    host.setStyleSheet(QStringLiteral("#host{background:#202020}"));
    IMBubbleView* bubble = new IMBubbleView(&host);
    bubble->move(50, 50);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy clicked(bubble, &IMBubbleView::clicked);
    // Either mouse button counts as a click.
    QTest::mouseClick(bubble, Qt::RightButton, {}, QPoint(40, 20));
    QTest::mouseClick(bubble, Qt::LeftButton, {}, QPoint(40, 20));
    QCOMPARE(clicked.count(), 2);

    // The white box, and the arrow in the bottom margin with its tip at 22.
    const QImage image = host.grab().toImage();
    QCOMPARE(image.pixelColor(50 + 100, 50 + 30), QColor(Qt::white));
    // Two pixels below the white box. On this row x = 22 lies inside the arrow and x = 60 beside
    // it, both counted from the bubble's left edge at 50. The numbers are image pixels and match
    // widget coordinates at a device pixel ratio of 1.
    const int arrowRow = 50 + bubble->form()->widget_container->height() + 2;
    QCOMPARE(image.pixelColor(50 + 22, arrowRow), QColor(Qt::white));
    QVERIFY(image.pixelColor(50 + 60, arrowRow) != QColor(Qt::white));
}

ZK_TEST_MAIN(TestIMViews)
#include "tst_imviews.moc"
