/*
 * Lets the user pick microphone, speaker and camera, set both volumes and choose whether sharing
 * captures the computer's sound. The form class builds the widgets, and the dialog connects them
 * to the audio manager, the camera manager and the SDK adaptor. Each showEvent reloads the device
 * lists and asks for the volumes again; change signals from those objects keep them current
 * afterwards. Camera rows carry their whole record and are matched against the m_cameras snapshot,
 * while audio rows are known by their index alone. The remembered camera name in the cache decides
 * which camera comes out on top.
 */
#include "meeting/features/AudioPageDialog.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/AudioManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/VideoCaptureManager.h"
#include "ui/framework/ImageButton.h"
#include "ui/framework/ZkFL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QStyleFactory>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Holds the widgets the dialog works with later; a few that it never needs again are reachable by
// object name alone.
class Ui_AudioPageDialog
{
public:
    QWidget* widget_container = nullptr;
    QWidget* widget_topbar = nullptr;
    QLabel* lb_title = nullptr;
    ImageButton* bt_close = nullptr;
    QWidget* widget = nullptr;
    QComboBox* cb_mic = nullptr;
    QSlider* slider_volume_in = nullptr;
    QComboBox* cb_speaker = nullptr;
    QSlider* slider_volume_out_2 = nullptr;
    QComboBox* cb_camera = nullptr;
    QCheckBox* checkBox_isFlip = nullptr;
    QCheckBox* checkBox_share = nullptr;
    QWidget* widget_8 = nullptr;
    QWidget* widget_10 = nullptr;
    QCheckBox* cb_always_showbar = nullptr;
    QPushButton* btn_sure = nullptr;
    QPushButton* btn_cancel = nullptr;

    // Object names matter here: connectSlotsByName at the end and the two findChild calls look
    // widgets up by them.
    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName(QStringLiteral("AudioPageDialog"));
        dialog->resize(460, 553);
        dialog->setMinimumSize(420, 492);
        auto* outer = new QVBoxLayout(dialog);
        outer->setContentsMargins(0, 0, 0, 0);
        widget_container = named(new QWidget(dialog), "widget_container");
        outer->addWidget(widget_container);
        auto* column = new QVBoxLayout(widget_container);
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 0);
        widget_topbar = named(new QWidget(widget_container), "widget_topbar");
        widget_topbar->setFixedHeight(30);
        auto* top = new QHBoxLayout(widget_topbar);
        top->setContentsMargins(0, 0, 0, 0);
        top->addSpacing(35);
        lb_title = named(new QLabel(AudioPageDialog::tr("设置"), widget_topbar), "lb_title");
        lb_title->setStyleSheet(QStringLiteral("color:#FFFFFF"));
        lb_title->setAlignment(Qt::AlignCenter);
        top->addWidget(lb_title, 1);
        bt_close = named(new ImageButton(widget_topbar), "bt_close");
        bt_close->setFixedSize(35, 30);
        bt_close->setIconSize(QSize(12, 12));
        top->addWidget(bt_close);
        column->addWidget(widget_topbar);

        widget = named(new QWidget(widget_container), "widget");
        auto* content = new QVBoxLayout(widget);
        content->setSpacing(15);
        content->setContentsMargins(20, 22, 20, 0);
        cb_mic = combo("cb_mic");
        slider_volume_in = slider("slider_volume_in");
        content->addWidget(audioSection(AudioPageDialog::tr("音频输入"), "lb_audioIn", cb_mic, slider_volume_in,
                                        "volume_setting_out_l", "volume_setting_out_r"));
        cb_speaker = combo("cb_speaker");
        slider_volume_out_2 = slider("slider_volume_out_2");
        QWidget* speakerSection = audioSection(AudioPageDialog::tr("音频输出"), "lb_audioOut", cb_speaker,
                                               slider_volume_out_2, "volume_setting_l_2", "volume_setting_r_2");
        // audioSection hands back just the box, so its buttons are fetched by name. The strings
        // must equal the ones passed in above, because the results are used without a null check.
        speakerSection->findChild<QToolButton*>(QStringLiteral("volume_setting_l_2"))->setIconSize(QSize(20, 16));
        speakerSection->findChild<QToolButton*>(QStringLiteral("volume_setting_r_2"))->setIconSize(QSize(32, 16));
        content->addWidget(speakerSection);
        cb_camera = combo("cb_camera");
        content->addWidget(section(AudioPageDialog::tr("视频输入"), "lb_videoIn", cb_camera, 55));
        checkBox_isFlip = named(new QCheckBox(AudioPageDialog::tr("视频镜像"), widget), "checkBox_isFlip");
        content->addWidget(checkBox_isFlip);
        checkBox_share = named(new QCheckBox(AudioPageDialog::tr("共享内容时采集电脑声音"), widget), "checkBox_share");
        checkBox_share->setFixedHeight(14);
        content->addWidget(section(AudioPageDialog::tr("共享"), "lb_Share", checkBox_share, 38));
        widget_8 = named(new QWidget(widget), "widget_8");
        auto* dual = new QHBoxLayout(widget_8);
        dual->addWidget(named(new QLabel(AudioPageDialog::tr("双显示器"), widget_8), "lb_dual"));
        dual->addWidget(named(new QCheckBox(AudioPageDialog::tr("启用双显示器模式"), widget_8), "cb_dual_window"));
        auto* dualTips = named(new QPushButton(widget_8), "bt_dual_tips");
        dualTips->setIcon(QIcon(QStringLiteral(":/res/SettingsPage/waitcomment.png")));
        dualTips->setIconSize(QSize(12, 12));
        dual->addWidget(dualTips);
        content->addWidget(widget_8);
        widget_10 = named(new QWidget(widget), "widget_10");
        auto* call = new QVBoxLayout(widget_10);
        call->addWidget(named(new QLabel(AudioPageDialog::tr("通话"), widget_10), "lb_calling"));
        cb_always_showbar = named(new QCheckBox(AudioPageDialog::tr("始终显示会议操作栏"), widget_10), "cb_always_showbar");
        call->addWidget(cb_always_showbar);
        content->addWidget(widget_10);
        content->addStretch();
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        btn_sure = named(new QPushButton(AudioPageDialog::tr("确定"), widget), "btn_sure");
        btn_sure->setFixedSize(95, 30);
        buttons->addWidget(btn_sure);
        btn_cancel = named(new QPushButton(AudioPageDialog::tr("取消"), widget), "btn_cancel");
        btn_cancel->setFixedSize(95, 30);
        buttons->addWidget(btn_cancel);
        content->addLayout(buttons);
        content->addSpacing(20);
        column->addWidget(widget, 1);
        // Connects slots named on_<object>_<signal> to children with that object name: bt_close,
        // btn_sure and checkBox_share get their slots this way. It must run after the widgets are
        // named and placed under the dialog. Renaming one of those widgets or slots breaks its
        // connection without a compile error.
        QMetaObject::connectSlotsByName(dialog);
    }

