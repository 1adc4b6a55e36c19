/*
 * Checks the notice window at two levels. The data-driven tests call its address, height and
 * mapping functions directly and need no loaded page. The others load a view, send messages with
 * sendMessage and read back what the page shows through scripts, then follow the way back through
 * the window's signals or H5Manager's. The unread number given to getWidgetHeight is kept by the
 * window and turns up later in the message and in the page's text, so some tests call it only for
 * that.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "web/H5Manager.h"
#include "web/NoticeCenterWeb.h"
#include "web/ZkWebView.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The notice window on the stand-in's notice page: the address of each view,
// announcements and their pop-up height, the message as the page gets it,
// and a notice opened in the page coming back to the client.
class TestNoticeCenterWeb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noticeAddress_data();
    void noticeAddress();
    void announcement_data();
    void announcement();
    void popupHeight_data();
    void popupHeight();
    void messageAsThePageGetsIt_data();
    void messageAsThePageGetsIt();
    void unknownKindKeepsThePopupHeight();
    void messageReachesTheLoadedPage();
    void resetBlanksAndReloadLoadsAgain();
    void announcementReportsItsHeight();
    void noticeOpenedInTheListComesBack();
    void closeControlShows();

private:
    QTemporaryDir m_logs;
    QString m_origin;
};

namespace {
// Escapes nested text as well, so an "extra" that is itself JSON can be passed in as a plain
// string.
QString noticeJson(const QJsonObject& notice)
{
    return QString::fromUtf8(QJsonDocument(notice).toJson(QJsonDocument::Compact));
}

// A missing attribute gives an empty string instead of null, so polling can start before the page
// has shown anything.
QString textAttribute(QWebEnginePage* page, const QString& name)
{
    return ZkTest::runScript(page, QStringLiteral("document.body.getAttribute('%1') || ''").arg(name)).toString();
}
} // namespace

void TestNoticeCenterWeb::initTestCase()
{
    QVERIFY(m_logs.isValid());
    m_origin = ZkTest::signInToStandIn(m_logs.path());
    QVERIFY(!m_origin.isEmpty());
    H5Manager::getInstance()->init();
}

void TestNoticeCenterWeb::cleanupTestCase()
{
    H5Manager::getInstance()->close();
}

// The list is the page's default view and has no fragment; the other two are chosen by what
// follows "#".
void TestNoticeCenterWeb::noticeAddress_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("fragment");
    QTest::newRow("list") << 0 << QString();
    QTest::newRow("announcement") << 1 << QStringLiteral("#/announcement");
    QTest::newRow("detail") << 2 << QStringLiteral("#/detail");
}

void TestNoticeCenterWeb::noticeAddress()
{
    QFETCH(int, type);
    QFETCH(QString, fragment);
    NoticeCenterWeb window;
    // Type 1, for example, gives the origin, "/notice", the two query values and then
    // "#/announcement": the fragment comes after the query.
    window.loadNotice(QStringLiteral("消息中心"), NoticeUrlType(type));
    // The demo account's id and security key.
    QCOMPARE(window.noticeUrl(),
             m_origin + QStringLiteral("/notice?userProfileId=100001&securityKey=standin-security-key-100001") +
                 fragment);
    QCOMPARE(window.windowTitle(), QStringLiteral("消息中心"));

    // A view the page does not know loads nothing.
    window.loadNotice(QStringLiteral("?"), NoticeUrlType(7));
    // The first load had set an address, so this also shows that an unknown type clears it and
    // does not leave the old one standing.
    QVERIFY(window.noticeUrl().isEmpty());
}

// "extra" is a JSON text inside the JSON, hence the doubled escapes. Having the key "showType"
// decides, not its value: an empty one still counts, while the bare word outside an object does
// not.
void TestNoticeCenterWeb::announcement_data()
{
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("announcement");
    QTest::newRow("showType") << QStringLiteral(R"({"msgType":5,"extra":"{\"showType\":1}"})") << true;
    QTest::newRow("showType empty") << QStringLiteral(R"({"extra":"{\"showType\":\"\"}"})") << true;
    QTest::newRow("no extra") << QStringLiteral(R"({"msgType":5})") << false;
    QTest::newRow("extra without showType") << QStringLiteral(R"({"extra":"{\"imgUrls\":[]}"})") << false;
    QTest::newRow("extra not JSON") << QStringLiteral(R"({"extra":"showType"})") << false;
    QTest::newRow("not JSON") << QStringLiteral("showType") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestNoticeCenterWeb::announcement()
{
    QFETCH(QString, notice);
    QTEST(NoticeCenterWeb::isAnnounceNotice(notice), "announcement");
}

void TestNoticeCenterWeb::popupHeight_data()
{
    // The text is measured at 12 pixels so that its wrapped line count can be foreseen without
    // fixing the font family.
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    // Enough words to wrap at 246 pixels into three lines at least.
    QString longText;
    // Grows until the text is at least three times 246 pixels wide, so it cannot fit in fewer than
    // three lines. The trailing space gives each repeat a place to wrap.
    while (metrics.horizontalAdvance(longText) < 246 * 3)
        longText += QStringLiteral("会议服务升级 ");

    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("further");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("atLeast");
    // Further unread notices add 30 to a known type: 167 becomes 197, 189 becomes 219 and 264
    // becomes 294. The number itself does not matter, only that it is above zero.
    QTest::newRow("type 5, one line, more unread")
        << QStringLiteral(R"({"msgType":5,"msgDesc":"升级"})") << 2 << 197 << false;
    QTest::newRow("type 5, one line, alone") << QStringLiteral(R"({"msgType":5,"msgDesc":"升级"})") << 0 << 167 << false;
    // Three lines are the first plus two more, so the least height is 167 + 2 * 18 = 203. Fonts
    // differ between machines, so the row gives a lower bound.
    QTest::newRow("type 5, lines add 18 each")
        << noticeJson({{QStringLiteral("msgType"), 5}, {QStringLiteral("msgDesc"), longText}}) << 0 << 167 + 2 * 18
        << true;
    // Without a text there is nothing to measure, and the height is 0 even with three more unread.
    QTest::newRow("type 5 without text") << QStringLiteral(R"({"msgType":5})") << 3 << 0 << false;
    QTest::newRow("type 13") << QStringLiteral(R"({"msgType":13})") << 1 << 219 << false;
    QTest::newRow("type 13 alone") << QStringLiteral(R"({"msgType":13})") << 0 << 189 << false;
    QTest::newRow("type 15") << QStringLiteral(R"({"msgType":15})") << 4 << 294 << false;
    QTest::newRow("type 15 alone") << QStringLiteral(R"({"msgType":15})") << 0 << 264 << false;
    QTest::newRow("not JSON") << QStringLiteral("hello") << 2 << 0 << false;
}

void TestNoticeCenterWeb::popupHeight()
{
    QFETCH(QString, notice);
    QFETCH(int, further);
    QFETCH(int, height);
    QFETCH(bool, atLeast);
    NoticeCenterWeb window;
    const int measured = window.getWidgetHeight(notice, further);
    // A longer text may take any number of lines, but the height must be 167 plus whole steps of
    // 18: 203 and 221 pass, 210 does not.
    if (atLeast)
        QVERIFY2(measured >= height && (measured - 167) % 18 == 0, qPrintable(QString::number(measured)));
    else
        QCOMPARE(measured, height);
    // Kept even when the height ends early.
    QCOMPARE(window.unreadNum(), further);
}

void TestNoticeCenterWeb::messageAsThePageGetsIt_data()
{
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("expected");
    // The list of pictures moves out of "extra" to the top level as one text joined by commas, and
    // "extra" itself is gone.
    QTest::newRow("pictures joined")
        << QStringLiteral(R"({"msgId":"a","extra":"{\"imgUrls\":[\"http://p/1.png\",\"http://p/2.png\"]}"})")
        << QStringLiteral(R"({"imgUrls":"http://p/1.png,http://p/2.png","msgId":"a","unreadNum":3})");
    QTest::newRow("extra dropped") << QStringLiteral(R"({"msgId":"b","extra":"{\"showType\":1}"})")
                                   << QStringLiteral(R"({"msgId":"b","unreadNum":3})");
    // Text that is no JSON passes through as it is and gets no unread number; its apostrophe must
    // stay unescaped at this stage.
    QTest::newRow("not JSON unchanged") << QStringLiteral("it's plain") << QStringLiteral("it's plain");
}

void TestNoticeCenterWeb::messageAsThePageGetsIt()
{
    QFETCH(QString, notice);
    NoticeCenterWeb window;
    // Called only to store the 3 that the expected messages carry; the empty notice gives no
    // useful height.
    window.getWidgetHeight(QString(), 3);
    const QString mapped = window._mapReceiveMsg(notice);
    QFETCH(QString, expected);
    // JSON is compared as documents, so key order and spacing do not matter. Plain text has to
    // match exactly.
    if (expected.startsWith(QLatin1Char('{')))
        QCOMPARE(QJsonDocument::fromJson(mapped.toUtf8()), QJsonDocument::fromJson(expected.toUtf8()));
    else
        QCOMPARE(mapped, expected);
}

// With an unknown or missing type the answer is the window's present height, here 300. The 30 for
// further unread notices is not added, though the number is still stored.
void TestNoticeCenterWeb::unknownKindKeepsThePopupHeight()
{
    NoticeCenterWeb window;
    window.resize(420, 300);
    for (int further : {0, 2}) {
        QCOMPARE(window.getWidgetHeight(QStringLiteral(R"({"msgType":99,"msgDesc":"x"})"), further), 300);
        QCOMPARE(window.getWidgetHeight(QStringLiteral(R"({"msgDesc":"no kind"})"), further), 300);
        QCOMPARE(window.unreadNum(), further);
    }
}

void TestNoticeCenterWeb::messageReachesTheLoadedPage()
{
    NoticeCenterWeb window;
    window.resize(420, 300);
    window.show();
    QSignalSpy loaded(window.webView(), &ZkWebView::loadFinished);
    window.loadNotice(QStringLiteral("消息"), NoticeUrlDetail);
    QVERIFY(loaded.wait(15000));
    window.sendMessage(noticeJson({{QStringLiteral("msgType"), 5}, {QStringLiteral("title"), QStringLiteral("第一条")}}));
    // Sent straight after the first without waiting, so the two must reach the page in order and
    // the later one must remain.
    window.sendMessage(noticeJson({{QStringLiteral("msgType"), 5}, {QStringLiteral("title"), QStringLiteral("第二条")}}));
    QTRY_COMPARE_WITH_TIMEOUT(textAttribute(window.webView()->page(), QStringLiteral("data-shown")),
                              QStringLiteral("第二条"), 5000);
    // The page keeps the current message as JSON text, so this checks the data it holds besides
    // the title it displays.
    const QString current = ZkTest::runScript(window.webView()->page(), QStringLiteral("window.zkCurrent")).toString();
    QCOMPARE(QJsonDocument::fromJson(current.toUtf8()).object().value(QStringLiteral("title")).toString(),
             QStringLiteral("第二条"));
}

void TestNoticeCenterWeb::resetBlanksAndReloadLoadsAgain()
{
    NoticeCenterWeb window;
    window.resize(420, 300);
    window.show();
    QSignalSpy loaded(window.webView(), &ZkWebView::loadFinished);
    window.loadNotice(QStringLiteral("消息"), NoticeUrlDetail);
    QVERIFY(loaded.wait(15000));
    window.sendMessage(noticeJson({{QStringLiteral("msgType"), 5}, {QStringLiteral("title"), QStringLiteral("第一条")}}));
    // Waits until the message is shown, so that the reload starts from a page that has changed.
    QTRY_COMPARE_WITH_TIMEOUT(textAttribute(window.webView()->page(), QStringLiteral("data-shown")),
                              QStringLiteral("第一条"), 5000);

    // Reloaded, the page starts over at the same address.
    loaded.clear();
    window.reloadData();
    QVERIFY(loaded.wait(15000));
    QCOMPARE(window.webView()->url().toString(), window.noticeUrl());

    // Reset, the page is blank.
    loaded.clear();
    window.reset();
    // Polls the list instead of calling wait(), which would miss a load that ends inside reset()
    // itself.
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 15000);
    QVERIFY(window.webView()->url().host().isEmpty());
    // A page without a body also counts as blank, so the script gives 0 for it instead of failing.
    QCOMPARE(ZkTest::runScript(window.webView()->page(), QStringLiteral("document.body ? document.body.innerHTML.length : 0")).toInt(), 0);
}

void TestNoticeCenterWeb::announcementReportsItsHeight()
{
    // The height is announced by the shared H5Manager and not by the window, so the spy goes
    // there, before anything is loaded.
    QSignalSpy heights(H5Manager::getInstance(), &H5Manager::sigAnnouncementWebHeight);
    NoticeCenterWeb window;
    window.resize(420, 300);
    window.show();
    window.loadNotice(QStringLiteral("公告"), NoticeUrlAnnouncement);
    QSignalSpy loaded(window.webView(), &ZkWebView::loadFinished);
    QVERIFY(loaded.wait(15000));
    // Quotes and backslashes of a service text reach the page as they are.
    const QString title = QStringLiteral("It's a \\ test 公告");
    // Sets the unread number to 2, which the page puts into its line about further messages below.
    window.getWidgetHeight(QString(), 2);
    // The description holds markup and the title a quote and a backslash, so the message has to
    // survive both the JSON and the script that carries it.
    window.sendMessage(noticeJson({{QStringLiteral("msgType"), 5},
                                   {QStringLiteral("title"), title},
                                   {QStringLiteral("msgDesc"), QStringLiteral("<b>不是标记</b>")},
                                   {QStringLiteral("extra"), QStringLiteral(R"({"showType":1})")}}));
    QVERIFY(heights.wait(10000));
    QVERIFY(heights.first().first().toInt() > 0);
    QCOMPARE(textAttribute(window.webView()->page(), QStringLiteral("data-shown")), title);
    QCOMPARE(ZkTest::runScript(window.webView()->page(), QStringLiteral("document.getElementById('zk-more').textContent"))
                 .toString(),
             QStringLiteral("还有 2 条未读消息"));
    // "查看详情" hands the notice back for its detail window.
    QSignalSpy opened(&window, &NoticeCenterWeb::onReceiveH5Msg);
    // The bridge object may appear after the load has ended, and the page needs it to hand a
    // notice back, so the click waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(ZkTest::runScript(window.webView()->page(), QStringLiteral("!!window.qtBridge")).toBool(), 5000);
    ZkTest::runScript(window.webView()->page(), QStringLiteral("document.getElementById('zk-open').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 5000);
    // The signal carries the notice as JSON text, and its title must come back with the quote and
    // backslash intact.
    QCOMPARE(QJsonDocument::fromJson(opened.first().first().toString().toUtf8()).object().value(QStringLiteral("title")).toString(),
             title);
}

void TestNoticeCenterWeb::noticeOpenedInTheListComesBack()
{
    NoticeCenterWeb window;
    window.resize(420, 480);
    window.show();
    QSignalSpy opened(&window, &NoticeCenterWeb::onReceiveH5Msg);
    window.loadNotice(QStringLiteral("消息中心"), NoticeUrlList);
    QSignalSpy loaded(window.webView(), &ZkWebView::loadFinished);
    QVERIFY(loaded.wait(15000));
    // The list view marks itself with "list" where the other views put the title of the shown
    // message.
    QTRY_COMPARE(textAttribute(window.webView()->page(), QStringLiteral("data-shown")), QStringLiteral("list"));
    QTRY_VERIFY(ZkTest::runScript(window.webView()->page(), QStringLiteral("!!window.qtBridge")).toBool());
    ZkTest::runScript(window.webView()->page(), QStringLiteral("document.querySelector('#zk-list .row').click()"));
    // The click may come back while the script still runs.
    QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 5000);
    const QJsonObject notice = QJsonDocument::fromJson(opened.first().first().toString().toUtf8()).object();
    QCOMPARE(notice.value(QStringLiteral("msgId")).toString(), QStringLiteral("n-1001"));
    // The notice comes back with its "extra" still in it, or it could not be recognised as an
    // announcement.
    QVERIFY(NoticeCenterWeb::isAnnounceNotice(opened.first().first().toString()));
}

void TestNoticeCenterWeb::closeControlShows()
{
    // Over the home window, whose style sheet its buttons also take.
    QWidget home;
    // The real style sheet is read from the source tree, so the test needs ZK_SOURCE_DIR in its
    // environment.
    QFile sheet(QString::fromLocal8Bit(qgetenv("ZK_SOURCE_DIR")) +
                QStringLiteral("/resources/home/stylesheet/style_home.qss"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    home.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    // Owned by the home widget, which deletes it when the test ends, also after a failed check.
    auto* window = new NoticeCenterWeb(&home);
    window->resize(420, 200);
    window->loadNotice(QStringLiteral("公告"), NoticeUrlAnnouncement);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* close = window->findChild<QPushButton*>(QStringLiteral("bt_close"));
    QVERIFY(close);
    QTRY_VERIFY(close->isVisible());
    // The control is drawn where the user looks for it: dark strokes on the white title bar.
    const QImage picture = window->grab(QRect(close->mapTo(window, QPoint()), close->size())).toImage();
    // Saved before the pixels are counted, so a failing run leaves a picture to look at.
    picture.save(QDir(QString::fromLocal8Bit(qgetenv("ZK_BIN_DIR"))).filePath(QStringLiteral("../test-artefacts/notice-close.png")));
    int dark = 0;
    // Each comparison adds 0 or 1, so the sum is the number of pixels with a grey value under 200.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 200;
    // Six dark pixels are enough to tell a drawn control from an empty one; its shape is not
    // judged.
    QVERIFY2(dark >= 6, qPrintable(QString::number(dark)));

    QSignalSpy closing(window, &NoticeCenterWeb::sigCloseAction);
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(closing.count(), 1);
    // Esc is no close key of this window.
    QTest::keyClick(window, Qt::Key_Escape);
    // Still the one signal from the click: the key press is delivered before keyClick returns, so
    // no wait is needed.
    QCOMPARE(closing.count(), 1);
}

ZK_TEST_MAIN(TestNoticeCenterWeb)
#include "tst_noticecenterweb.moc"
