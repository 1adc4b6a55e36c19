#include "annotation/Annotation.h"
#include "annotation/Annotation_ToolBar.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "video/VideoCell.h"
#include "video/ZkVideoCoverProxyWidget.h"

#include <QTemporaryDir>
#include <QtTest>

using KorvSDK::ZkString;
using KorvSDK::ZkVideoStreamInfo;

namespace {
ZkVideoStreamInfo contentStream(const char* name)
{
    ZkVideoStreamInfo info;
    info.callUri = ZkString("200006@mivolane.test");
    info.dataSourceId = ZkString("200006@mivolane.test");
    info.displayName = ZkString(name);
    info.videoState = 0;
    info.isContent = true;
    info.contentWidth = 1920;
    info.contentHeight = 1080;
    info.videoWidth = 1280;
    info.videoHeight = 720;
    info.layoutWidth = 1;
    info.layoutHeight = 1;
    return info;
}
} // namespace

// A content tile's drawing layer: made once while annotation is on, given the
// content's source, gone when annotation ends; pictures saved into a folder.
class TestTileAnnotation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layerFollowsTheSwitch();
    void cameraTileGetsNoLayer();
    void savedPicturesGetFreeNames();

private:
    ZkTest::FakeKorvSdk m_sdk;
};

void TestTileAnnotation::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestTileAnnotation::layerFollowsTheSwitch()
{
    QWidget window;
    window.resize(960, 540);
    VideoCell cell(&window, false);
    cell.setGeometry(0, 0, 960, 540);
    cell.setVideoInfo(contentStream("Frank Wu"));
    window.show();
    Annotation_ToolBar bar;
    QSignalSpy actions(&cell, &VideoCell::sigAnnotationCellAction);

    QPointer<Annotation> layer = cell.setAnnotationState(&bar, true, false);
    QVERIFY(layer);
    QCOMPARE(cell.setAnnotationState(&bar, true, false), layer.data());
    QCOMPARE(layer->sourceId(), QStringLiteral("200006@mivolane.test"));
    QVERIFY(!actions.isEmpty());
    // A save from the layer with content live is only relayed.
    QCOMPARE(cell.setAnnotationState(&bar, true, true), layer.data());
    actions.clear();
    emit layer->sigAnnotationRecvContentAction(AnnotationSave);
    QCOMPARE(actions.count(), 1);

    QCOMPARE(cell.setAnnotationState(nullptr, false, false), static_cast<Annotation*>(nullptr));
    QVERIFY(!layer);
    QCOMPARE(cell.setAnnotationState(nullptr, false, false), static_cast<Annotation*>(nullptr));
}

void TestTileAnnotation::cameraTileGetsNoLayer()
{
    QWidget window;
    VideoCell cell(&window, false);
    ZkVideoStreamInfo camera = contentStream("Grace Lin");
    camera.isContent = false;
    cell.setVideoInfo(camera);
    Annotation_ToolBar bar;
    QCOMPARE(cell.setAnnotationState(&bar, true, false), static_cast<Annotation*>(nullptr));
    // The flag is kept: the layer comes once the tile shows content.
    cell.setVideoInfo(contentStream("Grace Lin"));
    QVERIFY(cell.setAnnotationState(&bar, true, false));
}

void TestTileAnnotation::savedPicturesGetFreeNames()
{
    QWidget window;
    window.resize(640, 360);
    VideoCell cell(&window, false);
    cell.setGeometry(0, 0, 640, 360);
    cell.setVideoInfo(contentStream("../Frank/Wu"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Annotation_ToolBar bar;
    QVERIFY(cell.setAnnotationState(&bar, true, true));
    QTemporaryDir dir;
    QString folder = dir.path();
    const QString first = cell.setDualcontentAnnotationSavePath(folder);
    if (first.isEmpty())
        QSKIP("this platform cannot grab the screen");
    const QString second = cell.setDualcontentAnnotationSavePath(folder);
    QCOMPARE(QFileInfo(first).absolutePath(), QDir(folder).absolutePath());
    QVERIFY(QFileInfo(first).fileName().startsWith(QStringLiteral("_Frank_Wu_")));
    QVERIFY(first.endsWith(QStringLiteral(".png")));
    if (second.left(second.size() - 7) == first.left(first.size() - 4))
        QVERIFY(second.endsWith(QStringLiteral("(1).png")));
    QVERIFY(QFile::exists(first) && QFile::exists(second));

    // A tile whose extra window is being recycled saves nothing.
    cell.setDualContentRecyle(true);
    QVERIFY(cell.setDualcontentAnnotationSavePath(folder).isEmpty());
}

QTEST_MAIN(TestTileAnnotation)
#include "tst_tileannotation.moc"