private:
    // Returns the same pointer with its own type, so a widget can be created, named and stored in
    // one expression.
    template <typename T> static T* named(T* widget, const char* name)
    {
        widget->setObjectName(QLatin1String(name));
        return widget;
    }
    // Uses `widget` as the first parent, so that member has to exist before this is called; the
    // same holds for slider and section.
    QComboBox* combo(const char* name)
    {
        auto* box = named(new QComboBox(widget), name);
        box->setFixedHeight(30);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    }
    QSlider* slider(const char* name)
    {
        auto* bar = named(new QSlider(Qt::Horizontal, widget), name);
        bar->setFixedHeight(24);
        // The value goes to the SDK adaptor and comes back from it unscaled, so this range is the
        // volume range the dialog can show; QSlider clamps anything outside it.
        bar->setRange(0, 100);
        bar->setValue(0);
        return bar;
    }
    // Stacks a 14 pixel heading over `body` in a box of fixed height, which must also leave room
    // for the layout's spacing. For the camera, 14 + 30 of 55 leaves 11; for the share box, 14 +
    // 14 of 38 leaves 10.
    QWidget* section(const QString& heading, const char* labelName, QWidget* body, int height)
    {
        auto* box = new QWidget(widget);
        box->setFixedHeight(height);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label = named(new QLabel(heading, box), labelName);
        label->setFixedHeight(14);
        layout->addWidget(label);
        body->setParent(box);
        layout->addWidget(body);
        return box;
    }
    // Extends a section by a row with the slider between two buttons. Heading, list and slider
    // take 14 + 30 + 24 = 68 of the 88 pixels, so 20 remain for the two gaps.
    QWidget* audioSection(const QString& heading, const char* labelName, QComboBox* list, QSlider* bar,
                          const char* leftName, const char* rightName)
    {
        QWidget* box = section(heading, labelName, list, 88);
        auto* row = new QHBoxLayout;
        auto* left = named(new QToolButton(box), leftName);
        left->setWhatsThis(QStringLiteral("style_icon_left"));
        left->setFixedSize(12, 15);
        auto* right = named(new QToolButton(box), rightName);
        right->setWhatsThis(QStringLiteral("style_icon_r"));
        right->setFixedSize(20, 15);
        row->addWidget(left);
        bar->setParent(box);
        row->addWidget(bar, 1);
        row->addWidget(right);
        // The cast holds because section installs a QVBoxLayout on each box it makes.
        static_cast<QVBoxLayout*>(box->layout())->addLayout(row);
        return box;
    }
};

