/*
 * Plays both the user and the service around the sign-on window: the tests click the form's
 * buttons, emit the adaptor's signals as if the service had answered, and then check the pages,
 * the recorded SDK requests, the opened addresses and the pending state. The answers are emitted
 * straight from the test, so most checks follow without waiting. The fake SDK, the browser
 * recorder, the pending object and the cache outlive the single test. init therefore resets what
 * earlier tests may have left in them, and cleanup deletes the windows.
 */
#include "app/ConfigurationManager.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkEvent.h"
#include "app/ZkEventBus.h"
#include "login/LoginSignOnPending.h"
#include "login/LoginWindow.h"
#include "login/ThirdLoginWindow.h"
#include "login/ThirdLoginWindowForm.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "ui/framework/ImageButton.h"
#include "ui/widgets/BaseLineEdit.h"
#include "web/H5Manager.h"
#include "web/SSOLoginWebPage.h"

#include "ui_LoginWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QWebEngineCertificateError>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

// The external and enterprise sign-on window with the SDK faked: its pages,
// the lookups it sends, where the service's addresses open, and which
// callbacks sign in.
namespace {
// Keys for m_sdk.requests(): the sign-in with a code and type, the lookup of a domain or address,
// and the request for the platform list.
constexpr int kSsoSlot = 22;
constexpr int kLookupSlot = 33;
constexpr int kPlatformsSlot = 36;

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// The id is the same for all platforms made here, so the tests tell them apart by name and
// address.
ZkThirdPlatformInfo platform(const char* name, const char* url)
{
    ZkThirdPlatformInfo info;
    info.text1 = ZkString("id");
    info.text2 = ZkString(name);
    info.text4 = ZkString(url);
    return info;
}

// loginMode decides where the address opens: 1 stands for the client's own web window, other
// values for the browser.
ZkSSOInfo ssoInfo(const char* domain, const char* url, int loginMode)
{
    ZkSSOInfo info;
    info.text1 = ZkString(domain);
    info.text2 = ZkString(url);
    info.value = loginMode;
    return info;
}
} // namespace

// Stands in for the desktop's browser: records what it was asked to open.
class BrowserRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this by its name, "open", with the address as its one argument; name,
    // slot and signature have to match the registration in initTestCase.
    void open(const QUrl& url) { opened << url; }
};

// The sign-on page with its certificate answer in reach.
class SignOnPageProbe : public SSOLoginWebPage
{
public:
    // The using line below makes the page's own certificateError callable from the test. Nothing
    // is overridden, so the answer is the one the real page gives.
    SignOnPageProbe()
        : SSOLoginWebPage(nullptr)
    {
    }
    using SSOLoginWebPage::certificateError;
};

class TestThirdLoginWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pagesFollowThePlatformList();
    void dropDownRowsAreBuiltOnce();
    void lookupIsCheckedBeforeTheService_data();
    void lookupIsCheckedBeforeTheService();
    void lookupAnswers();
    void onlyWebAddressesOpen_data();
    void onlyWebAddressesOpen();
    void rememberedDomain();
    void callbackWithoutSignOnChangesNothing();
    void signOnPageRefusesCertificateErrors();
    void loginWindowRoadAndLaunchAnswer();

private:
    ThirdLoginWindow* _window();
    void _toSsoPage(ThirdLoginWindow* window, bool email);

    // Handed to the adaptor by address, so it has to live as long as the adaptor is used by these
    // tests.
    FakeKorvSdk m_sdk;
    BrowserRecorder m_browser;
    // Passed by address to the windows from _window(), so a test can see whether a browser sign-on
    // is awaited. A LoginWindow brings its own object, reached through signOnPending().
    LoginSignOnPending m_pending;
};

