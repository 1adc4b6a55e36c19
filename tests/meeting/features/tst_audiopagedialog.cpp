#include "meeting/features/AudioPageDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kGetSpeakerVolumeSlot = 72;
constexpr int kSetSpeakerVolumeSlot = 73;
constexpr int kSetMicVolumeSlot = 76;
} // namespace

// The in-meeting device dialog: volumes, the capture-sound choice, camera names.
class TestAudioPageDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void releasedSliderSetsTheVolume();
    void volumeSignalRefreshesItsSlider();
    void okReportsTheCaptureChoice();
    void cameraNames_data();
    void cameraNames();

private:
    FakeKorvSdk m_sdk;
};

void TestAudioPageDialog::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestAudioPageDialog::init()
{
    m_sdk.clearRequests();
}

void TestAudioPageDialog::releasedSliderSetsTheVolume()
{
    AudioPageDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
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
    m_sdk.setIntResult(kGetSpeakerVolumeSlot, 100);
    AudioPageDialog dialog(nullptr);
    auto* speaker = dialog.findChild<QSlider*>(QStringLiteral("slider_volume_out_2"));
    QTRY_COMPARE(speaker->value(), 100);
    m_sdk.setIntResult(kGetSpeakerVolumeSlot, 40);
    dialog.onAudioVolumeChanged(ZkAudioDataType(0), false);
    QCOMPARE(speaker->value(), 100);
    QTRY_COMPARE(speaker->value(), 40);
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
    box->click();
    dialog.findChild<QPushButton*>(QStringLiteral("btn_sure"))->click();
    QCOMPARE(capture.count(), 1);
    QCOMPARE(capture.at(0).at(0).toBool(), false);
    QVERIFY(!dialog.isVisible());
}

void TestAudioPageDialog::cameraNames_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("id head") << QStringLiteral("usbcam_0") << QStringLiteral("USB Camera") << QStringLiteral("usbcam_0");
    QTest::newRow("no id head") << QStringLiteral("_7") << QStringLiteral("HD Cam (1080p)") << QStringLiteral("HD Cam_7");
    QTest::newRow("repeated pieces") << QStringLiteral("Cam: Cam_2") << QString() << QStringLiteral("Cam_2");
    QTest::newRow("device path") << QStringLiteral("/dev/video0_0") << QStringLiteral("Integrated Camera")
                                 << QStringLiteral("Integrated Camera_0");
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
