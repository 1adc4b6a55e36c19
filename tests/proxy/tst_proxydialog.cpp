/*
 * Checks the proxy settings dialog and its alert within one process, with a fake SDK in place of
 * the real one. A typical test puts a JSON record in the cache, builds the dialog, works its
 * widgets by object name, and then compares the stored record and the requests that the fake has
 * noted. The store, Qt's application proxy and the noted requests are shared by the whole process,
 * so init() resets all three before each test. SDK answers are fired from a foreign thread, and
 * tests that expect one wait for its effect instead of reading it at once.
 */
#include "app/QtJson.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "proxy/ProxyAlert.h"
#include "proxy/ProxyDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/BaseLineEdit.h"
#include "ui/widgets/BasePullWidget.h"
#include "ui/widgets/ZkProgressHUD.h"
#include "ui/widgets/ZkToast.h"
#include "ui/widgets/ZkToastDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QNetworkProxy>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace {
// Keys for FakeKorvSdk::requests(): the first finds the proxy sets handed over, the second the
// SOCKS5 test runs, the third the log lines.
constexpr int kSetProxySlot = 5;
constexpr int kValidateSocksProxySlot = 6;
constexpr int kLogSlot = 138;

// Ends the program when nothing below `parent` has this name and type, so callers use the result
// without a null check. T may be a base class of the widget: the tests fetch many fields as plain
// QLineEdit.
template <typename T> T* child(QWidget* parent, const char* name)
{
    T* widget = parent->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no %s in the form", name);
    return widget;
}

// The stored record with every member at its default, then `changes`.
QVariantMap record(const QVariantMap& changes = QVariantMap())
{
    QVariantMap map{{"type", 0},        {"host", ""},     {"port", 0},       {"udpType", 0},
                    {"udpHost", ""},    {"udpPort", 0},   {"socks5Type", 0}, {"socks5Host", ""},
                    {"socks5Port", 0},  {"username", ""}, {"password", ""},  {"authChecked", false},
                    {"displayName", ""}};
    // insert() replaces the default under the same key. A misspelt key would be added instead and
    // give the record a fourteenth member.
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

QString json(const QVariantMap& map)
{
    return QString::fromUtf8(QtJson::serialize(map));
}

// Takes raw text, not a map, so a test can also store an empty string or broken JSON.
void store(const QString& text)
{
    ZkCache::instance()->set(text, ZkCacheKey::proxy());
}

QString storedText()
{
    return ZkCache::instance()->getString(ZkCacheKey::proxy());
}

QVariantMap storedRecord()
{
    return QtJson::parse(storedText()).toMap();
}

// Gives a null string when no toast is up, so a comparison fails in the normal way instead of
// following a null pointer.
QString toastText()
{
    ZkToastDialog* toast = ZkToast::instance()->currentToast();
    return toast ? toast->label()->text() : QString();
}

// Closes every proxy alert that comes up, noting its message.
class AlertCatcher : public QObject
{
public:
    // Looks for alerts every 10 ms. The timer fires from whichever event loop is running, also
    // from a nested one that a modal alert may run, where the test's own code can't go on to press
    // a button.
    AlertCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* alert = qobject_cast<ProxyAlert*>(widget);
                // A closed alert can stay among the top-level widgets until it is deleted;
                // skipping hidden ones keeps its message from being noted twice.
                if (!alert || !alert->isVisible())
                    continue;
                // Read before the click, as the click may be the end of the alert.
                messages << child<QLabel>(alert, "msgLabel")->text();
                child<QPushButton>(alert, "okBtn")->click();
            }
        });
        m_timer.start(10);
    }

    QStringList messages;

private:
    QTimer m_timer;
};
} // namespace

// The proxy settings dialog against the in-process SDK: what it shows for
// the stored set, what it stores and hands to the SDK, and its checks.
class TestProxyDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void opensWithNothingStored();
    void kindListOpensTogglesAndCloses();
    void storedManualProxyAppliedOnOpen();
    void storedBrowserProxyShowsStoredAddress();
    void browserKindTakesTheSystemProxy();
    void systemProxyButtonHandsItOver_data();
    void systemProxyButtonHandsItOver();
    void httpSave_data();
    void httpSave();
    void portTakenAsTyped_data();
    void portTakenAsTyped();
    void cancelStoresNothing();
    void unreadableStoreOpensAtDefaults();
    void hiddenPagesSave();
    void storedSocks5KeepsNormalSize_data();
    void storedSocks5KeepsNormalSize();
    void socks5TestSuccess();
    void socks5TestFailure_data();
    void socks5TestFailure();
    void unrequestedTestAnswerShown();
    void proxyAlertButtonsAccept_data();
    void proxyAlertButtonsAccept();
    void proxyAlertWrapsLongText();
    void proxyAlertShadowRings();
    void proxyAlertTitleBarIsSquare();