void TestThirdLoginWindow::initTestCase()
{
    qputenv("ZK_EDITION", "standard");
    // Qt needs the SDK's types registered before it can carry them through queued connections or
    // signal spies.
    KorvSdkMetaTypes::registerAll();
    // The fake has to be in place before init, so that the adaptor starts on it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // Schemes that must never open are registered too. If the window did hand such an address to
    // the desktop, it would land in the recorder and fail the count instead of starting a program.
    for (const char* scheme : {"http", "https", "file", "javascript", "ftp", "kestro"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_browser, "open");
}

void TestThirdLoginWindow::cleanupTestCase()
{
    // Gives the schemes back before the recorder they point to is destroyed with the test object.
    for (const char* scheme : {"http", "https", "file", "javascript", "ftp", "kestro"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TestThirdLoginWindow::init()
{
    m_sdk.clearRequests();
    m_browser.opened.clear();
    m_pending.finish();
    // With the flag and a domain left in the cache, a new window would start with a filled field,
    // and checks such as the one for an empty domain would fail.
    ZkCache::instance()->set(false, ZkCacheKey::ssoRememberDomain());
    ZkCache::instance()->set(QString(), ZkCacheKey::ssoLoginDomain());
}

void TestThirdLoginWindow::cleanup()
{
    // Windows are collected before any is deleted, and through QPointer, because deleting a login
    // window may take its sign-on window along. The pointer then turns null, and deleting null
    // does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<LoginWindow*>(widget) || qobject_cast<ThirdLoginWindow*>(widget))
            windows.append(widget);
    }
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

// The window has no parent, so nothing else owns it; unless a test deletes it, cleanup does.
ThirdLoginWindow* TestThirdLoginWindow::_window()
{
    auto* window = new ThirdLoginWindow(nullptr, QPoint(), &m_pending);
    window->show();
    return window;
}

// Expects the window to show the choice page. The SSO page comes up in domain mode, and the search
// button switches it to e-mail mode.
void TestThirdLoginWindow::_toSsoPage(ThirdLoginWindow* window, bool email)
{
    window->form()->sso_login_btn->click();
    if (email)
        window->form()->search_btn->click();
}

void TestThirdLoginWindow::pagesFollowThePlatformList()
{
    ThirdLoginWindow* window = _window();
    Ui::ThirdLoginWindow* ui = window->form();
    // Opening the window is enough to ask for the platforms; no button was pressed yet.
    QCOMPARE(m_sdk.requests(kPlatformsSlot).size(), 1);

    ui->third_login_btn->click();
    // In stackedWidget, index 0 is the choice page, 1 the platform page and 2 the SSO page.
    QCOMPARE(ui->stackedWidget->currentIndex(), 1);
    QVERIFY2(!ui->continue_btn->isEnabled(), "no platform yet");

    // A list arriving while the page shows fills the field and allows continuing.
    emit adaptor()->sigGetThirdCompanyInfo(
        {platform("Alpha", "https://a.example/in"), platform("Beta", "https://b.example/in")});
    // The first platform of the list is taken without a selection, and its address is what the
    // continue button opens.
    QCOMPARE(ui->company_name_lineedit->text(), QStringLiteral("Alpha"));
    QVERIFY(ui->continue_btn->isEnabled());
    ui->continue_btn->click();
    QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://a.example/in"))});
    QVERIFY2(m_pending.isPending(), "a browser page was opened");
    // The window stays up while the browser has the page, since the answer is still to come.
    QVERIFY(window->isVisible());

    // An empty list leaves the field but allows no continuing.
    emit adaptor()->sigGetThirdCompanyInfo({});
    ui->back_btn_2->click();
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);
    ui->third_login_btn->click();
    QVERIFY(!ui->continue_btn->isEnabled());

    // Back from the SSO page in domain mode returns to the choice.
    ui->back_btn_2->click();
    _toSsoPage(window, false);
    QVERIFY2(!ui->continue_btn->isEnabled(), "empty domain");
    // A single character is enough to enable the button; whether the text can be a domain is
    // checked only on the click.
    ui->sso_lineedit->setText(QStringLiteral("x"));
    QVERIFY(ui->continue_btn->isEnabled());
    ui->back_btn_2->click();
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);
    QCOMPARE(ui->stackedWidget_2->currentIndex(), 0);
}

void TestThirdLoginWindow::dropDownRowsAreBuiltOnce()
{
    ThirdLoginWindow* window = _window();
    Ui::ThirdLoginWindow* ui = window->form();
    emit adaptor()->sigGetThirdCompanyInfo(
        {platform("Alpha", "https://a.example/in"), platform("Beta", "https://b.example/in")});
    ui->third_login_btn->click();
    ui->arrow_btn->click();
    // Fetched after the arrow was clicked, because the drop-down's rows are built at its first
    // opening.
    QListView* list = window->listView();
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->model()->rowCount(), 2);

    // Calling the signal directly stands for a click on the second row; no mouse position is
    // needed.
    list->clicked(list->model()->index(1, 0));
    QCOMPARE(ui->company_name_lineedit->text(), QStringLiteral("Beta"));
    QVERIFY(!list->isVisible());
    ui->continue_btn->click();
    QCOMPARE(m_browser.opened.last(), QUrl(QStringLiteral("https://b.example/in")));

    // A later list leaves the rows as they were built; a row picks from the latest list.
    emit adaptor()->sigGetThirdCompanyInfo({platform("Gamma", "https://g.example/in")});
    ui->arrow_btn->click();
    QCOMPARE(list->model()->rowCount(), 2);
    // Row 0 was built for Alpha, but its index is looked up in the newest list, so Gamma ends up
    // in the field.
    list->clicked(list->model()->index(0, 0));
    QCOMPARE(ui->company_name_lineedit->text(), QStringLiteral("Gamma"));
    QVERIFY(!list->isVisible());

    // A press elsewhere closes it.
    ui->arrow_btn->click();
    QVERIFY(list->isVisible());
    // A point near the window's corner, away from the drop-down.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!list->isVisible());

    // Opened before any list arrived, it stays empty for the life of the window.
    delete window;
    // A new window is needed because the first one has already built its rows.
    window = _window();
    ui = window->form();
    ui->third_login_btn->click();
    ui->arrow_btn->click();
    emit adaptor()->sigGetThirdCompanyInfo({platform("Alpha", "https://a.example/in")});
    QCOMPARE(window->listView()->model()->rowCount(), 0);
    QCOMPARE(ui->company_name_lineedit->text(), QStringLiteral("Alpha"));
}

void TestThirdLoginWindow::lookupIsCheckedBeforeTheService_data()
{
    // An empty error column means that the text goes to the service. Otherwise the column holds
    // the message shown, which depends on the mode: domain mode refuses an address with its own
    // text, while e-mail mode answers text without "@" or without a dot after it with another.
    QTest::addColumn<bool>("email");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("domain") << false << "mivolane" << "";
    QTest::newRow("address as domain") << false << "a@mivolane.test" << "企业域名不存在，请重新输入";
    QTest::newRow("address") << true << "first.last+x@mivolane.test" << "";
    QTest::newRow("no address") << true << "mivolane" << "未找到匹配域名";
    QTest::newRow("no dot after @") << true << "a@mivolane" << "未找到匹配域名";
}

void TestThirdLoginWindow::lookupIsCheckedBeforeTheService()
{
    QFETCH(bool, email);
    QFETCH(QString, text);
    QFETCH(QString, error);
    ThirdLoginWindow* window = _window();
    _toSsoPage(window, email);
    window->form()->sso_lineedit->setText(text);
    window->form()->continue_btn->click();
    // isVisibleTo asks whether the label would show along with the window, so the result does not
    // depend on the window being on screen.
    QCOMPARE(window->form()->error_label->isVisibleTo(window), !error.isEmpty());
    if (error.isEmpty()) {
        QCOMPARE(m_sdk.requests(kLookupSlot).size(), 1);
        // The text travels unchanged as UTF-8, including the dot and plus sign in "first.last+x".
        QCOMPARE(m_sdk.requests(kLookupSlot).first().arguments.first().toByteArray(), text.toUtf8());
    } else {
        QCOMPARE(window->form()->error_label->text(), error);
        // A refusal on the client's side must not cost a request.
        QCOMPARE(m_sdk.requests(kLookupSlot).size(), 0);
    }
}

void TestThirdLoginWindow::lookupAnswers()
{
    ThirdLoginWindow* window = _window();
    Ui::ThirdLoginWindow* ui = window->form();
    _toSsoPage(window, true);
    // The error text of the answer is not shown; the window displays its own message for the mode
    // it is in.
    emit adaptor()->sigGetSSOInfo(ZkSSOInfo(), QStringLiteral("not found"));
    QCOMPARE(ui->error_label->text(), QStringLiteral("未找到匹配域名"));

    // A found address returns to domain mode with the domain; the next
    // continue fetches the page.
    emit adaptor()->sigGetSSOInfo(ssoInfo("mivolane", "", 1), QString());
    // The search button is shown in domain mode only, so it serves here as the sign of the mode.
    QVERIFY(!ui->search_btn->isHidden());
    QCOMPARE(ui->sso_lineedit->text(), QStringLiteral("mivolane"));
    // Although the answer says mode 1, an answer to an e-mail lookup supplies only the domain, so
    // no web page opens yet.
    QVERIFY(!window->webWindow());
    // The same failing answer as at the start now gives the domain message, because the mode has
    // changed, and the typed domain survives it.
    emit adaptor()->sigGetSSOInfo(ZkSSOInfo(), QStringLiteral("not found"));
    QCOMPARE(ui->error_label->text(), QStringLiteral("企业域名不存在，请重新输入"));
    QCOMPARE(ui->sso_lineedit->text(), QStringLiteral("mivolane"));

    // Back from e-mail mode stays on the SSO page.
    ui->search_btn->click();
    ui->back_btn_2->click();
    // The first press of back only leaves e-mail mode; index 2 is still the SSO page.
    QCOMPARE(ui->stackedWidget->currentIndex(), 2);
    QVERIFY(!ui->search_btn->isHidden());
}

void TestThirdLoginWindow::onlyWebAddressesOpen_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://idp.example/sso?x=1" << true;
    QTest::newRow("http") << "http://127.0.0.1:8080/signon" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("callback scheme") << "kestro://thridauth?code=a&type=b" << false;
    QTest::newRow("ftp") << "ftp://idp.example/" << false;
    QTest::newRow("no host") << "https:///path" << false;
    QTest::newRow("empty") << "" << false;
}

