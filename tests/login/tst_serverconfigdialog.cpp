/*
 * Drives the private-server dialog through its child widgets and checks each outcome in three
 * places: the values UIConfig holds, the values in ZkCache, and the server texts that reach the
 * SDK. A recording SDK is installed in the adaptor before any dialog is made, so the last of these
 * can be read back as a list. Each test function and data row starts from the same known server,
 * which lets a refused or cancelled dialog be checked by finding the old values unchanged. Widgets
 * are looked up by object name, so the names in the dialog's form are part of what these tests
 * depend on.
 */
#include "app/UIConfig.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "login/ServerConfigDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Records the REST server texts the adaptor hands to the SDK.
class RestServerRecordingSdk : public KorvSDK::NeutralKorvSDK
{
public:
    // The text is copied into a QString, so the caller's buffer need not outlive the call. Calls
    // are kept in order, and tests compare the whole list, so a repeated call fails them just as a
    // missing one does.
    void updateRestServer(const char* address) override { restServers << QString::fromUtf8(address); }

    QStringList restServers;
};

// One reading of the three server entries in the cache, as text, because the dialog stores ports
// as typed.
struct Stored
{
    QString name;
    QString httpPort;
    QString httpsPort;
};

// Reads ZkCache directly and not through UIConfig, so a value that was set in UIConfig but not
// written to the cache shows up as a difference. Each call reads afresh; nothing is held between
// calls.
Stored storedInCache()
{
    ZkCache* cache = ZkCache::instance();
    return {cache->getString(ZkCacheKey::serverName()), cache->getString(ZkCacheKey::serverHttpPort()),
            cache->getString(ZkCacheKey::serverHttpsPort())};
}

// Both messages are compared with the label's whole text, so a change of wording in the dialog has
// to be made here too.
const QString kAddressError = QStringLiteral("服务器地址输入非法，请输入有效的地址或IP");
const QString kPortError = QStringLiteral("端口号输入错误");
} // namespace

// The private-server dialog: what it stores, what it refuses and when it
// tells its opener.
class TestServerConfigDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs this before every test function and again before every data row, so no row sees
    // what an earlier one stored.
    void init();

    void fieldsShowTheCurrentServer();
    // Qt Test pairs this with confirm() by the _data suffix; renaming one without the other leaves
    // the test without its rows.
    void confirm_data();
    void confirm();
    void portFieldsTakeAnyText();
    void restoreWritesDefaultsAndEmits();
    void cancelAndCloseStoreNothing_data();
    void cancelAndCloseStoreNothing();
    void laterValidConfirmAfterARefusal();
    void inputRowsTurnBlueUnderThePointer();

private:
    // These helpers are plain private methods, not slots, which keeps Qt Test from running them as
    // tests.
    QLineEdit* _edit(ServerConfigDialog& dialog, const char* name) const;
    QPushButton* _button(ServerConfigDialog& dialog, const char* name) const;
    QString _error(ServerConfigDialog& dialog) const;
    void _fill(ServerConfigDialog& dialog, const QString& name, const QString& httpPort,
               const QString& httpsPort) const;

    RestServerRecordingSdk m_sdk;
    QTemporaryDir m_logFolder;
};

void TestServerConfigDialog::initTestCase()
{
    // The recorder has to be in place before init() below, so that the adaptor is initialised
    // against it. The adaptor is given a pointer to a member of this object, which
    // cleanupTestCase() takes back.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    ZaZozevuvAzuConfigs configs;
    configs.logDirectory = m_logFolder.path();
    // The .invalid ending is reserved and never resolves, so this start value cannot name a real
    // host.
    configs.server = QStringLiteral("init.invalid:1");
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(configs), 0);
}

void TestServerConfigDialog::cleanupTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(nullptr);
}

void TestServerConfigDialog::init()
{
    // Every case starts from a known server the user set earlier.
    UIConfig* config = UIConfig::getInstance();
    config->setServerName(QStringLiteral("old.example.org"));
    config->setHttpPort(QStringLiteral("8080"));
    config->setHttpsPort(QStringLiteral("8443"));
    // Writes the three values on to the cache; the setters alone would leave storedInCache()
    // without a known start.
    config->updateServerPortToDB();
    // Cleared last, so that the list holds only what the dialog under test causes.
    m_sdk.restServers.clear();
}