private:
    void _choose(QWidget* dialog, const char* field, int row);
    void _openSocks5(ProxyDialog& dialog, const QString& password);

    // Lives as long as the test object, so what it notes in one test would still be there in the
    // next without init().
    ZkTest::FakeKorvSdk m_sdk;
};

void TestProxyDialog::initTestCase()
{
    // Comes before the init() call below, so that the adaptor starts up against the fake.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // The browser kind asks the system; the tests decide what it has.
    for (const char* name :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
}

void TestProxyDialog::cleanupTestCase()
{
    // The fake is a member of this object, so the adaptor has to let go of it before the object is
    // destroyed.
    KorvSdkAdaptor::setSdkInstanceForTesting(nullptr);
}

void TestProxyDialog::init()
{
    store(QString());
    // Opening a dialog on a stored manual proxy changes the proxy of the whole application, which
    // would otherwise carry over into the next test.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_sdk.clearRequests();
}

// Chooses as a user does: a click on the field opens the list, a second one hits the middle of the
// row. Rows count from 0, so in cmd_type 0 is no proxy and 1 is manual. The dialog must be shown,
// since the list is checked for visibility.
void TestProxyDialog::_choose(QWidget* dialog, const char* field, int row)
{
    QTest::mouseClick(child<BaseLineEdit>(dialog, field), Qt::LeftButton);
    BasePullWidget* pull = dialog->findChild<BasePullWidget*>();
    QVERIFY(pull && pull->isVisible());
    QListWidget* list = pull->list();
    // An item view takes its mouse events on the viewport, and visualItemRect() is given in the
    // viewport's coordinates as well.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(row)).center());
}

void TestProxyDialog::opensWithNothingStored()
{
    ProxyDialog dialog;
    dialog.show();
    QCOMPARE(child<BaseLineEdit>(&dialog, "cmd_type")->text(), QStringLiteral("不使用代理"));
    // isHidden() asks whether the widget itself was hidden; isVisible() would also depend on its
    // parents.
    for (const char* name : {"label_host", "le_host", "label_port", "le_port", "label_error"})
        QVERIFY2(child<QWidget>(&dialog, name)->isHidden(), name);
    QVERIFY(!child<QPushButton>(&dialog, "bt_ok")->isEnabled());
    QCOMPARE(dialog.size(), QSize(468, 400));
    QTabWidget* tabs = child<QTabWidget>(&dialog, "tabWidget");
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->currentWidget(), child<QWidget>(&dialog, "tab_proxy"));
    QVERIFY(tabs->tabBar()->isHidden());
    // With nothing stored there is nothing to apply, so opening sends no request.
    QVERIFY(m_sdk.requests(kSetProxySlot).isEmpty());

    _choose(&dialog, "cmd_type", 1);
    QCOMPARE(child<BaseLineEdit>(&dialog, "cmd_type")->text(), QStringLiteral("手动"));
    QLineEdit* host = child<QLineEdit>(&dialog, "le_host");
    QLineEdit* port = child<QLineEdit>(&dialog, "le_port");
    QVERIFY(!host->isHidden() && !port->isHidden());
    QVERIFY(host->text().isEmpty() && port->text().isEmpty());
    QPushButton* ok = child<QPushButton>(&dialog, "bt_ok");
    QTest::keyClicks(host, QStringLiteral("proxy.local"));
    // OK needs both fields: a host alone leaves it disabled, adding the port enables it, and
    // clearing the host disables it again.
    QVERIFY(!ok->isEnabled());
    // Digits only, whatever is typed.
    QTest::keyClicks(port, QStringLiteral("31a2x8"));
    QCOMPARE(port->text(), QStringLiteral("3128"));
    QVERIFY(ok->isEnabled());
    host->clear();
    QVERIFY(!ok->isEnabled());
}

