#include "app/ConfigurationManager.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkEvent.h"
#include "app/ZkEventBus.h"
#include "app/ZkSchemeHandler.h"
#include "home/HomeWidget.h"
#include "login/LoginSignOnPending.h"
#include "login/LoginWindow.h"
#include "login/ThirdLoginWindow.h"
#include "login/ThirdLoginWindowForm.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "support/X11Tools.h"
#include "ui/widgets/BaseLineEdit.h"
#include "web/H5LoadWidget.h"
#include "web/H5Manager.h"
#include "web/ZkWebView.h"

#include "ui_LoginWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

// Enterprise sign-on against the stand-in's own sign-on page, on a real X
// server: the domain opens the page in the client's web window, the page's
// answer signs in and the home window opens; an answer from any other page
// of the client signs nothing in; a page opened in the browser answers with
// the client's launch URL, which only wakes the client.
class SignOnBrowserRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

class TestSignOnX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answerFromAnotherPageSignsNothingIn();
    void domainPageSignsInToHome();
    void browserPageAnswerOnlyWakesTheClient();

private:
    QString _sdkLog() const;
    static bool _homeShown();
    // Signs out and opens a new login window, as after a sign-out.
    void _backToLogin();
    // The sign-on window of `login`, on its SSO page with `domain` looked up.
    ThirdLoginWindow* _lookUp(LoginWindow* login, const QString& domain);
    // The answer left `window` waiting; the user gives up and goes back to the login window.
    void _stillSigningOnThenBack(ThirdLoginWindow* window);

    QTemporaryDir m_logs;
    SignOnBrowserRecorder m_browser;
    QPointer<LoginWindow> m_login;
};

void TestSignOnX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    QVERIFY(m_logs.isValid());
    qputenv("ZK_EDITION", "standard");
    qunsetenv("ZK_RTCSDK_SCENARIO");
    KorvSdkMetaTypes::registerAll();
    H5Manager::getInstance()->init();
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_logs.path();
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(configs), 0);
    for (const char* scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_browser, "open");
    m_login = new LoginWindow(LoginWindow::StartUp);
    m_login->show();
}

