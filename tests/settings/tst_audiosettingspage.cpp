/*
 * Runs the audio settings page against a fake SDK whose integer answers take the place of device
 * levels and volumes. A test clicks buttons or moves sliders on a page shown afresh by init(),
 * then compares the page's widgets with the requests the fake recorded. The request log is emptied
 * before the page is built, so it also holds what building and showing the page send. The fake
 * lives for the whole run and keeps the answers it was given, so the meter tests set theirs back
 * to 0 at the end.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "settings/AudioSettingsPage.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "ui_AudioSettingsPage.h"

#include <QPointer>
#include <QStackedWidget>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kSpeakerPeakSlot = 71;
constexpr int kSetSpeakerVolumeSlot = 73;
constexpr int kMicPeakSlot = 74;
constexpr int kSetMicVolumeSlot = 76;
constexpr int kStopCaptureSlot = 78;
constexpr int kPulseSlot = 83;
constexpr int kPlayWavSlot = 87;
constexpr int kStopWavSlot = 88;
constexpr int kListenerSlot = 89;
} // namespace

// The audio page: the two device tests, their meters, the volumes and the
// mute-on-join default.
class TestAudioSettingsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void speakerMeterFollowsTheLevel();
    void micTestStopsTheSpeakerTest();
    void speakerWaitsForTheListenerTestToSettle();
    void hidingEndsTestsAndCapture();
    void onlyAReleasedDragSendsTheVolume();
    void muteOnJoinIsStoredAtOnce();
    void outputRowMatchesTheInputRow_data();
    void outputRowMatchesTheInputRow();

private:
    FakeKorvSdk m_sdk;
    QPointer<AudioSettingsPage> m_page;
};

void TestAudioSettingsPage::initTestCase()
{
    qputenv("ZK_EDITION", "standard");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkTest::signInAs(m_sdk, 41);
}

void TestAudioSettingsPage::init()
{
    m_sdk.clearRequests();
    m_page = new AudioSettingsPage(nullptr);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestAudioSettingsPage::cleanup()
{
    delete m_page.data();
    // Objects handed to deleteLater() would otherwise wait for an event loop and reach into the
    // next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestAudioSettingsPage::speakerMeterFollowsTheLevel()
{
    Ui::AudioSettingsPage* ui = m_page->form();
    m_sdk.setIntResult(kSpeakerPeakSlot, 63);
    ui->pb_speaker_check->click();
    QCOMPARE(m_sdk.requests(kPlayWavSlot).size(), 1);
    QVERIFY(m_sdk.requests(kPlayWavSlot).first().arguments.value(0).toByteArray().endsWith("ring.wav"));
    QCOMPARE(ui->pb_speaker_check->text(), QStringLiteral("停止"));
    QVERIFY(!ui->lb_speaker_tips->isHidden());
    // The meter follows from a later reading, so these checks wait; the change from 63 to 20 shows
    // that reading goes on.
    QTRY_COMPARE(ui->pb_volume_out->value(), 63);
    m_sdk.setIntResult(kSpeakerPeakSlot, 20);
    QTRY_COMPARE(ui->pb_volume_out->value(), 20);
    ui->pb_speaker_check->click();
    QCOMPARE(m_sdk.requests(kStopWavSlot).size(), 1);
    // The fake still answers 20 here: the 0 comes from stopping the test, not from a reading.
    QCOMPARE(ui->pb_volume_out->value(), 0);
    QVERIFY(ui->lb_speaker_tips->isHidden());
    m_sdk.setIntResult(kSpeakerPeakSlot, 0);
}

void TestAudioSettingsPage::micTestStopsTheSpeakerTest()
{
    Ui::AudioSettingsPage* ui = m_page->form();
    m_sdk.setIntResult(kMicPeakSlot, 44);
    ui->pb_speaker_check->click();
    // No event loop runs between the two clicks, so the second must itself stop the speaker test
    // and reset its button, meter and tip before it returns.
    ui->pb_mic_check->click();
    QVERIFY(!m_page->isSpeakerTestRunning());
    QCOMPARE(ui->pb_speaker_check->text(), QStringLiteral("检测扬声器"));
    QCOMPARE(ui->pb_volume_out->value(), 0);
    QVERIFY(ui->lb_speaker_tips->isHidden());
    QVERIFY(m_page->isMicTestRunning());
    QCOMPARE(ui->pb_mic_check->text(), QStringLiteral("停止"));
    QVERIFY(!ui->lb_mic_tips->isHidden());
    QCOMPARE(m_sdk.requests(kListenerSlot).last().arguments.value(0).toBool(), true);
    QTRY_COMPARE(ui->pb_volume_in->value(), 44);
    m_sdk.setIntResult(kMicPeakSlot, 0);
}

void TestAudioSettingsPage::speakerWaitsForTheListenerTestToSettle()
{
    Ui::AudioSettingsPage* ui = m_page->form();
    ui->pb_mic_check->click();
    // The checks below do not wait: by the time this click returns, the microphone test is over
    // and the ring has been requested.
    ui->pb_speaker_check->click();
    // The listener test is off, then the ring plays.
    QCOMPARE(m_sdk.requests(kListenerSlot).last().arguments.value(0).toBool(), false);
    QCOMPARE(m_sdk.requests(kPlayWavSlot).size(), 1);
    QCOMPARE(ui->pb_mic_check->text(), QStringLiteral("检测麦克风"));
    QVERIFY(m_page->isSpeakerTestRunning());
    QVERIFY(!m_page->isMicTestRunning());
    QVERIFY(ui->lb_mic_tips->isHidden());
}

void TestAudioSettingsPage::hidingEndsTestsAndCapture()
{
    Ui::AudioSettingsPage* ui = m_page->form();
    ui->pb_speaker_check->click();
    // Drops what showing the page and starting the test sent, so the counts below belong to
    // hide().
    m_sdk.clearRequests();
    m_page->hide();
    QVERIFY(!m_page->isSpeakerTestRunning());
    QCOMPARE(m_sdk.requests(kStopWavSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kPulseSlot).last().arguments.value(0).toBool(), false);
    QCOMPARE(m_sdk.requests(kStopCaptureSlot).size(), 1);
    // Showing again starts no test.
    m_page->show();
    QVERIFY(!m_page->isSpeakerTestRunning());
    QCOMPARE(m_sdk.requests(kPulseSlot).last().arguments.value(0).toBool(), true);
}

void TestAudioSettingsPage::onlyAReleasedDragSendsTheVolume()
{
    // Keys move the handle but send nothing; a released drag sends its value once.
    QSlider* out = m_page->form()->slider_volume_out;
    out->setFocus();
    QTest::keyClick(out, Qt::Key_Right);
    // Lets a send that was queued come through before its absence is checked.
    QCoreApplication::processEvents();
    QVERIFY(m_sdk.requests(kSetSpeakerVolumeSlot).isEmpty());
    // setSliderDown() emits sliderPressed and sliderReleased, which makes these three calls a
    // whole drag.
    out->setSliderDown(true);
    out->setSliderPosition(40);
    out->setSliderDown(false);
    QCOMPARE(m_sdk.requests(kSetSpeakerVolumeSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kSetSpeakerVolumeSlot).first().arguments.value(0).toInt(), 40);
    QSlider* in = m_page->form()->slider_volume_in;
    in->setSliderDown(true);
    in->setSliderPosition(60);
    in->setSliderDown(false);
    QCOMPARE(m_sdk.requests(kSetMicVolumeSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kSetMicVolumeSlot).first().arguments.value(0).toInt(), 60);
    // The SDK's own change moves the slider and sends nothing back.
    m_sdk.setIntResult(72, 35);
    // The call carries no level: the 35 comes from the fake's answer on slot 72. The count below
    // stays at the 1 of the earlier drag, so following the SDK causes no echo.
    m_page->onAudioVolumeChanged(ZkAudioDataType(0), false);
    QTRY_COMPARE(out->value(), 35);
    QCOMPARE(m_sdk.requests(kSetSpeakerVolumeSlot).size(), 1);
}

void TestAudioSettingsPage::outputRowMatchesTheInputRow_data()
{
    // Each row runs with its own init() and cleanup(), so a page that was resized in one is not
    // reused in the next.
    QTest::addColumn<int>("width");
    QTest::newRow("narrower than the page's layout") << 660;
    QTest::newRow("the page's own width") << 690;
    QTest::newRow("wide") << 900;
}

// The speaker and microphone rows are drawn alike whatever width the
// settings stack gives the page: same combo size, each combo whole inside
// its column (its right border visible), the test buttons one above the other.
void TestAudioSettingsPage::outputRowMatchesTheInputRow()
{
    QFETCH(int, width);
    QStackedWidget stack;
    // addWidget() makes the stack the page's parent and owner until the end of the test. If a
    // check fails in between, the stack deletes the page and m_page reads null in cleanup().
    stack.addWidget(m_page);
    stack.setFixedSize(width, 556);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    QTRY_COMPARE(m_page->width(), width);

    const auto child = [this](const char* name) {
        return m_page->findChild<QWidget*>(QLatin1String(name));
    };
    QWidget* speaker = child("cb_speaker");
    QWidget* mic = child("cb_mic");
    QCOMPARE(speaker->size(), mic->size());
    QCOMPARE(speaker->parentWidget()->width(), mic->parentWidget()->width());
    for (QWidget* combo : {speaker, mic}) {
        // Both rectangles are in the parent's coordinates, so a combo that reaches past its
        // column's right edge fails.
        QVERIFY2(combo->parentWidget()->rect().contains(combo->geometry()),
                 qPrintable(combo->objectName()));
    }
    // x() counts from a widget's own parent; mapping to the page makes the two buttons comparable.
    const auto x = [this](QWidget* w) { return w->mapTo(m_page, QPoint()).x(); };
    QCOMPARE(x(child("pb_speaker_check")), x(child("pb_mic_check")));
    QCOMPARE(child("pb_volume_out")->width(), child("pb_volume_in")->width());
    // removeWidget() takes the page out of the stack's layout but leaves it a child; without
    // setParent(nullptr) the stack would delete it on leaving the function.
    stack.removeWidget(m_page);
    m_page->setParent(nullptr);
}

void TestAudioSettingsPage::muteOnJoinIsStoredAtOnce()
{
    ZkCache* cache = ZkCache::instance();
    cache->remove(ZkCacheKey::micMuteDefault());
    // The page was built before the entry was removed, so it has to read the default again.
    m_page->reloadAudioDefault();
    // Nothing stored: the edition's default, unmuted outside the bank edition.
    QVERIFY(!m_page->form()->checkBox_mic->isChecked());
    m_page->form()->checkBox_mic->click();
    // The fallback is the opposite of the expected value in both checks, so a missing entry fails
    // them.
    QCOMPARE(cache->getBool(ZkCacheKey::micMuteDefault(), false), true);
    m_page->form()->checkBox_mic->click();
    QCOMPARE(cache->getBool(ZkCacheKey::micMuteDefault(), true), false);
}

ZK_TEST_MAIN(TestAudioSettingsPage)

#include "tst_audiosettingspage.moc"
