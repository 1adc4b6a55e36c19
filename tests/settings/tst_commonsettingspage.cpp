/*
 * Covers the general settings page with a fake SDK on both sides: it records what the page sends,
 * and the tests fire its callbacks to play the service's answers. Such an answer is fired as from
 * a foreign thread and comes out of the adaptor as a signal, so the tests wait for that signal
 * before they look at the widgets. The adaptor, the settings cache and the server configuration
 * outlive a page, so a test must allow for what an earlier one left in them. Dialogs that block
 * are answered by timers started before the click that opens them.
 */
#include "app/ConfigurationManager.h"
#include "app/UIConfig.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "settings/CommonSettingsPage.h"
#include "settings/NetTestDTDialog.h"
#include "settings/NetTestDialog.h"
#include "proxy/ProxyDialog.h"
#include "settings/ZkNameCharacterRule.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkDialogButton.h"
#include "ui/widgets/ZkToast.h"
#include "ui_CommonSettingsPage.h"
#include "ui_NetTestDTDialog.h"
#include "ui_NetTestDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kNetTestSlot = 7;
constexpr int kSaveRouteSlot = 9;
constexpr int kDeleteRouteSlot = 10;
constexpr int kLogoutSlot = 25;
constexpr int kUpdateProfileSlot = 32;

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// Builds a route list as the service would send it. `sites` pairs a site name with the network
// values of its paths, `kind` goes to all sites alike, and `stored` is the code of the route to
// select, or empty for none. Codes are numbered across sites: A with {1, 2} and B with {1} give
// route-1 and route-2 under A and route-3 under B.
ZkRouteListResult routeList(const QList<QPair<QString, QList<int>>>& sites, const QString& stored,
                            const QString& kind = QStringLiteral("default"))
{
    ZkRouteListResult list;
    list.sites = ZkArray<ZkRouteSite>(sites.size());
    int code = 0;
    for (int s = 0; s < sites.size(); ++s) {
        list.sites[s].text1 = ZkString(sites.at(s).first.toUtf8().constData());
        list.sites[s].text2 = ZkString(kind.toUtf8().constData());
        const QList<int> networks = sites.at(s).second;
        list.sites[s].paths = ZkArray<ZkRouteSitePath>(networks.size());
        for (int p = 0; p < networks.size(); ++p) {
            list.sites[s].paths[p].text = ZkString(QByteArray::number(++code).prepend("route-").constData());
            // In the page's text, 1 reads as 外网 and 2 as 内网.
            list.sites[s].paths[p].value = networks.at(p);
        }
    }
    list.text = ZkString(stored.toUtf8().constData());
    return list;
}

QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}
} // namespace

// The general settings page: its switches, the display name under the
// service's rules, the server change, the media routes and the network test.
class TestCommonSettingsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nameRules_data();
    void nameRules();
    void switchesAreStoredAtOnce();
    void typedNameIsFiltered();
    void scrollHandleShowsWhereThePageIs();
    void acceptedNameIsKept();
    void refusedNameComesBackAndLocksTheEditor();
    void refusedEmailTellsLikeARefusedName_data();
    void refusedEmailTellsLikeARefusedName();
    void serverChange_data();
    void serverChange();
    void routesAreListedAndStored();
    void netTestPanels();
    void proxyButtonRunsTheDialogOverTheActiveWindow();
    void confirmedLogoutSignsOut();

private:
    void _answer(const std::function<void(IKorvSDKCallbacks&)>& callback);
    void _profileAnswer(int type, int code);

    FakeKorvSdk m_sdk;
    QPointer<CommonSettingsPage> m_page;
};

void TestCommonSettingsPage::initTestCase()
{
    qputenv("ZK_EDITION", "standard");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkTest::signInAs(m_sdk, 21);
}