void TestThirdLoginWindow::onlyWebAddressesOpen()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);
    ThirdLoginWindow* window = _window();
    _toSsoPage(window, false);
    // In the browser, as the service asks with any mode but 1 ...
    emit adaptor()->sigGetSSOInfo(ssoInfo("d", address.toUtf8().constData(), 0), QString());
    QCOMPARE(m_browser.opened.size(), opens ? 1 : 0);
    // A sign-on counts as pending only if a page was really opened; a refused address must not
    // leave the client waiting for an answer.
    QCOMPARE(m_pending.isPending(), opens);
    // ... and from the platform list.
    m_pending.finish();
    m_browser.opened.clear();
    emit adaptor()->sigGetThirdCompanyInfo({platform("P", address.toUtf8().constData())});
    // Back from the SSO page in domain mode leads to the choice, where the platform road begins.
    window->form()->back_btn_2->click();
    window->form()->third_login_btn->click();
    window->form()->continue_btn->click();
    QCOMPARE(m_browser.opened.size(), opens ? 1 : 0);
    QCOMPARE(m_pending.isPending(), opens);
    if (!opens) {
        // Nor in the client's own web window.
        window->form()->back_btn_2->click();
        // Mode 1 is tried with the refused addresses only, so this test never has to load a page
        // in a web window.
        _toSsoPage(window, false);
        emit adaptor()->sigGetSSOInfo(ssoInfo("d", address.toUtf8().constData(), 1), QString());
        QVERIFY(!window->webWindow());
        QVERIFY(!m_pending.isPending());
    }
}

