#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QUrl>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using namespace KorvSDK;

// The stand-in service's sign-ins without a password of its own: guests,
// external identities, sign-on codes, Velki accounts and visitor accounts.
namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// Builds the same "login:state:error" text as the connection in initTestCase, with error 0, so the
// two formats have to change together.
QString signedIn()
{
    return QStringLiteral("login:%1:0").arg(int(ZkLoginStateLoggedIn));
}

QString refused(int error)
{
    return QStringLiteral("login:%1:%2").arg(int(ZkLoginStateLoggedOut)).arg(error);
}
} // namespace

class TestStandInGuests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void guestsAndIdentities();
    void velkiAccounts();
    void visitorApplicationThenSignIn();
    void signOnPlatformsAndLookups();

private:
    // The next sign-in answer as "login:state:error".
    QString _nextLogin();

    QTemporaryDir m_folder;
    QStringList m_answers;
    // Replaced by every sign-in answer, refused ones included, and not reset between tests; it is
    // meaningful only after a _nextLogin that succeeded.
    QString m_lastName;
};

void TestStandInGuests::initTestCase()
{
    QVERIFY(m_folder.isValid());
    qunsetenv("ZK_RTCSDK_SCENARIO");
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    QCOMPARE(adaptor()->init(configs), 0);
    connect(adaptor(), &KorvSdkAdaptor::sigLoginResult, this,
            [this](ZkLoginState state, int error, const ZkAccountInfo& info) {
                m_answers << QStringLiteral("login:%1:%2").arg(int(state)).arg(error);
                m_lastName = QString::fromUtf8(info.displayName.c_str());
            });
}