// Gives null when no child has that name and type. Callers use the result at once, so a renamed
// widget crashes the test instead of failing a comparison.
QLineEdit* TestServerConfigDialog::_edit(ServerConfigDialog& dialog, const char* name) const
{
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
}

QPushButton* TestServerConfigDialog::_button(ServerConfigDialog& dialog, const char* name) const
{
    return dialog.findChild<QPushButton*>(QLatin1String(name));
}

// The row without an error holds a single blank, not an empty text, so compare with " " when no
// error is expected.
QString TestServerConfigDialog::_error(ServerConfigDialog& dialog) const
{
    return dialog.findChild<QLabel*>(QStringLiteral("error_label"))->text();
}

void TestServerConfigDialog::_fill(ServerConfigDialog& dialog, const QString& name, const QString& httpPort,
                                   const QString& httpsPort) const
{
    // setText passes by the validators, as text pasted from elsewhere might.
    _edit(dialog, "serverNameEntryLogin")->setText(name);
    _edit(dialog, "httpPortEntryLogin")->setText(httpPort);
    _edit(dialog, "httpsPortEntryLogin")->setText(httpsPort);
}

// The dialog is not shown here: the fields must already be filled when the constructor returns.
void TestServerConfigDialog::fieldsShowTheCurrentServer()
{
    ServerConfigDialog dialog;
    QCOMPARE(_edit(dialog, "serverNameEntryLogin")->text(), QStringLiteral("old.example.org"));
    QCOMPARE(_edit(dialog, "httpPortEntryLogin")->text(), QStringLiteral("8080"));
    QCOMPARE(_edit(dialog, "httpsPortEntryLogin")->text(), QStringLiteral("8443"));
    QCOMPARE(_edit(dialog, "serverNameEntryLogin")->maxLength(), 100);
    // The empty error row keeps its height.
    QCOMPARE(_error(dialog), QStringLiteral(" "));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("设置服务器"));
}

// Each row gives the three typed texts and the message expected; confirm() takes its accepting or
// refusing branch from whether that message is empty.
void TestServerConfigDialog::confirm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("httpPort");
    QTest::addColumn<QString>("httpsPort");
    // Empty: accepted, stored and handed to the SDK.
    QTest::addColumn<QString>("error");

    QTest::newRow("IPv4 and ports") << "10.20.30.40" << "80" << "443" << "";
    QTest::newRow("shortest dotted name") << "a.b" << "1" << "65535" << "";
    QTest::newRow("host name") << "meet.example.org" << "7001" << "7443" << "";

    QTest::newRow("address with port") << "10.20.30.40:443" << "80" << "443" << kAddressError;
    QTest::newRow("leading blank") << " a.b" << "80" << "443" << kAddressError;
    QTest::newRow("trailing blank") << "a.b " << "80" << "443" << kAddressError;
    QTest::newRow("single label") << "server" << "80" << "443" << kAddressError;
    QTest::newRow("empty address") << "" << "80" << "443" << kAddressError;
    // The pattern alone decides: it lets a dotted number above 255 through.
    QTest::newRow("octet above 255") << "300.1.1.1" << "80" << "443" << "";
    // Both fields are wrong here, which fixes the order of the checks: the address is judged first
    // and its message is the one shown.
    QTest::newRow("bad address and empty port: address only") << "server" << "" << "443" << kAddressError;

    QTest::newRow("empty HTTP port") << "a.b" << "" << "443" << kPortError;
    QTest::newRow("empty HTTPS port") << "a.b" << "80" << "" << kPortError;
    // Only an empty port is refused: the ports are stored as typed.
    QTest::newRow("port of letters") << "a.b" << "http" << "443" << "";
    QTest::newRow("port zero") << "a.b" << "0" << "443" << "";
    QTest::newRow("port 65536") << "a.b" << "80" << "65536" << "";
}

