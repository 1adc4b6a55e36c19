#include "annotation/Annotation.h"
#include "annotation/Annotation_ToolBar.h"
#include "annotation/annotationdelegate.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QToolButton>
#include <QPainter>
#include <QtTest>

namespace {
constexpr int kPauseContentCapture = 96;
constexpr int kSetNotIgnoreCaptureWnd = 99;
constexpr int kCleanAnnotation = 116;
constexpr int kSendAnnotationLine = 117;

void drag(QWidget* layer, const QPoint& from, const QPoint& to)
{
    QTest::mousePress(layer, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(layer, &move);
    QTest::mouseRelease(layer, Qt::LeftButton, Qt::NoModifier, to);
}

QImage rendered(QWidget* layer)
{
    QImage image(layer->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    layer->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
} // namespace

// Drawing over one's own shared screen: the controller of the shared-area
// frame can put a layer over the area. The tool chosen switches it between
// drawing and letting the pointer through; its strokes show for a second and
// are never sent as line records (the captured picture carries them); the
// others' lines are shown scaled.
class TestLocalShareAnnotation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void layerOverTheSharedArea();
    void toolsSwitchDrawingAndPassingThrough();
    void strokesShowForASecondAndAreNotSent();
    void receivedLinesAreShownScaled();
    void contentLiveSaveLeavesItToTheWindow();
    void ownShareEraserIsFiner();
    void applicationShareDrawsOnlyUnderThePointer();

private:
    ZkTest::FakeKorvSdk m_sdk;
};

void TestLocalShareAnnotation::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestLocalShareAnnotation::init()
{
    m_sdk.clearRequests();
}

void TestLocalShareAnnotation::layerOverTheSharedArea()
{
    Annotation_ToolBar toolbar;
    annotationdelegate delegate(nullptr, 12, 48, false);
    delegate.updateAnnotation(100, 50, 640, 360);
    QCOMPARE(delegate.layer(), nullptr);

    delegate.createAnnotation(&toolbar);
    Annotation* layer = delegate.layer();
    QVERIFY(layer);
    QVERIFY(layer->isLocalShare());
    QCOMPARE(layer->geometry(), QRect(100, 50, 640, 360));
    QVERIFY(layer->isVisible());
    QVERIFY(layer->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(layer->windowFlags() & Qt::BypassWindowManagerHint);
    QVERIFY(layer->testAttribute(Qt::WA_TranslucentBackground));
    // It lets the pointer through until a drawing tool is chosen.
    QVERIFY(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Its strokes must reach the others in the captured picture.
    QCOMPARE(m_sdk.requests(kSetNotIgnoreCaptureWnd).size(), 1);
    delegate.updateAnnotation(0, 0, 320, 200);
    QCOMPARE(layer->geometry(), QRect(0, 0, 320, 200));

    // Without a region it lies inside the frame: half the horizontal inset on
    // the left, right and bottom, half the vertical one at the top.
    QWidget frame;
    frame.setGeometry(200, 100, 800, 600);
    annotationdelegate inFrame(&frame, 12, 48, true);
    inFrame.createAnnotation(&toolbar);
    QVERIFY(inFrame.layer());
    QCOMPARE(inFrame.layer()->geometry(), QRect(QPoint(206, 124), QPoint(993, 693)));
    QVERIFY(!(inFrame.layer()->windowFlags() & Qt::WindowStaysOnTopHint));
}

void TestLocalShareAnnotation::toolsSwitchDrawingAndPassingThrough()
{
    Annotation_ToolBar toolbar;
    annotationdelegate delegate(nullptr, 12, 48, true);
    delegate.updateAnnotation(0, 0, 400, 300);
    delegate.createAnnotation(&toolbar);
    Annotation* layer = delegate.layer();
    QVERIFY(layer);
    delegate.onAnnotationSwitch(true);
    QVERIFY(layer->annotationOn());
    QSignalSpy sponsored(&delegate, &annotationdelegate::sigSponsorAnnotationAction);

    struct Step
    {
        const char* what;
        std::function<void()> act;
        bool takesPointer;
    };
    const QList<Step> steps{
        {"highlighter", [&] { emit toolbar.sigAnnotationAction(AnnotationHighlighter); }, true},
        {"over the sharing toolbar", [&] { delegate.isEnterShareToolBarZone(true); }, false},
        {"mouse tool", [&] { emit toolbar.sigAnnotationAction(AnnotationMouse); }, false},
        {"pencil", [&] { emit toolbar.sigAnnotationAction(AnnotationPencil); }, true},
        // A pause changes nothing on the layer.
        {"paused", [&] { delegate.setContentPause(true); }, true},
    };
    for (const Step& step : steps) {
        step.act();
        QVERIFY2(layer->testAttribute(Qt::WA_TransparentForMouseEvents) == !step.takesPointer, step.what);
        QVERIFY2(layer->isVisible(), step.what);
    }
    // Entering the toolbar's zone hands the mouse tool round; leaving gives the tool back.
    const QList<AnnotationAction> expected{AnnotationHighlighter, AnnotationMouse, AnnotationMouse, AnnotationPencil};
    QCOMPARE(sponsored.count(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(sponsored.at(i).first().value<AnnotationAction>(), expected.at(i));
    delegate.isEnterShareToolBarZone(false);
    QCOMPARE(sponsored.last().first().value<AnnotationAction>(), AnnotationPencil);
    delegate.onAnnotationSwitch(false);
    QVERIFY(!layer->annotationOn());
}

void TestLocalShareAnnotation::ownShareEraserIsFiner()
{
    Annotation_ToolBar toolbar;
    toolbar.toolButton(AnnotationEraser)->click();
    annotationdelegate delegate(nullptr, 12, 48, false);
    delegate.updateAnnotation(0, 0, 400, 300);
    delegate.createAnnotation(&toolbar);
    Annotation* layer = delegate.layer();
    QVERIFY(layer);
    // Set up from the tool bar with the finer eraser of this mode.
    layer->setShareItemFocusContentInfo();
    QCOMPARE(layer->tool(), int(AnnotationEraser));
    QCOMPARE(layer->penWidth(), 25.0f);
    emit toolbar.sigAnnotationAction(AnnotationPencil);
    QCOMPARE(layer->penWidth(), 3.0f);
    emit toolbar.sigAnnotationAction(AnnotationEraser);
    QCOMPARE(layer->penWidth(), 25.0f);
    drag(layer, QPoint(100, 100), QPoint(200, 100));
    QCOMPARE(layer->shownLines().last().width, 25);

    // A layer over a video tile keeps the wide eraser.
    Annotation tile(&toolbar, false, nullptr, QPoint());
    emit toolbar.sigAnnotationAction(AnnotationEraser);
    QCOMPARE(tile.penWidth(), 30.0f);
}

void TestLocalShareAnnotation::applicationShareDrawsOnlyUnderThePointer()
{
    Annotation_ToolBar toolbar;
    annotationdelegate delegate(nullptr, 12, 48, false);
    delegate.updateAnnotation(100, 50, 400, 300);
    // Without a layer the pointer changes nothing.
    delegate.appShareMouseHandle(QPoint(0, 0));
    delegate.createAnnotation(&toolbar);
    Annotation* layer = delegate.layer();
    QVERIFY(layer);
    emit toolbar.sigAnnotationAction(AnnotationPencil);
    QVERIFY(!layer->testAttribute(Qt::WA_TransparentForMouseEvents));

    // A whole screen: the pointer's place does not matter.
    delegate.appShareMouseHandle(QPoint(10, 10));
    QVERIFY(!layer->testAttribute(Qt::WA_TransparentForMouseEvents));

    delegate.updateAppShareState(true);
    QVERIFY(delegate.applicationShare());
    struct Step
    {
        QPoint at;
        bool takesPointer;
    };
    const QList<Step> steps{{QPoint(10, 10), false},   {QPoint(300, 200), true}, {QPoint(499, 349), true},
                            {QPoint(500, 200), false}, {QPoint(300, 49), false}, {QPoint(100, 50), true}};
    for (const Step& step : steps) {
        delegate.appShareMouseHandle(step.at);
        QVERIFY2(layer->testAttribute(Qt::WA_TransparentForMouseEvents) == !step.takesPointer,
                 qPrintable(QStringLiteral("%1,%2").arg(step.at.x()).arg(step.at.y())));
    }
}

void TestLocalShareAnnotation::strokesShowForASecondAndAreNotSent()
{
    Annotation_ToolBar toolbar;
    annotationdelegate delegate(nullptr, 12, 48, false);
    delegate.updateAnnotation(0, 0, 400, 300);
    delegate.onAnnotationSwitch(true);
    delegate.createAnnotation(&toolbar);
    Annotation* layer = delegate.layer();
    QVERIFY(layer);
    emit toolbar.sigAnnotationAction(AnnotationPencil);
    QSignalSpy sponsored(&delegate, &annotationdelegate::sigSponsorAnnotationAction);

    drag(layer, QPoint(20, 150), QPoint(380, 150));
    emit toolbar.sigAnnotationAction(AnnotationEraser);
    drag(layer, QPoint(300, 140), QPoint(300, 160));
    QCOMPARE(layer->shownLines().size(), 2);
    // The picture carries the strokes; none goes out as a line record.
    QVERIFY(m_sdk.requests(kSendAnnotationLine).isEmpty());
    const QImage picture = rendered(layer);
    // A press adds no point: the pencil runs from the first move on.
    QCOMPARE(picture.pixelColor(240, 150).red(), 255);
    QVERIFY(picture.pixelColor(240, 150).alpha() > 200);
    // The eraser wiped the pencil where it passed.
    QVERIFY(picture.pixelColor(300, 150).alpha() < 10);
    // Each leaves a second after its release.
    QTRY_VERIFY_WITH_TIMEOUT(layer->shownLines().isEmpty(), 5000);

    drag(layer, QPoint(20, 100), QPoint(380, 100));
    emit toolbar.sigAnnotationAction(AnnotationCleanAll);
    QCOMPARE(m_sdk.requests(kCleanAnnotation).size(), 1);
    QVERIFY(layer->shownLines().isEmpty());
    // The clean is told on a second later, for the sharing toolbar to follow.
    QTRY_VERIFY_WITH_TIMEOUT(!sponsored.isEmpty() && sponsored.last().first().value<AnnotationAction>()
                                                         == AnnotationCleanAll,
                             5000);
}

void TestLocalShareAnnotation::receivedLinesAreShownScaled()
{
    Annotation_ToolBar toolbar;
    annotationdelegate delegate(nullptr, 12, 48, false);
    delegate.updateAnnotation(0, 0, 400, 200);
    delegate.onAnnotationSwitch(true);
    delegate.createAnnotation(&toolbar);
    Annotation* layer = delegate.layer();
    QVERIFY(layer);

    ZkUI::UILine line;
    line.type = AnnotationPencil;
    line.color = QStringLiteral("#2081bfff");
    line.width = 3;
    line.isEnd = true;
    line.points = {QPoint(100, 500), QPoint(900, 500)};
    layer->onAnnotationRecvLine(line);
    QCOMPARE(layer->shownLines().size(), 1);
    QCOMPARE(layer->shownLines().first().points, QVector<QPoint>({QPoint(40, 100), QPoint(360, 100)}));
    QCOMPARE(rendered(layer).pixelColor(200, 100).blue(), 0xbf);

    // The others' clean clears the layer too.
    layer->onAnnotationClean();
    QVERIFY(layer->shownLines().isEmpty());
}

void TestLocalShareAnnotation::contentLiveSaveLeavesItToTheWindow()
{
    Annotation_ToolBar toolbar;
    toolbar.show();
    annotationdelegate delegate(nullptr, 12, 48, false);
    delegate.updateAnnotation(0, 0, 400, 200);
    delegate.isMonitorShare(&toolbar, false, true, true);
    delegate.createAnnotation(&toolbar);
    QVERIFY(delegate.layer());
    QSignalSpy sponsored(&delegate, &annotationdelegate::sigSponsorAnnotationAction);

    // With content live the window asks for a folder: the controller only
    // hides the tool bar, opens no dialog and leaves the capture running.
    emit toolbar.sigAnnotationAction(AnnotationSave);
    QCOMPARE(sponsored.count(), 1);
    QCOMPARE(sponsored.first().first().value<AnnotationAction>(), AnnotationSave);
    QVERIFY(toolbar.isHidden());
    QCOMPARE(delegate.saveDialog(), nullptr);
    QVERIFY(m_sdk.requests(kPauseContentCapture).isEmpty());

    // The window's save then brings the tool bar back.
    QString none;
    delegate.setDualcontentAnnotationSaveInfos(none);
    QTRY_VERIFY_WITH_TIMEOUT(toolbar.isVisible(), 5000);
}

ZK_TEST_MAIN(TestLocalShareAnnotation)

#include "tst_localshareannotation.moc"