void TestStandInGuests::cleanupTestCase()
{
    adaptor()->shutdown();
    QFile log(m_folder.filePath(QStringLiteral("rtcsdk.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // What alone signs in never reaches the log.
    for (const char* secret : {"ext-user-100001", "standin-sso-code-100001", "864209", "246810", "Velki-2024!"})
        QVERIFY2(!text.contains(secret), secret);
}

void TestStandInGuests::init()
{
    // Texts left over from the previous test are dropped, so a failed comparison there does not
    // shift the answers here.
    m_answers.clear();
}

// Remembers how many answers there are, waits up to ten seconds for one more and returns the first
// new one. With two recorded it returns index 2, even if a further answer has come in meanwhile.
// After a timeout it returns a null string, which equals neither signedIn() nor a refused() text,
// so the caller's comparison fails.
QString TestStandInGuests::_nextLogin()
{
    const int before = m_answers.size();
    if (!QTest::qWaitFor([&] { return m_answers.size() > before; }, 10000))
        return QString();
    return m_answers.at(before);
}

void TestStandInGuests::guestsAndIdentities()
{
    adaptor()->anomousLogin("Guest One");
    QCOMPARE(_nextLogin(), signedIn());
    QCOMPARE(m_lastName, QStringLiteral("Guest One"));

    adaptor()->loginExternalAccountOld("ext-corp", "ext-user-100001", "Ann");
    QCOMPARE(_nextLogin(), signedIn());
    // The request passes "Ann", but the answer carries the account's own name: a supplied name
    // does not override that of a known external user.
    QCOMPARE(m_lastName, QStringLiteral("Demo User"));
    adaptor()->loginExternalAccountOld("ext-corp", "nobody", "Ann");
    QCOMPARE(_nextLogin(), refused(60001));

    adaptor()->SSOLogin("standin-sso-code-100001", "sso");
    QCOMPARE(_nextLogin(), signedIn());
    adaptor()->thirdPartyLogin("forged", "wx", "p1");
    QCOMPARE(_nextLogin(), refused(5705));
}

void TestStandInGuests::velkiAccounts()
{
    // Name and password are the same in both calls and only the one-time code differs, so 2034 is
    // down to the code.
    adaptor()->loginVelkiAccount(QStringLiteral("velki.staff"), QStringLiteral("Velki-2024!"),
                                 QStringLiteral("000000"), QStringLiteral("false"));
    QCOMPARE(_nextLogin(), refused(2034));
    adaptor()->loginVelkiAccount(QStringLiteral("velki.staff"), QStringLiteral("Velki-2024!"),
                                 QStringLiteral("864209"), QStringLiteral("false"));
    QCOMPARE(_nextLogin(), signedIn());
    // A Velki sign-in is no way in for an account without a one-time code.
    adaptor()->loginVelkiAccount(QStringLiteral("demo@mivolane.test"), QStringLiteral("Demo-2024!"),
                                 QString(), QStringLiteral("false"));
    QCOMPARE(_nextLogin(), refused(2004));
    adaptor()->loginVelkiVistor(QStringLiteral("velki.visitor"), QStringLiteral("Visit-2024!"),
                                QStringLiteral("false"));
    QCOMPARE(_nextLogin(), signedIn());
    // The same account gets 2001 here and 2004 from the call above, so the two sign-ins can be
    // told apart by their error.
    adaptor()->loginVelkiVistor(QStringLiteral("demo@mivolane.test"), QStringLiteral("Demo-2024!"),
                                QStringLiteral("false"));
    QCOMPARE(_nextLogin(), refused(2001));
}

void TestStandInGuests::visitorApplicationThenSignIn()
{
    QList<int> applications;
    connect(adaptor(), &KorvSdkAdaptor::sigOnVisitorAccountApply, this,
            [&applications](int code, const QString&) { applications << code; });
    QList<int> validity;
    connect(adaptor(), &KorvSdkAdaptor::sigGetVisitorAccountValidTimeResponse, this,
            [&validity](int hours) { validity << hours; });

    adaptor()->getVisitorAccountValidTime();
    QTRY_COMPARE(validity, QList<int>{49});
    // No code was sent to the number yet.
    adaptor()->visitorAccountApply("Ann", "Acme", "13900000001", "246810", "visit");
    QTRY_COMPARE(applications, QList<int>{2034});

    QSignalSpy codes(adaptor(), &KorvSdkAdaptor::sigVerifyCodeResult);
    adaptor()->sendVerifyCode("13900000001", ZkVerificationCodeType(0), "kestro_sms", ZkVerificationCodeDevice(0));
    // The application must not go out before the code has been sent; the spy holds the test until
    // that answer is in.
    QTRY_COMPARE(codes.count(), 1);
    // The arguments repeat the refused application exactly, so the code sent in between is what
    // turns 2034 into 0.
    adaptor()->visitorAccountApply("Ann", "Acme", "13900000001", "246810", "visit");
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    QTRY_COMPARE(applications, (QList<int>{2034, 0}));
    // The phone number serves as account name and the code as password, although the application
    // has already used that code. The display name is the one given in the application.
    adaptor()->loginVelkiVistor(QStringLiteral("13900000001"), QStringLiteral("246810"), QStringLiteral("false"));
    QCOMPARE(_nextLogin(), signedIn());
    QCOMPARE(m_lastName, QStringLiteral("Ann"));
}

void TestStandInGuests::signOnPlatformsAndLookups()
{
    QList<std::vector<ZkThirdPlatformInfo>> platforms;
    connect(adaptor(), &KorvSdkAdaptor::sigGetThirdCompanyInfo, this,
            [&platforms](const std::vector<ZkThirdPlatformInfo>& list) { platforms << list; });
    adaptor()->getThirdLoginCompanyInfo();
    QTRY_COMPARE(platforms.size(), 1);
    // QCOMPARE wants both sides of one type, and std::vector::size() returns size_t.
    QCOMPARE(platforms.first().size(), size_t(1));
    // text4 holds the platform's address. Host, path and query are checked one by one, which
    // leaves the port open.
    const QUrl platformPage(QString::fromUtf8(platforms.first().front().text4.c_str()));
    QCOMPARE(platformPage.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(platformPage.path(), QStringLiteral("/signon"));
    // Opened in the browser, the page answers with the client's launch URL.
    QCOMPARE(QUrlQuery(platformPage).queryItemValue(QStringLiteral("answer")), QStringLiteral("launch"));

    QStringList lookups;
    connect(adaptor(), &KorvSdkAdaptor::sigGetSSOInfo, this, [&lookups](const ZkSSOInfo& info, const QString& error) {
        // One line per answer: domain, query of the address, value, and "error" when an error text
        // came. Reducing the address to its query keeps host and port out of the comparison.
        lookups << QStringLiteral("%1|%2|%3|%4")
                       .arg(QString::fromUtf8(info.text1.c_str()))
                       .arg(QUrl(QString::fromUtf8(info.text2.c_str())).query())
                       .arg(info.value)
                       .arg(error.isEmpty() ? "" : "error");
    });
    // By domain (letter case aside), by an e-mail address, and neither.
    const char* asked[] = {"MIVOLANE", "someone@mivolane.test", "mivolane-browser", "nobody@else.test", "else"};
    // The rows stand in the order of the questions. "MIVOLANE" and the mail address lead to the
    // same entry, whose value is 1; "mivolane-browser" has value 0 and adds answer=launch. The
    // last two match nothing and give empty fields, value 0 and an error.
    const QStringList expected{
        "mivolane|code=standin-sso-code-100001&type=sso|1|",
        "mivolane|code=standin-sso-code-100001&type=sso|1|",
        "mivolane-browser|code=standin-sso-code-100001&type=sso&answer=launch|0|",
        "||0|error",
        "||0|error",
    };
    for (const char* text : asked)
        adaptor()->getSSOInfoWithEmail(text);
    // The five questions go out without waiting in between. Waiting for the count first and
    // comparing the list afterwards also checks that the answers keep the order of the questions.
    QTRY_COMPARE(lookups.size(), expected.size());
    QCOMPARE(lookups, expected);
}

ZK_TEST_MAIN(TestStandInGuests)
#include "tst_standinguests.moc"
