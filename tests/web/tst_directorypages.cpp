/*
 * Tests AddressBookPage and FolderPage by passing texts to their slots and by clicking in pages
 * loaded from the test server. Links from the contacts are turned into sigMeetingStart or
 * sigCompereStart and are not followed by the view. FolderPage builds its address anew on
 * updatePage from the configured one, the language, the customer key and the server's abilities,
 * and runs a callback in the page if its text and sender fit. Language and abilities live in
 * singletons shared by the tests, so the order of the slots matters: folderAddress expects an
 * ability that is not yet confirmed and then confirms it.
 */
#include "app/ZkApplicationObserver.h"
#include "app/ZkCapability.h"
#include "sdk/KorvSdkAdaptor.h"
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "web/AddressBookPage.h"
#include "web/FolderPage.h"
#include "web/H5Manager.h"
#include "web/ZkServicePages.h"
#include "web/ZkWebView.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

// The home window's address book and cloud folder on the stand-in's pages:
// the links a contact hands over, the folder's address and its callbacks.
class TestDirectoryPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in this order. A test that updates the abilities must not be put
    // before folderAddress, whose first half needs them unconfirmed.
    void initTestCase();
    void cleanupTestCase();
    void contactLinks_data();
    void contactLinks();
    void addressBookCallsAndHosts();
    void failedLoadHidesTheContactsUntilALinkCame();
    void folderAddress();
    void addressesTakeTheLanguageCode_data();
    void addressesTakeTheLanguageCode();
    void folderCallbacks_data();
    void folderCallbacks();

private:
    QTemporaryDir m_logs;
    QString m_origin;
};

namespace {
// Reads an attribute of the page's body. A missing one gives null in JavaScript, which the "||"
// turns into an empty text, so "not set" compares equal to QString(). The name is pasted between
// single quotes and must not contain one.
QString attribute(QWebEnginePage* page, const QString& name)
{
    return ZkTest::runScript(page, QStringLiteral("document.body.getAttribute('%1') || ''").arg(name)).toString();
}

// Waits for the token before clicking. A failed QCOMPARE returns from this helper alone: the click
// is left out and the caller goes on to its own wait.
void click(QWebEnginePage* page, const QString& id)
{
    QCOMPARE(ZkTest::waitForTokenState(page), QStringLiteral("ok"));
    ZkTest::runScript(page, QStringLiteral("document.getElementById('%1').click()").arg(id));
}
} // namespace

void TestDirectoryPages::initTestCase()
{
    QVERIFY(m_logs.isValid());
    m_origin = ZkTest::signInToStandIn(m_logs.path());
    QVERIFY(!m_origin.isEmpty());
    H5Manager::getInstance()->init();
}

void TestDirectoryPages::cleanupTestCase()
{
    H5Manager::getInstance()->close();
}

void TestDirectoryPages::contactLinks_data()
{
    QTest::addColumn<QString>("link");
    // "start|number|scheduled id|password" or "host|scheduled id|number|name"; empty: nothing.
    QTest::addColumn<QString>("expected");

    // Values are picked by name, not by place: the scheduled id stands second and the password
    // third in the result, and a missing item leaves its field empty.
    QTest::newRow("number among others") << "kestro://call?number=200002&scheduledMeetingId=s1&password=12"
                                         << "start|200002|s1|12";
    QTest::newRow("number last runs to the end") << "kestro://call?x=1&number=200002" << "start|200002||";
    // The code is put in front as it stands, although it comes later in the link: "0086" and
    // "13800000000" give "008613800000000".
    QTest::newRow("country code in front") << "kestro://call?number=13800000000&cCode=0086"
                                           << "start|008613800000000||";
    // The page may send the word "null" for a missing code; it must not become part of the number.
    QTest::newRow("country code null") << "kestro://call?number=200002&cCode=null" << "start|200002||";
    // Without a number the first field carries the user id with its "uid=" prefix, which lets the
    // receiver tell the two apart.
    QTest::newRow("user id without number") << "kestro://call?uid=42&password=7" << "start|uid=42||7";
    // This kind contains "call" as well, so it has to be told apart from a plain call; otherwise
    // number=9 would be used.
    QTest::newRow("own room never reads number") << "kestro://calluserroom?uid=7&number=9&password=p"
                                                 << "start|uid=7||p";
    // The host signal has the scheduled id before the number, the reverse of the start signal.
    // "%20" in the title is decoded to a space.
    QTest::newRow("host") << "kestro://hostmeeting?number=90001&scheduledMeetingId=s9&title=Weekly%20sync"
                          << "host|s9|90001|Weekly sync";
    QTest::newRow("host without title or id") << "kestro://hostmeeting?number=3" << "host||3|";
    // A host link needs its number: without it no signal is sent, while a missing title or id just
    // gives empty fields.
    QTest::newRow("host without number") << "kestro://hostmeeting?title=x" << "";
    // The kind is searched in the whole text: a "call" in a title makes a call.
    QTest::newRow("host with call in its title") << "kestro://hostmeeting?number=9002&title=call%20me"
                                                 << "start|9002||";
    // Values as Qt's query reads them by default: a lone "%" stays encoded.
    QTest::newRow("password with a percent") << "kestro://call?number=2&password=100%" << "start|2||100%25";
    QTest::newRow("call in a value of another link") << "kestro://open-message?next=call" << "";
    // The kind is compared with its case, so this link starts nothing.
    QTest::newRow("kind in capitals is no kind") << "kestro://CALL?number=200002" << "";
    QTest::newRow("live management") << "https://x.test/live/liveVideo/pcclient/manage?liveId=1" << "";
}