AudioPageDialog::AudioPageDialog(QWidget* parent)
    : FramelessDialog(parent, true, false), m_ui(new Ui_AudioPageDialog)
{
    // Runs ahead of the connections below, some of whose signals carry KorvSDK types.
    KorvSdkMetaTypes::registerAll();
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::SubWindow);
    const QString sheet = readStyleSheet(QStringLiteral(":/stylesheet/style_audiopagedialog.qss"));
    setStyleSheet(sheet);
    setTitleBar(m_ui->widget_topbar);
    setContentContainer(m_ui->widget);
    roundCorner(m_ui->widget_container, ZkFL::All);
    setWindowTitle(tr("设置"));
    for (QComboBox* box : {m_ui->cb_camera, m_ui->cb_mic, m_ui->cb_speaker}) {
        box->setStyle(QStyleFactory::create(QStringLiteral("windows")));
        box->setView(new QListView(box));
    }
    // Cancel shares the slot of the title bar's close button, which connectSlotsByName has already
    // connected.
    connect(m_ui->btn_cancel, &QPushButton::clicked, this, &AudioPageDialog::on_bt_close_clicked);
    // currentIndexChanged also fires when code changes the selection, so filling or trimming the
    // camera list applies a camera. The two audio boxes use activated, which fires for a user's
    // pick alone; rebuilding those lists therefore doesn't call chooseDev.
    connect(m_ui->cb_camera, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AudioPageDialog::onCameraSelected);
    connect(m_ui->cb_speaker, QOverload<int>::of(&QComboBox::activated), this,
            &AudioPageDialog::onSpeakerComboActivated);
    connect(m_ui->cb_mic, QOverload<int>::of(&QComboBox::activated), this, &AudioPageDialog::onMicComboActivated);
    // sliderReleased is not emitted by setValue, so showing a volume read from the SDK doesn't
    // write it back.
    connect(m_ui->slider_volume_out_2, &QSlider::sliderReleased, this, &AudioPageDialog::onSliderVolumeOutChange);
    connect(m_ui->slider_volume_in, &QSlider::sliderReleased, this, &AudioPageDialog::onSliderVolumeInChange);
    connect(VideoCaptureManager::instance(), &VideoCaptureManager::devicesListUpdated, this,
            &AudioPageDialog::onUpdateVideoDevices);
    connect(m_ui->cb_always_showbar, &QCheckBox::clicked, this, &AudioPageDialog::onCallingAlwaysShowBar);
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigAudioVolumeChanged, this,
            &AudioPageDialog::onAudioVolumeChanged);
    connect(AudioManager::shareInstance(), &AudioManager::sigdeviceChanged, this, &AudioPageDialog::onDeviceChanged);
    m_ui->widget_8->hide();
    m_ui->checkBox_isFlip->hide();
    onMicVolumeScalerChanged();
    onSpkearVolumeScalerChanged();
}

AudioPageDialog::~AudioPageDialog()
{
    disconnect(VideoCaptureManager::instance(), &VideoCaptureManager::devicesListUpdated, this, nullptr);
    // Counterpart of the call in showEvent that switches it on.
    KorvSdkAdaptor::getInstance()->enablePulseHelper(false);
    delete m_ui;
}

// Presets the choice without announcing it; sigAudioCaptureWhenShare waits for OK. The field is
// set directly because setChecked emits stateChanged only when the box really changes.
void AudioPageDialog::setShareAdioOption(bool capture)
{
    m_captureSound = capture;
    m_ui->checkBox_share->setChecked(capture);
    UILogImpl("UI", 3, "track audio capture value, set cache:%d", int(capture));
}

