#include "app/ZkConfig.h"
#include "chat/IMManager.h"
#include "chat/IMWebView.h"
#include "chat/IMWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The chat on the stand-in service's own chat page: messages through the
// bridge, a foreign page kept out, files downloaded with progress and
// cancelled into the user's downloads folder under cleaned names, the history
// saved, and a meeting's own messages.
class TestIMWebPage : public QObject
{
    Q_OBJECT

public slots:
    // Takes the place of the desktop's handler for file URLs and records the path.
    // QDesktopServices finds it by name, so it must stay a slot; as a private slot Qt Test would
    // take it for a test.
    void onOpen(const QUrl& url) { m_opened << url.toLocalFile(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void messagesArriveThroughTheBridge();
    void foreignPageReachesNoChatCall();
    void fileDownloadShowsProgressAndCancels();
    void hostileFileNamesLandCleaned_data();
    void hostileFileNamesLandCleaned();
    void historyIsSavedWhereTheUserChooses();
    void aMeetingHasItsOwnMessages();

private:
    void _loadChat();
    QString _pageCalls() const;

    // Holds the scenario, the sign-in's files and the saved history, and is removed with the test
    // object.
    QTemporaryDir m_home;
    QString m_origin;
    QStringList m_opened;
};

void TestIMWebPage::initTestCase()
{
    // As the meeting window does.
    qRegisterMetaType<ZkChatMessage>("ZkChatMessage");
    // The scenario's chat, sooner.
    QFile base(ZkTest::sourceDir() + QStringLiteral("/rtcsdk/rtcsdk-scenario.json"));
    QVERIFY(base.open(QIODevice::ReadOnly));
    QJsonObject scenario = QJsonDocument::fromJson(base.readAll()).object();
    QJsonObject pages = scenario.value(QStringLiteral("webPages")).toObject();
    QJsonArray messages;
    int at = 100;
    // Gives the messages new times, 100 ms apart in their given order: 100, 200, 300 and so on.
    // Order and content stay as they are in the scenario.
    for (const QJsonValue& value : pages.value(QStringLiteral("chat")).toObject().value(QStringLiteral("messages")).toArray()) {
        QJsonObject message = value.toObject();
        message.insert(QStringLiteral("atMs"), at);
        at += 100;
        messages.append(message);
    }
    // One meeting with messages of its own, one of them repeated long.
    const QJsonObject own{{QStringLiteral("atMs"), 100},
                          {QStringLiteral("msgId"), QStringLiteral("own")},
                          {QStringLiteral("fromName"), QStringLiteral("<b>Own</b>")},
                          {QStringLiteral("content"), QStringLiteral("ab")},
                          {QStringLiteral("contentRepeat"), 3}};
    // Replaces the whole "chat" entry with the retimed messages and a list for meeting 90045
    // alone, which aMeetingHasItsOwnMessages() asks for.
    pages.insert(QStringLiteral("chat"),
                 QJsonObject{{QStringLiteral("messages"), messages},
                             {QStringLiteral("byMeeting"), QJsonObject{{QStringLiteral("90045"), QJsonArray{own}}}}});
    scenario.insert(QStringLiteral("webPages"), pages);
    const QString path = m_home.filePath(QStringLiteral("scenario.json"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(scenario).toJson());
    // Closed here so that the complete file is on disk before the service reads it.
    out.close();
    qputenv("ZK_RTCSDK_SCENARIO", QFile::encodeName(path));
    m_origin = ZkTest::signInToStandIn(m_home.path());
    QVERIFY(!m_origin.isEmpty());
    // Set before any download ends; a finished file would otherwise be opened by a real desktop
    // program.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "onOpen");
    QDir().mkpath(ZkConfig::appDataDirectory());
}

void TestIMWebPage::cleanupTestCase()
{
    // Web views must not outlive the application object.
    IMManager::instance()->exitMeeting();
    // An object given to deleteLater() waits for an event loop, and none runs after this point, so
    // pending deletions are carried out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Starts every caller with a new chat: leaves the meeting, waits until the old window is gone,
// then configures and loads. A failed check here returns from this helper only, not from the
// calling test, so callers still wait for the page themselves.
void TestIMWebPage::_loadChat()
{
    IMManager* chat = IMManager::instance();
    chat->exitMeeting();
    QTRY_VERIFY(!chat->chatWindow());
    const QString url = KorvSdkAdaptor::getInstance()->getIMH5Url();
    // The trailing "?" matters: the meeting's values are appended with "&" and need a query to
    // join.
    QVERIFY2(url.startsWith(m_origin + QStringLiteral("/chat/index.html?")), qPrintable(url));
    // The configuration has to be given before loadIM(), which builds the page's address from it.
    chat->configMeeting({{"url", url}, {"meetingId", "M1"}, {"meetingNumber", "90001"}, {"isHold", "false"}});
    chat->loadIM();
    QVERIFY(chat->chatWindow());
}

// Returns the scripts the page has noted, joined with "|", or an empty string when there is no
// chat window. The notes pile up while the page stays loaded, so tests look for a part of the
// text.
QString TestIMWebPage::_pageCalls() const
{
    IMWindow* window = IMManager::instance()->chatWindow();
    return window ? ZkTest::runScript(window->webView()->page(), QStringLiteral("zkCalls.join('|')")).toString()
                  : QString();
}

void TestIMWebPage::messagesArriveThroughTheBridge()
{
    IMManager* chat = IMManager::instance();
    // Both spies are attached before the load, since the first message is due after 100 ms.
    QSignalSpy received(chat, &IMManager::sigIMDidRecvChatMessage);
    QSignalSpy withdrawn(chat, &IMManager::sigIMDidWithdrawMsg);
    _loadChat();
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 3, 30000);
    QTRY_COMPARE(withdrawn.count(), 1);
    const ZkChatMessage text = received.at(0).at(0).value<ZkChatMessage>();
    QCOMPARE(text.msgId, QStringLiteral("m1"));
    QCOMPARE(text.fromName, QStringLiteral("Alice Chen"));
    QCOMPARE(text.msgType, 0);
    const ZkChatMessage file = received.at(2).at(0).value<ZkChatMessage>();
    QCOMPARE(file.msgType, 2);
    QCOMPARE(file.content, QStringLiteral("agenda.pdf"));
    QCOMPARE(withdrawn.at(0).at(0).value<ZkChatMessage>().msgId, QStringLiteral("m2"));
    // Three counted, one taken back.
    QCOMPARE(chat->getUnreadCount(), 2);
    // The page was told its flags: the defaults once loaded.
    QTRY_VERIFY(_pageCalls().contains(QLatin1String("window.isHold(true)")));
    QVERIFY(_pageCalls().contains(QLatin1String("window.isHost(true)")));
}

void TestIMWebPage::foreignPageReachesNoChatCall()
{
    ZkTest::ForeignWebServer foreign;
    IMWebView view;
    QSignalSpy messages(&view, &IMWebView::sigMessageFromH5);
    QSignalSpy opened(&view, &IMWebView::sigIMFileOpen);
    QVERIFY(ZkTest::loadPage(&view, foreign.url()));
    // Connects to the bridge as the chat page would and makes two calls. The same script runs on
    // both pages, so a difference in the result comes from the page's origin.
    const QString call = QStringLiteral(
        "new Promise(function(done) { new QWebChannel(qt.webChannelTransport, function(channel) {"
        " channel.objects.qtBridge.messageFromH5('{}'); channel.objects.qtBridge.imFileOpen('{\"url\":\"x\"}');"
        " done('called'); }); })");
    // Shows that the channel script is present on the foreign page too, so the silence below can't
    // come from a script that failed for want of it.
    QCOMPARE(ZkTest::runScript(view.page(), QStringLiteral("typeof QWebChannel")).toString(), QStringLiteral("function"));
    ZkTest::runScript(view.page(), call);
    // Nothing should arrive, so the test gives stray calls half a second to show up.
    QTest::qWait(500);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(opened.count(), 0);

    // The same calls from the service's chat page go through.
    QVERIFY(ZkTest::loadPage(&view, QUrl(m_origin + QStringLiteral("/chat/index.html"))));
    ZkTest::runScript(view.page(), call);
    // The chat page sends messages of its own as well, so their number is open; the file request
    // comes from the script alone and must be exactly one.
    QTRY_VERIFY(messages.count() >= 1);
    QTRY_COMPARE(opened.count(), 1);
}

void TestIMWebPage::fileDownloadShowsProgressAndCancels()
{
    IMManager* chat = IMManager::instance();
    _loadChat();
    QTRY_VERIFY_WITH_TIMEOUT(_pageCalls().contains(QLatin1String("window.isHost")), 30000);
    const QString url = m_origin + QStringLiteral("/chat/files/minutes.txt");
    const QString request = QStringLiteral(R"({"url":"%1","msgId":"f9"})").arg(url);
    // An earlier run's file would take the name.
    QFile::remove(QDir(ZkConfig::appDataDirectory()).filePath(QStringLiteral("minutes.txt")));
    // Cleared so that files opened by other tests don't count.
    m_opened.clear();
    chat->onIMFileOpen(request);
    // Waits for 25 percent, so that the cancel hits a download that is really under way.
    QTRY_VERIFY_WITH_TIMEOUT(_pageCalls().contains(QLatin1String("window.imFileDownloadProgress(\"f9\", 25)")), 10000);
    chat->onIMFileCancelDownload(request);
    // The page is told status 3 for a cancelled file, and the manager keeps the same status under
    // the file's URL.
    QTRY_VERIFY_WITH_TIMEOUT(_pageCalls().contains(QLatin1String("window.imFileDownloadStatus(\"f9\", 3)")), 10000);
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(chat->chatFiles().value(url).downloadStatus, 3);

    // Asked again: it downloads to its end and opens under its own name.
    chat->onIMFileOpen(request);
    // The notes of the cancelled attempt are still in the record, but status 2 wasn't among them,
    // so finding it means that the second attempt finished.
    QTRY_VERIFY_WITH_TIMEOUT(_pageCalls().contains(QLatin1String("window.imFileDownloadStatus(\"f9\", 2)")), 10000);
    QVERIFY(_pageCalls().contains(QLatin1String("window.imFileDownloadProgress(\"f9\", 100)")));
    QTRY_COMPARE(m_opened, QStringList{QDir(ZkConfig::appDataDirectory()).filePath(QStringLiteral("minutes.txt"))});
    QFile file(m_opened.at(0));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("Stand-in chat file minutes.txt"));
}

void TestIMWebPage::hostileFileNamesLandCleaned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bidirectional override") << QStringLiteral("Bob\u202Egnp.exe") << "Bobgnp.exe";
    QTest::newRow("dot file") << ".bashrc"
                              << "bashrc";
    // The bell and escape characters go, while the printable rest of the escape sequence, "[2J",
    // stays in the name.
    QTest::newRow("control characters") << QStringLiteral("bell\x07\x1b[2J.txt") << "bell[2J.txt";
    // The service's quoted name, cut at the NUL.
    QTest::newRow("NUL") << QString::fromUtf16(u"cut.txt\0.exe", 11) << "cut.txt";
    // The limit is in bytes, and the extension survives the cut. Each of these characters takes 3
    // bytes in UTF-8: 83 of them make 249, or 253 with ".pdf", while 84 would make 256, more than
    // the 255 that common file systems allow.
    QTest::newRow("too long") << QString(120, QChar(0x6587)) + QStringLiteral(".pdf")
                              << QString(83, QChar(0x6587)) + QStringLiteral(".pdf");
}

void TestIMWebPage::hostileFileNamesLandCleaned()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    IMManager* chat = IMManager::instance();
    // The rows share one chat window, which saves a load per row.
    if (!chat->chatWindow()) {
        _loadChat();
        QTRY_VERIFY_WITH_TIMEOUT(_pageCalls().contains(QLatin1String("window.isHost")), 30000);
    }
    const QDir data(ZkConfig::appDataDirectory());
    QFile::remove(data.filePath(expected));
    // A separate id per row, such as "hdot-file", because the page's record still holds the status
    // calls of the rows before.
    const QString msgId =
        QStringLiteral("h%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString url =
        m_origin + QStringLiteral("/chat/files/") + QString::fromLatin1(QUrl::toPercentEncoding(name));
    m_opened.clear();
    // Both values go in with one arg() call, which replaces in a single pass. With chained calls
    // the percent codes in the URL would be taken for place markers: in "%1B", the escape
    // character, the "%1" would be replaced by the id.
    chat->onIMFileOpen(QStringLiteral(R"({"url":"%1","msgId":"%2"})").arg(url, msgId));
    QTRY_VERIFY_WITH_TIMEOUT(
        _pageCalls().contains(QStringLiteral("window.imFileDownloadStatus(\"%1\", 2)").arg(msgId)), 10000);
    QTRY_COMPARE(m_opened, QStringList{data.filePath(expected)});
    QFile file(m_opened.at(0));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("Stand-in chat file "));
}

