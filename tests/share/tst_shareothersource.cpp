/*
 * Drives the dialog that picks a second camera or a network stream, and the preview of such a
 * source, with a fake SDK behind the real adaptor and camera manager. Device lists go into the
 * fake, a device-changed callback makes the manager read them, and the dialog's combo box is
 * compared with the result. In the other direction, the calls that dialog and preview cause are
 * read back from the fake's recorded requests. Adaptor, manager and fake live through the whole
 * run, so init() puts cameras and requests back to a known state before each case.
 */
#include "sdk/FakeDeviceSdk.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/SDKVideoFrameWrapper.h"
#include "sdk/VideoCaptureManager.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "share/ShareOtherSourceSelect.h"
#include "share/ShareOtherSourceVideo.h"
#include "support/TestEnvironment.h"
#include "video/OpenGLDisplay.h"

#include <QComboBox>
#include <QLineEdit>
#include <QOpenGLWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeDeviceSdk;

namespace {

// Slot numbers under which the fake files the calls it receives; requests() takes one and returns
// the matching calls with their arguments.
constexpr int kChooseDevSlot = 86;
constexpr int kStopCameraSlot = 67;

// "id/name;…"; the manager makes its own choice of the selected camera.
QList<FakeDeviceSdk::Device> cameras(const QString& text)
{
    // "A/Front;B/;C/Side" gives three devices, B with an empty name because nothing follows its
    // slash. Empty pieces between semicolons are dropped, so an empty text means no cameras.
    QList<FakeDeviceSdk::Device> list;
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        FakeDeviceSdk::Device device;
        device.id = item.section(QLatin1Char('/'), 0, 0).toUtf8();
        device.name = item.section(QLatin1Char('/'), 1, 1).toUtf8();
        list << device;
    }
    return list;
}

// The offered cameras as "id" items, the current one marked with "*".
QString offered(ShareOtherSourceSelect& dialog)
{
    // Two entries B and A with the first one current read "B* A"; an empty box gives an empty
    // string. Order and selection are thus checked in one comparison.
    auto* box = dialog.findChild<QComboBox*>(QStringLiteral("comboBox_deviceChoose"));
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        const QString id = box->itemData(i).value<ZkVideoCapture>().deviceId;
        items << id + (i == box->currentIndex() ? QStringLiteral("*") : QString());
    }
    return items.join(QLatin1Char(' '));
}

// The picture of a frame: a grey I420 block of the given size.
SDKVideoFrameWrapper frameOf(int width, int height)
{
    // The buffer is static, so the bytes behind frame.data outlive this call; the next call
    // replaces them. I420 takes one and a half bytes a pixel, 3456 for 64 x 36, and 0x80 in all
    // three planes is mid grey without colour.
    static QByteArray pixels;
    pixels = QByteArray(width * height * 3 / 2, char(0x80));
    ZkVideoFrame frame;
    frame.data = reinterpret_cast<unsigned char*>(pixels.data());
    frame.size = pixels.size();
    frame.width = width;
    frame.height = height;
    frame.aspectNum = 1;
    frame.aspectDen = 1;
    frame.mirror = true;
    SDKVideoFrameWrapper wrapper;
    wrapper.copyFrom(frame);
    return wrapper;
}

} // namespace

class TestShareOtherSource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void ordinaryMeetingLeavesTheOwnCameraOut_data();
    void ordinaryMeetingLeavesTheOwnCameraOut();
    void listFollowsTheManager_data();
    void listFollowsTheManager();
    void okSelectsTheSecondDeviceBeforeReporting();
    void okReportsTheChoiceAsItStands_data();
    void okReportsTheChoiceAsItStands();
    void radioButtonsSwitchTheInputs();
    void previewDrawsOnlyItsOwnFrames();
    void previewTakesTheAdaptorsFramesFromItsThreads();
    void previewCloseOnlyReports();
    void previewStopsTheCameraWhenDestroyed_data();
    void previewStopsTheCameraWhenDestroyed();

private:
    void _replug(const QString& devices);

    // The adaptor is given this object's address in initTestCase(), so it has to live as long as
    // anything still calls through the adaptor.
    FakeDeviceSdk m_sdk;
};

void TestShareOtherSource::initTestCase()
{
    // The fake goes in ahead of init(), so that the adaptor is initialised against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    m_sdk.setDevices(ZkMediaDevCamera, cameras(QStringLiteral("A/Front;B/Rear")));
    // The manager takes the first camera as the meeting's.
    QCOMPARE(VideoCaptureManager::instance()->currentDevice().deviceId, QStringLiteral("A"));
}

