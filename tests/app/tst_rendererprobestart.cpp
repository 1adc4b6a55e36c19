#include "app/ZkRendererChoice.h"
#include "app/ZkSystemInfo.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// A client with no answer kept for its driver runs the renderer probe once its
// first window is on screen, not while it builds that window: the probe is a
// whole process that would take the processor from the start. Until the answer
// is in, windows are raster.
class TestRendererProbeStart : public QObject
{
    Q_OBJECT

private slots:
    void probeWaitsUntilAskedToStart();

private:
    static int _probesRunning();
};

int TestRendererProbeStart::_probesRunning()
{
    const QByteArray parent = QByteArray::number(qint64(::getpid()));
    int running = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ...
        const QByteArray line = stat.readAll();
        const int close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (line.contains("(zk-renderer-pro") && fields.value(1) == parent)
            ++running;
    }
    return running;
}

void TestRendererProbeStart::probeWaitsUntilAskedToStart()
{
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/zk-renderer-probe")));
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
    // Long enough for a probe started with the application to have answered.
    QTest::qWait(1500);
    QCOMPARE(_probesRunning(), 0);
    QVERIFY(!ZkSystemInfo::knowsDirectRendering());

    ZkRendererChoice::startProbe();
    QTRY_VERIFY_WITH_TIMEOUT(ZkSystemInfo::knowsDirectRendering(), 20000);
    QTRY_COMPARE(_probesRunning(), 0);
    // Started once: asking again runs nothing more.
    ZkRendererChoice::startProbe();
    QCOMPARE(_probesRunning(), 0);
    QVERIFY(!ZkRendererChoice::reason().isEmpty());
}

int main(int argc, char* argv[])
{
    // A home of its own: no answer kept by an earlier run or another test.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    ZkTest::isolatePaths();
    ZkRendererChoice::chooseAtStart();
    QApplication app(argc, argv);
    TestRendererProbeStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rendererprobestart.moc"
