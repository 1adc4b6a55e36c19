/*
 * Places a 640 by 360 content tile on the second X screen, saves its annotated picture, and
 * compares the file with what that screen shows. One colour links the two: it is read from the
 * screen first, then counted in the saved file. The fake SDK must be installed before the
 * adaptor's init, which the test needs to have succeeded.
 */
#include "annotation/Annotation_ToolBar.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/PictureColours.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"
#include "video/VideoCell.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using KorvSDK::ZkString;
using KorvSDK::ZkVideoStreamInfo;

// The annotated picture of a content tile on the second of two screens, as
// an extra window shows it: the file holds the tile, not some other place.
class TestTileSaveX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void savedPictureShowsTheTileOnTheSecondScreen();

private:
    ZkTest::FakeKorvSdk m_sdk;
};

void TestTileSaveX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("needs the test X server");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestTileSaveX11::savedPictureShowsTheTileOnTheSecondScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QVERIFY2(screens.size() >= 2, "runs on two screens");
    QScreen* second = screens.at(1);
    QVERIFY(second->geometry().left() > 0);

    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    // The offset of (300, 200) counts from the second screen's own corner, so the window's global
    // position is that corner plus the offset.
    window.setGeometry(QRect(second->geometry().topLeft() + QPoint(300, 200), QSize(640, 360)));
    VideoCell cell(&window, false);
    cell.setGeometry(0, 0, 640, 360);
    ZkVideoStreamInfo content;
    content.callUri = ZkString("200006@mivolane.test");
    content.dataSourceId = ZkString("200006@mivolane.test");
    content.displayName = ZkString("Frank Wu");
    content.isContent = true;
    content.videoWidth = 1280;
    content.videoHeight = 720;
    cell.setVideoInfo(content);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.screen(), second);
    Annotation_ToolBar bar;
    QVERIFY(cell.setAnnotationState(&bar, true, false));
    // The ground of the tile's state panel, read from the whole second screen
    // once it is drawn: the desktop around the window is black.
    const QPoint corner = cell.mapToGlobal(QPoint(4, 4)) - second->geometry().topLeft();
    QColor ground;
    // Each retry grabs the screen again and assigns ground inside the condition, so the loop ends
    // with the first colour that is not near black.
    QTRY_VERIFY(!ZkTest::near(ground = second->grabWindow(0).toImage().pixelColor(corner), Qt::black));
    ZkX11::screenshot(QStringLiteral("tilesave-second-screen.png"));

    QTemporaryDir dir;
    QString folder = dir.path();
    const QString path = cell.setDualcontentAnnotationSavePath(folder);
    QVERIFY(!path.isEmpty());
    const QImage saved(path);
    QVERIFY(!saved.isNull());
    QCOMPARE(saved.size(), cell.size());
    const int shown = ZkTest::pixelsLike(saved, ground);
    // The size check above makes this 640 * 360 = 230400 pixels, so more than 115200 must match;
    // the rest leaves room for whatever else the tile draws.
    QVERIFY2(shown * 2 > saved.width() * saved.height(),
             qPrintable(QStringLiteral("%1 of %2 pixels show the tile's ground").arg(shown).arg(saved.width() * saved.height())));
}

ZK_TEST_MAIN(TestTileSaveX11)
#include "tst_tilesave_x11.moc"