// Qt Test calls this before every test function and again for every data row. The order matters:
// camera A has to be in the list before it is chosen, and the requests are cleared last so that
// the setup's own calls are not counted in a case.
void TestShareOtherSource::init()
{
    _replug(QStringLiteral("A/Front;B/Rear"));
    VideoCaptureManager::instance()->choseDevice(QStringLiteral("A"), false);
    m_sdk.clearRequests();
}

// Swaps the cameras as if plugged or unplugged and returns once the manager has announced its new
// list. The signal is awaited even if the list is the same as before, as it is when init() first
// runs.
void TestShareOtherSource::_replug(const QString& devices)
{
    // The spy is connected before the callback is fired, so an early signal is not missed.
    QSignalSpy updated(VideoCaptureManager::instance(), &VideoCaptureManager::devicesListUpdated);
    m_sdk.setDevices(ZkMediaDevCamera, cameras(devices));
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onDeviceChanged(ZkMediaDevCamera); },
               FakeDeviceSdk::Thread::Foreign);
    // Polling runs the event loop, which lets a signal queued from another thread arrive; more
    // than one announcement is accepted.
    QTRY_VERIFY_WITH_TIMEOUT(updated.count() >= 1, 10000);
}

void TestShareOtherSource::ordinaryMeetingLeavesTheOwnCameraOut_data()
{
    QTest::addColumn<QString>("devices");
    QTest::addColumn<QString>("own");
    QTest::addColumn<bool>("shareOnly");
    QTest::addColumn<QString>("expected");
    // The manager's own camera is B here, so only A is left to offer, and as the sole entry it is
    // the current one.
    QTest::newRow("ordinary: the own camera is not offered")
        << "A/Front;B/Rear" << "B" << false << "A*";
    QTest::newRow("share-join: the own camera comes first")
        << "A/Front;B/Rear" << "B" << true << "B* A";
    // A is left out as the own camera and B for its empty name, which leaves C.
    QTest::newRow("an unnamed camera is not offered") << "A/Front;B/;C/Side" << "A" << false << "C*";
}

void TestShareOtherSource::ordinaryMeetingLeavesTheOwnCameraOut()
{
    QFETCH(QString, devices);
    QFETCH(QString, own);
    QFETCH(bool, shareOnly);
    QFETCH(QString, expected);
    _replug(devices);
    // Chosen after the replug, because the manager may pick a camera itself when the list changes.
    VideoCaptureManager::instance()->choseDevice(own, false);
    QPointer<ShareOtherSourceSelect> dialog = new ShareOtherSourceSelect(shareOnly, nullptr);
    QCOMPARE(offered(*dialog), expected);
    dialog->close();
    // The dialog deletes itself after close(); the QPointer turning null proves it.
    QTRY_VERIFY(dialog.isNull());
}

void TestShareOtherSource::listFollowsTheManager_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("shareOnly");
    QTest::addColumn<QString>("expected");
    // The manager makes a camera plugged in alone the meeting's own: it is
    // no other source then, except in share-join mode, where it comes first.
    QTest::newRow("one plugged becomes the own camera")
        << "A/Front;B/Rear" << "B" << "A/Front;B/Rear;C/" << false << "B*";
    QTest::newRow("one plugged, share-join, even unnamed")
        << "A/Front;B/Rear" << "B" << "A/Front;B/Rear;C/" << true << "C* A B";
    // The box held only B, as A is the own camera. C goes in front and becomes current, while D
    // does not appear.
    QTest::newRow("two plugged at once: the first is added") << "A/Front;B/Rear" << "B"
                                                               << "A/Front;B/Rear;C/Cam;D/Cam" << false << "C* B";
    // Two cameras before and two after: the box keeps B although C has taken its place in the
    // device list.
    QTest::newRow("swap at equal count changes nothing") << "A/Front;B/Rear" << "B" << "A/Front;C/Side" << false
                                                          << "B*";
    // The box holds B and C, both called Cam. B is unplugged, and the first entry of that name is
    // B's, so C stays selected.
    QTest::newRow("an unplugged camera goes by its name")
        << "A/Front;B/Cam;C/Cam" << "C" << "A/Front;C/Cam" << false << "C*";
    // Here C is unplugged, yet the first entry called Cam is again B's, so C's entry is the one
    // that remains.
    QTest::newRow("the first of two same names goes")
        << "A/Front;B/Cam;C/Cam" << "C" << "A/Front;B/Cam" << false << "C*";
}