void TestCommonSettingsPage::init()
{
    m_sdk.clearRequests();
    // The adaptor keeps a name that a test changed, so it is reset here. This comes before the
    // page is built, since the tests expect the editor to fall back to this name.
    adaptor()->setUserName(QStringLiteral("Demo User"));
    m_page = new CommonSettingsPage(nullptr);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestCommonSettingsPage::cleanup()
{
    delete m_page.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The callback runs in the fake's foreign-thread mode, so what it triggers may be queued for this
// thread; processEvents() delivers it.
void TestCommonSettingsPage::_answer(const std::function<void(IKorvSDKCallbacks&)>& callback)
{
    m_sdk.fire(callback, FakeKorvSdk::Thread::Foreign);
    QCoreApplication::processEvents();
}

void TestCommonSettingsPage::_profileAnswer(int type, int code)
{
    // The spy must exist before the answer is fired, or the signal could be missed and the wait
    // below would time out.
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigUpdateProfileResult);
    _answer([type, code](IKorvSDKCallbacks& callbacks) {
        ZkUpdateProfileResult result;
        result.profileType = type;
        result.resultCode = code;
        callbacks.onUpdateProfileResult(result);
    });
    QTRY_COMPARE(answers.count(), 1);
    // The signal may come ahead of work it queues on the page; this lets that work finish.
    QCoreApplication::processEvents();
}

// A rule is a list of ranges divided by semicolons, and the last semicolon may be left out. An
// enterprise rule replaces the default rule, and with neither the built-in one applies.
void TestCommonSettingsPage::nameRules_data()
{
    QTest::addColumn<QString>("enterprise");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // Four bytes of UTF-8 become two QChars in a QString, and both halves have to go for "ab" +
    // emoji + "c" to end as "abc".
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("built-in keeps CJK, letters and blanks")
        << ""
        << "" << QString::fromUtf8("张 ab") << QString::fromUtf8("张 ab");
    QTest::newRow("built-in drops an emoji") << ""
                                             << "" << ("ab" + emoji + "c") << "abc";
    // The hyphen in "ab-1" is dropped: in the rule it marks a range and is not itself allowed.
    QTest::newRow("enterprise classes") << "a-z;0-9;"
                                        << ""
                                        << "ab-1"
                                        << "ab1";
    // If the two rules were joined, "ab12" would pass whole instead of ending as "ab".
    QTest::newRow("enterprise before the default rule") << "a-z;"
                                                        << "0-9;"
                                                        << "ab12"
                                                        << "ab";
    QTest::newRow("default rule") << ""
                                  << "0-9"
                                  << "ab12"
                                  << "12";
    // The doubled backslashes leave the escapes as plain text in the rule, so the filter has to
    // turn them into characters itself.
    QTest::newRow("escaped range") << "\\u4e00-\\u9fa5"
                                   << "" << QString::fromUtf8("张a三") << QString::fromUtf8("张三");
}

void TestCommonSettingsPage::nameRules()
{
    QFETCH(QString, enterprise);
    QFETCH(QString, fallback);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(ZkNameCharacterRule::filter(typed, enterprise, fallback), kept);
}

void TestCommonSettingsPage::switchesAreStoredAtOnce()
{
    Ui::CommonSettingsPage* ui = m_page->form();
    ZkCache* cache = ZkCache::instance();
    ui->cb_auto_login->click();
    QCOMPARE(cache->getString(ZkCacheKey::autoLoginStatus()), QStringLiteral("TRUE"));
    ui->cb_auto_login->click();
    // Readers compare with "TRUE" only.
    QCOMPARE(cache->getString(ZkCacheKey::autoLoginStatus()), QStringLiteral("FLASE"));
    delete m_page.data();
    m_page = new CommonSettingsPage(nullptr);
    QVERIFY(!m_page->form()->cb_auto_login->isChecked());

    // Other sharing options survive the capture-audio switch.
    cache->set(6, ZkCacheKey::shareContentOptions());
    // The entry was changed without the page's knowledge, so the page has to read it again. 6 is
    // binary 110: bit 0, which the capture-audio switch turns on and off, is clear.
    m_page->commonSettingViewAppear();
    QVERIFY(!m_page->form()->cb_share_capture_audio->isChecked());
    m_page->form()->cb_share_capture_audio->click();
    // Setting bit 0 in 6 gives 7, and the next click clears it again; bits 1 and 2 stay.
    QCOMPARE(cache->getInt32(ZkCacheKey::shareContentOptions(), 0), 7);
    m_page->form()->cb_share_capture_audio->click();
    QCOMPARE(cache->getInt32(ZkCacheKey::shareContentOptions(), 0), 6);

    // The server group shows in the standard edition; the proxy and route rows never.
    QVERIFY(!m_page->form()->fl_host->isHidden());
    QVERIFY(m_page->form()->bt_set_proxy->isHidden());
    QVERIFY(m_page->form()->cob_route->isHidden());
}

void TestCommonSettingsPage::typedNameIsFiltered()
{
    Ui::CommonSettingsPage* ui = m_page->form();
    ui->et_name->setFocus();
    ui->et_name->selectAll();
    // The blanks at both ends disappear without the tip, while the emoji below does bring it up.
    QTest::keyClicks(ui->et_name, QStringLiteral(" abc "));
    QCOMPARE(ui->et_name->text(), QStringLiteral("abc"));
    QVERIFY(ui->lb_symbol->isHidden());
    ui->et_name->insert(QString::fromUtf8("\xF0\x9F\x98\x80"));
    // insert() does not emit textEdited(), as typing would, so the signal is sent by hand to run
    // the filter.
    emit ui->et_name->textEdited(ui->et_name->text());
    QCOMPARE(ui->et_name->text(), QStringLiteral("abc"));
    QVERIFY(!ui->lb_symbol->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(ui->lb_symbol->isHidden(), 10000);
}

// The handle is the dark part of the bar: at the top of the bar while the page
// shows its top, at the bottom once the page is scrolled to its end.
void TestCommonSettingsPage::scrollHandleShowsWhereThePageIs()
{
    // The page must be lower than its content for the bar to have a range; the wait on maximum() >
    // 0 confirms there is something to scroll.
    m_page->resize(800, 400);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QScrollBar* bar = m_page->findChild<QScrollArea*>(QStringLiteral("scrollArea"))->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible() && bar->maximum() > 0);
    // Scans the middle column of the bar's picture and returns the first and last row darker than
    // grey 230, or -1 and -1 if there is none.
    const auto darkRows = [this, bar] {
        // Read back as the page shows it: the bar's groove lets the page through.
        const QImage picture = m_page->grab(QRect(bar->mapTo(m_page, QPoint(0, 0)), bar->size())).toImage();
        int first = -1;
        int last = -1;
        for (int y = 0; y < picture.height(); ++y) {
            if (qGray(picture.pixel(picture.width() / 2, y)) < 230) {
                if (first < 0)
                    first = y;
                last = y;
            }
        }
        return qMakePair(first, last);
    };
    bar->setValue(bar->minimum());
    const auto top = darkRows();
    // The handle may start in rows 0 to 3. A bar without a dark row yields -1 and fails here.
    QVERIFY2(top.first >= 0 && top.first < 4, qPrintable(QStringLiteral("%1..%2").arg(top.first).arg(top.second)));
    QVERIFY(top.second < bar->height() - 4);
    bar->setValue(bar->maximum());
    const auto end = darkRows();
    // In a bar 300 px high the last dark row has to be 297, 298 or 299; the next check makes sure
    // the handle has also left the top.
    QVERIFY2(end.second > bar->height() - 4, qPrintable(QStringLiteral("%1..%2").arg(end.first).arg(end.second)));
    QVERIFY(end.first > 4);
}

void TestCommonSettingsPage::acceptedNameIsKept()
{
    Ui::CommonSettingsPage* ui = m_page->form();
    // One character is too short: the name comes back and nothing is sent.
    ui->et_name->setText(QStringLiteral("x"));
    // setText() does not end an edit, so the signal is emitted by hand.
    emit ui->et_name->editingFinished();
    QCOMPARE(ui->et_name->text(), QStringLiteral("Demo User"));
    QVERIFY(m_sdk.requests(kUpdateProfileSlot).isEmpty());

    ui->et_name->setText(QStringLiteral("New Name"));
    emit ui->et_name->editingFinished();
    QCOMPARE(m_sdk.requests(kUpdateProfileSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kUpdateProfileSlot).first().arguments.value(1).toByteArray(),
             QByteArray("New Name"));
    // Taken at once, and again when the service accepts it.
    QCOMPARE(adaptor()->getUserName(), QStringLiteral("New Name"));
    _profileAnswer(0, 0);
    QCOMPARE(adaptor()->getUserName(), QStringLiteral("New Name"));
    QVERIFY(ui->et_name->isEnabled());
}

void TestCommonSettingsPage::refusedNameComesBackAndLocksTheEditor()
{
    Ui::CommonSettingsPage* ui = m_page->form();
    ui->et_name->setText(QStringLiteral("admin"));
    emit ui->et_name->editingFinished();
    // The adaptor has already taken "admin" at this point, so the refusal has to restore the
    // previous name both in the adaptor and in the editor.
    _profileAnswer(0, 3069);
    QCOMPARE(adaptor()->getUserName(), QStringLiteral("Demo User"));
    QCOMPARE(ui->et_name->text(), QStringLiteral("Demo User"));
    QVERIFY(!ui->et_name->isEnabled());
    QTRY_COMPARE(ZkTest::currentToastText(), QStringLiteral("无法使用该名称，请重新输入"));
    QTRY_VERIFY_WITH_TIMEOUT(ui->et_name->isEnabled(), 15000);
}

void TestCommonSettingsPage::refusedEmailTellsLikeARefusedName_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("locked");
    // 600001 comes without a message and is told in a fixed text; 1234 is told in the words that
    // came with it. The name editor is locked in the second case and stays open in the first.
    QTest::newRow("address taken") << 600001 << QString() << QStringLiteral("邮箱已存在，请重新输入") << false;
    QTest::newRow("the service's own words") << 1234 << QStringLiteral("服务繁忙") << QStringLiteral("服务繁忙")
                                             << true;
}

