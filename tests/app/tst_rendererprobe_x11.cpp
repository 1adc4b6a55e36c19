#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkSystemInfo.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QGuiApplication>
#include <QtTest>

// The OpenGL renderer is read by a child process on a real X server, and kept
// in the installation store for the driver it was read with.
class TestRendererProbe : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void probeLeavesNoDriverMapped();
    void keptAnswerServesItsDriverOnly();
    void driverKeyFollowsTheSteeringEnvironment();

private:
    static QStringList _driverMappings();
};

QStringList TestRendererProbe::_driverMappings()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("/proc/self/maps unreadable")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains("_dri.so") || line.contains("libLLVM") || line.contains("libGLX_"))
            found << QString::fromLatin1(line.mid(line.lastIndexOf(' ') + 1));
    }
    found.removeDuplicates();
    return found;
}

void TestRendererProbe::init()
{
    ZkCache::instance()->remove(ZkCacheKey::openGLRendererProbe());
    ZkSystemInfo::forgetDirectRendering();
}

void TestRendererProbe::probeLeavesNoDriverMapped()
{
    // Xvfb offers Mesa's software rasteriser only.
    QVERIFY(!ZkSystemInfo::isSupportDirectRendering());
    const QString renderer = ZkSystemInfo::glRendererName();
    QVERIFY2(ZkSystemInfo::isSoftwareRenderer(renderer), qPrintable(renderer));
    QVERIFY2(_driverMappings().isEmpty(), qPrintable(_driverMappings().join(QLatin1Char('\n'))));
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::openGLRendererProbe()),
             ZkSystemInfo::openGLDriverKey() + QLatin1Char('\t') + renderer);
}

void TestRendererProbe::keptAnswerServesItsDriverOnly()
{
    const QString driver = ZkSystemInfo::openGLDriverKey();
    ZkCache::instance()->set(driver + QStringLiteral("\tKestrel GPU 9000"), ZkCacheKey::openGLRendererProbe());
    QVERIFY(ZkSystemInfo::isSupportDirectRendering());
    QCOMPARE(ZkSystemInfo::glRendererName(), QStringLiteral("Kestrel GPU 9000"));

    // Another driver's answer is probed again and replaced.
    ZkCache::instance()->set(QStringLiteral("0123456789abcdef\tKestrel GPU 9000"), ZkCacheKey::openGLRendererProbe());
    ZkSystemInfo::forgetDirectRendering();
    QVERIFY(!ZkSystemInfo::isSupportDirectRendering());
    QVERIFY(ZkCache::instance()->getString(ZkCacheKey::openGLRendererProbe()).startsWith(driver + QLatin1Char('\t')));

    // Garbage in the store is not taken for an answer.
    ZkCache::instance()->set(QStringLiteral("no tab here"), ZkCacheKey::openGLRendererProbe());
    ZkSystemInfo::forgetDirectRendering();
    QVERIFY(ZkSystemInfo::isSoftwareRenderer(ZkSystemInfo::glRendererName()));
    QVERIFY(_driverMappings().isEmpty());
}

void TestRendererProbe::driverKeyFollowsTheSteeringEnvironment()
{
    const QString plain = ZkSystemInfo::openGLDriverKey();
    QCOMPARE(ZkSystemInfo::openGLDriverKey(), plain);
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    const QString software = ZkSystemInfo::openGLDriverKey();
    qunsetenv("LIBGL_ALWAYS_SOFTWARE");
    QVERIFY(software != plain);
    QCOMPARE(ZkSystemInfo::openGLDriverKey(), plain);
}

// A bare application: the usual test set-up of the client's layers maps the
// driver itself, which would hide what the probe leaves behind.
int main(int argc, char* argv[])
{
    ZkTest::isolatePaths();
    QGuiApplication app(argc, argv);
    TestRendererProbe test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_rendererprobe_x11.moc"