void TestShareOtherSource::listFollowsTheManager()
{
    QFETCH(QString, before);
    QFETCH(QString, chosen);
    QFETCH(QString, after);
    QFETCH(bool, shareOnly);
    QFETCH(QString, expected);
    _replug(before);
    VideoCaptureManager::instance()->choseDevice(QStringLiteral("A"), false);
    QPointer<ShareOtherSourceSelect> dialog = new ShareOtherSourceSelect(shareOnly, nullptr);
    auto* box = dialog->findChild<QComboBox*>(QStringLiteral("comboBox_deviceChoose"));
    // The chosen column is the selection inside the dialog, set through the box; the manager's own
    // camera stays A until the replug.
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).value<ZkVideoCapture>().deviceId == chosen)
            box->setCurrentIndex(i);
    }
    _replug(after);
    // Compared at once, without polling: the dialog has to be up to date by the time _replug() has
    // seen the manager's signal.
    QCOMPARE(offered(*dialog), expected);
    // A camera without a name is offered under its (empty) name, never its id.
    for (int i = 0; i < box->count(); ++i)
        QCOMPARE(box->itemText(i), box->itemData(i).value<ZkVideoCapture>().deviceName);
    dialog->close();
    QTRY_VERIFY(dialog.isNull());
}

void TestShareOtherSource::okSelectsTheSecondDeviceBeforeReporting()
{
    QPointer<ShareOtherSourceSelect> dialog = new ShareOtherSourceSelect(false, nullptr);
    dialog->show();
    QList<QByteArray> chosenWhenReported;
    shareOtherSourceMsg reported;
    // The requests are read inside the signal handler, which freezes what the SDK had been asked
    // by that moment. A device chosen only after the report would leave chosenWhenReported empty.
    connect(dialog.data(), &ShareOtherSourceSelect::sendSiginal, this, [&](const shareOtherSourceMsg& message) {
        reported = message;
        for (const FakeDeviceSdk::Request& request : m_sdk.requests(kChooseDevSlot))
            chosenWhenReported << request.arguments.at(1).toByteArray() + '/' + request.arguments.at(2).toByteArray();
    });
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("pushButton_OK")), Qt::LeftButton);
    QCOMPARE(reported.sourceType, int(SecondCamera));
    QCOMPARE(reported.sourceText, QStringLiteral("B"));
    // Argument 1 is the device id and argument 2 the label it is chosen under, so exactly one
    // request for B has to be there.
    QCOMPARE(chosenWhenReported, QList<QByteArray>{"B/second device"});
    QTRY_VERIFY(dialog.isNull());
}

void TestShareOtherSource::okReportsTheChoiceAsItStands_data()
{
    QTest::addColumn<QString>("devices");
    QTest::addColumn<bool>("stream");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("kind");
    // The only camera is the own one, so the box is empty; OK still reports a second camera, with
    // an empty text.
    QTest::newRow("no camera to offer") << "A/Front" << false << "" << int(SecondCamera);
    QTest::newRow("empty address") << "A/Front;B/Rear" << true << "" << int(NetworkStream);
    // The address column is also the expected text: spaces and the line break come back untrimmed,
    // and the next row shows that no scheme is demanded.
    QTest::newRow("blanks kept") << "A/Front;B/Rear" << true << "  rtsp://cam.example:554/live \n"
                                 << int(NetworkStream);
    QTest::newRow("no scheme") << "A/Front;B/Rear" << true << "camera.local/live" << int(NetworkStream);
}

void TestShareOtherSource::okReportsTheChoiceAsItStands()
{
    QFETCH(QString, devices);
    QFETCH(bool, stream);
    QFETCH(QString, address);
    QFETCH(int, kind);
    _replug(devices);
    VideoCaptureManager::instance()->choseDevice(QStringLiteral("A"), false);
    // Cleared once more after choseDevice(), so the last check sees only what the dialog causes.
    // In the stream rows camera B is on offer and still must not be requested.
    m_sdk.clearRequests();
    QPointer<ShareOtherSourceSelect> dialog = new ShareOtherSourceSelect(false, nullptr);
    dialog->show();
    QSignalSpy reported(dialog.data(), &ShareOtherSourceSelect::sendSiginal);
    if (stream) {
        QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("rtButton_onlinteSource")), Qt::LeftButton);
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_onlineUrl"))->setText(address);
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("pushButton_OK")), Qt::LeftButton);
    QCOMPARE(reported.count(), 1);
    const auto message = reported.first().first().value<shareOtherSourceMsg>();
    QCOMPARE(message.sourceType, kind);
    QCOMPARE(message.sourceText, address);
    // Without a camera chosen no device is selected.
    QVERIFY(m_sdk.requests(kChooseDevSlot).isEmpty());
    QTRY_VERIFY(dialog.isNull());
}

