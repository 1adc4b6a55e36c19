/*
 * Runs the audio page: device choice, speaker and microphone tests, volumes and the two mute
 * options. Showing the page refreshes the device lists and volumes and starts capture; hiding it
 * ends a running test and stops capture. The flags speakerTesting and micTesting guard the tests,
 * and each click handler stops the other test before starting its own. While a test runs, its
 * timer polls the SDK's peak meter into a level bar. Changes reported by the SDK or the device
 * manager flow back into the same combos and sliders.
 */
#include "settings/AudioSettingsPage.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkJoinDefaults.h"
#include "app/ZkTools.h"
#include "sdk/AudioManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "settings/ZkSettingsResources.h"
#include "ui/framework/ButtonHoverWatcher.h"
#include "ui/widgets/ZkBubbleWidget.h"
#include "ui_AudioSettingsPage.h"

#include <QListView>
#include <QMouseEvent>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>

namespace {
const char kAudioStyleSheet[] = ":/stylesheet/style_settings_audio_linux.qss";
const char kAudioHintIcon[] = ":/res/SettingsPage/waitcomment.png";
const char kAudioHintIconHover[] = ":/res/SettingsPage/iwaitcomment.png";
constexpr int kSpeakerVolumeReadMs = 100;
constexpr int kMicVolumeReadMs = 150;
// These numbers select the list in getDevsList and chooseDev, and tell the two kinds apart in
// onDeviceChanged.
constexpr auto kMicrophone = KorvSDK::ZkMediaDevType(1);
constexpr auto kSpeaker = KorvSDK::ZkMediaDevType(2);

// Rebuilds a combo with one row per device in list order, because the row number is later passed
// to chooseDev as the device index. If the third of three devices is selected, row 2 becomes
// current; if none is marked, row 0 does. An empty list leaves the combo empty. The fill does not
// emit activated, so it never chooses a device.
void fillCombo(QComboBox* combo, const QList<KorvSDK::ZkMediaDevInfo>& devs)
{
    combo->clear();
    int current = 0;
    for (int i = 0; i < devs.size(); ++i) {
        // A device without a name still gets a row, with empty text, so the rows stay in step with
        // the list.
        const QString name = QString::fromUtf8(devs.at(i).deviceName ? devs.at(i).deviceName : "");
        // Only the shown text is translated. The manager's default name is recognised here and
        // replaced by a caption in the current language.
        combo->addItem(name == QLatin1String(AudioManager::DefaultName) ? AudioSettingsPage::tr("系统默认")
                                                                        : name);
        if (devs.at(i).selected)
            current = i;
    }
    if (!devs.isEmpty())
        combo->setCurrentIndex(current);
}
} // namespace