// Builds the row text from the part of deviceId before the first underscore, or from deviceName
// when that part is empty. For example "USB Cam: USB Cam_/dev/video0" yields "USB Cam: USB Cam",
// then "USB Cam", and finally "USB Cam_0".
QString AudioPageDialog::_convertCameraDisplayName(ZkVideoCapture camera)
{
    const QString head = camera.deviceId.section(QLatin1Char('_'), 0, 0);
    QString name = head.isEmpty() ? camera.deviceName : head;
    if (name.contains(QLatin1Char(':'))) {
        const QStringList pieces = name.split(QLatin1Char(':'));
        // Drops the repetition when first and last piece agree after trimming; "USB Cam: Rear"
        // stays whole.
        if (pieces.first().trimmed() == pieces.last().trimmed())
            name = pieces.first();
    }
    // Cuts a bracketed addition, so "HD Cam (1080)" becomes "HD Cam". A name that begins with " ("
    // is kept, since the cut would leave nothing.
    if (name.contains(QLatin1String(" ("))) {
        const QString before = name.section(QLatin1String(" ("), 0, 0);
        if (!before.isEmpty())
            name = before;
    }
    // The last character of the id tells apart cameras of the same model, as far as those
    // characters differ. An empty id leaves a bare underscore at the end.
    return name + QLatin1Char('_') + camera.deviceId.right(1);
}

void AudioPageDialog::_insertCamera(int row, const ZkVideoCapture& camera)
{
    // The row carries the full record, from which _applyCurrentCamera takes both the id and the
    // unshortened name.
    m_ui->cb_camera->insertItem(row, _convertCameraDisplayName(camera), QVariant::fromValue(camera));
}

void AudioPageDialog::showEvent(QShowEvent* event)
{
    ZkCache* cache = ZkCache::instance();
    // Read before the camera list is refilled: filling applies cameras, and each one applied
    // overwrites this cache entry.
    const QString remembered = cache->getString(ZkCacheKey::videoDeviceName());
    UILogImpl("UI", 2, "Audio: %s dbSpeakerName:%s dbMicName:%s", "showEvent",
              qUtf8Printable(cache->getString(ZkCacheKey::audioPlayName())),
              qUtf8Printable(cache->getString(ZkCacheKey::audioCaptureName())));
    // Snapshot that onUpdateVideoDevices later compares with the manager's list; it has to be
    // taken before _refillCameras, which walks it.
    m_cameras = VideoCaptureManager::instance()->devices();
    _refillCameras(remembered);
    // Type 2 goes to the speaker list and type 1 to the microphone list, the same numbers that
    // chooseDev and onDeviceChanged are used with here.
    _updateSpeakerListUI(AudioManager::shareInstance()->getDevsList(KorvSDK::ZkMediaDevType(2)));
    _updateMicListUI(AudioManager::shareInstance()->getDevsList(KorvSDK::ZkMediaDevType(1)));
    m_ui->widget_8->hide();
    m_ui->widget_10->hide();
    KorvSdkAdaptor::getInstance()->enablePulseHelper(true);
    onMicVolumeScalerChanged();
    onSpkearVolumeScalerChanged();
    // setChecked doesn't emit clicked, so restoring the stored choice sends no
    // sigToolBarAlwaysShow.
    if (cache->getBool(ZkCacheKey::alwaysShowToolbar(), false))
        m_ui->cb_always_showbar->setChecked(true);
    QDialog::showEvent(event);
}

// Puts the remembered camera on top and the others below in their given order: A, B and C with B
// remembered become B, A, C. clear() leaves no current row, which _applyCurrentCamera ignores, so
// the remembered name survives an empty list.
void AudioPageDialog::_refillCameras(const QString& remembered)
{
    // The list's selection stays connected: each camera made current while
    // the list fills is applied, the top one last.
    m_ui->cb_camera->clear();
    // Cameras without a name get no row, though they stay in m_cameras.
    for (const ZkVideoCapture& camera : m_cameras) {
        if (camera.deviceName.isEmpty())
            continue;
        _insertCamera(camera.deviceName == remembered ? 0 : m_ui->cb_camera->count(), camera);
    }
    if (m_ui->cb_camera->count() > 0)
        m_ui->cb_camera->setCurrentIndex(0);
    // Applies the top camera explicitly, because setCurrentIndex(0) emits nothing when row 0 is
    // already current.
    if (m_ui->cb_camera->currentIndex() >= 0)
        _applyCurrentCamera();
}