void TestSignOnX11::cleanupTestCase()
{
    for (const char* scheme : {"http", "https"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    delete m_login.data();
    H5Manager::getInstance()->close();
    KorvSdkAdaptor::getInstance()->shutdown();
}

QString TestSignOnX11::_sdkLog() const
{
    QFile file(m_logs.filePath(QStringLiteral("rtcsdk.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

ThirdLoginWindow* TestSignOnX11::_lookUp(LoginWindow* login, const QString& domain)
{
    if (!login->thirdLoginWindow())
        login->form()->bt_other_login->click();
    ThirdLoginWindow* window = login->thirdLoginWindow();
    if (window->form()->stackedWidget->currentIndex() != 2)
        window->form()->sso_login_btn->click();
    window->form()->sso_lineedit->setText(domain);
    window->form()->continue_btn->click();
    return window;
}

void TestSignOnX11::answerFromAnotherPageSignsNothingIn()
{
    // A browser sign-on is pending: its page opened in the (recorded) browser.
    ThirdLoginWindow* window = _lookUp(m_login, QStringLiteral("mivolane-browser"));
    QTRY_COMPARE_WITH_TIMEOUT(m_browser.opened.size(), 1, 5000);
    QVERIFY(m_login->signOnPending().isPending());
    QVERIFY(!window->webWindow());
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("signon-window.png"));
    const QUrl page = m_browser.opened.first();
    QCOMPARE(page.host(), QStringLiteral("127.0.0.1"));

    // The same page as the client's web window shows it, in some other web
    // view of the client, sends its answer through the in-page scheme
    // handler: no sign-on window page, no sign-in.
    QUrl inClient = page;
    QUrlQuery items(inClient);
    items.removeAllQueryItems(QStringLiteral("answer"));
    inClient.setQuery(items);
    QSignalSpy answers(H5Manager::getInstance(), &H5Manager::sigThirdLogin);
    ZkWebView other(nullptr);
    other.resize(480, 320);
    other.show();
    QVERIFY(ZkTest::loadPage(&other, inClient));
    ZkTest::runScript(other.page(), QStringLiteral("document.getElementById('signon-confirm').click()"));
    // The answer may come while the script still runs: poll, do not wait for a next one.
    QTRY_VERIFY2_WITH_TIMEOUT(!answers.isEmpty(), "the page sent no answer", 10000);
    QTest::qWait(500);
    QVERIFY(!_sdkLog().contains(QLatin1String("rtcsdk: sso login")));
    _stillSigningOnThenBack(window);
}

void TestSignOnX11::domainPageSignsInToHome()
{
    ThirdLoginWindow* window = _lookUp(m_login, QStringLiteral("mivolane"));
    QTRY_VERIFY_WITH_TIMEOUT(window->webWindow(), 5000);
    QVERIFY(m_login->signOnPending().isPending());
    // Closing the page's window ends that sign-on.
    QPointer<H5LoadWidget> closed = qobject_cast<H5LoadWidget*>(window->webWindow());
    closed->findChild<QPushButton*>(QStringLiteral("bt_close"))->click();
    QVERIFY(!window->webWindow());
    QVERIFY(!m_login->signOnPending().isPending());
    QTRY_VERIFY(!closed);

    window->form()->continue_btn->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->webWindow(), 5000);
    QPointer<QWidget> first = window->webWindow();

    // A second answer replaces the page's window.
    window->form()->continue_btn->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->webWindow() && window->webWindow() != first.data(), 5000);
    QTRY_VERIFY(!first);
    auto* web = qobject_cast<H5LoadWidget*>(window->webWindow());
    QVERIFY(web);
    // The page may have finished loading before this point: ask the page itself.
    QTRY_VERIFY_WITH_TIMEOUT(ZkTest::runScript(web->webView()->page(),
                                               QStringLiteral("!!document.getElementById('signon-confirm')"))
                                 .toBool(),
                             20000);
    QCOMPARE(web->webView()->url().path(), QStringLiteral("/signon"));
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("signon-page.png"));

    ZkTest::runScript(web->webView()->page(),
                      QStringLiteral("document.getElementById('signon-confirm').click()"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_login->thirdLoginWindow(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(_sdkLog().contains(QLatin1String("rtcsdk: sso login")), 5000);
    QVERIFY(!m_login || !m_login->signOnPending().isPending());
    // The hand-over lets the login window go once the home window shows.
    QTRY_VERIFY_WITH_TIMEOUT(_homeShown(), 15000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("signon-home.png"));
}

void TestSignOnX11::browserPageAnswerOnlyWakesTheClient()
{
    _backToLogin();
    m_browser.opened.clear();
    ThirdLoginWindow* window = _lookUp(m_login, QStringLiteral("mivolane-browser"));
    QTRY_COMPARE_WITH_TIMEOUT(m_browser.opened.size(), 1, 5000);

    // The page the browser shows answers with the link the desktop hands to
    // the client (its registered scheme), not with the in-page callback.
    ZkWebView browser(nullptr);
    browser.resize(480, 320);
    browser.show();
    QVERIFY(ZkTest::loadPage(&browser, m_browser.opened.first()));
    const QString link =
        ZkTest::runScript(browser.page(),
                          QStringLiteral("document.getElementById('signon-confirm').getAttribute('data-link')"))
            .toString();
    QCOMPARE(link, QStringLiteral("kestro-private-mivo://thridauth?code=standin-sso-code-100001&type=sso"));

    // A second start forwards that link to the running client, which takes it
    // as a plain wake-up: nothing of it is read, the sign-on window stays.
    std::unique_ptr<ZkAwakeEvent> answer(ZkSchemeHandler::dealWithUrl(link));
    QVERIFY(answer);
    QCOMPARE(int(answer->awakeType()), int(ZkAwakeTypeActivate));
    QVERIFY(answer->code().isEmpty());
    QVERIFY(answer->type().isEmpty());
    _stillSigningOnThenBack(window);
}

bool TestSignOnX11::_homeShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<HomeWidget*>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

void TestSignOnX11::_backToLogin()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<HomeWidget*>(widget) || qobject_cast<LoginWindow*>(widget))
            windows.append(widget);
    }
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    QSignalSpy results(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigLoginResult);
    KorvSdkAdaptor::getInstance()->logout();
    QTRY_VERIFY_WITH_TIMEOUT(!results.isEmpty(), 5000);
    m_login = new LoginWindow(LoginWindow::StartUp);
    m_login->show();
}

void TestSignOnX11::_stillSigningOnThenBack(ThirdLoginWindow* window)
{
    QCOMPARE(m_login->thirdLoginWindow(), window);
    QVERIFY(window->isVisible());

    m_login->signOnPending().finish();
    window->form()->back_btn_2->click();
    window->form()->back_btn->click();
    QTRY_VERIFY(m_login->isVisible());
}

ZK_TEST_MAIN(TestSignOnX11)
#include "tst_signon_x11.moc"
