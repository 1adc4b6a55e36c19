/*
 * Drives a VideoCell through annotation switching, stacking and picture saving, with a fake SDK
 * behind the adaptor. setAnnotationState() is at the centre: it makes the drawing layer for a
 * content tile, returns the same one when asked again, and removes it when annotation is off or
 * the tile shows a camera. Saving is tried into a folder, where names are generated, and through a
 * file dialog that a polling timer answers. The tests build their own window, cell and tool bar
 * and share only the fake SDK.
 */
#include "annotation/Annotation.h"
#include "annotation/Annotation_ToolBar.h"
#include "app/ZkSafeFileName.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "video/VideoCell.h"
#include "video/ZkVideoCoverProxyWidget.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using KorvSDK::ZkString;
using KorvSDK::ZkVideoStreamInfo;

namespace {
// Describes a content stream; tests that need a camera copy it and clear isContent. The data
// source id is what the layer must later report as its sourceId().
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

// Hands the next file dialog to `answer` once it shows.
void whenFileDialogShows(QObject* context, std::function<void(QFileDialog*)> answer)
{
    // The dialog keeps the caller busy until it closes, so it can't be answered by the lines after
    // the call. A timer still fires inside the dialog's event loop. If no dialog shows, it goes on
    // polling until the context is destroyed.
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, answer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog && dialog->isVisible()) {
                // Stopped before answering, so that events run by the answer can't bring it here a
                // second time. The timer is in the middle of its own signal, which is why it is
                // deleted later and not at once.
                poll->deleteLater();
                poll->stop();
                answer(dialog);
                return;
            }
        }
    });
    poll->start(20);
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
    void layerStaysOnTopInTheProxyHost();
    void savedPicturesGetFreeNames_data();
    void savedPicturesGetFreeNames();
    void saveAsksForAFileName_data();
    void saveAsksForAFileName();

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

    // A QPointer turns null when the layer is destroyed, so the test can see that without touching
    // a dead object.
    QPointer<Annotation> layer = cell.setAnnotationState(&bar, true, false);
    QVERIFY(layer);
    // Asking again must not make a second layer.
    QCOMPARE(cell.setAnnotationState(&bar, true, false), layer.data());
    QCOMPARE(layer->sourceId(), QStringLiteral("200006@mivolane.test"));
    QVERIFY(!actions.isEmpty());
    // A save from the layer with content live is only relayed.
    QCOMPARE(cell.setAnnotationState(&bar, true, true), layer.data());
    // Setting up the layer has emitted actions already; cleared, so that the count below is of the
    // save alone.
    actions.clear();
    emit layer->sigAnnotationRecvContentAction(AnnotationSave);
    QCOMPARE(actions.count(), 1);

    QCOMPARE(cell.setAnnotationState(nullptr, false, false), static_cast<Annotation*>(nullptr));
    // No events run in between, so the layer has to be deleted inside the call; a deleteLater()
    // would leave it alive here.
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
    // Annotation is on, but the tile shows no content: the kind of stream decides as well.
    QCOMPARE(cell.setAnnotationState(&bar, true, false), static_cast<Annotation*>(nullptr));
    // The flag is kept: the layer comes once the tile shows content.
    cell.setVideoInfo(contentStream("Grace Lin"));
    QPointer<Annotation> layer = cell.setAnnotationState(&bar, true, false);
    QVERIFY(layer);

    // The tile turns to a camera with annotation still on: the next switch
    // takes the layer away, and brings it back with content.
    cell.setVideoInfo(camera);
    QCOMPARE(cell.setAnnotationState(&bar, true, false), static_cast<Annotation*>(nullptr));
    QVERIFY(!layer);
    // The cell must have dropped its own pointer too, not just deleted the layer.
    QVERIFY(!cell.annotationLayer());
    cell.setVideoInfo(contentStream("Grace Lin"));
    QVERIFY(cell.setAnnotationState(&bar, true, false));
}

