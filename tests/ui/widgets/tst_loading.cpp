/*
 * Checks a timer-driven spinner and the overlay that shows one, with a message, on top of its
 * parent. The overlay starts hidden, and startLoading and stopLoading switch its visibility and
 * its spinner together. Geometry and dimming are checked on a shown parent, the start and stop
 * logic on one that is never shown.
 */
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkLoadingWidget.h"
#include "ui/widgets/ZkProgressHUD.h"

#include <QLabel>
#include <QtTest>

class TestLoading : public QObject
{
    Q_OBJECT

private slots:
    void spinnerTurnsAndResumesWhereItStopped();
    void hudCoversItsParentAndFollowsResizes();
    void hudStartsAndStopsItsSpinner();
    void backgroundDimsTheWholeParent();
};

void TestLoading::spinnerTurnsAndResumesWhereItStopped()
{
    ZkLoadingWidget spinner;
    QCOMPARE(spinner.angle(), 0);
    spinner.startLoading();
    QVERIFY(spinner.isLoading());
    QTRY_VERIFY(spinner.angle() >= 30);
    spinner.stopLoading();
    // Read after stopping, so no further tick can change it.
    const int stoppedAt = spinner.angle();
    QVERIFY(stoppedAt % 10 == 0);
    QVERIFY(!spinner.isLoading());
    spinner.startLoading();
    QTRY_VERIFY(spinner.angle() != stoppedAt);
    // A few ticks on from where it stopped, not from the start.
    const int advanced = (spinner.angle() - stoppedAt + 360) % 360;
    // Adding 360 covers a wrap past the full turn: stopped at 350 and now at 20 gives 30. The
    // limit of 100 allows ten steps of 10 degrees.
    QVERIFY2(advanced > 0 && advanced <= 100, qPrintable(QString::number(advanced)));
    QVERIFY(spinner.angle() > 0 && spinner.angle() <= 360);
}

void TestLoading::hudCoversItsParentAndFollowsResizes()
{
    QWidget dialog;
    auto* hud = new ZkProgressHUD(&dialog);
    QVERIFY(!hud->isVisibleTo(&dialog));
    dialog.resize(500, 320);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The overlay is still hidden here, yet it already has the parent's size.
    QCOMPARE(hud->geometry(), QRect(0, 0, 500, 320));
    dialog.resize(640, 480);
    QCOMPARE(hud->size(), QSize(640, 480));
    hud->startLoading();
    // QRect::center rounds down: 640 by 480 gives (319, 239), which a 140 by 108 box at (250, 186)
    // shares.
    QTRY_COMPARE(hud->box()->geometry().center(), QRect(0, 0, 640, 480).center());
    QCOMPARE(hud->box()->size(), QSize(140, 108));
}

void TestLoading::hudStartsAndStopsItsSpinner()
{
    QWidget parent;
    // Declared after its parent, so it is destroyed first and the parent does not try to delete a
    // stack object.
    ZkProgressHUD hud(&parent);
    QCOMPARE(hud.messageLabel()->text(), QStringLiteral("加载中..."));
    hud.setLoadingText(QStringLiteral("正在上传"));
    QCOMPARE(hud.messageLabel()->text(), QStringLiteral("正在上传"));
    hud.startLoading();
    // The parent is never shown, so isVisible would be false either way; isVisibleTo tells whether
    // the overlay itself is hidden.
    QVERIFY(hud.isVisibleTo(&parent));
    QVERIFY(hud.spinner()->isLoading());
    hud.stopLoading();
    QVERIFY(!hud.isVisibleTo(&parent));
    QVERIFY(!hud.spinner()->isLoading());
}

void TestLoading::backgroundDimsTheWholeParent()
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    auto* hud = new ZkProgressHUD(&parent);
    parent.resize(400, 300);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    hud->startLoading();

    // Renders the parent with its children and samples a point near the corner, well clear of the
    // centred box, so the backdrop alone decides the shade.
    const auto cornerShade = [&parent] {
        QImage shot(parent.size(), QImage::Format_ARGB32);
        parent.render(&shot);
        return QColor(shot.pixel(5, 5)).red();
    };
    hud->setBackgroundEnabled(false);
    QCOMPARE(cornerShade(), 255);
    // Three quarters of 255 is 191.25, hence 191 with a tolerance of 2 for rounding.
    hud->setBackgroundEnabled(true);
    // A quarter black over white.
    QVERIFY(qAbs(cornerShade() - 191) <= 2);
}

ZK_TEST_MAIN(TestLoading)
#include "tst_loading.moc"