void TestProxyDialog::kindListOpensTogglesAndCloses()
{
    ProxyDialog dialog;
    dialog.show();
    BaseLineEdit* type = child<BaseLineEdit>(&dialog, "cmd_type");

    QTest::mouseClick(type, Qt::LeftButton);
    // A QPointer, because the list is deleted later in this test: a second click on the field only
    // hides it, while a press on the background destroys it and turns the pointer null.
    QPointer<BasePullWidget> pull = dialog.findChild<BasePullWidget*>();
    QVERIFY(pull && pull->isVisible());
    // The browser kind, type 2, is not in this list. Tests that need it store a record with that
    // type or call onCmbTypeChanged(2).
    QCOMPARE(pull->list()->count(), 2);
    QCOMPARE(pull->list()->item(0)->text(), QStringLiteral("  不使用代理"));
    QCOMPARE(pull->list()->item(1)->text(), QStringLiteral("  手动"));
    QCOMPARE(pull->height(), 73);
    // The list sticks out 2 pixels on each side of the field, hence x - 2 and width + 4, and
    // begins 8 pixels below it.
    QCOMPARE(pull->width(), type->width() + 4);
    QCOMPARE(pull->pos(), QPoint(type->x() - 2, type->y() + type->height() + 8));

    QTest::mouseClick(type, Qt::LeftButton);
    QVERIFY(pull && !pull->isVisible());
    // Called directly; it has to bring the hidden list back just as a click on the field does.
    type->actionClicked();
    QVERIFY(pull && pull->isVisible());

    // A press on the dialog's background closes it for good.
    QTest::mouseClick(child<QLabel>(&dialog, "label_proxy"), Qt::LeftButton);
    QTRY_VERIFY(pull.isNull());
    // Closing the list this way chooses nothing.
    QCOMPARE(type->text(), QStringLiteral("不使用代理"));
}

void TestProxyDialog::storedManualProxyAppliedOnOpen()
{
    store(json(record({{"type", 1}, {"host", "proxy.local"}, {"port", 3128}})));
    // The dialog is never shown here: building it is enough to hand the stored proxy to the SDK
    // and to Qt.
    ProxyDialog dialog;

    // Applied before the user does anything.
    const QList<ZkTest::FakeKorvSdk::Request> sent = m_sdk.requests(kSetProxySlot);
    QCOMPARE(sent.size(), 1);
    // The first argument tells which set is meant. In these tests 0 comes from the system proxy
    // button, 1 from the HTTP page, 2 from the UDP page and 3 from the SOCKS5 page. The list after
    // it holds host, port, user name and password.
    QCOMPARE(sent.first().arguments,
             QVariantList({1, QVariantList{QByteArray("proxy.local"), 3128, QByteArray(), QByteArray()}}));
    const QNetworkProxy application = QNetworkProxy::applicationProxy();
    QCOMPARE(application.type(), QNetworkProxy::HttpProxy);
    QCOMPARE(application.hostName(), QStringLiteral("proxy.local"));
    // port() returns quint16, and QCOMPARE wants the same type on both sides.
    QCOMPARE(application.port(), quint16(3128));

    QCOMPARE(child<BaseLineEdit>(&dialog, "cmd_type")->text(), QStringLiteral("手动"));
    QCOMPARE(child<QLineEdit>(&dialog, "le_host")->text(), QStringLiteral("proxy.local"));
    QCOMPARE(child<QLineEdit>(&dialog, "le_port")->text(), QStringLiteral("3128"));
    QVERIFY(child<QPushButton>(&dialog, "bt_ok")->isEnabled());
}

void TestProxyDialog::storedBrowserProxyShowsStoredAddress()
{
    store(json(record({{"type", 2}, {"host", "browser.local"}, {"port", 8080}})));
    // Relies on initTestCase() having removed the proxy variables from the environment; with one
    // of them set, the lookup could succeed and replace the stored address.
    ProxyDialog dialog;
    QCOMPARE(child<BaseLineEdit>(&dialog, "cmd_type")->text(), QStringLiteral("同步默认浏览器代理"));
    // The system has no proxy now: the lookup fails, the stored address stays.
    QVERIFY(!child<QLabel>(&dialog, "label_error")->isHidden());
    QCOMPARE(child<QLineEdit>(&dialog, "le_host")->text(), QStringLiteral("browser.local"));
    QCOMPARE(child<QLineEdit>(&dialog, "le_port")->text(), QStringLiteral("8080"));
    // Opening sends one request here too, as it does for a manual proxy, although the lookup
    // failed.
    QCOMPARE(m_sdk.requests(kSetProxySlot).size(), 1);
}

void TestProxyDialog::browserKindTakesTheSystemProxy()
{
    qputenv("http_proxy", "http://system.proxy.local:8123");
    ProxyDialog dialog;
    // Called directly, as the list has no row for this kind.
    dialog.onCmbTypeChanged(2);
    // Removed before the checks, because a failing QCOMPARE returns at once and would leave the
    // variable to later tests.
    qunsetenv("http_proxy");
    QCOMPARE(child<QLineEdit>(&dialog, "le_host")->text(), QStringLiteral("system.proxy.local"));
    QCOMPARE(child<QLineEdit>(&dialog, "le_port")->text(), QStringLiteral("8123"));
    QVERIFY(child<QLabel>(&dialog, "label_error")->isHidden());
}