void TestShareOtherSource::radioButtonsSwitchTheInputs()
{
    ShareOtherSourceSelect* dialog = new ShareOtherSourceSelect(false, nullptr);
    dialog->show();
    auto* box = dialog->findChild<QComboBox*>(QStringLiteral("comboBox_deviceChoose"));
    auto* line = dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_onlineUrl"));
    // The dialog opens with the camera input active and the address line disabled.
    QVERIFY(box->isEnabled());
    QVERIFY(!line->isEnabled());
    QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("rtButton_onlinteSource")), Qt::LeftButton);
    QVERIFY(!box->isEnabled());
    QVERIFY(line->isEnabled());
    QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("rtButton_videoInput")), Qt::LeftButton);
    QVERIFY(box->isEnabled());
    QVERIFY(!line->isEnabled());
    // This dialog is never closed, so it has not deleted itself and is deleted by hand.
    delete dialog;
}

void TestShareOtherSource::previewDrawsOnlyItsOwnFrames()
{
    ShareOtherSourceVideo preview(SecondCamera, nullptr, QString());
    // Looked up by its Qt base class and then narrowed with a cast; the check below catches both a
    // missing child and one of another type.
    auto* display = dynamic_cast<OpenGLDisplay*>(preview.findChild<QOpenGLWidget*>());
    QVERIFY(display);
    // The id is compared exactly: this one differs from the accepted MediaFileLocalPreviewID only
    // in case and is still ignored.
    preview.onVideoFrameReady(QStringLiteral("mediafilelocalpreviewid"), frameOf(64, 36));
    preview.onVideoFrameReady(QStringLiteral("LocalPreviewID"), frameOf(64, 36));
    QVERIFY(!display->hasFrame());
    // Clearing or releasing the preview changes nothing, however often.
    preview.clearPreview();
    preview.releaseSourceVideo();
    preview.clearPreview();
    // show() is never called here, so the preview has to be visible from its construction on.
    QVERIFY(preview.isVisible());
    preview.onVideoFrameReady(QStringLiteral("MediaFileLocalPreviewID"), frameOf(64, 36));
    QVERIFY(display->hasFrame());
    preview.releaseSourceVideo();
    // Releasing leaves the last frame in the display too, not just the window on screen.
    QVERIFY(display->hasFrame());
}

void TestShareOtherSource::previewTakesTheAdaptorsFramesFromItsThreads()
{
    ShareOtherSourceVideo preview(NetworkStream, nullptr, QString());
    auto* display = dynamic_cast<OpenGLDisplay*>(preview.findChild<QOpenGLWidget*>());
    QVERIFY(display);
    // Being static, the buffer can be used in the lambda without a capture, and it stays valid
    // whenever the other thread reads it.
    static QByteArray pixels(64 * 36 * 3 / 2, char(0x80));
    // The frame takes the whole path, from the SDK callback through the adaptor to the preview,
    // instead of a direct call to onVideoFrameReady() on the widget.
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkVideoFrame frame;
            frame.data = reinterpret_cast<unsigned char*>(pixels.data());
            frame.size = pixels.size();
            frame.width = 64;
            frame.height = 36;
            frame.aspectNum = 1;
            frame.aspectDen = 1;
            callbacks.onVideoFrameReady("MediaFileLocalPreviewID", frame);
        },
        FakeDeviceSdk::Thread::Foreign);
    // The frame may reach the display only once this thread's event loop runs, hence the polling.
    QTRY_VERIFY(display->hasFrame());
}

void TestShareOtherSource::previewCloseOnlyReports()
{
    ShareOtherSourceVideo preview(NetworkStream, nullptr, QString());
    QSignalSpy closed(&preview, &ShareOtherSourceVideo::closeSiginal);
    QTest::mouseClick(preview.findChild<QToolButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    // The button only emits the signal; hiding or destroying the preview is left to whoever
    // receives it.
    QVERIFY(preview.isVisible());
    // Closed by other means, it reports as well.
    preview.close();
    QCOMPARE(closed.count(), 2);
}

void TestShareOtherSource::previewStopsTheCameraWhenDestroyed_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("second camera") << int(SecondCamera);
    QTest::newRow("network stream") << int(NetworkStream);
}

void TestShareOtherSource::previewStopsTheCameraWhenDestroyed()
{
    QFETCH(int, type);
    // The camera is started first, as otherwise isCameraClosed() could hold at the end without the
    // destructor doing anything.
    KorvSdkAdaptor::getInstance()->startCamera(false, 1);
    auto* preview = new ShareOtherSourceVideo(videoType(type), nullptr, QString());
    // Cleared after construction, so the single stop request counted below can only come from the
    // destructor. It is expected for the network stream as well as for the second camera.
    m_sdk.clearRequests();
    delete preview;
    QCOMPARE(m_sdk.requests(kStopCameraSlot).size(), 1);
    QVERIFY(KorvSdkAdaptor::getInstance()->isCameraClosed());
}

ZK_TEST_MAIN(TestShareOtherSource)

#include "tst_shareothersource.moc"