AudioSettingsPage::AudioSettingsPage(QWidget* parent) : BasePagerWidget(parent), ui(new Ui::AudioSettingsPage)
{
    ZkSettingsResources::ensureLoaded();
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kAudioStyleSheet)));
    ui->lb_audioManualSetting->installEventFilter(this);
    qRegisterMetaType<KorvSDK::ZkAudioDataType>("ZkAudioDataType");

    connect(ui->pb_speaker_check, &QPushButton::clicked, this, &AudioSettingsPage::onSpeakerClicked);
    connect(ui->pb_mic_check, &QPushButton::clicked, this, &AudioSettingsPage::onMicClicked);
    // sliderReleased comes when the user lets go of the handle, so a drag sends one volume to the
    // SDK instead of one per step. It is not emitted by setValue, so volumes read back from the
    // SDK are not sent out again.
    connect(ui->slider_volume_out, &QSlider::sliderReleased, this, &AudioSettingsPage::onSliderVolumeOutChange);
    connect(ui->slider_volume_in, &QSlider::sliderReleased, this, &AudioSettingsPage::onSliderVolumeInChange);
    connect(ui->cb_mute, &QCheckBox::clicked, this, &AudioSettingsPage::onMuteClicked);
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigAudioVolumeChanged, this,
            &AudioSettingsPage::onAudioVolumeChanged);

    speakerMeterTimer = new QTimer(this);
    micMeterTimer = new QTimer(this);
    connect(speakerMeterTimer, &QTimer::timeout, this, &AudioSettingsPage::onTimeoutOutEnergyChange);
    connect(micMeterTimer, &QTimer::timeout, this, &AudioSettingsPage::onTimeoutInEnergyChange);

    _initAudioInfo();
    // The professional options are not offered from this page.
    ui->lb_audioManualSetting->hide();
    reloadAudioDefault();
    // Connected after reloadAudioDefault has set the box. stateChanged also fires for changes made
    // in code, so an earlier connection could store the loaded default as if the user had chosen
    // it.
    connect(ui->checkBox_mic, &QCheckBox::stateChanged, this,
            [](int state) { ZkJoinDefaults::instance()->setMicMuted(state == Qt::Checked); });

    AudioManager* devices = AudioManager::shareInstance();
    qRegisterMetaType<KorvSDK::ZkMediaDevType>("ZkMediaDevType");
    connect(devices, &AudioManager::sigdeviceChanged, this, &AudioSettingsPage::onDeviceChanged);
    // Handle 1 lies between the first and second widget of a splitter; disabling it fixes the
    // division, so the user cannot drag it.
    ui->splitter->handle(1)->setDisabled(true);
    ui->splitter_2->handle(1)->setDisabled(true);

    // The bubble is created on the first hover and reused after that. Its text is set each time,
    // so it follows a language change.
    auto enter = [this] {
        ui->mutecomment_btn->setIcon(QIcon(QString::fromLatin1(kAudioHintIconHover)));
        if (!unmuteHint)
            unmuteHint = new ZkBubbleWidget(QString(), this);
        unmuteHint->setText(tr("主持人解除本地静音时，需要本人确认"));
        unmuteHint->show();
        // Centres the bubble on the button with its lower edge at the button's top. For a button
        // 20 wide at x 300 and a bubble 200 wide, x is 300 + 10 - 100 = 210.
        const QPoint corner = ui->mutecomment_btn->mapToGlobal(QPoint(0, 0));
        unmuteHint->move(corner.x() + ui->mutecomment_btn->width() / 2 - unmuteHint->width() / 2,
                         corner.y() - unmuteHint->height());
    };
    auto leave = [this] {
        if (unmuteHint)
            unmuteHint->hide();
        ui->mutecomment_btn->setIcon(QIcon(QString::fromLatin1(kAudioHintIcon)));
    };
    ui->mutecomment_btn->installEventFilter(new ButtonHoverWatcher(ui->mutecomment_btn, enter, leave));
    // Not offered by this client.
    ui->widget_6->setVisible(false);
    ui->widget_7->setVisible(false);
    ui->cb_autoAdjustMicEnergy->hide();
    ui->cb_echoAutoMute->hide();
}

AudioSettingsPage::~AudioSettingsPage()
{
    UILogImpl("UI", 3, "%s Enter", "~AudioSettingsPage");
    // Frees only the form structure; the widgets it points to are children of the page and go with
    // it.
    delete ui;
}

// One-time set-up of the combos and test hints, called from the constructor while both test flags
// are still false, so both hints start hidden.
void AudioSettingsPage::_initAudioInfo()
{
    for (QComboBox* combo : {ui->cb_mic, ui->cb_speaker}) {
        combo->setStyle(QStyleFactory::create(QStringLiteral("windows")));
        combo->setView(new QListView(combo));
        // Lets eventFilter hold back wheel turns over a combo without focus.
        combo->installEventFilter(this);
    }
    ui->lb_speaker_tips->setVisible(speakerTesting);
    ui->lb_mic_tips->setVisible(micTesting);
    QString tips = ui->lb_mic_tips->text();
    ui->lb_mic_tips->setText(ZkTools::textWrapContent(ui->lb_mic_tips, tips));
    // activated reports a choice by the user, unlike currentIndexChanged, which would also fire
    // whenever fillCombo rebuilds the rows.
    connect(ui->cb_speaker, QOverload<int>::of(&QComboBox::activated), this,
            &AudioSettingsPage::onSpeakerComboActivated);
    connect(ui->cb_mic, QOverload<int>::of(&QComboBox::activated), this,
            &AudioSettingsPage::onMicComboActivated);
}

void AudioSettingsPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}

// Loads both options from their stored values. setChecked on cb_mute does not emit clicked, so
// loading does not run onMuteClicked.
void AudioSettingsPage::reloadAudioDefault()
{
    ZkCache* cache = ZkCache::instance();
    const bool muted = ZkJoinDefaults::micMuted(ZkJoinDefaults::editionDefault());
    ui->checkBox_mic->setCheckState(muted ? Qt::Checked : Qt::Unchecked);
    ui->cb_mute->setChecked(cache->getBool(ZkCacheKey::requestUnmute(), false));
}

// Keeps the choice in the cache for the next load and passes it to the SDK at once.
void AudioSettingsPage::onMuteClicked()
{
    const bool checked = ui->cb_mute->isChecked();
    ZkCache::instance()->set(checked, ZkCacheKey::requestUnmute());
    KorvSdkAdaptor::getInstance()->updateEnableUnmuteQuerySettings(checked);
}

// Asks the manager for the current list; the overload below takes one that a device change has
// already delivered.
void AudioSettingsPage::_updateSpeakerComboUI()
{
    _updateSpeakerComboUI(AudioManager::shareInstance()->getDevsList(kSpeaker));
}