void TestDirectoryPages::contactLinks()
{
    QFETCH(QString, link);
    QFETCH(QString, expected);
    // Braces, because with parentheses around QString() the line would declare a function and not
    // a page.
    AddressBookPage page{QString()};
    QStringList seen;
    connect(&page, &AddressBookPage::sigMeetingStart, this,
            [&](const QString& a, const QString& b, const QString& c, const QString& startTime) {
                // A contact's link has no start time, so the fourth argument must be empty. A
                // failed check leaves just this lambda.
                QVERIFY(startTime.isEmpty());
                seen << QStringList{"start", a, b, c}.join('|');
            });
    connect(&page, &AddressBookPage::sigCompereStart, this,
            [&](const QString& a, const QString& b, const QString& c) { seen << QStringList{"host", a, b, c}.join('|'); });
    page.onOpenMyLiveH5Window(link);
    // Comparing the whole list also catches a second signal for one link, and for an empty
    // expectation a signal that should not come.
    QCOMPARE(seen, expected.isEmpty() ? QStringList() : QStringList{expected});
    // Set even by links that send no signal; failedLoadHidesTheContactsUntilALinkCame shows what
    // depends on it.
    QVERIFY(page.linkOpened());
}

void TestDirectoryPages::addressBookCallsAndHosts()
{
    AddressBookPage page(QStringLiteral("%1/contacts?lang=zh-CN").arg(m_origin));
    page.resize(800, 600);
    page.show();
    // Building the page loads nothing; the first visit does.
    QVERIFY(page.webView()->url().isEmpty());
    QSignalSpy loaded(&page, &AddressBookPage::sigLoadFinished);
    page.refreshWeb();
    // The configured "zh-CN" has become the client's "zh_CN". Only the beginning is compared, as
    // more items may follow.
    QVERIFY(page.pageUrl().startsWith(m_origin + QStringLiteral("/contacts?lang=zh_CN")));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);

    QSignalSpy started(&page, &AddressBookPage::sigMeetingStart);
    QSignalSpy hosted(&page, &AddressBookPage::sigCompereStart);
    click(page.webView()->page(), QStringLiteral("call-200002"));
    QTRY_COMPARE(started.count(), 1);
    QCOMPARE(started.at(0), (QVariantList{"200002", "", "", ""}));
    click(page.webView()->page(), QStringLiteral("room-200002"));
    QTRY_COMPARE(started.count(), 2);
    // The room link hands over the user id, in the same form as in the contactLinks table.
    QCOMPARE(started.at(1).at(0).toString(), QStringLiteral("uid=200002"));
    click(page.webView()->page(), QStringLiteral("host-90001"));
    QTRY_COMPARE(hosted.count(), 1);
    QCOMPARE(hosted.at(0).at(0).toString(), QStringLiteral("sched-90001"));
    QCOMPARE(hosted.at(0).at(1).toString(), QStringLiteral("90001"));
    QVERIFY(!hosted.at(0).at(2).toString().isEmpty());
    // The links were refused, not followed.
    QVERIFY(page.webView()->url().toString().startsWith(m_origin + QStringLiteral("/contacts")));
}