void TestCommonSettingsPage::refusedEmailTellsLikeARefusedName()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    Ui::CommonSettingsPage* ui = m_page->form();
    ui->et_email->setText(QStringLiteral("me@mivolane.test"));
    // The lambda holds its own copy of these bytes, so constData() stays valid while the callback
    // runs.
    const QByteArray text = message.toUtf8();
    QSignalSpy answers(adaptor(), &KorvSdkAdaptor::sigUpdateProfileResult);
    _answer([code, text](IKorvSDKCallbacks& callbacks) {
        KorvSDK::ZkUpdateProfileResult result;
        result.resultCode = code;
        result.message = KorvSDK::ZkString(text.constData());
        result.profileType = 1;
        callbacks.onUpdateProfileResult(result);
    });
    QTRY_COMPARE(answers.count(), 1);
    QCoreApplication::processEvents();
    QFETCH(QString, told);
    QFETCH(bool, locked);
    QTRY_COMPARE(ZkTest::currentToastText(), told);
    QCOMPARE(!ui->et_name->isEnabled(), locked);
    QVERIFY(adaptor()->signedInAccount().email.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(ui->et_name->isEnabled(), 15000);
}

// The accepted hosts in these rows contain a dot: "a.b" passes with three characters, while
// "server" is longer and fails. An empty `error` means the change has to go through.
void TestCommonSettingsPage::serverChange_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("httpsPort");
    QTest::addColumn<QString>("error");

    QTest::newRow("two characters") << "ab"
                                    << "7443"
                                    << "服务器地址输入非法，请输入有效的地址或IP";
    QTest::newRow("leading hyphen") << "-a.b"
                                    << "7443"
                                    << "服务器地址输入非法，请输入有效的地址或IP";
    QTest::newRow("single label") << "server"
                                  << "7443"
                                  << "服务器地址输入非法，请输入有效的地址或IP";
    QTest::newRow("empty port") << "a.b"
                                << ""
                                << "端口号输入错误";
    // Only an empty port is refused: the ports are stored as typed.
    QTest::newRow("letters in the port") << "a.b"
                                         << "abc"
                                         << "";
    QTest::newRow("port out of range") << "a.b"
                                       << "70000"
                                       << "";
    QTest::newRow("dotted name") << "a.b"
                                 << "7443"
                                 << "";
    QTest::newRow("IPv4 address") << "10.1.2.3"
                                  << "8443"
                                  << "";
}