void TestProxyDialog::systemProxyButtonHandsItOver_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QVariantList>("sent");
    QTest::newRow("system proxy") << QByteArray("http://system.proxy.local:8123")
                                  << QVariantList{0, QVariantList{QByteArray("system.proxy.local"), 8123, QByteArray(),
                                                                  QByteArray()}};
    // Without a system proxy the button still sends a request, with an empty host and port 0.
    QTest::newRow("none") << QByteArray() << QVariantList{0, QVariantList{QByteArray(), 0, QByteArray(), QByteArray()}};
}

void TestProxyDialog::systemProxyButtonHandsItOver()
{
    QFETCH(QByteArray, environment);
    QFETCH(QVariantList, sent);
    if (environment.isEmpty())
        qunsetenv("http_proxy");
    else
        qputenv("http_proxy", environment);
    ProxyDialog dialog;
    dialog.open();
    // Drops whatever opening the dialog has sent, so that the single request counted below is the
    // button's.
    m_sdk.clearRequests();
    dialog.onBTREClicked();
    qunsetenv("http_proxy");
    const QList<ZkTest::FakeKorvSdk::Request> requests = m_sdk.requests(kSetProxySlot);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().arguments, sent);
    // The dialog ends as rejected even though the proxy has been handed over, so the result
    // doesn't tell whether a request was sent.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

// Each row gives the stored text, the user's changes, and then the record and the SDK arguments
// expected after OK. A kind of -1 and a null host or port mean that the test leaves that field
// alone.
void TestProxyDialog::httpSave_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<QVariantList>("applied");

    // Members that belong to the other pages, plus the display name. Saving the HTTP page has to
    // carry them over; only the password is treated differently.
    const QVariantMap others{{"udpType", 1},         {"udpHost", "media.local"}, {"udpPort", 5000},
                             {"socks5Type", 1},      {"socks5Host", "s.local"},  {"socks5Port", 1080},
                             {"username", "sam"},    {"password", "pw"},         {"authChecked", true},
                             {"displayName", "kept"}};
    QVariantMap manual = others;
    manual.insert("type", 1);
    manual.insert("host", "proxy.local");
    manual.insert("port", 3128);
    // Has no host or port of its own, so record() fills in "" and 0: choosing no proxy also clears
    // the stored address, here proxy.local and 3128.
    QVariantMap none = others;
    none.insert("type", 0);
    QVariantMap moved = manual;
    moved.insert("port", 8080);
    // A stored password moves into its vault; the member stays, empty.
    none.insert("password", "");
    moved.insert("password", "");
    // Turning the proxy off is sent as well, as an HTTP set with an empty address.
    const QVariantList noProxy{1, QVariantList{QByteArray(), 0, QByteArray(), QByteArray()}};

    QTest::newRow("manual from nothing")
        << QString() << 1 << "proxy.local"
        << "3128" << record({{"type", 1}, {"host", "proxy.local"}, {"port", 3128}})
        << QVariantList{1, QVariantList{QByteArray("proxy.local"), 3128, QByteArray(), QByteArray()}};
    QTest::newRow("highest port") << QString() << 1 << "proxy.local"
                                  << "65535"
                                  << record({{"type", 1}, {"host", "proxy.local"}, {"port", 65535}})
                                  << QVariantList{1, QVariantList{QByteArray("proxy.local"), 65535,
                                                                  QByteArray(), QByteArray()}};
    QTest::newRow("none over manual, other pages kept")
        << json(record(manual)) << 0 << QString() << QString() << record(none) << noProxy;
    QTest::newRow("manual port changed")
        << json(record(manual)) << -1 << QString() << "8080" << record(moved)
        << QVariantList{1, QVariantList{QByteArray("proxy.local"), 8080, QByteArray(), QByteArray()}};
    // Nothing is touched before OK: type 2 survives the save although the list doesn't offer it,
    // and the address goes to the SDK as set 1, like a manual one.
    QTest::newRow("browser kind kept as stored")
        << json(record({{"type", 2}, {"host", "p"}, {"port", 80}})) << -1 << QString() << QString()
        << record({{"type", 2}, {"host", "p"}, {"port", 80}})
        << QVariantList{1, QVariantList{QByteArray("p"), 80, QByteArray(), QByteArray()}};
}

