#include "support/TestEnvironment.h"
#include "video/ZkContainerWidget.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

// The overlay container glued over a host widget: it follows the host's window,
// except to a place with a negative coordinate.
class TestContainerWidget : public QObject
{
    Q_OBJECT

private slots:
    void publishesItselfOnTheHost();
    void followsTheWindow_data();
    void followsTheWindow();
    void keepsItsPlaceAtNegativeCoordinates_data();
    void keepsItsPlaceAtNegativeCoordinates();
    void ownMovesOnlyWithMoveOnlyWhenChanged();
    void followHostPutsItBackOverTheHost();
    void followsMinimisingWhenAsked();
    void toolWindowIsBlackAndOpaque();

private:
    struct Fixture
    {
        QWidget window;
        QWidget* host = nullptr;
        ZkContainerWidget* container = nullptr;
    };
    static void _build(Fixture& fixture);
    static QRect _over(Fixture& fixture) { return QRect(fixture.host->mapToGlobal(QPoint(0, 0)), QSize(200, 120)); }
};

void TestContainerWidget::_build(Fixture& fixture)
{
    fixture.window.setObjectName(QStringLiteral("hostWindow"));
    // Frameless, as the windows that hold containers are.
    fixture.window.setWindowFlags(Qt::FramelessWindowHint);
    fixture.window.resize(400, 300);
    auto* layout = new QVBoxLayout(&fixture.window);
    layout->setContentsMargins(20, 40, 0, 0);
    fixture.host = new QWidget(&fixture.window);
    fixture.host->setFixedSize(200, 120);
    layout->addWidget(fixture.host, 0, Qt::AlignLeft | Qt::AlignTop);
    fixture.container = ZkContainerWidget::createContainer(fixture.host, nullptr);
    fixture.window.move(100, 50);
    fixture.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QTRY_VERIFY(fixture.container->isVisible());
}

void TestContainerWidget::publishesItselfOnTheHost()
{
    QWidget host;
    {
        ZkContainerWidget* container = ZkContainerWidget::createContainer(&host, nullptr);
        QCOMPARE(ZkContainerWidget::get(&host), container);
        QCOMPARE(host.property("zk.video.proxy.widget").value<QWidget*>(), container);
        QVERIFY(container->isHidden());
        QVERIFY(container->windowFlags().testFlag(Qt::Tool));
        QVERIFY(container->windowFlags().testFlag(Qt::FramelessWindowHint));
        // Widgets reparented into it are not listed.
        auto* overlay = new QWidget(container);
        QVERIFY(!container->contains(overlay));
        QCOMPARE(container->widget(0), nullptr);
        delete container;
    }
    QCOMPARE(ZkContainerWidget::get(&host), nullptr);
    QVERIFY(!host.property("zk.video.proxy.widget").isValid());
    QCOMPARE(ZkContainerWidget::get(nullptr), nullptr);
}

void TestContainerWidget::followsTheWindow_data()
{
    QTest::addColumn<QPoint>("windowPos");
    QTest::newRow("right of the origin") << QPoint(100, 50);
    QTest::newRow("elsewhere") << QPoint(300, 200);
}

void TestContainerWidget::followsTheWindow()
{
    QFETCH(QPoint, windowPos);
    Fixture fixture;
    _build(fixture);
    fixture.window.move(windowPos);
    // The window is where the row puts it, negative coordinates included, so
    // each row tests the place it names.
    QTRY_COMPARE(fixture.window.pos(), windowPos);
    // Over the host: 20 px right of and 40 px below the window's inside.
    const QPoint inside = fixture.window.mapToGlobal(QPoint(0, 0));
    QTRY_COMPARE(fixture.container->geometry(), QRect(inside + QPoint(20, 40), QSize(200, 120)));
    QCOMPARE(fixture.host->property("zkcontainer.reference.topleft").toPoint(), QPoint(20, 40));
}

