#include "app/ZkResourceLimits.h"
#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

// The real client started under limits its web engine cannot live with (few
// open files, a small address space, no font at all): refused at once, with
// the reason in a message box and on the terminal, instead of dying in the
// first meeting with nothing said. A low soft limit of open files alone is
// raised to the hard one, and the client runs.
class TestLimitRefusalsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedStarts_data();
    void refusedStarts();
    void startsAboveWhatItNeeds_data();
    void startsAboveWhatItNeeds();
    void lowSoftOpenFilesAreRaised();

private:
    QTemporaryDir m_root;
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");

// The client run by a shell that first sets the limits: `ulimit` is setrlimit
// in the child, inherited across exec.
QProcess* startLimited(ClientProcess& client, const QString& limits)
{
    return client.start({QStringLiteral("-c"), limits + QStringLiteral(" && exec \"$0\""), ClientProcess::clientPath()},
                        QStringLiteral("sh"));
}

// The soft and hard limits of open files of the running process `pid`.
QPair<QString, QString> openFileLimits(qint64 pid)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : limits.readAll().split('\n')) {
        if (!line.startsWith("Max open files"))
            continue;
        const QList<QByteArray> words = line.mid(int(qstrlen("Max open files"))).simplified().split(' ');
        return {QString::fromLatin1(words.value(0)), QString::fromLatin1(words.value(1))};
    }
    return {};
}
} // namespace

void TestLimitRefusalsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    QVERIFY(m_root.isValid());
}

void TestLimitRefusalsX11::refusedStarts_data()
{
    QTest::addColumn<QString>("limits");
    QTest::addColumn<QString>("fontConfig");
    QTest::addColumn<QString>("said");
    // Every way of closing the box ends the start.
    QTest::addColumn<QString>("closeKey");
    QTest::newRow("64 open files") << "ulimit -n 64" << "" << "文件数上限为 64" << "Escape";
    QTest::newRow("1 GB address space") << "ulimit -v 1048576" << "" << "地址空间上限为 1024 MB" << "Return";
    QTest::newRow("2 GB address space") << "ulimit -v 2097152" << "" << "地址空间上限为 2048 MB" << "space";
    // Let through, the sign-in never reached the home window.
    QTest::newRow("3 GB address space") << "ulimit -v 3145728" << "" << "地址空间上限为 3072 MB" << "Return";
    QTest::newRow("fontconfig naming no folder") << "true" << "<fontconfig></fontconfig>" << "找不到任何字体"
                                                 << "alt+F4";
}

void TestLimitRefusalsX11::refusedStarts()
{
    QFETCH(QString, limits);
    QFETCH(QString, fontConfig);
    QFETCH(QString, said);
    QFETCH(QString, closeKey);
    const QString home = m_root.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    ClientProcess client(home);
    client.setEdition(QStringLiteral("standard"));
    if (!fontConfig.isEmpty()) {
        const QString file = m_root.filePath(QStringLiteral("fonts.conf"));
        QFile conf(file);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("<?xml version=\"1.0\"?>\n" + fontConfig.toUtf8() + "\n");
        conf.close();
        QProcessEnvironment environment = client.environment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), file);
        client.setEnvironment(environment);
    }
    QScopedPointer<QProcess> process(startLimited(client, limits));
    const QString box = ZkX11::waitForOtherWindow(kAppTitle, {});
    QByteArray terminal = process->readAll();
    QVERIFY2(!box.isEmpty(), terminal.constData());
    const QRect area = ZkX11::geometry(box);
    // A message box, not the sign-in window.
    QVERIFY2(!area.isEmpty() && area.width() < 800 && area.height() < 500,
             qPrintable(QStringLiteral("%1x%2").arg(area.width()).arg(area.height())));
    ZkX11::screenshot(QStringLiteral("limitrefusals-%1.png").arg(QTest::currentDataTag()));
    QCOMPARE(process->state(), QProcess::Running);
    // Something to read inside the box, above its button: dark pixels of
    // text, also without a font.
    const QImage shot = ZkX11::grab(area.adjusted(8, 8, -8, -60));
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 128;
    QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
    // The button's label too: light strokes inside its blue, also without a font.
    const QImage bottom = ZkX11::grab(QRect(area.x(), area.bottom() - 70, area.width(), 70));
    QRect button;
    for (int y = 0; y < bottom.height(); ++y)
        for (int x = 0; x < bottom.width(); ++x) {
            const QColor c = bottom.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 150)
                button |= QRect(x, y, 1, 1);
        }
    QVERIFY2(button.width() > 40 && button.height() > 16, qPrintable(QStringLiteral("%1x%2").arg(button.width()).arg(button.height())));
    int label = 0;
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x)
            label += qGray(bottom.pixel(x, y)) > 200;
    QVERIFY2(label > 15, qPrintable(QString::number(label)));

    // Read and dismissed: the start ends with 1, the reason on the terminal.
    QVERIFY(ZkX11::activate(box));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), closeKey}));
    QVERIFY(process->waitForFinished(15000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 1);
    terminal += process->readAll();
    QVERIFY2(QString::fromUtf8(terminal).contains(said), terminal.constData());
}

void TestLimitRefusalsX11::startsAboveWhatItNeeds_data()
{
    QTest::addColumn<QString>("limits");
    QTest::newRow("256 open files") << "ulimit -n 256";
    const unsigned long long need = ZkResourceLimits::minAddressSpace(::sysconf(_SC_NPROCESSORS_ONLN));
    QTest::newRow("the address space a meeting needs") << QStringLiteral("ulimit -v %1").arg(need >> 10);
}

void TestLimitRefusalsX11::startsAboveWhatItNeeds()
{
    QFETCH(QString, limits);
    ClientProcess client(m_root.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    client.setEdition(QStringLiteral("standard"));
    QScopedPointer<QProcess> process(startLimited(client, limits));
    const QString login = ZkX11::waitForOtherWindow(kAppTitle, {});
    QVERIFY2(!login.isEmpty(), process->readAll().constData());
    const QRect area = ZkX11::geometry(login);
    // The sign-in window, not the refusal.
    QVERIFY2(area.width() >= 300 && area.height() >= 400,
             qPrintable(QStringLiteral("%1x%2").arg(area.width()).arg(area.height())));
    QVERIFY(terminateClient(process.data()));
}

void TestLimitRefusalsX11::lowSoftOpenFilesAreRaised()
{
    struct rlimit files {};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_max != RLIM_INFINITY && files.rlim_max < ZkResourceLimits::kMinOpenFiles)
        QSKIP("the hard limit here is below what the client needs");
    ClientProcess client(m_root.filePath(QStringLiteral("soft")));
    client.setEdition(QStringLiteral("standard"));
    QScopedPointer<QProcess> process(startLimited(client, QStringLiteral("ulimit -Sn 64")));
    const QString login = ZkX11::waitForOtherWindow(kAppTitle, {});
    QVERIFY(!login.isEmpty());
    const QRect area = ZkX11::geometry(login);
    QVERIFY2(area.width() >= 300 && area.height() >= 400,
             qPrintable(QStringLiteral("%1x%2").arg(area.width()).arg(area.height())));
    const QPair<QString, QString> limits = openFileLimits(process->processId());
    QVERIFY(!limits.second.isEmpty());
    QCOMPARE(limits.first, limits.second);
    QVERIFY(terminateClient(process.data()));
}

ZK_TEST_MAIN(TestLimitRefusalsX11)
#include "tst_limitrefusals_x11.moc"