void TestProxyDialog::httpSave()
{
    QFETCH(QString, stored);
    QFETCH(int, kind);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QVariantMap, expected);
    QFETCH(QVariantList, applied);
    store(stored);
    ProxyDialog dialog;
    dialog.show();
    // Building the dialog has already applied a stored proxy; clearing here leaves only what the
    // save sends.
    m_sdk.clearRequests();

    if (kind >= 0)
        _choose(&dialog, "cmd_type", kind);
    // isNull(), not isEmpty(), so a row could also ask for a field to be emptied by giving "".
    if (!host.isNull())
        child<QLineEdit>(&dialog, "le_host")->setText(host);
    if (!port.isNull())
        child<QLineEdit>(&dialog, "le_port")->setText(port);
    QTest::mouseClick(child<QPushButton>(&dialog, "bt_ok"), Qt::LeftButton);

    QCOMPARE(storedRecord(), expected);
    const QList<ZkTest::FakeKorvSdk::Request> sent = m_sdk.requests(kSetProxySlot);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().arguments, applied);
    QVERIFY(!dialog.isVisible());
}

void TestProxyDialog::portTakenAsTyped_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("stored");
    QTest::newRow("zero") << "0" << 0;
    // Cut to 16 bits this would become 0, so the row also shows that neither the record nor the
    // SDK call narrows the number.
    QTest::newRow("above 65535") << "65536" << 65536;
    QTest::newRow("five nines") << "99999" << 99999;
}

// Ports have no range test: what is typed is stored, applied and restarts.
void TestProxyDialog::portTakenAsTyped()
{
    QFETCH(QString, port);
    QFETCH(int, stored);
    ProxyDialog dialog;
    dialog.show();
    _choose(&dialog, "cmd_type", 1);
    child<QLineEdit>(&dialog, "le_host")->setText(QStringLiteral("proxy.local"));
    child<QLineEdit>(&dialog, "le_port")->setText(port);
    // Digits only.
    QTest::keyClicks(child<QLineEdit>(&dialog, "le_port"), QStringLiteral("x"));
    QCOMPARE(child<QLineEdit>(&dialog, "le_port")->text(), port);
    QTest::mouseClick(child<QPushButton>(&dialog, "bt_ok"), Qt::LeftButton);

    QCOMPARE(storedRecord().value("port"), QVariant(stored));
    // The arguments are {1, {host, port, user name, password}}, so the port is entry 1 of the list
    // that is argument 1.
    QCOMPARE(m_sdk.requests(kSetProxySlot).last().arguments.at(1).toList().at(1).toInt(), stored);
    QVERIFY(!dialog.isVisible());
}