void TestDirectoryPages::failedLoadHidesTheContactsUntilALinkCame()
{
    // Port 0 lets the system pick a free port. Closing the server again leaves an address where
    // connections are refused, so the load fails without a fixed port.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const QUrl unreachable(QStringLiteral("http://127.0.0.1:%1/contacts").arg(closed.serverPort()));
    closed.close();

    AddressBookPage page{QString()};
    page.resize(800, 600);
    page.show();
    QSignalSpy finished(page.webView(), &ZkWebView::sigLoadFinished);
    QSignalSpy loaded(&page, &AddressBookPage::sigLoadFinished);
    page.webView()->load(unreachable);
    QVERIFY(finished.wait(20000));
    // The view reports the failed load, but the page hides it and keeps its own sigLoadFinished
    // back.
    QVERIFY(!page.webView()->isVisible());
    QCOMPARE(loaded.count(), 0);

    // After a link was opened, the same failure must leave the contacts visible and be passed on
    // as finished.
    page.onOpenMyLiveH5Window(QStringLiteral("kestro://call?number=1"));
    page.webView()->load(unreachable);
    QVERIFY(finished.wait(20000));
    // Makes sure that this load failed too; a success would explain the visible view just as well.
    QVERIFY(!finished.last().at(0).toBool());
    QVERIFY(page.webView()->isVisible());
    QCOMPARE(loaded.count(), 1);
}

void TestDirectoryPages::folderAddress()
{
    // The expected address is built with the adaptor's own function, so the test fixes where the
    // customer key goes, not what it is.
    const QString configured = m_origin + QStringLiteral("/folder?lang=zh-CN");
    FolderPage page(configured);
    // The edition's customer key goes in first, then the page's own items.
    const QString folder = KorvSdkAdaptor::getInstance()->convertUrlToCustomWithCK(
        m_origin + QStringLiteral("/folder?lang=zh_CN"), true);
    page.resize(800, 600);
    page.show();
    QVERIFY(page.webView()->url().isEmpty());
    QSignalSpy loaded(&page, &FolderPage::sigLoadFinished);

    // Before the server confirmed either ability, the public share is hidden.
    QVERIFY(!ZkCapability::instance()->checkCapabilityState(KorvSDK::ZkAbilityPrivateServerV6));
    page.updatePage(false);
    QCOMPARE(page.pageUrl(), folder + QStringLiteral("&hidePublicShare=true"));
    // Passing true adds the sort by clean-up time ahead of hidePublicShare.
    page.updatePage(true);
    QCOMPARE(page.pageUrl(), folder + QStringLiteral("&sort=cleanTime&hidePublicShare=true"));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
    QCOMPARE(ZkTest::waitForTokenState(page.webView()->page()), QStringLiteral("ok"));
    // The node list borrows map from Array, and the names are joined with "|" so that the script
    // returns one text to compare.
    const QString script = QStringLiteral(
        "Array.prototype.map.call(document.querySelectorAll('.zk-file'), function(e) { return e.dataset.name; }).join('|')");
    // Sorted by clean-up time, own folder only.
    QCOMPARE(ZkTest::runScript(page.webView()->page(), script).toString(),
             QStringLiteral("设计评审录制.mp4|周例会录制.mp4"));

    // The stand-in confirms the private-server ability: the shared folder shows.
    QSignalSpy updated(ZkCapability::instance(), &ZkCapability::sigCapabilityUpdated);
    // The answer comes later through sigCapabilityUpdated, so the spy is in place before the
    // request.
    ZkCapability::instance()->updateCapability();
    QTRY_VERIFY_WITH_TIMEOUT(!updated.isEmpty(), 10000);
    QVERIFY(ZkCapability::instance()->checkCapabilityState(KorvSDK::ZkAbilityPrivateServerV6));
    // Without this the wait below would be satisfied at once by the earlier load.
    loaded.clear();
    page.updatePage(false);
    // The sort item from the previous call is gone: the address is built from the configured one
    // and not from the last one.
    QCOMPARE(page.pageUrl(), folder + QStringLiteral("&hidePublicShare=false"));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
    QCOMPARE(ZkTest::waitForTokenState(page.webView()->page()), QStringLiteral("ok"));
    QCOMPARE(ZkTest::runScript(page.webView()->page(), script).toString(),
             QStringLiteral("设计评审录制.mp4|周例会录制.mp4|季度报告.pdf"));
}