void AudioPageDialog::_updateSpeakerListUI(const QList<KorvSDK::ZkMediaDevInfo>& devs)
{
    _fillAudioList(m_ui->cb_speaker, devs);
}

void AudioPageDialog::_updateMicListUI(const QList<KorvSDK::ZkMediaDevInfo>& devs)
{
    _fillAudioList(m_ui->cb_mic, devs);
}

// Row i must stand for devs[i], since a user's pick passes the row number to chooseDev. Skipping,
// sorting or merging entries here would select the wrong device.
void AudioPageDialog::_fillAudioList(QComboBox* box, const QList<KorvSDK::ZkMediaDevInfo>& devs)
{
    box->clear();
    // Without a selected entry the first row becomes current; with several, the last one wins.
    int current = 0;
    for (int i = 0; i < devs.size(); ++i) {
        // A null device name becomes an empty row text instead of being dropped, which keeps the
        // row numbers in step.
        const QString name = QString::fromUtf8(devs[i].deviceName ? devs[i].deviceName : "");
        // Changes the shown text alone; the record stored with the row keeps the original name.
        box->addItem(name == QLatin1String(AudioManager::DefaultName) ? tr("系统默认") : name,
                     QVariant::fromValue(devs[i]));
        if (devs[i].selected)
            current = i;
    }
    // An empty list stays without a current row.
    if (box->count() > 0)
        box->setCurrentIndex(current);
}

// Ignores the signal's index and reads the box, so it also copes with the -1 that clearing the
// list sends.
void AudioPageDialog::onCameraSelected()
{
    _applyCurrentCamera();
}

// Shared by the selection signal, the refill and OK, so it may run several times for the same
// camera.
void AudioPageDialog::_applyCurrentCamera()
{
    const QVariant data = m_ui->cb_camera->currentData();
    // No current camera: keep the remembered name rather than store an empty one.
    if (!data.isValid())
        return;
    const ZkVideoCapture camera = data.value<ZkVideoCapture>();
    VideoCaptureManager::instance()->choseDevice(camera.deviceId, true);
    // Stores the full deviceName, not the row text, because _refillCameras compares the remembered
    // name with deviceName.
    ZkCache::instance()->set(camera.deviceName, ZkCacheKey::videoDeviceName());
}

// Reports the capture choice, which has waited until now, and closes.
void AudioPageDialog::on_btn_sure_clicked()
{
    UILogImpl("UI", 2, "line: %d, func: %s", __LINE__, "on_btn_sure_clicked");
    // Needed for a camera plugged in while the dialog was open: its row was made current with
    // signals blocked and so has not been applied yet.
    _applyCurrentCamera();
    UILogImpl("UI", 3, "track audio capture value, confirm:%d", int(m_captureSound));
    emit sigAudioCaptureWhenShare(m_captureSound);
    close();
}

// Undoes nothing: devices picked and volumes released before closing stay in effect.
void AudioPageDialog::on_bt_close_clicked()
{
    close();
}

void AudioPageDialog::on_checkBox_share_stateChanged(int state)
{
    // Qt's states are 0 unchecked, 1 partly checked and 2 checked, so anything but 0 counts as on.
    m_captureSound = state != 0;
    UILogImpl("UI", 3, "track audio capture value, value change:%d", int(m_captureSound));
}

void AudioPageDialog::onSpeakerComboActivated(int index)
{
    UILogImpl("UI", 2, "Audio: %s index:%d text:%s", "onSpeakerComboActivated", index,
              qUtf8Printable(m_ui->cb_speaker->itemText(index)));
    // The row number serves as the device index, which relies on the order _fillAudioList keeps.
    AudioManager::shareInstance()->chooseDev(KorvSDK::ZkMediaDevType(2), index);
}

void AudioPageDialog::onMicComboActivated(int index)
{
    UILogImpl("UI", 2, "Audio: %s index:%d text:%s", "onMicComboActivated", index,
              qUtf8Printable(m_ui->cb_mic->itemText(index)));
    AudioManager::shareInstance()->chooseDev(KorvSDK::ZkMediaDevType(1), index);
}

// Only a released handle sets a volume: wheel and keys move the handle alone.
void AudioPageDialog::onSliderVolumeOutChange()
{
    KorvSdkAdaptor::getInstance()->setSpeakerVolume(m_ui->slider_volume_out_2->value());
}