void TestIMWebPage::historyIsSavedWhereTheUserChooses()
{
    _loadChat();
    IMWebView* view = IMManager::instance()->chatWindow()->webView();
    QTRY_VERIFY_WITH_TIMEOUT(_pageCalls().contains(QLatin1String("window.isHost")), 30000);
    const QString target = m_home.filePath(QStringLiteral("history.txt"));
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older history");
    }
    // Every message has come, the second one withdrawn; then the user says two lines, the first
    // as a page that had shown only the first message would have said it.
    QTRY_COMPARE_WITH_TIMEOUT(ZkTest::runScript(view->page(), QStringLiteral("zkDelivered")).toInt(), 4, 15000);
    // The "\\n" reaches the page as a line break inside the text. The after=1 places this line
    // behind the first message even though all have been delivered by now.
    ZkTest::runScript(view->page(), QStringLiteral("fetch(location.origin + '/chat/send?' + location.search.substring(1)"
                                                   " + '&after=1&text=' + encodeURIComponent('第一句\\n第二行'))"));
    QTest::qWait(300);
    ZkTest::runScript(view->page(),
                      QStringLiteral("document.getElementById('line').value = '散会前再确认一次'; zkSend()"));
    // Fetches the history as text and waits up to 5 seconds; no answer gives an empty string. A
    // fetch isn't a navigation, so the address doesn't start a download here as it does from the
    // page's save button. Emptying zkHistory first keeps an earlier answer from being taken for
    // the new one.
    const auto history = [view] {
        ZkTest::runScript(view->page(), QStringLiteral("window.zkHistory = ''; fetch(location.origin + "
                                                       "'/chat/history/saveChatMsg?' + location.search.substring(1))"
                                                       ".then(function(r) { return r.text(); })"
                                                       ".then(function(t) { window.zkHistory = t; })"));
        QString text;
        const bool answered = QTest::qWaitFor([&] {
            text = ZkTest::runScript(view->page(), QStringLiteral("window.zkHistory")).toString();
            return !text.isEmpty();
        }, 5000);
        return answered ? text : QString();
    };
    // The line is sent asynchronously, so the history is fetched afresh on each try until the line
    // is in it.
    QTRY_VERIFY_WITH_TIMEOUT(history().contains(QStringLiteral("散会前再确认一次")), 10000);
    QStringList proposed;
    view->setSavePathChooser([&](const QString& path) {
        proposed << path;
        return target;
    });
    // The button navigates to the history's address; the view refuses that, downloads the file and
    // then asks the chooser for a place.
    ZkTest::runScript(view->page(), QStringLiteral("document.getElementById('save-history').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(proposed.size(), 1, 15000);
    QVERIFY2(proposed.at(0).endsWith(QLatin1String("/chat-history.txt")), qPrintable(proposed.at(0)));
    QVERIFY(view->pendingSaveUrl().contains(QLatin1String("saveChatMsg")));
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The user's lines stand among the others'; the withdrawn message is not kept, its notice is.
    QCOMPARE(QString::fromUtf8(saved.readAll()),
             QStringLiteral("Alice Chen: 大家好，会议资料稍后发到群里\n"
                            "我: 第一句 第二行\n"
                            "Bob Li 撤回了一条消息\n"
                            "Alice Chen: agenda.pdf\n"
                            "我: 散会前再确认一次\n"));
    // The page stayed: the navigation was refused.
    QVERIFY(view->url().startsWith(m_origin + QStringLiteral("/chat/index.html")));
}

void TestIMWebPage::aMeetingHasItsOwnMessages()
{
    IMWebView view;
    const QString list = QStringLiteral("JSON.stringify(zkMessages.map(function(m) { return m.msgId + ':' + m.content; }))");
    QVERIFY(ZkTest::loadPage(&view, QUrl(m_origin + QStringLiteral("/chat/index.html?meetingNumber=90045"))));
    // The scenario gives "ab" with a repeat of 3, which the page holds as "ababab".
    QCOMPARE(ZkTest::runScript(view.page(), list).toString(), QStringLiteral(R"(["own:ababab"])"));
    // Any other meeting gets the scenario's messages.
    QVERIFY(ZkTest::loadPage(&view, QUrl(m_origin + QStringLiteral("/chat/index.html?meetingNumber=90001"))));
    QVERIFY2(ZkTest::runScript(view.page(), list).toString().startsWith(QLatin1String("[\"m1:")),
             qPrintable(ZkTest::runScript(view.page(), list).toString()));
}

ZK_TEST_MAIN(TestIMWebPage)
#include "tst_imwebpage.moc"