void TestDirectoryPages::addressesTakeTheLanguageCode_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("dashed");
    QTest::newRow("simplified Chinese") << "zh_CN" << "zh-CN";
    QTest::newRow("English") << "en_US" << "en-US";
    QTest::newRow("traditional Chinese") << "zh_TW" << "zh-TW";
}

void TestDirectoryPages::addressesTakeTheLanguageCode()
{
    QFETCH(QString, language);
    QFETCH(QString, dashed);
    ZkApplicationObserver* observer = ZkApplicationObserver::instance();
    // Changes the language of the whole process, not of one page, so it has to come before the
    // pages are built.
    observer->setUpNewTranslator(language, true);
    QCOMPARE(observer->currentLanguage(), language);

    // Contacts and folder take the code as the client names it; the meetings
    // list keeps the service's own spelling.
    const AddressBookPage contacts(m_origin + QStringLiteral("/contacts?lang=zh-CN&b=zh-CN"));
    // arg() fills both places of "%1", so both codes in the address must be replaced: for English
    // "lang=en_US&b=en_US".
    QVERIFY2(contacts.pageUrl().startsWith(m_origin + QStringLiteral("/contacts?lang=%1&b=%1").arg(language)),
             qPrintable(contacts.pageUrl()));
    const FolderPage folder(m_origin + QStringLiteral("/folder?lang=zh-CN"));
    QVERIFY2(folder.pageUrl().startsWith(m_origin + QStringLiteral("/folder?lang=%1").arg(language)),
             qPrintable(folder.pageUrl()));
    // The opposite spelling for the meetings list: with en_US set, "lang=zh-CN" becomes
    // "lang=en-US".
    QCOMPARE(ZkServicePages::withLanguage(QStringLiteral("/meetings?lang=zh-CN")),
             QStringLiteral("/meetings?lang=%1").arg(dashed));
    // Put back for the tests that follow, as the observer is shared.
    observer->setUpNewTranslator(QStringLiteral("zh_CN"), true);
}

void TestDirectoryPages::folderCallbacks_data()
{
    QTest::addColumn<QString>("callback");
    QTest::addColumn<QString>("fromPage");
    QTest::addColumn<bool>("runs");
    QTest::newRow("dotted call") << "zkFolder.refresh()" << "folder" << true;
    // The sender's name is compared with its case: "Folder" is not "folder".
    QTest::newRow("another page") << "zkFolder.refresh()" << "Folder" << false;
    QTest::newRow("script in the name") << "zkFolder.refresh();alert(1)" << "folder" << false;
    // Even a harmless argument is refused; what runs is a dotted name followed by empty
    // parentheses.
    QTest::newRow("arguments") << "zkFolder.refresh(1)" << "folder" << false;
    QTest::newRow("empty") << "" << "folder" << false;
}

void TestDirectoryPages::folderCallbacks()
{
    QFETCH(QString, callback);
    QFETCH(QString, fromPage);
    QFETCH(bool, runs);
    FolderPage page(m_origin + QStringLiteral("/folder?lang=zh-CN"));
    page.resize(800, 600);
    page.show();
    QSignalSpy loaded(&page, &FolderPage::sigLoadFinished);
    page.updatePage(false);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
    QCOMPARE(ZkTest::waitForTokenState(page.webView()->page()), QStringLiteral("ok"));

    page.onNoticeParentCallback(QStringLiteral("kestro://noticeparent"), callback, fromPage);
    // Scripts run in order: once this one answered, the callback's would have run.
    ZkTest::runScript(page.webView()->page(), QStringLiteral("1"));
    // The page counts its refreshes in this attribute: "1" after a single run, and not set if the
    // callback was refused.
    QCOMPARE(attribute(page.webView()->page(), QStringLiteral("data-refreshed")),
             runs ? QStringLiteral("1") : QString());
    if (runs) {
        // The page's own refresh link comes back through the scheme handler.
        ZkTest::runScript(page.webView()->page(), QStringLiteral("document.getElementById('folder-refresh').click()"));
        // Now the callback travels from the page's link back to FolderPage, which takes time, so
        // the count of 2 is polled.
        QTRY_COMPARE_WITH_TIMEOUT(attribute(page.webView()->page(), QStringLiteral("data-refreshed")),
                                  QStringLiteral("2"), 10000);
    }
}

ZK_TEST_MAIN(TestDirectoryPages)
#include "tst_directorypages.moc"
