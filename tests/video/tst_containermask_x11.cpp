#include "support/X11Tools.h"
#include "video/ZkContainerWidget.h"

#include <QLabel>
#include <QtTest>

// The overlay container on an X server without a compositor: it is opaque
// and masked to what its overlays paint. An overlay shown after the container
// had nothing to show (a name strip or watermark coming later) must reach the
// screen.
class TestContainerMask : public QObject
{
    Q_OBJECT

private slots:
    void overlayShownLaterIsDrawn();
};

void TestContainerMask::overlayShownLaterIsDrawn()
{
    QWidget host;
    host.setObjectName(QStringLiteral("maskHost"));
    host.setStyleSheet(QStringLiteral("#maskHost{background-color:black}"));
    host.setAttribute(Qt::WA_StyledBackground);
    host.setGeometry(100, 100, 400, 300);
    ZkContainerWidget* container = ZkContainerWidget::createContainer(&host, nullptr);
    if (container->isTranslucent())
        QSKIP("a compositor blends the container: no mask is taken");
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTRY_VERIFY(container->isVisible());
    // Nothing painted yet: the container keeps a single pixel.
    QTRY_COMPARE(container->mask(), QRegion(0, 0, 1, 1));

    auto* strip = new QLabel(container);
    strip->setStyleSheet(QStringLiteral("background-color:#ff0000"));
    strip->setGeometry(50, 200, 160, 40);
    strip->show();

    QTRY_VERIFY(container->mask().contains(QRect(50, 200, 160, 40)));
    const QRect onScreen(container->mapToGlobal(QPoint(50, 200)), QSize(160, 40));
    QTRY_VERIFY2(ZkX11::redPixels(ZkX11::grab(onScreen)) > 160 * 40 * 9 / 10,
                 "the strip shown after an empty mask is not on the screen");
}

QTEST_MAIN(TestContainerMask)
#include "tst_containermask_x11.moc"