void TestCommonSettingsPage::serverChange()
{
    QFETCH(QString, host);
    QFETCH(QString, httpsPort);
    QFETCH(QString, error);

    UIConfig* config = UIConfig::getInstance();
    // Read for each row, because an accepted row leaves its host in the shared configuration.
    const QString before = config->serverName();
    Ui::CommonSettingsPage* ui = m_page->form();
    QSignalSpy logouts(m_page.data(), &CommonSettingsPage::sigLogout);
    ui->et_host->setText(host);
    ui->et_http_port->setText(QStringLiteral("7001"));
    ui->et_https_port->setText(httpsPort);
    ui->bt_change_host->click();
    if (!error.isEmpty()) {
        QCOMPARE(ui->error_label->text(), error);
        QVERIFY(!ui->error_label->isHidden());
        QCOMPARE(logouts.count(), 0);
        QVERIFY(m_sdk.requests(kLogoutSlot).isEmpty());
        QCOMPARE(config->serverName(), before);
        return;
    }
    QVERIFY(ui->error_label->isHidden());
    // An accepted change stores the host and port and also logs out, with one signal from the page
    // and one request to the SDK.
    QCOMPARE(logouts.count(), 1);
    QCOMPARE(m_sdk.requests(kLogoutSlot).size(), 1);
    QCOMPARE(config->serverName(), host);
    QCOMPARE(config->httpsPort(), httpsPort);
    QVERIFY(config->isNeedUpdateServer());
    // The flag lives in the shared configuration and would still be up for the next test.
    config->setNeedUpdateServer(false);
}