void TestThirdLoginWindow::rememberedDomain()
{
    ZkCache* cache = ZkCache::instance();
    ThirdLoginWindow* window = _window();
    Ui::ThirdLoginWindow* ui = window->form();
    _toSsoPage(window, false);
    ui->checkBox->click();
    // Ticking the box stores the flag at once, before any domain is entered. With false as the
    // default, only a stored true passes.
    QVERIFY(cache->getBool(ZkCacheKey::ssoRememberDomain(), false));
    // Stored at continue, even when the text is then refused.
    ui->sso_lineedit->setText(QStringLiteral("a@b.cn"));
    ui->continue_btn->click();
    QCOMPARE(cache->getString(ZkCacheKey::ssoLoginDomain()), QStringLiteral("a@b.cn"));
    // The later continue replaces the refused text in the cache, so the next window has to offer
    // this domain.
    ui->sso_lineedit->setText(QStringLiteral("mivolane"));
    ui->continue_btn->click();
    delete window;

    // A second window shows that both tick and domain come from the cache and not from the first
    // window's fields.
    window = _window();
    QVERIFY(window->form()->checkBox->isChecked());
    QCOMPARE(window->form()->sso_lineedit->text(), QStringLiteral("mivolane"));
    // Unticking forgets the domain.
    window->form()->checkBox->click();
    QCOMPARE(cache->getString(ZkCacheKey::ssoLoginDomain()), QString());
    // The default is true this time, so a missing entry would fail as well; only a stored false
    // passes.
    QVERIFY(!cache->getBool(ZkCacheKey::ssoRememberDomain(), true));
}

