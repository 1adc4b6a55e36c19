#include "share/ZkShareSelectionCell.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QScreen>
#include <QtTest>

// The share chooser's screen thumbnails on a desk of two monitors side by side.
class TestSelectionCellScreens : public QObject
{
    Q_OBJECT

private slots:
    void secondScreenShowsItsOwnPicture();
};

void TestSelectionCellScreens::secondScreenShowsItsOwnPicture()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("needs two monitors");
    QScreen* second = screens.at(1);
    QVERIFY(second->geometry().x() > 0);

    // A red window on the second monitor, 100 px in from its corner.
    QWidget marker;
    QPalette red = marker.palette();
    red.setColor(QPalette::Window, Qt::red);
    marker.setPalette(red);
    marker.setAutoFillBackground(true);
    marker.setWindowFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    marker.setGeometry(QRect(second->geometry().topLeft() + QPoint(100, 100), QSize(400, 300)));
    marker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&marker));

    ZkShareSelectionCell cell;
    ShareSource source;
    source.type = ShareSource::Monitor;
    source.name = second->name();
    source.title = QStringLiteral("当前屏幕");
    QPixmap picture;
    // The picture shows the red window where it stands on that monitor, not
    // whatever lies at those coordinates of the first one.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            cell.setSource(source);
            picture = cell.findChild<QLabel*>(QStringLiteral("imageLabel"))->pixmap(Qt::ReturnByValue);
            return !picture.isNull() && QColor(picture.toImage().pixel(300, 250)) == QColor(Qt::red);
        }(),
        5000);
    QCOMPARE(picture.size(), second->geometry().size());
    QCOMPARE(QColor(picture.toImage().pixel(50, 50)) == QColor(Qt::red), false);
}

ZK_TEST_MAIN(TestSelectionCellScreens)
#include "tst_selectioncellscreens_x11.moc"