void TestServerConfigDialog::confirm()
{
    QFETCH(QString, name);
    QFETCH(QString, httpPort);
    QFETCH(QString, httpsPort);
    QFETCH(QString, error);

    ServerConfigDialog dialog;
    // Shown with show() and not exec(), so the click below runs to its end and control comes
    // straight back to the checks.
    dialog.show();
    QSignalSpy stored(&dialog, &ServerConfigDialog::sigOKButtonClicked);
    _fill(dialog, name, httpPort, httpsPort);
    _button(dialog, "generalSetServerOKButton")->click();

    UIConfig* config = UIConfig::getInstance();
    if (error.isEmpty()) {
        QCOMPARE(stored.count(), 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(config->serverName(), name);
        QCOMPARE(config->httpPort(), httpPort);
        QCOMPARE(config->httpsPort(), httpsPort);
        QCOMPARE(storedInCache().name, name);
        QCOMPARE(storedInCache().httpPort, httpPort);
        QCOMPARE(storedInCache().httpsPort, httpsPort);
        // The SDK gets the name and the HTTPS port only, in one call; the row "a.b", "1", "65535"
        // gives "a.b:65535". The HTTP port is stored but does not appear in this text.
        QCOMPARE(m_sdk.restServers, QStringList{name + QLatin1Char(':') + httpsPort});
        return;
    }
    // A refusal leaves the dialog open with its message, emits nothing, and leaves the values from
    // init() in place.
    QCOMPARE(_error(dialog), error);
    QCOMPARE(stored.count(), 0);
    QVERIFY(dialog.isVisible());
    QCOMPARE(config->serverName(), QStringLiteral("old.example.org"));
    QCOMPARE(config->httpPort(), QStringLiteral("8080"));
    QCOMPARE(config->httpsPort(), QStringLiteral("8443"));
    QCOMPARE(storedInCache().name, QStringLiteral("old.example.org"));
    QCOMPARE(storedInCache().httpsPort, QStringLiteral("8443"));
    QVERIFY(m_sdk.restServers.isEmpty());
}

// No validator: the port fields take any text, and it is stored as typed.
void TestServerConfigDialog::portFieldsTakeAnyText()
{
    ServerConfigDialog dialog;
    dialog.show();
    QLineEdit* http = _edit(dialog, "httpPortEntryLogin");
    http->clear();
    // Key clicks pass through the field's normal input handling, where a validator or input mask
    // would drop characters; setText() would not show that. The field is cleared first because it
    // opens with "8080".
    QTest::keyClicks(http, QStringLiteral("8a0-8:0 x"));
    QCOMPARE(http->text(), QStringLiteral("8a0-8:0 x"));
    QLineEdit* https = _edit(dialog, "httpsPortEntryLogin");
    https->clear();
    QTest::keyClicks(https, QStringLiteral("999999"));
    QCOMPARE(https->text(), QStringLiteral("999999"));
    _button(dialog, "generalSetServerOKButton")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(UIConfig::getInstance()->httpPort(), QStringLiteral("8a0-8:0 x"));
    QCOMPARE(UIConfig::getInstance()->httpsPort(), QStringLiteral("999999"));
    QCOMPARE(storedInCache().httpsPort, QStringLiteral("999999"));
}

void TestServerConfigDialog::restoreWritesDefaultsAndEmits()
{
    ServerConfigDialog dialog;
    dialog.show();
    QSignalSpy stored(&dialog, &ServerConfigDialog::sigOKButtonClicked);
    // Whatever the fields hold, even refused text, restore does not look at it.
    _fill(dialog, QStringLiteral("bad host"), QStringLiteral("x"), QString());
    _button(dialog, "generalSetServerDefaultButton")->click();

    // The default name is asked of UIConfig, while the default ports 7001 and 7443 are fixed in
    // this test and must follow any change to them.
    const QString defaultName = UIConfig::defaultServerName();
    QCOMPARE(stored.count(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(_edit(dialog, "serverNameEntryLogin")->text(), defaultName);
    QCOMPARE(_edit(dialog, "httpPortEntryLogin")->text(), QStringLiteral("7001"));
    QCOMPARE(_edit(dialog, "httpsPortEntryLogin")->text(), QStringLiteral("7443"));
    UIConfig* config = UIConfig::getInstance();
    QCOMPARE(config->serverName(), defaultName);
    QCOMPARE(config->httpPort(), QStringLiteral("7001"));
    QCOMPARE(config->httpsPort(), QStringLiteral("7443"));
    QCOMPARE(storedInCache().name, defaultName);
    QCOMPARE(storedInCache().httpPort, QStringLiteral("7001"));
    QCOMPARE(storedInCache().httpsPort, QStringLiteral("7443"));
    QCOMPARE(m_sdk.restServers, QStringList{defaultName + QStringLiteral(":7443")});
}

void TestServerConfigDialog::cancelAndCloseStoreNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("cancel") << "generalSetServerCancelButton";
    QTest::newRow("close") << "bt_close";
}

void TestServerConfigDialog::cancelAndCloseStoreNothing()
{
    QFETCH(QString, button);
    ServerConfigDialog dialog;
    QSignalSpy stored(&dialog, &ServerConfigDialog::sigOKButtonClicked);
    // The new values are ones confirm would accept, so a button that stored by mistake would
    // change the results below.
    _fill(dialog, QStringLiteral("new.example.org"), QStringLiteral("81"), QStringLiteral("444"));
    // exec() blocks in its own event loop, so the click is queued beforehand and delivered once
    // that loop runs. Clicking before exec() would come too early to end it.
    QTimer::singleShot(0, dialog.findChild<QPushButton*>(button), &QPushButton::click);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));

    QCOMPARE(stored.count(), 0);
    QCOMPARE(UIConfig::getInstance()->serverName(), QStringLiteral("old.example.org"));
    QCOMPARE(storedInCache().name, QStringLiteral("old.example.org"));
    QCOMPARE(storedInCache().httpPort, QStringLiteral("8080"));
    QVERIFY(m_sdk.restServers.isEmpty());
}

