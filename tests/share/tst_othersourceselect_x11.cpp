#include "share/ShareOtherSourceSelect.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QPointer>
#include <QScreen>
#include <QtTest>

namespace {
// The chooser is looked at as users with a 125 % desktop see it.
const bool kScaled = qputenv("QT_SCALE_FACTOR", "1.25");

bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}
} // namespace

// The other-video-source chooser as it shows: centred on its screen, its dark
// title strip over the white body.
class TestOtherSourceSelectX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void centredWithItsDarkStrip();
};

void TestOtherSourceSelectX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("needs the test X server");
    QVERIFY(kScaled);
}

void TestOtherSourceSelectX11::centredWithItsDarkStrip()
{
    QPointer<ShareOtherSourceSelect> dialog = new ShareOtherSourceSelect(false, nullptr);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->devicePixelRatioF(), 1.25);
    const QRect available = dialog->screen()->availableGeometry();
    QVERIFY2(qAbs(dialog->frameGeometry().center().x() - available.center().x()) <= 2
                 && qAbs(dialog->frameGeometry().center().y() - available.center().y()) <= 2,
             qPrintable(QStringLiteral("at %1,%2").arg(dialog->x()).arg(dialog->y())));

    // On the screen: the strip is dark and the body below it white.
    const QWidget* strip = dialog->findChild<QWidget*>(QStringLiteral("title"));
    QVERIFY(strip);
    const qreal scale = 1.25;
    const QPoint stripAt = strip->mapToGlobal(QPoint(20, strip->height() / 2));
    const QPoint bodyAt = dialog->mapToGlobal(QPoint(10, dialog->height() - 10));
    QImage screen;
    QTRY_VERIFY(near((screen = dialog->screen()->grabWindow(0).toImage())
                         .pixelColor(qRound(stripAt.x() * scale), qRound(stripAt.y() * scale)),
                     QColor(42, 46, 51)));
    QVERIFY(near(screen.pixelColor(qRound(bodyAt.x() * scale), qRound(bodyAt.y() * scale)), Qt::white));
    ZkX11::screenshot(QStringLiteral("othersource-chooser.png"));
    dialog->close();
    QTRY_VERIFY(dialog.isNull());
}

ZK_TEST_MAIN(TestOtherSourceSelectX11)
#include "tst_othersourceselect_x11.moc"