void TestContainerWidget::keepsItsPlaceAtNegativeCoordinates_data()
{
    QTest::addColumn<QPoint>("windowPos");
    // The host 20 px right of the window's inside is still left of the origin.
    QTest::newRow("host left of the origin") << QPoint(-100, 50);
    // The window above the origin, the host (40 px down) below it.
    QTest::newRow("window above the origin") << QPoint(60, -30);
}

void TestContainerWidget::keepsItsPlaceAtNegativeCoordinates()
{
    QFETCH(QPoint, windowPos);
    Fixture fixture;
    _build(fixture);
    QTRY_COMPARE(fixture.container->geometry(), _over(fixture));
    const QRect before = _over(fixture);
    fixture.window.move(windowPos);
    QTRY_COMPARE(fixture.window.pos(), windowPos);
    QCOMPARE(fixture.container->geometry(), before);
    // Back at a place it may take, it follows again.
    fixture.window.move(150, 80);
    QTRY_COMPARE(fixture.container->geometry(), _over(fixture));
}

void TestContainerWidget::ownMovesOnlyWithMoveOnlyWhenChanged()
{
    Fixture fixture;
    _build(fixture);
    QTRY_COMPARE(fixture.container->geometry(), _over(fixture));
    // Without the attribute its own move is left alone.
    fixture.container->move(10, 10);
    QCOMPARE(fixture.container->pos(), QPoint(10, 10));
    fixture.container->setContainerAttribute(ZkCW::MoveOnlyWhenChanged, true);
    QVERIFY(fixture.container->containerAttributes().testFlag(ZkCW::MoveOnlyWhenChanged));
    fixture.container->move(15, 15);
    QTRY_COMPARE(fixture.container->geometry(), _over(fixture));
    fixture.container->setContainerAttributes(ZkCW::ContainerDefault);
    QCOMPARE(fixture.container->containerAttributes(), ZkCW::ContainerAttributes(ZkCW::ContainerDefault));
}

void TestContainerWidget::followHostPutsItBackOverTheHost()
{
    Fixture fixture;
    _build(fixture);
    QTRY_COMPARE(fixture.container->geometry(), _over(fixture));
    fixture.container->move(10, 10);
    ZkContainerWidget::followHost(fixture.host);
    QCOMPARE(fixture.container->geometry(), _over(fixture));
    // Hosts without a container are left alone: none is made for them, and
    // the container of another host stays where it is.
    QWidget bare;
    ZkContainerWidget::followHost(&bare);
    ZkContainerWidget::followHost(nullptr);
    QCOMPARE(ZkContainerWidget::get(&bare), nullptr);
    QCOMPARE(fixture.container->geometry(), _over(fixture));
}

void TestContainerWidget::followsMinimisingWhenAsked()
{
    // As the meeting window uses it: the container of a window itself.
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(300, 200);
    window.move(120, 70);
    ZkContainerWidget* container = ZkContainerWidget::createContainer(&window, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(container->isVisible());
    // Hidden with its window (as a minimised window's hide would), it comes
    // back with the window's return to the normal state.
    container->setContainerAttribute(ZkCW::FollowWindowMinimized, true);
    container->hide();
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(container->isVisible());
    QTRY_COMPARE(container->geometry(), QRect(window.mapToGlobal(QPoint(0, 0)), window.size()));
}

void TestContainerWidget::toolWindowIsBlackAndOpaque()
{
    QWidget parent;
    QWidget* tool = ZkContainerWidget::createToolWindow(&parent, true);
    QCOMPARE(tool->objectName(), QStringLiteral("videoWidget"));
    QCOMPARE(tool->windowFlags() & (Qt::Tool | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint),
             Qt::Tool | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    QVERIFY(!tool->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(tool->testAttribute(Qt::WA_Hover));
    QVERIFY(tool->hasMouseTracking());
    tool->resize(40, 30);
    const QImage picture = tool->grab().toImage();
    QCOMPARE(picture.pixelColor(20, 15), QColor(Qt::black));
}

ZK_TEST_MAIN(TestContainerWidget)
#include "tst_containerwidget.moc"
