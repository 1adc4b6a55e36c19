/*
 * Checks how dotted version text becomes two integers and how these decide about an upgrade. The
 * first three parts pack into one number as first * 10000 + second * 100 + third, and the fourth
 * is kept apart as the build. One test pins that packing. The other builds on it: an offer is
 * compared with the installed text, while forcing weighs the installed version against a packed
 * minimum and takes no offer.
 */
#include "support/TestEnvironment.h"
#include "upgrade/ZkUpgradeVersion.h"

#include <QtTest>

// The upgrade version rule: which offers are newer and when an upgrade is forced.
class TestUpgradeVersion : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void offersAndForces_data();
    void offersAndForces();
};

void TestUpgradeVersion::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("build");
    QTest::newRow("four parts") << "103.9.0.21911" << 1030900 << 21911;
    QTest::newRow("three parts") << "103.9.1" << 1030901 << 0;
    // A part may exceed two digits and then carries over: 1 * 10000 + 100 * 100 + 0 is 20000, the
    // same number as 2.0.0.
    QTest::newRow("packing") << "1.100.0" << 20000 << 0;
    QTest::newRow("empty parts count") << "1..2" << 10002 << 0;
    // Parts that are not numbers count as 0 but keep their place, so the 3 is still the third
    // part.
    QTest::newRow("not a number") << "1.x.3.b" << 10003 << 0;
    QTest::newRow("fifth part ignored") << "1.2.3.4.5" << 10203 << 4;
    QTest::newRow("empty") << "" << 0 << 0;
    // 32-bit signed arithmetic: the sum wraps.
    QTest::newRow("wraps") << "300000.0.0" << int(quint32(300000) * 10000u) << 0;
}

void TestUpgradeVersion::numbers()
{
    QFETCH(QString, text);
    QFETCH(int, version);
    QFETCH(int, build);
    const ZkUpgradeVersion::Numbers numbers = ZkUpgradeVersion::numbers(text);
    QCOMPARE(numbers.version, version);
    QCOMPARE(numbers.build, build);
}

void TestUpgradeVersion::offersAndForces_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<bool>("forced");
    QTest::newRow("higher build") << "103.9.0.21911" << "103.9.0.21912" << 0 << true << false;
    QTest::newRow("lower build") << "103.9.0.21911" << "103.9.0.21910" << 0 << false << false;
    QTest::newRow("no build") << "103.9.0.21911" << "103.9.0" << 0 << false << false;
    // The version decides before the build: 1031000 beats 1030900 although the offer's build is 0.
    QTest::newRow("minor up") << "103.9.0.21911" << "103.10.0" << 0 << true << false;
    QTest::newRow("packed equal") << "1.100.0" << "2.0.0" << 0 << false << false;
    QTest::newRow("empty offer") << "1.0.0" << "" << 0 << false << false;
    QTest::newRow("minimum one above forces even a lower offer")
        << "103.9.0.21911" << "103.8.0" << 1030901 << false << true;
    QTest::newRow("minimum equal does not force") << "103.9.0" << "103.9.0" << 1030900 << false << false;
    QTest::newRow("minimum 0 never forces") << "0.0.1" << "1.0" << 0 << true << false;
}

void TestUpgradeVersion::offersAndForces()
{
    QFETCH(QString, installed);
    QFETCH(QString, offered);
    QFETCH(int, minimum);
    QFETCH(bool, newer);
    QFETCH(bool, forced);
    // The offer goes first and the installed version second; swapped, the "higher build" row would
    // come out false.
    QCOMPARE(ZkUpgradeVersion::isNewer(offered, installed), newer);
    QCOMPARE(ZkUpgradeVersion::isForced(installed, minimum), forced);
}

ZK_TEST_MAIN(TestUpgradeVersion)
#include "tst_upgradeversion.moc"