// Walks one dialog through both refusals and then success: the address message first, although the
// HTTP port is empty too, then the port message once the address is mended. A refusal must leave
// the dialog usable.
void TestServerConfigDialog::laterValidConfirmAfterARefusal()
{
    ServerConfigDialog dialog;
    dialog.show();
    QSignalSpy stored(&dialog, &ServerConfigDialog::sigOKButtonClicked);
    QPushButton* ok = _button(dialog, "generalSetServerOKButton");

    _fill(dialog, QStringLiteral("a.b:80"), QString(), QStringLiteral("443"));
    ok->click();
    QCOMPARE(_error(dialog), kAddressError);
    _edit(dialog, "serverNameEntryLogin")->setText(QStringLiteral("a.b"));
    ok->click();
    QCOMPARE(_error(dialog), kPortError);
    _edit(dialog, "httpPortEntryLogin")->setText(QStringLiteral("80"));
    ok->click();

    // One signal for three clicks: the two refused ones emitted nothing.
    QCOMPARE(stored.count(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(UIConfig::getInstance()->serverName(), QStringLiteral("a.b"));
    QCOMPARE(m_sdk.restServers, QStringList{QStringLiteral("a.b:443")});
}

void TestServerConfigDialog::inputRowsTurnBlueUnderThePointer()
{
    ServerConfigDialog dialog;
    for (const char* name : {"widget_2", "widget_4", "widget_5"}) {
        QWidget* row = dialog.findChild<QWidget*>(QLatin1String(name));
        QVERIFY(row);
        QEvent enter(QEvent::Enter);
        // The events are sent directly, so neither a real pointer nor a visible dialog is needed.
        // sendEvent() returns after handling and takes no ownership, which is why the event can
        // live on the stack.
        QApplication::sendEvent(row, &enter);
        // The selector carries the row's own object name, giving "#widget_2{...}" for the first,
        // so the border applies to the row and not to the widgets inside it.
        QCOMPARE(row->styleSheet(), QStringLiteral("#%1{border:1px solid rgba(56,118,255,1);}").arg(name));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(row, &leave);
        QCOMPARE(row->styleSheet(), QStringLiteral("#%1{border:1px solid rgba(216,216,216,1);}").arg(name));
    }
}

ZK_TEST_MAIN(TestServerConfigDialog)
#include "tst_serverconfigdialog.moc"
