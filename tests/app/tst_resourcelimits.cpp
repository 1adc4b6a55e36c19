#include "app/ZkResourceLimits.h"
#include "support/TestEnvironment.h"

#include <QtTest>

#include <sys/resource.h>

// The limits a start is refused under are the ones the client cannot run
// with; above them it starts, and only the web pages, whose renderer needs
// more address space, say why they cannot be shown.
class TestResourceLimits : public QObject
{
    Q_OBJECT

private slots:
    void limits_data();
    void limits();
};

void TestResourceLimits::limits_data()
{
    QTest::addColumn<int>("resource");
    QTest::addColumn<qulonglong>("soft");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("pages");

    const qulonglong gib = 1ULL << 30;
    QTest::newRow("100 open files") << int(RLIMIT_NOFILE) << 100ULL << "文件数上限为 100，客户端至少需要 128" << "";
    QTest::newRow("256 open files") << int(RLIMIT_NOFILE) << 256ULL << "" << "";
    QTest::newRow("2 GB address space") << int(RLIMIT_AS) << 2 * gib << "地址空间上限为 2048 MB，客户端至少需要 3072 MB"
                                        << "地址空间上限为 2048 MB，网页至少需要 10240 MB";
    QTest::newRow("4 GB address space") << int(RLIMIT_AS) << 4 * gib << ""
                                        << "地址空间上限为 4096 MB，网页至少需要 10240 MB";
    QTest::newRow("10 GB address space") << int(RLIMIT_AS) << 10 * gib << "" << "";
}

void TestResourceLimits::limits()
{
    QFETCH(int, resource);
    QFETCH(qulonglong, soft);
    QFETCH(QString, refusal);
    QFETCH(QString, pages);

    struct rlimit kept {};
    QCOMPARE(::getrlimit(resource, &kept), 0);
    if (kept.rlim_max != RLIM_INFINITY && kept.rlim_max < soft)
        QSKIP("the hard limit here is below the case");
    struct rlimit lowered = kept;
    lowered.rlim_cur = soft;
    QCOMPARE(::setrlimit(resource, &lowered), 0);
    const QString problem = ZkResourceLimits::problem();
    const QString pageProblem = ZkResourceLimits::webPageProblem();
    QCOMPARE(::setrlimit(resource, &kept), 0);

    if (refusal.isEmpty())
        QVERIFY2(problem.isEmpty() || problem.contains(QStringLiteral("字体")), qPrintable(problem));
    else
        QVERIFY2(problem.contains(refusal), qPrintable(problem));
    if (pages.isEmpty())
        QCOMPARE(pageProblem, QString());
    else
        QVERIFY2(pageProblem.contains(pages), qPrintable(pageProblem));
}

ZK_TEST_MAIN(TestResourceLimits)
#include "tst_resourcelimits.moc"
