/*
 * Checks, row by row, how the argument list of a restarted client follows from the current one:
 * the program path gives way to a leading "reboot", and the other arguments keep their order.
 */
#include "shell/ZkApplication.h"
#include "support/TestEnvironment.h"

#include <QtTest>

class TestRebootArguments : public QObject
{
    Q_OBJECT

private slots:
    void rebootArguments_data();
    void rebootArguments();
};

void TestRebootArguments::rebootArguments_data()
{
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<QStringList>("restarted");
    QTest::newRow("no arguments") << QStringList{"/opt/bin/mivolane"} << QStringList{"reboot"};
    QTest::newRow("launch url kept") << QStringList{"/opt/bin/mivolane", "kestro-private-mivo://joinmeeting"}
                                     << QStringList{"reboot", "kestro-private-mivo://joinmeeting"};
    // Both old markers go and one new one leads, so {path, "reboot", "x", "reboot"} gives
    // {"reboot", "x"} and repeated restarts do not pile markers up.
    QTest::newRow("earlier markers dropped")
        << QStringList{"/opt/bin/mivolane", "reboot", "x", "reboot"} << QStringList{"reboot", "x"};
    QTest::newRow("marker is case-sensitive")
        << QStringList{"/opt/bin/mivolane", "Reboot"} << QStringList{"reboot", "Reboot"};
}

void TestRebootArguments::rebootArguments()
{
    QFETCH(QStringList, current);
    QFETCH(QStringList, restarted);
    QCOMPARE(ZkApplication::rebootArguments(current), restarted);
}

ZK_TEST_MAIN(TestRebootArguments)
#include "tst_rebootarguments.moc"