void TestTileAnnotation::layerStaysOnTopInTheProxyHost()
{
    // The host the overlays move into while video shows, with another
    // tile's overlay in it already.
    QWidget window;
    window.resize(960, 540);
    QWidget area(&window);
    area.setGeometry(0, 0, 960, 540);
    QWidget host(&window);
    host.setGeometry(area.geometry());
    QWidget other(&host);
    other.setGeometry(0, 0, 960, 540);
    // The host is made known through a property on the cell's parent; attachProxyWidget() is
    // expected to move the overlay there.
    area.setProperty("zk.video.proxy.widget", QVariant::fromValue<QWidget*>(&host));
    VideoCell cell(&area, false);
    cell.setGeometry(0, 0, 480, 270);
    cell.setVideoInfo(contentStream("Frank Wu"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Annotation_ToolBar bar;
    QPointer<Annotation> layer = cell.setAnnotationState(&bar, true, false);
    QVERIFY(layer);
    // Qt keeps sibling widgets in stacking order within children(), and raise() puts one last, so
    // the last widget child is the topmost. Children that aren't widgets are passed over.
    const auto onTop = [](QWidget* widget) {
        QWidget* last = nullptr;
        for (QObject* child : widget->parentWidget()->children()) {
            if (child->isWidgetType())
                last = static_cast<QWidget*>(child);
        }
        return last == widget;
    };
    // Counts reports with 0 as the first argument and true as the second. The whole && expression
    // is the condition of ?:, so a report adds 1 only if both hold.
    const auto raisedReports = [](const QSignalSpy& spy) {
        int count = 0;
        for (const QList<QVariant>& args : spy)
            count += args.at(0).toInt() == 0 && args.at(1).toBool() ? 1 : 0;
        return count;
    };

    // Lowered first, so that finding it on top afterwards proves that attaching raised it.
    layer->lower();
    QSignalSpy actions(&cell, &VideoCell::sigAnnotationCellAction);
    cell.attachProxyWidget();
    QCOMPARE(cell.overlay()->parentWidget(), &host);
    QVERIFY(onTop(layer));
    // Both checks can hold together only because the two have different parents: the layer leads
    // its own siblings, the overlay those in the host.
    QVERIFY(onTop(cell.overlay()));
    QVERIFY(raisedReports(actions) >= 1);

    // Something else came on top; moving the tile puts the layer back above.
    other.raise();
    layer->lower();
    actions.clear();
    cell.move(40, 30);
    // The host has the same geometry as the cell's parent, so the overlay's place in it has the
    // same numbers as the cell's.
    QCOMPARE(cell.overlay()->geometry(), QRect(40, 30, 480, 270));
    QVERIFY(onTop(layer));
    QVERIFY(onTop(cell.overlay()));
    QVERIFY(raisedReports(actions) >= 1);
}

void TestTileAnnotation::savedPicturesGetFreeNames_data()
{
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("safeName");
    // The leading dots go and the slashes become underscores, which leaves nothing that could act
    // as a path.
    QTest::newRow("path in the name") << "../Frank/Wu"
                                      << "_Frank_Wu";
    // 300 bytes of name: the picture's name is cut to fit the file system.
    QTest::newRow("long CJK name") << QString(100, QChar(0x4F1A)) << QString(70, QChar(0x4F1A));
}

void TestTileAnnotation::savedPicturesGetFreeNames()
{
    QFETCH(QString, displayName);
    QFETCH(QString, safeName);
    QWidget window;
    window.resize(640, 360);
    VideoCell cell(&window, false);
    cell.setGeometry(0, 0, 640, 360);
    const QByteArray name = displayName.toUtf8();
    cell.setVideoInfo(contentStream(name.constData()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Annotation_ToolBar bar;
    QVERIFY(cell.setAnnotationState(&bar, true, true));
    QTemporaryDir dir;
    QString folder = dir.path();
    // The names of this second and the next few are taken: every save must
    // find the numbered name, whichever second it runs in.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList stamps;
    QStringList taken;
    // Ten stamps are taken, so both saves must run within that span. A later one would find its
    // plain name free and miss the number expected below.
    for (int second = 0; second < 10; ++second) {
        stamps << now.addSecs(second).toString(QStringLiteral("yyyyMMddhhmmss"));
        const QString tail = QLatin1Char('_') + stamps.last() + QStringLiteral(".png");
        // withSuffix() is told the tail but returns the name without it, so the tail is added
        // here.
        taken << ZkSafeFileName::withSuffix(displayName, tail) + tail;
        QFile file(dir.filePath(taken.last()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("taken");
    }

    const QString first = cell.setDualcontentAnnotationSavePath(folder);
    QVERIFY2(!first.isEmpty(), "the tile's picture was not saved");
    // Likely within the same second as the first save, and must still get a path of its own.
    const QString second = cell.setDualcontentAnnotationSavePath(folder);
    QVERIFY(!second.isEmpty());
    QVERIFY(first != second);
    for (const QString& path : {first, second}) {
        const QFileInfo saved(path);
        const QString fileName = saved.fileName();
        // A display name with "../" in it must not lead out of the chosen folder.
        QCOMPARE(saved.absolutePath(), QDir(folder).absolutePath());
        QVERIFY2(fileName.startsWith(safeName), qPrintable(fileName));
        // The limit counts bytes, not characters: the expected start of the long name is 70 x 3 =
        // 210 bytes, and the underscore, 14 digits, "(1)" and ".png" add 22.
        QVERIFY(fileName.toUtf8().size() <= 255);
        // The time stamp kept whole, then the first free number.
        const QRegularExpression numbered(QStringLiteral("_(\\d{14})\\(([12])\\)\\.png$"));
        // Group 1 is the time stamp, group 2 the number. Two saves in one second give (1) and (2);
        // if the clock moves on between them, both give (1).
        const QRegularExpressionMatch match = numbered.match(fileName);
        QVERIFY2(match.hasMatch(), qPrintable(fileName));
        QVERIFY2(stamps.contains(match.captured(1)), qPrintable(fileName));
        QVERIFY(!QImage(path).isNull());
    }
    // Ten taken, two new: neither save overwrote a file.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 12);
    // The taken files are untouched.
    for (const QString& picture : taken) {
        QFile file(dir.filePath(picture));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("taken"));
    }

    // A tile whose extra window is being recycled saves nothing.
    cell.setDualContentRecyle(true);
    QVERIFY(cell.setDualcontentAnnotationSavePath(folder).isEmpty());
}

void TestTileAnnotation::saveAsksForAFileName_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("file chosen") << true;
    QTest::newRow("cancelled") << false;
}

void TestTileAnnotation::saveAsksForAFileName()
{
    QFETCH(bool, chosen);
    QWidget window;
    window.resize(640, 360);
    VideoCell cell(&window, false);
    cell.setGeometry(0, 0, 640, 360);
    cell.setVideoInfo(contentStream("Frank Wu"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Annotation_ToolBar bar;
    QPointer<Annotation> layer = cell.setAnnotationState(&bar, true, false);
    QVERIFY(layer);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picture"));
    QString title;
    QStringList filters;
    QString suffix;
    // Starts as true, so the check below fails if no dialog was ever answered.
    bool qtsOwn = true;
    // Must be set up before the signal is emitted. The answer writes to this function's locals by
    // reference, and runs while the emit below is still waiting on the dialog.
    whenFileDialogShows(this, [&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        qtsOwn = dialog->testOption(QFileDialog::DontUseNativeDialog);
        if (!chosen) {
            dialog->reject();
            return;
        }
        // This line edit belongs to the dialog Qt builds from widgets, used where the platform
        // offers none of its own.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file);
        // accept() is protected in QFileDialog, but as a slot it can be called by name.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // Returns once the dialog is closed and the save is done, so the results can be checked
    // straight away.
    emit layer->sigAnnotationRecvContentAction(AnnotationSave);

    // The plain save dialog: the desktop's where it has one, nothing added to the name.
    QCOMPARE(title, QStringLiteral("另存为"));
    QCOMPARE(filters, QStringList{QStringLiteral("*.png")});
    QVERIFY(suffix.isEmpty());
    QVERIFY(!qtsOwn);
    QCOMPARE(QFileInfo::exists(file), chosen);
    // The file name has no extension, so the format is recognised from the content.
    if (chosen)
        QCOMPARE(QImageReader(file).format(), QByteArray("png"));
    // Exactly one file also rules out a second copy under a name with a suffix; a cancelled dialog
    // leaves none.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), chosen ? 1 : 0);
}

QTEST_MAIN(TestTileAnnotation)
#include "tst_tileannotation.moc"
