/*
 * Pins the settings that ConfigurationManager serves when the test sets no edition of its own.
 * Predicates and login texts are table-driven: a _data slot fills an "actual" and an "expected"
 * column, and the slot of the same name compares them row by row. The flags, the common record and
 * the error texts are read straight from the config records. The last test checks that the manager
 * and its records keep their addresses, which matters to code that holds on to the returned
 * pointers.
 */
#include "app/ConfigurationManager.h"
#include "app/ZkApp.h"
#include "app/ZkBuildInfo.h"
#include "support/TestEnvironment.h"

#include <QtTest>

class EditionProfileTest : public QObject
{
    Q_OBJECT

private slots:
    void editionPredicates_data();
    void editionPredicates();
    void onlyAreaCodeFlagIsSet();
    void loginWindowTexts_data();
    void loginWindowTexts();
    void commonRecord();
    void errorTextsAreEmpty();
    void recordsAreTheSameForTheWholeRun();
};

// The values are read while the table is built, so the test slot itself only compares two columns.
void EditionProfileTest::editionPredicates_data()
{
    QTest::addColumn<bool>("actual");
    QTest::addColumn<bool>("expected");

    ConfigurationManager* profile = ConfigurationManager::getInstance();
    QTest::newRow("bank edition") << profile->isMivoCustomized() << true;
    QTest::newRow("not the oil-company edition") << profile->isVelkiCustomized() << false;
    QTest::newRow("no unified sign-on") << ConfigurationManager::isYolmLogin() << false;
    // The string is compared here, inside the row, because the columns hold bools; a failure
    // therefore shows true or false and not the login type found.
    QTest::newRow("login type default") << (profile->getLoginType() == QLatin1String("default")) << true;
    // The expected answer is true although false is passed in.
    QTest::newRow("private deployment") << ZkApp::isPrivate(false) << true;
}

void EditionProfileTest::editionPredicates()
{
    QFETCH(bool, actual);
    QFETCH(bool, expected);
    QCOMPARE(actual, expected);
}

// Both lists are matched by position: showAreaCode is the fifth entry, and the fifth expected
// value is the only true. A flag added to one list needs its value at the same place in the other.
void EditionProfileTest::onlyAreaCodeFlagIsSet()
{
    const LoginWindowConfig* login = ConfigurationManager::getInstance()->getLoginWindowConfig();
    const QVector<bool> flags = {login->showPrivacyPolicy,      login->showCodeLogin,
                                 login->checkBankNetworkStatus, login->showCustomName,
                                 login->showAreaCode,           login->showForgetPassword,
                                 login->showNoticeCenter,       login->schemeOnlyMode};
    QCOMPARE(flags, QVector<bool>({false, false, false, false, true, false, false, false}));
}

void EditionProfileTest::loginWindowTexts_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    const LoginWindowConfig* login = ConfigurationManager::getInstance()->getLoginWindowConfig();
    QTest::newRow("account") << login->accountPlaceholder << QStringLiteral("账号/邮箱");
    QTest::newRow("password") << login->passwordPlaceholder << QStringLiteral("密码");
    QTest::newRow("custom name") << login->customNamePlaceholder << QStringLiteral("undefine");
    QTest::newRow("phone") << login->phonePlaceholder << QStringLiteral("请输入您的手机号");
    QTest::newRow("code") << login->codePlaceholder << QStringLiteral("请输入验证码");
    QTest::newRow("bank") << login->bankName << QStringLiteral("鹿鸣合作银行");
    QTest::newRow("product") << login->productName << QStringLiteral("Mivolane");
    QTest::newRow("account tab") << login->accountLoginTitle << QStringLiteral("账号密码登录");
    QTest::newRow("code tab") << login->codeLoginTitle << QStringLiteral("手机验证码登录");
}

void EditionProfileTest::loginWindowTexts()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void EditionProfileTest::commonRecord()
{
    const CommonConfig* common = ConfigurationManager::getInstance()->getCommonConfig();
    QCOMPARE(common->changePasswordEnabled, false);
    QCOMPARE(common->customerId, QStringLiteral("mivo"));
    // The project's version, as the package carries it.
    QCOMPARE(common->version, QStringLiteral(ZK_APP_VERSION));
    // Four parts separated by dots are required, so a version of the form 1.2.3 would fail with
    // size 3.
    QCOMPARE(common->version.split(QLatin1Char('.')).size(), 4);
    QCOMPARE(ZkApp::appVersion(), common->version);
    QCOMPARE(common->singleInstanceId, QStringLiteral("Mivolane"));
    QCOMPARE(common->displayName, QStringLiteral("视频会议插件"));
    QVERIFY(common->iconPath.endsWith(QLatin1String("/com.mivolane.linuxclient.svg")));

    // The privacy link is built as base + "/agreement/...", so the base must be a bare origin.
    const QUrl base(ConfigurationManager::getInstance()->getLoginWindowConfig()->contentBaseUrl);
    QCOMPARE(base.scheme(), QStringLiteral("https"));
    QVERIFY(!base.host().isEmpty());
    // Even a trailing slash fails here: QUrl reports its path as "/", and the joined link would
    // then contain a double slash.
    QVERIFY(base.path().isEmpty());
}

// isEmpty() accepts a null string as well as an empty one, so the two are not told apart.
void EditionProfileTest::errorTextsAreEmpty()
{
    const ErrorCodeConfig* errors = ConfigurationManager::getInstance()->getErrorCodeConfig();
    const QStringList texts = {errors->errorText1, errors->errorText2, errors->errorText3,
                               errors->errorText4, errors->errorText5, errors->errorText6};
    for (const QString& text : texts)
        QVERIFY(text.isEmpty());
}

// These compare pointers, not contents: a getter that built a fresh record on each call would fail
// even if the fields were equal.
void EditionProfileTest::recordsAreTheSameForTheWholeRun()
{
    ConfigurationManager* profile = ConfigurationManager::getInstance();
    QCOMPARE(ConfigurationManager::getInstance(), profile);
    QCOMPARE(profile->getLoginWindowConfig(), profile->getLoginWindowConfig());
    QCOMPARE(profile->getCommonConfig(), profile->getCommonConfig());
    QCOMPARE(profile->getErrorCodeConfig(), profile->getErrorCodeConfig());
}

ZK_TEST_MAIN(EditionProfileTest)
#include "tst_editionprofile.moc"