void TestCommonSettingsPage::routesAreListedAndStored()
{
    QComboBox* routes = m_page->form()->cob_route;
    QSignalSpy lists(adaptor(), &KorvSdkAdaptor::sigGetRouteListResult);
    const ZkRouteListResult list =
        routeList({{QStringLiteral("A"), {1, 2}}, {QStringLiteral("B"), {1}}}, QStringLiteral("route-2"));
    _answer([list](IKorvSDKCallbacks& callbacks) { callbacks.onGetRouteListResult(list); });
    QTRY_COMPARE(lists.count(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(itemsOf(routes),
             (QStringList{QStringLiteral("系统默认"), QStringLiteral("公共线路1:A-外网"),
                          QStringLiteral("公共线路2:A-内网"), QStringLiteral("公共线路1:B-外网")}));
    // The stored route is selected, which stores it once more.
    QCOMPARE(routes->currentIndex(), 2);
    QCOMPARE(m_sdk.requests(kSaveRouteSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kSaveRouteSlot).first().arguments.value(0).toByteArray(), QByteArray("route-2"));
    m_sdk.clearRequests();
    // The combo box has the system default in front, so routeList().at(1) is the entry at combo
    // index 2.
    QCOMPARE(CommonSettingsPage::routeText(m_page->routeList().at(1)), QStringLiteral("公共线路2:A-内网"));

    // A language change renames the items.
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_page, &languageChange);
    QCOMPARE(routes->itemText(0), QStringLiteral("系统默认"));

    // The choices are stored.
    m_sdk.clearRequests();
    routes->setCurrentIndex(3);
    QCOMPARE(m_sdk.requests(kSaveRouteSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kSaveRouteSlot).first().arguments.value(0).toByteArray(), QByteArray("route-3"));
    // The default is not saved as a route; choosing it deletes the stored one.
    routes->setCurrentIndex(0);
    QCOMPARE(m_sdk.requests(kDeleteRouteSlot).size(), 1);

    // A second list is added after the first; an own site reads as such.
    const ZkRouteListResult own =
        routeList({{QStringLiteral("Mine"), {2}}}, QString(), QStringLiteral("own"));
    // This list names no stored route, so it adds an entry and leaves the default selected. Its
    // numbering starts at 1 again.
    _answer([own](IKorvSDKCallbacks& callbacks) { callbacks.onGetRouteListResult(own); });
    QTRY_COMPARE(lists.count(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(itemsOf(routes),
             (QStringList{QStringLiteral("系统默认"), QStringLiteral("公共线路1:A-外网"),
                          QStringLiteral("公共线路2:A-内网"), QStringLiteral("公共线路1:B-外网"),
                          QStringLiteral("自有线路1:Mine-内网")}));
    QCOMPARE(routes->currentIndex(), 0);
}

void TestCommonSettingsPage::netTestPanels()
{
    // The progress curve.
    const QList<QPair<int, int>> curve = {{1, 3},   {2, 7},   {20, 70}, {21, 71}, {30, 80}, {31, 80},
                                          {50, 90}, {55, 91}, {70, 94}, {89, 98}, {90, 99}, {200, 99}};
    // The curve rises fast and flattens: 63 points from 2 to 20, 10 from 20 to 30, then 10 more up
    // to 50. It reads 99 at 90, and even 200 does not reach 100.
    for (const auto& point : curve)
        QCOMPARE(NetTestDialog::progressAt(point.first), point.second);

    {
        // The braces end these two panels before the page's own are looked up by object name
        // further down.
        NetTestDialog panel(m_page);
        panel.startNetTest(QStringLiteral("系统默认"));
        QCOMPARE(panel.form()->lb_line->text(), QStringLiteral(": 系统默认"));
        QCOMPARE(panel.form()->labelProgress->text(), QStringLiteral("0"));
        QCOMPARE(panel.form()->stackedWidget->currentIndex(), 0);
        // Low grades are good: 0 reads 非常好 and 7 reads 很弱. The stacked pages are 0 while running,
        // 1 for the result and 2 for an error.
        panel.setNetTestResult(0, 7);
        QCOMPARE(panel.form()->stackedWidget->currentIndex(), 1);
        QCOMPARE(panel.form()->labelDownResult->text(), QStringLiteral("非常好"));
        QCOMPARE(panel.form()->labelUpResult->text(), QStringLiteral("很弱"));
        panel.setNetTestError();
        QCOMPARE(panel.form()->stackedWidget->currentIndex(), 2);

        NetTestDTDialog details(m_page);
        // Figures are cut, not rounded: 2.9 shows as 2% and 38.7 as 38ms.
        details.setNetTestResult(0.4, 5, 2.9, 1, 3, 4, 38.7, 41.2);
        QCOMPARE(details.form()->lb_Net->text(), QStringLiteral("2%"));
        QCOMPARE(details.form()->lb_Dih->text(), QStringLiteral("0ms"));
        QCOMPARE(details.form()->lb_Time->text(), QStringLiteral("38ms"));
        QCOMPARE(details.form()->lb_out->text(), QStringLiteral("3") + QChar(0x2030));
        // The result carries no bandwidth: the cells show the fixed text. Figures
        // that are no number or no int show none.
        QCOMPARE(details.form()->lb_bw->text(), QStringLiteral("2048K"));
        QCOMPARE(details.form()->lb_bw_2->text(), QStringLiteral("2048K"));
        // 1e300 is a number but fits no int, so it shows "--" too. -0.5 is cut towards zero and
        // shows 0ms; rounding down would give -1.
        details.setNetTestResult(qQNaN(), qInf(), 1e300, -1e300, 2.5, 0, -0.5, 3e9);
        QCOMPARE(details.form()->lb_Net->text(), QStringLiteral("--"));
        QCOMPARE(details.form()->lb_Dih->text(), QStringLiteral("--"));
        QCOMPARE(details.form()->lb_Time->text(), QStringLiteral("0ms"));
        QCOMPARE(details.form()->lb_out->text(), QStringLiteral("2") + QChar(0x2030));
    }

    // The page's panel: "重新测试" while the test runs restarts the panel only.
    int rounds = 0;
    // onNetTestClicked() does not return while the panel is open, so a timer working inside its
    // loop has to press the buttons.
    QTimer* retest = new QTimer(this);
    retest->setInterval(50);
    connect(retest, &QTimer::timeout, this, [this, &rounds, retest] {
        auto* open = m_page->window()->findChild<NetTestDialog*>(QStringLiteral("NetTestDialog"));
        if (!open || !open->isVisible())
            return;
        // The first tick with the panel open presses restart, and the second goes on to deliver
        // the result.
        if (rounds++ == 0) {
            open->form()->generalNetTestButton1->click();
            return;
        }
        // Stopped before the wait below: QTRY_COMPARE runs the event loop, and another tick would
        // enter this lambda again.
        retest->stop();
        ZkNetTestResult result;
        result.value1 = 1;
        result.value2 = 2;
        result.values[2] = 2.9;
        m_sdk.fire([result](IKorvSDKCallbacks& callbacks) { callbacks.onNetTestResult(result); },
                   FakeKorvSdk::Thread::Foreign);
        QTRY_COMPARE(open->form()->stackedWidget->currentIndex(), 1);
        QCOMPARE(open->form()->labelDownResult->text(), QStringLiteral("较好"));
        // This button ends the panel and lets onNetTestClicked() go on to the details.
        open->form()->generalNetTestButton0->click();
    });
    retest->start();
    m_page->onNetTestClicked();
    QCOMPARE(m_sdk.requests(kNetTestSlot).size(), 1);
    auto* shown = m_page->window()->findChild<NetTestDTDialog*>(QStringLiteral("NetTestDTDialog"));
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->form()->lb_Net->text(), QStringLiteral("2%"));
}

void TestCommonSettingsPage::proxyButtonRunsTheDialogOverTheActiveWindow()
{
    // The row is not offered, but its button still works.
    QVERIFY(m_page->form()->bt_set_proxy->isHidden());
    // The button dims the active window, so the page has to be that window before the click.
    QApplication::setActiveWindow(m_page);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(m_page.data()));

    // These are filled in while the dialog is open, because it is gone once the click returns. The
    // QPointers turn null by themselves when their objects die, while dimmedWindow keeps what the
    // overlay's parent was.
    QPointer<ProxyDialog> shown;
    QPointer<QWidget> dimmed;
    QWidget* dimmedWindow = nullptr;
    bool modalWithoutParent = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<ProxyDialog*>(window);
            if (!dialog || !dialog->isVisible())
                continue;
            shown = dialog;
            dimmed = dialog->overlay();
            dimmedWindow = dimmed ? dimmed->parentWidget() : nullptr;
            modalWithoutParent = dialog->isModal() && !dialog->parentWidget();
            // Ends the dialog's loop, without which the click below would not return.
            dialog->reject();
        }
    });
    closer.start(50);
    m_page->form()->bt_set_proxy->click();
    closer.stop();
    // The dialog ran modally over the dimmed active window, and is gone.
    QVERIFY(modalWithoutParent);
    QCOMPARE(dimmedWindow, static_cast<QWidget*>(m_page.data()));
    QVERIFY(shown.isNull());
    // The dialog is already deleted when the click returns, but its overlay may still be waiting
    // in deleteLater(), so that is flushed before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dimmed.isNull());
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<ProxyDialog*>(window));
}

void TestCommonSettingsPage::confirmedLogoutSignsOut()
{
    QSignalSpy logouts(m_page.data(), &CommonSettingsPage::sigLogout);
    // The confirmation runs modally: answer it from inside its loop, first
    // with "取消", then with "确定".
    int answer = 0;
    QTimer answerer;
    // `answer` is captured by reference: one timer serves both questions, and setting it to 1
    // changes the button pressed in the second.
    connect(&answerer, &QTimer::timeout, this, [&answer] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != QLatin1String("LogoutConfirmDialog") || !window->isVisible())
                continue;
            for (ZkDialogButton* button : window->findChildren<ZkDialogButton*>()) {
                if (button->sign() == answer)
                    button->click();
            }
        }
    });
    answerer.start(50);
    m_page->form()->bt_logout->click();
    QCOMPARE(logouts.count(), 0);
    QVERIFY(m_sdk.requests(kLogoutSlot).isEmpty());
    answer = 1;
    m_page->form()->bt_logout->click();
    QCOMPARE(logouts.count(), 1);
    QCOMPARE(m_sdk.requests(kLogoutSlot).size(), 1);
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output is included below.
ZK_TEST_MAIN(TestCommonSettingsPage)

#include "tst_commonsettingspage.moc"