void AudioSettingsPage::_updateSpeakerComboUI(const QList<KorvSDK::ZkMediaDevInfo>& devs)
{
    fillCombo(ui->cb_speaker, devs);
}

void AudioSettingsPage::_updateMicComboUI()
{
    _updateMicComboUI(AudioManager::shareInstance()->getDevsList(kMicrophone));
}

void AudioSettingsPage::_updateMicComboUI(const QList<KorvSDK::ZkMediaDevInfo>& devs)
{
    fillCombo(ui->cb_mic, devs);
}

// The index is a row of the combo and counts as a device index only while the rows match the
// manager's list order.
void AudioSettingsPage::onSpeakerComboActivated(int index)
{
    UILogImpl("UI", 2, "Audio: %s index:%d text:%s", "onSpeakerComboActivated", index,
              ui->cb_speaker->itemText(index).toUtf8().constData());
    AudioManager::shareInstance()->chooseDev(kSpeaker, index);
}

void AudioSettingsPage::onMicComboActivated(int index)
{
    UILogImpl("UI", 2, "Audio: %s index:%d text:%s", "onMicComboActivated", index,
              ui->cb_mic->itemText(index).toUtf8().constData());
    AudioManager::shareInstance()->chooseDev(kMicrophone, index);
}

// Refreshes the combo of the kind that changed and ignores other kinds.
void AudioSettingsPage::onDeviceChanged(const KorvSDK::ZkMediaDevType& devType,
                                        QList<KorvSDK::ZkMediaDevInfo>& devs)
{
    UILogImpl("UI", 2, "%s devType:%d", "onDeviceChanged", int(devType));
    if (devType == kMicrophone) {
        _updateMicComboUI(devs);
        // Capture is started again for the new microphone list only while the page is on view;
        // hideEvent has stopped it otherwise, and a hidden page should not reopen it.
        if (isVisible())
            KorvSdkAdaptor::getInstance()->startAudioCapture();
    } else if (devType == kSpeaker) {
        _updateSpeakerComboUI(devs);
    }
}

// Works as a toggle. stopMic comes first and returns only after its settle time, so playback can
// start right after it.
void AudioSettingsPage::onSpeakerClicked()
{
    if (speakerTesting) {
        stopSpeaker();
        return;
    }
    stopMic();
    startSpeaker();
    ui->lb_speaker_tips->setVisible(speakerTesting);
}

// The mirror of onSpeakerClicked. Stopping the speaker involves no wait, so the microphone test
// follows directly.
void AudioSettingsPage::onMicClicked()
{
    if (micTesting) {
        stopMic();
        return;
    }
    stopSpeaker();
    startMic();
    ui->lb_mic_tips->setVisible(micTesting);
}

// Plays the ring file and samples the output level every 100 ms, about ten times a second. A call
// during a running test does nothing, so playback is not started twice.
void AudioSettingsPage::startSpeaker()
{
    if (speakerTesting)
        return;
    speakerTesting = true;
    KorvSdkAdaptor::getInstance()->startPlayWavFile(ZkConfig::ringResPath(), 0);
    ui->pb_speaker_check->setText(tr("停止"));
    speakerMeterTimer->start(kMeterMs);
}

// May be called with no test running; it then only hides the hint.
void AudioSettingsPage::stopSpeaker()
{
    if (speakerTesting) {
        KorvSdkAdaptor::getInstance()->stopPlayWavfile();
        ui->pb_speaker_check->setText(tr("检测扬声器"));
        // The timer stops before the bar is cleared, so no later tick puts a level back.
        speakerMeterTimer->stop();
        ui->pb_volume_out->setValue(0);
        speakerTesting = false;
    }
    ui->lb_speaker_tips->hide();
}

void AudioSettingsPage::startMic()
{
    if (micTesting)
        return;
    micTesting = true;
    KorvSdkAdaptor::getInstance()->enableListnerTest(true);
    ui->pb_mic_check->setText(tr("停止"));
    micMeterTimer->start(kMeterMs);
    ui->pb_volume_in->setValue(0);
}

// Without a running test this skips the SDK call and the wait, so callers can use it freely. With
// one, it holds the calling thread for kListenerSettleMs, half a second, before it returns.
void AudioSettingsPage::stopMic()
{
    if (micTesting) {
        KorvSdkAdaptor::getInstance()->enableListnerTest(false);
        // The SDK needs the settle time before the devices are used again.
        QThread::msleep(kListenerSettleMs);
        micTesting = false;
        ui->pb_mic_check->setText(tr("检测麦克风"));
        micMeterTimer->stop();
        ui->pb_volume_in->setValue(0);
        if (unmuteHint)
            unmuteHint->hide();
    }
    ui->lb_mic_tips->setVisible(micTesting);
}

