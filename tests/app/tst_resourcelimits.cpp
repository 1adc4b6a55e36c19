/*
 * Checks which resource limits ZkResourceLimits refuses a start under, by lowering the test
 * process's own soft limit and asking for the verdict. Qt Test runs each test once per row of the
 * data method that shares its name. The rows near the address space boundary are built from
 * minAddressSpace, which the second test pins to fixed numbers for given processor counts.
 */
#include "app/ZkResourceLimits.h"
#include "support/TestEnvironment.h"

#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

// The limits a start is refused under are the ones the client cannot run
// with; above them it starts.
class TestResourceLimits : public QObject
{
    Q_OBJECT

private slots:
    void limits_data();
    void limits();
    void addressSpaceGrowsWithProcessors_data();
    void addressSpaceGrowsWithProcessors();
};

void TestResourceLimits::limits_data()
{
    QTest::addColumn<int>("resource");
    QTest::addColumn<qulonglong>("soft");
    QTest::addColumn<QString>("refusal");

    const qulonglong gib = 1ULL << 30;
    // The need depends on the processors online, so the boundary rows move with the machine: with
    // 8 processors it is 3840 MB and the row just below sets 3776.
    const qulonglong need = ZkResourceLimits::minAddressSpace(::sysconf(_SC_NPROCESSORS_ONLN));
    const QString needText = QStringLiteral("客户端至少需要 %1 MB").arg(need >> 20);
    QTest::newRow("100 open files") << int(RLIMIT_NOFILE) << 100ULL << "文件数上限为 100，客户端至少需要 128";
    QTest::newRow("256 open files") << int(RLIMIT_NOFILE) << 256ULL << "";
    // Where the sign-in was measured to find no room for its threads.
    QTest::newRow("3 GB address space") << int(RLIMIT_AS) << 3 * gib << "地址空间上限为 3072 MB，" + needText;
    QTest::newRow("just below the need") << int(RLIMIT_AS) << need - (64ULL << 20)
                                         << QStringLiteral("地址空间上限为 %1 MB，").arg((need >> 20) - 64) + needText;
    QTest::newRow("the need") << int(RLIMIT_AS) << need << "";
    QTest::newRow("10 GB address space") << int(RLIMIT_AS) << 10 * gib << "";
}

void TestResourceLimits::limits()
{
    QFETCH(int, resource);
    QFETCH(qulonglong, soft);
    QFETCH(QString, refusal);

    struct rlimit kept {};
    QCOMPARE(::getrlimit(resource, &kept), 0);
    if (kept.rlim_max != RLIM_INFINITY && kept.rlim_max < soft)
        QSKIP("the hard limit here is below the case");
    // Only the soft limit goes down, because an unprivileged process cannot raise a lowered hard
    // limit again.
    struct rlimit lowered = kept;
    lowered.rlim_cur = soft;
    QCOMPARE(::setrlimit(resource, &lowered), 0);
    const QString problem = ZkResourceLimits::problem();
    // Restored before the verdict is checked, since a failing QVERIFY2 returns at once and would
    // leave later rows under the lowered limit.
    QCOMPARE(::setrlimit(resource, &kept), 0);

    if (refusal.isEmpty())
        QVERIFY2(problem.isEmpty() || problem.contains(QStringLiteral("字体")), qPrintable(problem));
    else
        QVERIFY2(problem.contains(refusal), qPrintable(problem));
}

void TestResourceLimits::addressSpaceGrowsWithProcessors_data()
{
    QTest::addColumn<long>("processors");
    QTest::addColumn<qulonglong>("mib");
    // Eight arenas per processor at most; past that, the threads decide.
    QTest::newRow("1") << 1L << 1536ULL;
    // Up to 4 processors each one adds 512 MB; from 8 to 16 each adds only 128.
    QTest::newRow("4") << 4L << 3072ULL;
    QTest::newRow("8, as measured") << 8L << 3840ULL;
    QTest::newRow("16") << 16L << 4864ULL;
    // sysconf returns -1 when it cannot tell, and that counts as one processor.
    QTest::newRow("unknown") << -1L << 1536ULL;
}

void TestResourceLimits::addressSpaceGrowsWithProcessors()
{
    QFETCH(long, processors);
    QFETCH(qulonglong, mib);
    QCOMPARE(ZkResourceLimits::minAddressSpace(processors) >> 20, mib);
}

ZK_TEST_MAIN(TestResourceLimits)
#include "tst_resourcelimits.moc"
