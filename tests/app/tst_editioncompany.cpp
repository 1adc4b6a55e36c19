#include "app/ConfigurationManager.h"
#include "app/ZkAboutTexts.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// The about texts' rights holder in an edition other than the bank's: the
// product, not the bank the bank's edition names.
class EditionCompanyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void genericEditionNamesTheProduct();
};

void EditionCompanyTest::initTestCase()
{
    // Read once, when the profile is first asked for.
    qputenv("ZK_EDITION", "standard");
}

void EditionCompanyTest::genericEditionNamesTheProduct()
{
    const ConfigurationManager* profile = ConfigurationManager::getInstance();
    QVERIFY(!profile->isMivoCustomized());
    const QString notice = ZkAboutTexts::companyNotice();
    QVERIFY2(notice.contains(QStringLiteral(" Mivolane，")), qPrintable(notice));
    QVERIFY2(!notice.contains(QStringLiteral("银行")), qPrintable(notice));
}

ZK_TEST_MAIN(EditionCompanyTest)
#include "tst_editioncompany.moc"
