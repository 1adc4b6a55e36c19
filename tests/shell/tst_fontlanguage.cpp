#include "shell/ZkFontLanguage.h"
#include "support/TestEnvironment.h"

#include <QtTest>

#include <fontconfig/fontconfig.h>

namespace {
QByteArray firstDefaultLanguage()
{
    FcStrSet* languages = FcGetDefaultLangs();
    FcStrList* list = FcStrListCreate(languages);
    const QByteArray first(reinterpret_cast<const char*>(FcStrListNext(list)));
    FcStrListDone(list);
    FcStrSetDestroy(languages);
    return first;
}
} // namespace

// Fonts are chosen for the client's language: fontconfig learns it once, and
// the environment programs the client starts inherit is left as it was.
class TestFontLanguage : public QObject
{
    Q_OBJECT

private slots:
    void fontLanguageFor_data();
    void fontLanguageFor();
    // Fontconfig keeps its default languages from the first read: the case
    // that must not read them runs first.
    void theUsersOwnChoiceStands();
    void chineseInterfaceOnAnotherSystemLanguage();
};

void TestFontLanguage::fontLanguageFor_data()
{
    QTest::addColumn<QString>("interfaceLanguage");
    QTest::addColumn<QByteArray>("fontLanguage");
    QTest::newRow("simplified Chinese") << "zh_CN" << QByteArray("zh-cn");
    QTest::newRow("traditional Chinese") << "zh_TW" << QByteArray("zh-tw");
    QTest::newRow("English keeps the system's") << "en_US" << QByteArray();
    QTest::newRow("no language") << "C" << QByteArray();
}

void TestFontLanguage::fontLanguageFor()
{
    QFETCH(QString, interfaceLanguage);
    QFETCH(QByteArray, fontLanguage);
    QCOMPARE(ZkFontLanguage::fontLanguageFor(interfaceLanguage), fontLanguage);
}

void TestFontLanguage::theUsersOwnChoiceStands()
{
    qputenv("FC_LANG", "ja");
    ZkFontLanguage::apply(QStringLiteral("zh_CN"));
    QCOMPARE(qgetenv("FC_LANG"), QByteArray("ja"));
    qunsetenv("FC_LANG");
}

void TestFontLanguage::chineseInterfaceOnAnotherSystemLanguage()
{
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_CTYPE");
    ZkFontLanguage::apply(QStringLiteral("zh_CN"));
    QVERIFY(!qEnvironmentVariableIsSet("FC_LANG"));
    QCOMPARE(firstDefaultLanguage(), QByteArray("zh-cn"));
}

ZK_TEST_MAIN(TestFontLanguage)
#include "tst_fontlanguage.moc"
