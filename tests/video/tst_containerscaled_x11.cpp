#include "ui/framework/ZkHDPIScaling.h"
#include "video/ZkContainerWidget.h"

#include <QProcess>
#include <QtTest>

// Set before the application object reads it.
const bool kScaled = qputenv("QT_SCALE_FACTOR", "1.25");

// At a scale above 1 the overlay container is translucent wherever a
// compositor blends windows; only without one is it opaque and masked.
class TestContainerScaled : public QObject
{
    Q_OBJECT

private slots:
    void opaqueWithoutACompositor();
    void translucentUnderACompositor();
    void cleanupTestCase();

private:
    QProcess m_compositor;
};

void TestContainerScaled::opaqueWithoutACompositor()
{
    QVERIFY(kScaled);
    QCOMPARE(qApp->devicePixelRatio(), 1.25);
    QVERIFY(!ZkHDPIScaling::isWMCompositionEnable());
    QWidget host;
    QVERIFY(!ZkContainerWidget::createContainer(&host, nullptr)->isTranslucent());
}

void TestContainerScaled::translucentUnderACompositor()
{
    m_compositor.start(QStringLiteral("xcompmgr"), QStringList());
    QVERIFY2(m_compositor.waitForStarted(), "xcompmgr did not start");
    QVERIFY(QTest::qWaitFor([] { return ZkHDPIScaling::isWMCompositionEnable(); }, 10000));
    QWidget host;
    ZkContainerWidget* container = ZkContainerWidget::createContainer(&host, nullptr);
    QVERIFY(container->isTranslucent());
    QVERIFY(container->testAttribute(Qt::WA_TranslucentBackground));
}

void TestContainerScaled::cleanupTestCase()
{
    if (m_compositor.state() == QProcess::NotRunning)
        return;
    m_compositor.terminate();
    m_compositor.waitForFinished(5000);
}

QTEST_MAIN(TestContainerScaled)
#include "tst_containerscaled_x11.moc"