// Ends whichever test is running. Leaving during a microphone test takes the half second of
// stopMic.
void AudioSettingsPage::leaveAudioPage()
{
    stopMic();
    stopSpeaker();
}

void AudioSettingsPage::stopAll()
{
    leaveAudioPage();
}

void AudioSettingsPage::onTimeoutOutEnergyChange()
{
    ui->pb_volume_out->setValue(KorvSdkAdaptor::getInstance()->getSpeakerPeakMeter());
}

void AudioSettingsPage::onTimeoutInEnergyChange()
{
    ui->pb_volume_in->setValue(KorvSdkAdaptor::getInstance()->getMicPeakMeter());
}

// The slider value goes to the SDK unscaled, and the read-back uses the same numbers, so the
// slider's range has to match the SDK's volume range.
void AudioSettingsPage::onSliderVolumeOutChange()
{
    KorvSdkAdaptor::getInstance()->setSpeakerVolume(ui->slider_volume_out->value());
}

void AudioSettingsPage::onSliderVolumeInChange()
{
    KorvSdkAdaptor::getInstance()->setMicVolume(ui->slider_volume_in->value());
}

// Reads the volume after a 100 ms delay rather than at once. With the page as context object, the
// pending call is dropped if the page is destroyed first.
void AudioSettingsPage::onSpkearVolumeScalerChanged()
{
    QTimer::singleShot(kSpeakerVolumeReadMs, this, [this] {
        const int volume = KorvSdkAdaptor::getInstance()->getSpeakerVolume();
        // The cast is needed because %f expects a double and the volume is an int.
        UILogImpl("UI", 3, "Audio: AudioSettingsPage::onSpkearVolumeScalerChanged volume:%f", double(volume));
        ui->slider_volume_out->setValue(volume);
    });
}

// As for the speaker, but the read waits 150 ms.
void AudioSettingsPage::onMicVolumeScalerChanged()
{
    QTimer::singleShot(kMicVolumeReadMs, this, [this] {
        const int volume = KorvSdkAdaptor::getInstance()->getMicVolume();
        UILogImpl("UI", 3, "Audio: AudioSettingsPage::onMicVolumeScalerChanged scaler:%f", double(volume));
        ui->slider_volume_in->setValue(volume);
    });
}

void AudioSettingsPage::onAudioVolumeChanged(KorvSDK::ZkAudioDataType audioype, bool changedBySelf)
{
    Q_UNUSED(changedBySelf)
    UILogImpl("UI", 3, "Audio: %s type:%d", "onAudioVolumeChanged", int(audioype));
    // Type 0 means the speaker and any other value is taken as the microphone. Who made the change
    // is not considered, so the page's own changes are read back too.
    if (int(audioype) == 0)
        onSpkearVolumeScalerChanged();
    else
        onMicVolumeScalerChanged();
}

// Serves the two combos and the manual-settings label. Events not consumed here go on to their
// widget.
bool AudioSettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        auto* combo = qobject_cast<QComboBox*>(watched);
        // Swallows the wheel over a combo that lacks focus, so a turn of the wheel there does not
        // switch the device.
        if (combo && !combo->hasFocus())
            return true;
    }
    if (watched == ui->lb_audioManualSetting && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit clickMediaManual(ZkMediaManualAudio);
        return true;
    }
    return false;
}

// Devices and volumes may have changed while the page was hidden, so both are read afresh on each
// show. The volumes arrive a little later, through the delayed reads.
void AudioSettingsPage::showEvent(QShowEvent* event)
{
    UILogImpl("UI", 3, "%s Enter", "showEvent");
    KorvSdkAdaptor::getInstance()->enablePulseHelper(true);
    _updateSpeakerComboUI();
    _updateMicComboUI();
    onSpkearVolumeScalerChanged();
    onMicVolumeScalerChanged();
    AudioManager::shareInstance()->startAudioCapture();
    BasePagerWidget::showEvent(event);
}

// Undoes showEvent. Running tests end first, while the helper and capture are still on, and then
// both are switched off.
void AudioSettingsPage::hideEvent(QHideEvent* event)
{
    leaveAudioPage();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->enablePulseHelper(false);
    sdk->stopAudioCapture();
    UILogImpl("UI", 3, "%s", "hideEvent");
    BasePagerWidget::hideEvent(event);
}

void AudioSettingsPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The combos are refilled because the row for the default device has a translated caption
        // that retranslateUi does not know about.
        _updateMicComboUI();
        _updateSpeakerComboUI();
    }
    QWidget::changeEvent(event);
}