void TestThirdLoginWindow::callbackWithoutSignOnChangesNothing()
{
    ThirdLoginWindow* window = _window();
    QSignalSpy closed(window, &ThirdLoginWindow::sigThirdLoginWindowClose);
    const QString callback = QStringLiteral("kestro://thridauth?code=c1&type=t1");
    // From some page of the client while no sign-on page of this window is open,
    // even with a browser sign-on pending.
    emit H5Manager::getInstance()->sigThirdLogin(callback);
    // A pending browser sign-on does not make a callback from one of the client's web pages
    // acceptable, since the window has no such page open.
    m_pending.browserPageOpened();
    emit H5Manager::getInstance()->sigThirdLogin(callback);
    // Runs whatever was queued by the two callbacks before the checks that nothing happened.
    QCoreApplication::processEvents();
    QCOMPARE(m_sdk.requests(kSsoSlot).size(), 0);
    QCOMPARE(closed.size(), 0);
    QVERIFY(window->isVisible());
}

void TestThirdLoginWindow::signOnPageRefusesCertificateErrors()
{
    // The identity provider is no host of the service: even where the user
    // allowed the chosen server's own certificate, its page does not load.
    ZkCache::instance()->set(true, ZkCacheKey::webAllowServerCertificateErrors());
    SignOnPageProbe page;
    // The engine's "certificate authority invalid".
    const QWebEngineCertificateError error(-202, QUrl(QStringLiteral("https://idp.example/sso")), true, QString());
    // Returning false tells the engine to reject the certificate and stop the load.
    QVERIFY(!page.certificateError(error));
    // init does not reset this key, so the test puts it back itself.
    ZkCache::instance()->set(false, ZkCacheKey::webAllowServerCertificateErrors());
}

void TestThirdLoginWindow::loginWindowRoadAndLaunchAnswer()
{
    auto* login = new LoginWindow(LoginWindow::StartUp);
    login->show();
    QVERIFY2(login->form()->bt_other_login->isHidden(), "a private deployment offers no other sign-in");
    // click() also works on a hidden button as long as it is enabled, which lets the test take
    // this road although the button is not offered.
    login->form()->bt_other_login->click();
    // The login window decides when this window goes, so a QPointer is used to notice its
    // destruction.
    QPointer<ThirdLoginWindow> third = login->thirdLoginWindow();
    QVERIFY(third && third->isVisible());
    QVERIFY(!login->isVisible());
    QVERIFY2(!login->signOnPending().isPending(), "nothing opened yet");

    // Back: the login window returns where the sign-on window stood, which goes.
    third->move(140, 120);
    // For a top-level window pos() includes the frame, so it is compared with the corner of the
    // frame geometry, not with that of the contents.
    const QPoint at = third->frameGeometry().topLeft();
    third->form()->back_btn->click();
    QVERIFY(login->isVisible());
    QCOMPARE(login->pos(), at);
    // The login window lets go of its pointer immediately, while the object itself is destroyed
    // later from the event loop; that is why the next check waits.
    QVERIFY(!login->thirdLoginWindow());
    QTRY_VERIFY(!third);

    // A sign-on answer event (kind 4) closes the window and signs in with its code.
    login->form()->bt_other_login->click();
    third = login->thirdLoginWindow();
    third->form()->sso_login_btn->click();
    // Mode 0 sends the address to the browser, which sets the pending state of the login window's
    // own object, not of m_pending.
    emit adaptor()->sigGetSSOInfo(ssoInfo("mivolane", "https://idp.example/in", 0), QString());
    QVERIFY(login->signOnPending().isPending());
    // The host name is in capitals and the scheme differs from the callback used earlier; the
    // answer has to be recognised all the same. Its query supplies the c9 and sso expected in the
    // request below.
    ZkAwakeEvent answer(QStringLiteral("kestro-private-mivo://THRIDAUTH?code=c9&type=sso"), ZkAwakeTypeThirdAuth);
    ZkEventBus::instance()->pendingEvent(&answer);
    QTRY_VERIFY(!third);
    QVERIFY(login->isVisible());
    QCOMPARE(login->form()->stackedWidget->currentIndex(), int(LoginWindow::PageSigningIn));
    // The signing-in page appears first and the request follows later, so up to three seconds are
    // allowed for it.
    QTRY_COMPARE_WITH_TIMEOUT(m_sdk.requests(kSsoSlot).size(), 1, 3000);
    QCOMPARE(m_sdk.requests(kSsoSlot).first().arguments, (QVariantList{QByteArray("c9"), QByteArray("sso")}));
    // The bus was given the address of a local event, so it is cleared before that event goes out
    // of scope.
    ZkEventBus::instance()->clearPendingEvent(ZkEventTypeAwake);
}

ZK_TEST_MAIN(TestThirdLoginWindow)
#include "tst_thirdloginwindow.moc"
