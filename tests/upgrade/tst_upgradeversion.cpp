#include "support/TestEnvironment.h"
#include "upgrade/ZkUpgradeVersion.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

// The upgrade version order must be the package manager's own: whatever it
// installs as newer is what the client offers as newer.
class TestUpgradeVersion : public QObject
{
    Q_OBJECT

private slots:
    void matchesPackageManager_data();
    void matchesPackageManager();
    void offersAndForces_data();
    void offersAndForces();
    void minimumReadsAsThreeParts();
    void unreadableVersionsSayWhy();
};

namespace {
int dpkgOrder(const QString& a, const QString& b)
{
    for (const char* op : {"lt", "eq", "gt"}) {
        const int code = QProcess::execute(QStringLiteral("dpkg"), {QStringLiteral("--compare-versions"), a,
                                                                     QString::fromLatin1(op), b});
        if (code == 0)
            return QByteArray(op) == "lt" ? -1 : QByteArray(op) == "eq" ? 0 : 1;
    }
    return 99;
}

int sign(int value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}
} // namespace

void TestUpgradeVersion::matchesPackageManager_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    const QList<QPair<const char*, const char*>> pairs = {
        {"103.9.0.21911", "103.9.0.21912"}, {"103.9.0.21911", "103.9.0.21910"}, {"103.9.0.21911", "103.9.0"},
        {"103.9.0.21911", "103.10.0"},      {"1.100.0", "2.0.0"},               {"1.2", "1.2.0"},
        {"1.02", "1.2"},                    {"1.0~rc1", "1.0"},                 {"1.0a", "1.0"},
        {"1.0-1", "1.0-2"},                 {"1:1.0", "2.0"},                   {"99999999999999999999.1", "1.0"},
        {"1.0.9", "1.0.230816.1"},          {"1.0+b1", "1.0"},                  {"1.0.0", "1.0.0"},
        {"2.0~beta", "2.0~alpha"},          {"1.9.10", "1.10.9"},               {"0.0.1", "0.0.01"},
    };
    for (const auto& pair : pairs)
        QTest::newRow(qPrintable(QStringLiteral("%1 vs %2").arg(pair.first, pair.second)))
            << QString::fromLatin1(pair.first) << QString::fromLatin1(pair.second);
}

void TestUpgradeVersion::matchesPackageManager()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg")).isEmpty())
        QSKIP("the package manager is not installed");
    QFETCH(QString, a);
    QFETCH(QString, b);
    const int expected = dpkgOrder(a, b);
    QCOMPARE(sign(ZkUpgradeVersion::compare(a, b)), expected);
    QCOMPARE(sign(ZkUpgradeVersion::compare(b, a)), -expected);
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
    QTest::newRow("minor up") << "103.9.0.21911" << "103.10.0" << 0 << true << false;
    QTest::newRow("no packing collision") << "2.0.0" << "1.100.0" << 0 << false << false;
    QTest::newRow("empty offer") << "1.0.0" << "" << 0 << false << false;
    QTest::newRow("minimum one above forces even a lower offer")
        << "103.9.0.21911" << "103.8.0" << 1030901 << false << true;
    QTest::newRow("minimum equal does not force") << "103.9.0" << "103.9.0" << 1030900 << false << false;
    QTest::newRow("minimum 0 never forces") << "0.0.1" << "1.0" << 0 << true << false;
    // An offer that does not read as a version is never newer, whatever it would sort as.
    QTest::newRow("letters only") << "103.9.0" << "abc" << 0 << false << false;
    QTest::newRow("letters first") << "103.9.0" << "v200.0" << 0 << false << false;
    QTest::newRow("space inside") << "103.9.0" << "200.0 beta" << 0 << false << false;
    QTest::newRow("empty revision") << "103.9.0" << "200.0-" << 0 << false << false;
    QTest::newRow("epoch not a number") << "103.9.0" << "x:200.0" << 0 << false << false;
    QTest::newRow("revision with a slash") << "103.9.0" << "200.0-1/2" << 0 << false << false;
    QTest::newRow("epoch and revision read") << "103.9.0" << "1:2.0-3" << 0 << true << false;
}

void TestUpgradeVersion::offersAndForces()
{
    QFETCH(QString, installed);
    QFETCH(QString, offered);
    QFETCH(int, minimum);
    QFETCH(bool, newer);
    QFETCH(bool, forced);
    QCOMPARE(ZkUpgradeVersion::isNewer(offered, installed), newer);
    QCOMPARE(ZkUpgradeVersion::isForced(installed, minimum), forced);
}

void TestUpgradeVersion::minimumReadsAsThreeParts()
{
    QCOMPARE(ZkUpgradeVersion::minimumToText(1030901), QStringLiteral("103.9.1"));
    QCOMPARE(ZkUpgradeVersion::minimumToText(10000), QStringLiteral("1.0.0"));
    QVERIFY(ZkUpgradeVersion::minimumToText(0).isEmpty());
    QVERIFY(ZkUpgradeVersion::minimumToText(-5).isEmpty());
}

void TestUpgradeVersion::unreadableVersionsSayWhy()
{
    QVERIFY(ZkUpgradeVersion::unreadableReason(QStringLiteral("103.9.0.21911")).isEmpty());
    QVERIFY(ZkUpgradeVersion::unreadableReason(QStringLiteral("1.0~rc1+b2-1")).isEmpty());
    QCOMPARE(ZkUpgradeVersion::unreadableReason(QStringLiteral("abc")),
             QStringLiteral("it does not start with a digit"));
    QCOMPARE(ZkUpgradeVersion::unreadableReason(QString()), QStringLiteral("empty"));
}

ZK_TEST_MAIN(TestUpgradeVersion)
#include "tst_upgradeversion.moc"
