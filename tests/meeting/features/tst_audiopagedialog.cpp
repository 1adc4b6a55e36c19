/*
 * Runs the device dialog against a fake SDK that records requests and returns prepared results.
 * Input comes from two sides: widget actions, whose effect is read from recorded requests, signals
 * or the remembered camera name, and device or volume notifications, whose effect is read from the
 * sliders and lists. The fake, the camera manager and the cache are shared by the tests, so they
 * must be installed before a dialog is built, and a test that depends on their state sets it up
 * first.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "meeting/features/AudioPageDialog.h"
#include "sdk/FakeDeviceSdk.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/VideoCaptureManager.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeDeviceSdk;
using ZkTest::FakeKorvSdk;

namespace {
// The fake SDK is addressed by slot number: requests() looks up recorded calls by it and
// setIntResult() sets the answer a call will return.
constexpr int kGetSpeakerVolumeSlot = 72;
constexpr int kSetSpeakerVolumeSlot = 73;
constexpr int kSetMicVolumeSlot = 76;
constexpr int kStartAudioCaptureSlot = 77;

// "id/name;…"
QList<FakeDeviceSdk::Device> cameras(const QString& text)
{
    // "front_0/Front;blank_2/" gives two devices, the second with an empty name. Empty parts
    // between semicolons are skipped, so an empty text means no cameras.
    QList<FakeDeviceSdk::Device> list;
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        FakeDeviceSdk::Device device;
        device.id = item.section(QLatin1Char('/'), 0, 0).toUtf8();
        device.name = item.section(QLatin1Char('/'), 1, 1).toUtf8();
        list << device;
    }
    return list;
}

QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QString rememberedCamera()
{
    // The cache keeps the camera's name, not its id, so tests expect "Desk" here where the list
    // shows "desk_1".
    return ZkCache::instance()->getString(ZkCacheKey::videoDeviceName());
}
} // namespace

// The in-meeting device dialog: volumes, the capture-sound choice, the camera
// and audio lists, camera names.
class TestAudioPageDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void releasedSliderSetsTheVolume();
    void volumeSignalRefreshesItsSlider();
    void okReportsTheCaptureChoice();
    void cameraListFollowsTheCameras();
    void audioListsShowTheDevices();
    void cameraNames_data();
    void cameraNames();

private:
    void _replugCameras(const QString& devices);

    // One fake serves all tests, and the adaptor is given its address, so it has to live as long
    // as the test object.
    FakeDeviceSdk m_sdk;
};

void TestAudioPageDialog::initTestCase()
{
    // The fake goes in before init(), so that the initialisation already runs against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    KorvSdkMetaTypes::registerAll();
}

void TestAudioPageDialog::_replugCameras(const QString& devices)
{
    // The notification is fired from a foreign thread and the manager's update is awaited in the
    // event loop. The spy has to exist before the firing, and wait() counts only emissions that
    // arrive while it is waiting. On return the manager has announced the new list.
    QSignalSpy updated(VideoCaptureManager::instance(), &VideoCaptureManager::devicesListUpdated);
    m_sdk.setDevices(ZkMediaDevCamera, cameras(devices));
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onDeviceChanged(ZkMediaDevCamera); },
               FakeKorvSdk::Thread::Foreign);
    QVERIFY(updated.wait());
}

void TestAudioPageDialog::init()
{
    // Qt Test calls this before each test function and each data row, so request counts do not
    // include calls from earlier ones.
    m_sdk.clearRequests();
}

void TestAudioPageDialog::releasedSliderSetsTheVolume()
{
    AudioPageDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Requests made while the dialog was opening are dropped, so that the checks below see only
    // what the sliders cause.
    m_sdk.clearRequests();
    for (const char* name : {"slider_volume_out_2", "slider_volume_in"}) {
        auto* slider = dialog.findChild<QSlider*>(QLatin1String(name));
        QVERIFY(slider);
        // Keys and the wheel move the handle without a release: nothing is sent.
        slider->setValue(30);
        slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QVERIFY(m_sdk.requests(kSetSpeakerVolumeSlot).isEmpty());
        QVERIFY(m_sdk.requests(kSetMicVolumeSlot).isEmpty());
    }
    const struct
    {
        const char* name;
        int slot;
    } sliders[] = {{"slider_volume_out_2", kSetSpeakerVolumeSlot}, {"slider_volume_in", kSetMicVolumeSlot}};
    for (const auto& entry : sliders) {
        auto* slider = dialog.findChild<QSlider*>(QLatin1String(entry.name));
        // Down, move, up imitates a drag: setSliderDown(false) emits sliderReleased. Exactly one
        // request carrying 64 shows that the move itself sent nothing and the release sent the
        // final value.
        slider->setSliderDown(true);
        slider->setValue(64);
        slider->setSliderDown(false);
        const QList<FakeKorvSdk::Request> sent = m_sdk.requests(entry.slot);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).arguments, QVariantList{64});
    }
}

void TestAudioPageDialog::volumeSignalRefreshesItsSlider()
{
    // The prepared answer must be in place before the dialog is built, because the slider is
    // expected to take its first value from it.
    m_sdk.setIntResult(kGetSpeakerVolumeSlot, 100);
    AudioPageDialog dialog(nullptr);
    auto* speaker = dialog.findChild<QSlider*>(QStringLiteral("slider_volume_out_2"));
    QTRY_COMPARE(speaker->value(), 100);
    m_sdk.setIntResult(kGetSpeakerVolumeSlot, 40);
    dialog.onAudioVolumeChanged(ZkAudioDataType(0), false);
    // Still 100 straight after the call: the refresh is not done inside onAudioVolumeChanged. The
    // new value 40 appears only once QTRY_COMPARE runs the event loop.
    QCOMPARE(speaker->value(), 100);
    QTRY_COMPARE(speaker->value(), 40);
    // The prepared answer would outlast this test, since init() clears only the requests, so it is
    // put back to 0.
    m_sdk.setIntResult(kGetSpeakerVolumeSlot, 0);
}

void TestAudioPageDialog::okReportsTheCaptureChoice()
{
    AudioPageDialog dialog(nullptr);
    dialog.setShareAdioOption(true);
    auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("checkBox_share"));
    QVERIFY(box->isChecked());
    dialog.show();
    QSignalSpy capture(&dialog, &AudioPageDialog::sigAudioCaptureWhenShare);
    // Closing without OK reports nothing.
    dialog.findChild<QPushButton*>(QStringLiteral("btn_cancel"))->click();
    QCOMPARE(capture.count(), 0);
    dialog.show();
    // Cancelling left the box checked, so this click clears it and OK must report false.
    box->click();
    dialog.findChild<QPushButton*>(QStringLiteral("btn_sure"))->click();
    QCOMPARE(capture.count(), 1);
    QCOMPARE(capture.at(0).at(0).toBool(), false);
    QVERIFY(!dialog.isVisible());
}

void TestAudioPageDialog::cameraListFollowsTheCameras()
{
    // The remembered camera heads the list; a camera without a name is left out.
    VideoCaptureManager* manager = VideoCaptureManager::instance();
    _replugCameras(QStringLiteral("front_0/Front;desk_1/Desk;blank_2/"));
    // Written after the replug, so nothing that happens during the replug can replace it before
    // the dialog reads it.
    ZkCache::instance()->set(QStringLiteral("Desk"), ZkCacheKey::videoDeviceName());
    AudioPageDialog dialog(nullptr);
    auto* list = dialog.findChild<QComboBox*>(QStringLiteral("cb_camera"));
    dialog.show();
    // Desk is remembered and moves ahead of Front, although the manager lists Front first. The
    // rows show the converted display names, here equal to the ids.
    QCOMPARE(itemsOf(list), (QStringList{QStringLiteral("desk_1"), QStringLiteral("front_0")}));
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(manager->currentDevice().deviceId, QStringLiteral("desk_1"));
    QCOMPARE(rememberedCamera(), QStringLiteral("Desk"));

    // Two cameras attached at once: the first new one is listed on top, shown
    // as current and not yet taken; OK takes it.
    _replugCameras(QStringLiteral("front_0/Front;desk_1/Desk;blank_2/;side_3/Side;back_4/Back"));
    // Side and Back arrived together, but only Side gets a row for now. Back appears when the
    // dialog is next shown.
    QCOMPARE(itemsOf(list), (QStringList{QStringLiteral("side_3"), QStringLiteral("desk_1"), QStringLiteral("front_0")}));
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(rememberedCamera(), QStringLiteral("Desk"));
    dialog.findChild<QPushButton*>(QStringLiteral("btn_sure"))->click();
    QCOMPARE(rememberedCamera(), QStringLiteral("Side"));

    // Shown again: the remembered camera on top, the others in the manager's order.
    dialog.show();
    // Showing the dialog rebuilds the list: Side is first because OK stored it, and Desk falls
    // back behind Front.
    QCOMPARE(itemsOf(list), (QStringList{QStringLiteral("side_3"), QStringLiteral("front_0"), QStringLiteral("desk_1"),
                                         QStringLiteral("back_4")}));

    // The camera in use taken away leaves the list, and the top camera is taken.
    _replugCameras(QStringLiteral("front_0/Front;desk_1/Desk;blank_2/;back_4/Back"));
    QCOMPARE(itemsOf(list), (QStringList{QStringLiteral("front_0"), QStringLiteral("desk_1"), QStringLiteral("back_4")}));
    QCOMPARE(list->currentIndex(), 0);
    // Here the switch happens without OK: losing the camera in use makes the manager and the cache
    // move to the new top row at once.
    QCOMPARE(manager->currentDevice().deviceId, QStringLiteral("front_0"));
    QCOMPARE(rememberedCamera(), QStringLiteral("Front"));

    // As many cameras as before, one of them another: the list stays as it is.
    _replugCameras(QStringLiteral("front_0/Front;desk_1/Desk;blank_2/;top_5/Top"));
    QCOMPARE(itemsOf(list), (QStringList{QStringLiteral("front_0"), QStringLiteral("desk_1"), QStringLiteral("back_4")}));
}

void TestAudioPageDialog::audioListsShowTheDevices()
{
    AudioPageDialog dialog(nullptr);
    auto* speakers = dialog.findChild<QComboBox*>(QStringLiteral("cb_speaker"));
    auto* mics = dialog.findChild<QComboBox*>(QStringLiteral("cb_mic"));
    // The fields take non-const pointers, hence the casts. They point at string literals, which
    // live for the whole run but must not be written through.
    const auto device = [](const char* name, bool selected) {
        ZkMediaDevInfo info;
        info.deviceId = const_cast<char*>(name);
        info.deviceName = const_cast<char*>(name);
        info.selected = selected;
        return info;
    };
    // The system's default by its own name, a look-alike by its; the last chosen device is current.
    QList<ZkMediaDevInfo> speakerList{device("System Default", false), device("system default", false),
                                      device("USB", true), device("HDMI", true)};
    dialog.onDeviceChanged(ZkMediaDevType(2), speakerList);
    // The match is case-sensitive: "System Default" is translated, while "system default" stays as
    // it is.
    QCOMPARE(itemsOf(speakers), (QStringList{QStringLiteral("系统默认"), QStringLiteral("system default"),
                                             QStringLiteral("USB"), QStringLiteral("HDMI")}));
    // USB at index 2 and HDMI at index 3 are both marked selected, and the later one wins.
    QCOMPARE(speakers->currentIndex(), 3);

    // Without a chosen device the first is current; a hidden dialog starts no capture.
    m_sdk.clearRequests();
    QList<ZkMediaDevInfo> micList{device("Headset", false), device("Array", false)};
    dialog.onDeviceChanged(ZkMediaDevType(1), micList);
    QCOMPARE(mics->currentIndex(), 0);
    QVERIFY(m_sdk.requests(kStartAudioCaptureSlot).isEmpty());
    dialog.show();
    // Clearing after show() leaves out any capture started by the showing, so the single request
    // counted below belongs to the device change.
    m_sdk.clearRequests();
    dialog.onDeviceChanged(ZkMediaDevType(1), micList);
    QCOMPARE(m_sdk.requests(kStartAudioCaptureSlot).size(), 1);
}

void TestAudioPageDialog::cameraNames_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("id head") << QStringLiteral("usbcam_0") << QStringLiteral("USB Camera") << QStringLiteral("usbcam_0");
    // With nothing before the underscore the name stands in: "HD Cam (1080p)" loses its bracketed
    // part and takes the id's tail, giving "HD Cam_7".
    QTest::newRow("no id head") << QStringLiteral("_7") << QStringLiteral("HD Cam (1080p)") << QStringLiteral("HD Cam_7");
    // "Cam" occurs twice in the id's head, around the colon, and is shown once.
    QTest::newRow("repeated pieces") << QStringLiteral("Cam: Cam_2") << QString() << QStringLiteral("Cam_2");
    QTest::newRow("device path") << QStringLiteral("/dev/video0_0") << QStringLiteral("Integrated Camera")
                                 << QStringLiteral("/dev/video0_0");
    // The underscore is added even when there is no id to supply a number, so "Cam" becomes
    // "Cam_".
    QTest::newRow("no id") << QString() << QStringLiteral("Cam") << QStringLiteral("Cam_");
}

void TestAudioPageDialog::cameraNames()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    ZkVideoCapture camera;
    camera.deviceId = id;
    camera.deviceName = name;
    QTEST(AudioPageDialog::_convertCameraDisplayName(camera), "shown");
}

ZK_TEST_MAIN(TestAudioPageDialog)
#include "tst_audiopagedialog.moc"