void AudioPageDialog::onSliderVolumeInChange()
{
    KorvSdkAdaptor::getInstance()->setMicVolume(m_ui->slider_volume_in->value());
}

void AudioPageDialog::onCallingAlwaysShowBar(bool always)
{
    emit sigToolBarAlwaysShow(always);
}

// Reads the volume 100 ms after the call rather than at once. With `this` as context the callback
// is dropped if the dialog is destroyed in the meantime. Calls in quick succession each start a
// timer, and each timer reads the volume current at its own time.
void AudioPageDialog::onSpkearVolumeScalerChanged()
{
    QTimer::singleShot(100, this, [this] {
        const int volume = KorvSdkAdaptor::getInstance()->getSpeakerVolume();
        UILogImpl("UI", 2, "%s volume:%d", "onSpkearVolumeScalerChanged", volume);
        m_ui->slider_volume_out_2->setValue(volume);
    });
}

// Works like onSpkearVolumeScalerChanged, for the microphone slider.
void AudioPageDialog::onMicVolumeScalerChanged()
{
    QTimer::singleShot(100, this, [this] {
        const int volume = KorvSdkAdaptor::getInstance()->getMicVolume();
        UILogImpl("UI", 2, "%s volume:%d", "onMicVolumeScalerChanged", volume);
        m_ui->slider_volume_in->setValue(volume);
    });
}

// Type 0 refreshes the speaker slider and any other value the microphone slider. The flag is
// ignored, so changes made through this dialog are read back as well.
void AudioPageDialog::onAudioVolumeChanged(KorvSDK::ZkAudioDataType audioype, bool)
{
    if (int(audioype) == 0)
        onSpkearVolumeScalerChanged();
    else
        onMicVolumeScalerChanged();
}

// Rebuilds the list the type belongs to from `devs`; types other than 1 and 2 are just logged.
void AudioPageDialog::onDeviceChanged(const KorvSDK::ZkMediaDevType& devType, QList<KorvSDK::ZkMediaDevInfo>& devs)
{
    UILogImpl("UI", 2, "%s devType:%d", "onDeviceChanged", int(devType));
    if (int(devType) == 1) {
        _updateMicListUI(devs);
        // A hidden dialog updates its list but starts no capture.
        if (isVisible())
            KorvSdkAdaptor::getInstance()->startAudioCapture();
    } else if (int(devType) == 2) {
        _updateSpeakerListUI(devs);
    }
}

// Compares the manager's list with the m_cameras snapshot, first by size and then by deviceId, and
// edits the affected rows instead of refilling the box.
void AudioPageDialog::onUpdateVideoDevices()
{
    const QList<ZkVideoCapture> fresh = VideoCaptureManager::instance()->devices();
    const auto known = [](const QList<ZkVideoCapture>& list, const QString& id) {
        for (const ZkVideoCapture& camera : list)
            if (camera.deviceId == id)
                return true;
        return false;
    };
    if (fresh.size() > m_cameras.size()) {
        for (const ZkVideoCapture& camera : fresh) {
            if (known(m_cameras, camera.deviceId))
                continue;
            // `camera` refers into `fresh`, so it stays valid when the snapshot is replaced here.
            // The lookup in the old snapshot has to come before.
            m_cameras = fresh;
            // Shown as current, not applied: OK or a pick applies it.
            const QSignalBlocker blocker(m_ui->cb_camera);
            _insertCamera(0, camera);
            m_ui->cb_camera->setCurrentIndex(0);
            return;
        }
    } else if (fresh.size() < m_cameras.size()) {
        // Walks the old snapshot, which may therefore be replaced only after the loop.
        for (const ZkVideoCapture& camera : m_cameras) {
            if (known(fresh, camera.deviceId))
                continue;
            // Finds the row by its text, so the name must be built exactly as _insertCamera built
            // it. The result is -1 when no row matches, as can happen for a camera skipped for its
            // empty name.
            const int row = m_ui->cb_camera->findText(_convertCameraDisplayName(camera));
            if (row >= 0)
                m_ui->cb_camera->removeItem(row);
        }
        m_cameras = fresh;
        // Signals are not blocked here, unlike in the growing case, so a move to row 0 applies and
        // remembers that camera at once.
        if (m_ui->cb_camera->count() > 0)
            m_ui->cb_camera->setCurrentIndex(0);
    }
}