void TestProxyDialog::cancelStoresNothing()
{
    const QString stored = json(record({{"type", 1}, {"host", "proxy.local"}, {"port", 3128}}));
    store(stored);
    ProxyDialog dialog;
    dialog.show();
    // Makes an unsaved change first, so that Cancel has something to throw away.
    _choose(&dialog, "cmd_type", 0);
    QTest::mouseClick(child<QPushButton>(&dialog, "bt_cancel"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Compares the raw text, so even the same record written in another form would show up.
    QCOMPARE(storedText(), stored);
}

// Text that can't be parsed counts as nothing stored: the dialog shows no proxy and sends no
// request.
void TestProxyDialog::unreadableStoreOpensAtDefaults()
{
    store(QStringLiteral("{type:"));
    ProxyDialog dialog;
    QCOMPARE(child<BaseLineEdit>(&dialog, "cmd_type")->text(), QStringLiteral("不使用代理"));
    QVERIFY(m_sdk.requests(kSetProxySlot).isEmpty());
}

// The UDP and SOCKS5 pages are not among the visible tabs, but their fields and buttons exist and
// still save. One dialog saves the SOCKS5 page and a second one the UDP page; each save has to
// keep what the other page stored.
void TestProxyDialog::hiddenPagesSave()
{
    const char secret[] = "Sock-Secret9";
    store(json(record({{"udpType", 1},
                       {"udpHost", "media.local"},
                       {"udpPort", 5000},
                       {"socks5Type", 1},
                       {"socks5Host", "s.local"},
                       {"socks5Port", 1080},
                       {"username", "sam"},
                       {"password", secret},
                       {"authChecked", true}})));
    {
        // The block destroys this dialog before the next one is built, so the second has to get
        // its values from what was saved.
        ProxyDialog dialog;
        QCOMPARE(child<QLineEdit>(&dialog, "le_pwd_socks5")->echoMode(), QLineEdit::Password);
        QCOMPARE(child<QLineEdit>(&dialog, "le_pwd_socks5")->text(), QString::fromLatin1(secret));
        dialog.show();
        // The stored box state is restored by a delayed click.
        QTRY_VERIFY(child<QCheckBox>(&dialog, "cb_auth_socks5")->isChecked());
        // Comes after the wait above: until the delayed click has run, the box doesn't show the
        // stored state, and a save could pick up the wrong one.
        child<QLineEdit>(&dialog, "le_port_socks5")->setText(QStringLiteral("1081"));
        // click() works on a button whose page isn't shown, as long as the button is enabled.
        child<QPushButton>(&dialog, "bt_ok_socks5")->click();
        QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(storedRecord().value("socks5Port"), QVariant(1081));
    // The password is kept apart; the record keeps the member, empty.
    QCOMPARE(storedRecord().value("password"), QVariant(QString()));
    // Searches the whole text, so the password can't have ended up in another member either.
    QVERIFY(!storedText().contains(QLatin1String(secret)));
    {
        ProxyDialog dialog;
        // The password comes back from its vault.
        QCOMPARE(child<QLineEdit>(&dialog, "le_pwd_socks5")->text(), QString::fromLatin1(secret));
        dialog.show();
        child<QLineEdit>(&dialog, "le_host_udp")->setText(QStringLiteral("media2.local"));
        child<QPushButton>(&dialog, "bt_ok_udp")->click();
        QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(storedRecord().value("udpHost"), QVariant("media2.local"));
    QCOMPARE(storedRecord().value("socks5Port"), QVariant(1081));
    // The same 13 members that record() writes: saving neither drops nor adds one.
    QCOMPARE(storedRecord().size(), 13);

    // Exactly two requests are expected, in the order of the saves. Opening the dialogs adds none,
    // since the stored type is 0. The UDP set goes out without user name and password, although
    // the record has both for SOCKS5.
    QVariantList sent;
    for (const ZkTest::FakeKorvSdk::Request& request : m_sdk.requests(kSetProxySlot))
        sent << QVariant(request.arguments);
    QCOMPARE(sent, QVariantList({QVariantList{3, QVariantList{QByteArray("s.local"), 1081, QByteArray("sam"),
                                                              QByteArray(secret)}},
                                 QVariantList{2, QVariantList{QByteArray("media2.local"), 5000, QByteArray(),
                                                              QByteArray()}}}));
    // value(0) gives an empty variant for a line without arguments, where at(0) would be out of
    // range.
    for (const ZkTest::FakeKorvSdk::Request& line : m_sdk.requests(kLogSlot))
        QVERIFY2(!line.arguments.value(0).toByteArray().contains(secret), "proxy passwords are never logged");
}

void TestProxyDialog::storedSocks5KeepsNormalSize_data()
{
    QTest::addColumn<bool>("authChecked");
    QTest::newRow("credentials") << true;
    QTest::newRow("no credentials") << false;
}

// Covers the delayed restoring of the credentials box with the dialog never shown. The size is
// compared before and after the delayed click, as that click shows or hides the block of
// credential fields and must not resize the dialog.
void TestProxyDialog::storedSocks5KeepsNormalSize()
{
    QFETCH(bool, authChecked);
    store(json(record(
        {{"socks5Type", 1}, {"socks5Host", "s.local"}, {"socks5Port", 1080}, {"authChecked", authChecked}})));
    ProxyDialog dialog;
    QCheckBox* box = child<QCheckBox>(&dialog, "cb_auth_socks5");
    // Attached before the event loop runs again, so the delayed click can't be missed.
    QSignalSpy clicks(box, &QCheckBox::clicked);
    QCOMPARE(dialog.size(), QSize(468, 400));
    QCOMPARE(child<QTabWidget>(&dialog, "tabWidget")->currentWidget(), child<QWidget>(&dialog, "tab_proxy"));

    // The box is set the other way and clicked 100 ms later.
    QTRY_COMPARE(clicks.size(), 1);
    // With true stored, the box starts unchecked and the click checks it; with false stored it
    // goes the other way. Either way it ends at the stored value.
    QCOMPARE(box->isChecked(), authChecked);
    // isHidden() also works while the dialog isn't shown; isVisible() would be false in both rows.
    QCOMPARE(child<QWidget>(&dialog, "wgt_auth_socks5")->isHidden(), !authChecked);
    QCOMPARE(dialog.size(), QSize(468, 400));
}

// Fills the fields straight in, without a stored record, and doesn't switch to the SOCKS5 page.
// The store therefore stays empty unless the test saves, which socks5TestFailure() relies on.
void TestProxyDialog::_openSocks5(ProxyDialog& dialog, const QString& password)
{
    child<QLineEdit>(&dialog, "le_host_socks5")->setText(QStringLiteral("s.local"));
    child<QLineEdit>(&dialog, "le_port_socks5")->setText(QStringLiteral("1080"));
    child<QLineEdit>(&dialog, "le_username_socks5")->setText(QStringLiteral("sam"));
    child<QLineEdit>(&dialog, "le_pwd_socks5")->setText(password);
    dialog.show();
}

void TestProxyDialog::socks5TestSuccess()
{
    ProxyDialog dialog;
    _openSocks5(dialog, QStringLiteral("Sock-Secret9"));
    QPushButton* test = child<QPushButton>(&dialog, "btn_test_socks5");
    QVERIFY(test->isEnabled());
    test->click();

    const QList<ZkTest::FakeKorvSdk::Request> sent = m_sdk.requests(kValidateSocksProxySlot);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().arguments,
             QVariantList(
                 {QVariantList{QByteArray("s.local"), 1080, QByteArray("sam"), QByteArray("Sock-Secret9")}}));
    // The progress display is up as soon as the request has gone out and stays until the answer
    // comes.
    ZkProgressHUD* hud = dialog.findChild<ZkProgressHUD*>();
    QVERIFY(hud && hud->isVisible());
    // OK and both test buttons are locked meanwhile, so neither a second test nor a save can start
    // before the answer.
    for (const char* name : {"bt_ok_socks5", "btn_test_socks5", "btn_test_socks5_2"})
        QVERIFY2(!child<QPushButton>(&dialog, name)->isEnabled(), name);

    // The answer comes from a thread other than the one the widgets live in, so its effect shows
    // only once the event loop has run; hence the wait on the next line.
    m_sdk.fire([](KorvSDK::IKorvSDKCallbacks& callbacks) { callbacks.onSocksProxyValidateResult("OK"); },
               ZkTest::FakeKorvSdk::Thread::Foreign);
    QTRY_VERIFY(!hud->isVisible());
    for (const char* name : {"bt_ok_socks5", "btn_test_socks5", "btn_test_socks5_2"})
        QVERIFY2(child<QPushButton>(&dialog, name)->isEnabled(), name);
    // Success is told by a toast; failures come up as a ProxyAlert, which socks5TestFailure()
    // covers.
    QCOMPARE(toastText(), QStringLiteral("代理连接测试成功！"));
    for (const ZkTest::FakeKorvSdk::Request& line : m_sdk.requests(kLogSlot))
        QVERIFY(!line.arguments.value(0).toByteArray().contains("Sock-Secret9"));
}

void TestProxyDialog::socks5TestFailure_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("timeout") << QByteArray("SOCK_ERROR_TIMEOUT")
                             << QStringLiteral("代理连接测试失败, 连接超时");
    QTest::newRow("credentials") << QByteArray("SOCK_ERROR_USER_PASSWORD")
                                 << QStringLiteral("代理连接测试失败, 请检查用户名或密码是否正确");
    QTest::newRow("refused") << QByteArray("SOCK_ERROR_SERVER_REFUSED")
                             << QStringLiteral("代理连接测试失败, 服务器拒绝了请求");
    // A code without a text of its own leaves the part after the comma empty, and the trailing
    // space stays.
    QTest::newRow("unknown code") << QByteArray("SOCK_ERROR_NEW") << QStringLiteral("代理连接测试失败, ");
}

void TestProxyDialog::socks5TestFailure()
{
    QFETCH(QByteArray, code);
    QFETCH(QString, message);
    ProxyDialog dialog;
    _openSocks5(dialog, QStringLiteral("pw"));
    // Uses the second test button, while socks5TestSuccess() uses the first, so both are seen to
    // send a request.
    child<QPushButton>(&dialog, "btn_test_socks5_2")->click();
    QCOMPARE(m_sdk.requests(kValidateSocksProxySlot).size(), 1);

    // Set up before the answer is fired, since nothing else in this test would close the alert.
    AlertCatcher catcher;
    m_sdk.fire(
        [code](KorvSDK::IKorvSDKCallbacks& callbacks) {
            // The lambda holds its own copy of the code, so the pointer stays valid for the length
            // of the call on the other thread.
            callbacks.onSocksProxyValidateResult(code.constData());
        },
        ZkTest::FakeKorvSdk::Thread::Foreign);
    // Compares the whole list, so an alert with another text, or a second one noted by then,
    // doesn't pass.
    QTRY_COMPARE(catcher.messages, QStringList{message});
    // The alert is gone; the dialog stays open with what was typed.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<ProxyAlert*>(widget));
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.findChild<ZkProgressHUD*>()->isVisible());
    QVERIFY(child<QPushButton>(&dialog, "btn_test_socks5")->isEnabled());
    QCOMPARE(child<QLineEdit>(&dialog, "le_host_socks5")->text(), QStringLiteral("s.local"));
    // Running a test saves nothing, whatever the fields hold.
    QVERIFY(storedText().isEmpty());
}

// Every test answer reaching the dialog is shown, whoever asked for it.
void TestProxyDialog::unrequestedTestAnswerShown()
{
    ProxyDialog dialog;
    _openSocks5(dialog, QStringLiteral("pw"));
    AlertCatcher catcher;
    // No test button was pressed, so this answer belongs to no request. It also covers the network
    // error text, which has no row in socks5TestFailure_data().
    m_sdk.fire(
        [](KorvSDK::IKorvSDKCallbacks& callbacks) {
            callbacks.onSocksProxyValidateResult("SOCK_ERROR_NETWORK");
        },
        ZkTest::FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(catcher.messages, QStringList{QStringLiteral("代理连接测试失败, 网络问题")});
}

void TestProxyDialog::proxyAlertButtonsAccept_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("ok") << QByteArray("okBtn");
    QTest::newRow("close") << QByteArray("closeBtn");
}

// Both buttons end the alert with Accepted, so a caller can't tell from the result which one was
// pressed.
void TestProxyDialog::proxyAlertButtonsAccept()
{
    QFETCH(QByteArray, button);
    ProxyAlert alert;
    QCOMPARE(child<QLabel>(&alert, "titleLabel")->text(), QStringLiteral("测试结果"));
    // The text of a new alert before setMessage(). It has a full-width comma, while the dialog's
    // own messages use a plain comma and a space, so the two strings are not interchangeable.
    QCOMPARE(child<QLabel>(&alert, "msgLabel")->text(), QStringLiteral("代理连接测试失败，网络问题"));
    alert.open();
    QTest::mouseClick(child<QPushButton>(&alert, button.constData()), Qt::LeftButton);
    QVERIFY(!alert.isVisible());
    QCOMPARE(alert.result(), int(QDialog::Accepted));
}

void TestProxyDialog::proxyAlertWrapsLongText()
{
    ProxyAlert alert;
    // Two kinds of long text in one: a line may break between the 20 Chinese characters, while the
    // 30 letters form a single word without a space.
    const QString text =
        QStringLiteral("代理连接测试失败, ") + QString(20, QChar(0x8BF7)) + QString(30, QLatin1Char('x'));
    alert.setMessage(text);
    alert.show();
    // The layout is settled once the window is exposed; the sizes and positions below mean little
    // before that.
    QVERIFY(QTest::qWaitForWindowExposed(&alert));
    QLabel* message = child<QLabel>(&alert, "msgLabel");
    QCOMPARE(message->text(), text);
    // The long text must wrap within this size instead of widening the alert.
    QCOMPARE(alert.size(), QSize(424, 188));
    QVERIFY(message->wordWrap());
    QVERIFY(message->geometry().right() < alert.width());
}

void TestProxyDialog::proxyAlertShadowRings()
{
    // Compared entry by entry, so a changed order fails as well as a changed value.
    QCOMPARE(ProxyAlert::shadowRingAlphas(), QVector<int>({100, 50, 30, 14}));
}

void TestProxyDialog::proxyAlertTitleBarIsSquare()
{
    // The title bar's sheet gives it a colour and no corners of its own: its
    // top-left pixel is the bar's dark grey.
    ProxyAlert alert;
    alert.show();
    QVERIFY(QTest::qWaitForWindowExposed(&alert));
    const QImage picture = alert.grab().toImage();
    // The bar need not start at the alert's own corner, so its top-left point is first turned into
    // the alert's coordinates. With rounded corners, this pixel would show what lies behind the
    // bar.
    const QPoint corner = child<QWidget>(&alert, "titleBar")->mapTo(&alert, QPoint(0, 0));
    // The grabbed image is in device pixels: at a ratio of 2, the point (10, 10) is found at pixel
    // (20, 20).
    QCOMPARE(picture.pixelColor(corner * picture.devicePixelRatio()), QColor(42, 46, 51));
}

// The moc output included below is needed for TestProxyDialog, whose Q_OBJECT stands in this
// source file. AlertCatcher does without the macro, as it has no signals or slots of its own and
// connects the timer to a lambda.
ZK_TEST_MAIN(TestProxyDialog)
#include "tst_proxydialog.moc"
