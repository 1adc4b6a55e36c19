/*
 * Runs the camera page: showing it refreshes the camera list and starts the camera, hiding it
 * stops the camera again. Between the two, SDK frames arrive in onVideoFrameReady(), which passes
 * those of the local preview to the render cell together with the current mirror flag. The user's
 * choices go straight to ZkCache, and the light adjustment is read back from there before it is
 * sent to the SDK. m_rendering keeps camera starts and stops paired.
 */
#include "settings/VideoSettingsPage.h"

#include "app/ConfigurationManager.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/VideoCaptureManager.h"
#include "sdk/ZkVideoCapture.h"
#include "settings/ZkAIVideoManager.h"
#include "settings/ZkSettingsResources.h"
#include "ui/widgets/ZkBubbleWidget.h"
#include "ui_VideoSettingsPage.h"
#include "video/ZkContainerWidget.h"
#include "video/ZkRenderManager.h"
#include "video/ZkVideoCell.h"

#include <QHBoxLayout>
#include <QListView>
#include <QMouseEvent>
#include <QStyleFactory>
#include <QTimer>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_settings_video_linux.qss";
const char kLocalPreviewId[] = "LocalPreviewID";
// The cell is put into its frame 100 ms after construction, and shown 10 ms after each show event.
constexpr int kTileDelayMs = 100;
constexpr int kShowTileDelayMs = 10;
} // namespace

VideoSettingsPage::VideoSettingsPage(QWidget* parent) : BasePagerWidget(parent), ui(new Ui::VideoSettingsPage)
{
    // The resources must be loaded before the form and the style sheet that is read from a
    // resource path.
    ZkSettingsResources::ensureLoaded();
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kStyleSheet)));
    ui->label_troubleshooting->installEventFilter(this);
    ui->label_videoManualSetting->installEventFilter(this);
    m_mirror = ZkCache::instance()->getBool(ZkCacheKey::videoMirror(), false);
    initDevicesList();
    initRender();
    initMirrorSetting();
    for (QWidget* hidden : {static_cast<QWidget*>(ui->check_videodenoising), static_cast<QWidget*>(ui->Slider_lightadjust),
                            static_cast<QWidget*>(ui->comboBox_lightadjust), static_cast<QWidget*>(ui->check_lightadjust),
                            static_cast<QWidget*>(ui->label_notice), static_cast<QWidget*>(ui->label_troubleshooting),
                            static_cast<QWidget*>(ui->label_videoManualSetting)})
        hidden->hide();
    // The stored state is set before the connection below is made, so loading it does not write it
    // back to the cache.
    reloadVideoDefault();
    connect(ui->checkBox_video, &QCheckBox::stateChanged, this,
            [](int state) { ZkCache::instance()->set(state == Qt::Checked, ZkCacheKey::cameraMuteDefault()); });
    // Frames that arrive before this timer fires are dropped by onVideoFrameReady().
    QTimer::singleShot(kReadyDelayMs, this, [this] { m_ready = true; });
    ui->cb_camera->setMaxVisibleItems(3);
    // This has to follow initDevicesList(), which gives the combo box a new view; a policy set
    // earlier would be lost with the old one.
    ui->cb_camera->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui->widget_3->hide();
    // A login result switches the effects off in the manager. This call loads them again, and does
    // nothing if they are still loaded.
    ZkAIVideoManager::instance()->onCanUseVideoVirtualBackground(true);
}

VideoSettingsPage::~VideoSettingsPage()
{
    // A page destroyed while visible gets no call of its own hideEvent(), so the camera is stopped
    // here as well.
    if (!KorvSdkAdaptor::getInstance()->isCameraClosed())
        KorvSdkAdaptor::getInstance()->stopCamera(1);
    delete m_troubleshootingTip;
    // The cell came from the render manager, so it is flagged for recycling here and not deleted.
    if (m_cell)
        m_cell->setRecycle(true);
    // This frees only the struct of pointers; the widgets are children of the page and go with it.
    delete ui;
}

void VideoSettingsPage::onPagerStateChanged(bool active)
{
    // The state is ignored: the show and hide events drive the preview.
    Q_UNUSED(active)
}

void VideoSettingsPage::initDevicesList()
{
    ui->cb_camera->setStyle(QStyleFactory::create(QStringLiteral("windows")));
    ui->cb_camera->setView(new QListView(ui->cb_camera));
    // updateDevicesList() takes the selection connection off and puts it back, and has to name the
    // same signal and slot as here.
    connect(VideoCaptureManager::instance(), SIGNAL(devicesListUpdated()), this, SLOT(updateDevicesList()));
    connect(ui->cb_camera, SIGNAL(currentIndexChanged(int)), this, SLOT(onCameraSelected()));
}

void VideoSettingsPage::initRender()
{
    m_rendering = false;
    // The result may be null, which is why each later use of m_cell is guarded.
    m_cell = ZkRenderManager::instance()->getZkVideoCell(0, ZkRenderOriginSettings);
    if (m_cell)
        m_cell->setLocalPreview(true);
    // With this as context the timer is dropped if the page is destroyed first.
    QTimer::singleShot(kTileDelayMs, this, [this] {
        if (!m_cell)
            return;
        auto* layout = new QHBoxLayout(ui->frame_gl);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(m_cell);
    });
    // A queued connection can carry the frame type only once it is registered.
    qRegisterMetaType<SDKVideoFrameWrapper>("SDKVideoFrameWrapper");
    ui->frame_gl->installEventFilter(this);
    installEventFilter(this);
}

void VideoSettingsPage::initMirrorSetting()
{
    ui->check_camera_mirror->setChecked(ZkCache::instance()->getBool(ZkCacheKey::videoMirror(), false));
    // clicked is sent for user actions only, so the setChecked() above does not trigger the slot.
    connect(ui->check_camera_mirror, &QCheckBox::clicked, this, &VideoSettingsPage::onVideoMirronChecked);
}

QString VideoSettingsPage::entryText(const ZkVideoCapture& camera)
{
    // Splitting with empty parts kept yields at least one part, so first() is valid even for an
    // empty id. An id of "HD Cam: HD Cam_/dev/video2" gives "HD Cam: HD Cam" here, "HD Cam" after
    // the colon step and "HD Cam_2" at the end.
    QString text = camera.deviceId.split(QLatin1Char('_'), Qt::KeepEmptyParts).first();
    if (text.isEmpty())
        text = camera.deviceName;
    // A name repeated on both sides of a colon is shown once; parts that differ are left alone.
    if (text.contains(QLatin1Char(':'))) {
        const QStringList parts = text.split(QLatin1Char(':'));
        if (parts.first().trimmed() == parts.last().trimmed())
            text = parts.first();
    }
    if (text.contains(QLatin1String(" ("))) {
        const QString before = text.split(QLatin1String(" (")).first();
        if (!before.isEmpty())
            text = before;
    }
    // The last character of the id tells apart cameras that share a name.
    return text + QLatin1Char('_') + camera.deviceId.right(1);
}

void VideoSettingsPage::updateDevicesList()
{
    // Clearing and filling the box changes its current index. With the slot still connected, each
    // refresh would choose a device and overwrite the stored one.
    disconnect(ui->cb_camera, SIGNAL(currentIndexChanged(int)), this, SLOT(onCameraSelected()));
    const QList<ZkVideoCapture> cameras = VideoCaptureManager::instance()->devices();
    ui->cb_camera->clear();
    for (const ZkVideoCapture& camera : cameras) {
        const QVariant data = QVariant::fromValue(camera);
        // The selected camera goes to the top, so index 0 below shows it. If none is selected, the
        // first in the list is shown without being chosen.
        if (camera.selected)
            ui->cb_camera->insertItem(0, QIcon(), entryText(camera), data);
        else
            ui->cb_camera->addItem(QIcon(), entryText(camera), data);
    }
    ui->cb_camera->setCurrentIndex(0);
    connect(ui->cb_camera, SIGNAL(currentIndexChanged(int)), this, SLOT(onCameraSelected()));
}

void VideoSettingsPage::onCameraSelected()
{
    const QVariant data = ui->cb_camera->currentData(Qt::UserRole);
    // An empty box yields an invalid value, which ends here.
    if (!data.canConvert<ZkVideoCapture>())
        return;
    const ZkVideoCapture camera = data.value<ZkVideoCapture>();
    if (camera.deviceId.isEmpty())
        return;
    VideoCaptureManager::instance()->choseDevice(camera.deviceId, false);
    // updateVideoChooseDevice() takes a non-const reference, which the const camera cannot supply.
    QString name = camera.deviceName;
    updateVideoChooseDevice(name);
    ZkCache::instance()->set(camera.deviceId, ZkCacheKey::captureVideo());
}

void VideoSettingsPage::updateVideoChooseDevice(QString& name)
{
    ZkCache::instance()->set(name, ZkCacheKey::videoDeviceName());
}

void VideoSettingsPage::onVideoMirronChecked(bool checked)
{
    ZkCache::instance()->set(checked, ZkCacheKey::videoMirror());
    // The preview follows from the next frame on, as the flag is passed with each one.
    m_mirror = checked;
    emit isFlip(checked);
}

void VideoSettingsPage::reloadVideoDefault()
{
    // The second argument is the default used until the user has made a choice. A checked box
    // means the camera is off.
    const bool off = ZkCache::instance()->getBool(ZkCacheKey::cameraMuteDefault(),
                                                  ConfigurationManager::getInstance()->isMivoCustomized());
    ui->checkBox_video->setChecked(off);
}

// ---- Preview ----

void VideoSettingsPage::showEvent(QShowEvent* event)
{
    updateDevicesList();
    startRender();
    BasePagerWidget::showEvent(event);
    QTimer::singleShot(kShowTileDelayMs, this, [this] {
        // The page may have been hidden again within the delay.
        if (m_cell && isVisible())
            m_cell->show();
    });
}

void VideoSettingsPage::hideEvent(QHideEvent* event)
{
    stopRender();
    if (m_cell)
        m_cell->hide();
    BasePagerWidget::hideEvent(event);
}

void VideoSettingsPage::startRender()
{
    // Repeated show events must not start the camera or connect the slot twice, or each frame
    // would be drawn twice.
    if (m_rendering)
        return;
    m_rendering = true;
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->startCamera(false, 1);
    connect(sdk, &KorvSdkAdaptor::sigVideoFrameReady, this, &VideoSettingsPage::onVideoFrameReady);
}

void VideoSettingsPage::stopRender()
{
    if (!m_rendering)
        return;
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // The argument matches the one given to startCamera().
    sdk->stopCamera(1);
    disconnect(sdk, &KorvSdkAdaptor::sigVideoFrameReady, this, &VideoSettingsPage::onVideoFrameReady);
    m_rendering = false;
}

void VideoSettingsPage::onVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& videoFrame)
{
    // The signal also carries other sources, so frames are told apart by their id.
    if (dataSourceId != QLatin1String(kLocalPreviewId) || !m_cell || !m_ready)
        return;
    m_cell->requestRender(videoFrame, m_mirror);
}

// ---- Light adjustment ----

void VideoSettingsPage::onComboActivated(int index)
{
    // The slot works only when called through a signal of this combo box; a direct call has no
    // sender and returns.
    if (!sender() || sender()->objectName() != QLatin1String("comboBox_lightadjust"))
        return;
    // Entry 0 is automatic and needs no level, so the slider is hidden.
    ui->Slider_lightadjust->setVisible(index != 0);
    ZkCache::instance()->set(index, ZkCacheKey::videoLightAdjust());
    // setLightAdjust() reads the cache, so the new value must be stored first.
    setLightAdjust();
}

void VideoSettingsPage::onLightAdjustSliderChange(int value)
{
    ZkCache::instance()->set(value, ZkCacheKey::videoLightAdjustLevel());
    setLightAdjust();
}

void VideoSettingsPage::setLightAdjust()
{
    ZkCache* cache = ZkCache::instance();
    const int mode = cache->getInt32(ZkCacheKey::videoLightAdjust(), 0);
    const int level = cache->getInt32(ZkCacheKey::videoLightAdjustLevel(), 0);
    const bool on = cache->getBool(ZkCacheKey::videoLightAdjustSwitch(), false);
    KorvSDK::ZkVideoLowLightEnhanceOptions options{};
    // Any entry but the first counts as manual. Whether the enhancement is on comes from a switch
    // of its own.
    options.mode = mode != 0 ? 1 : 0;
    options.level = level;
    KorvSdkAdaptor::getInstance()->setVideoLowLightEnhanceOptions(on, options);
}

// ---- Hidden troubleshooting row and language ----

bool VideoSettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    // The type test comes first because the cast is valid for mouse events only.
    const bool leftPress = event->type() == QEvent::MouseButtonPress
                           && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (watched == ui->label_troubleshooting) {
        if (leftPress) {
            if (!m_troubleshootingTip)
                m_troubleshootingTip = new ZkBubbleWidget(QString(), this);
            m_troubleshootingTip->setText(
                tr("● 请确认你的摄像头已接通并开启。\n● 检查视频选项以使用正确的网络摄像头。\n● "
                   "请确认其他程序没有占用你的摄像头。\n● 请换一个USB口连接你的摄像头。\n● 重启你的电脑。"));
            m_troubleshootingTip->show();
            const QWidget* label = ui->label_troubleshooting;
            const QPoint global = label->mapToGlobal(QPoint(0, 0));
            // The bubble is centred above the label and overlaps it by 8 pixels. For a label at
            // (400, 300), 100 wide, and a bubble of 240 by 120, it lands at x = 400 + 50 - 120 =
            // 330 and y = 300 - 120 + 8 = 188.
            m_troubleshootingTip->move(global.x() + label->width() / 2 - m_troubleshootingTip->width() / 2,
                                       global.y() - m_troubleshootingTip->height() + 8);
            return true;
        }
        // Leaving the label drops the bubble, and the pointer is cleared so that the next press
        // builds a new one.
        if (event->type() == QEvent::Leave && m_troubleshootingTip) {
            m_troubleshootingTip->close();
            m_troubleshootingTip->deleteLater();
            m_troubleshootingTip = nullptr;
        }
    } else if (watched == ui->label_videoManualSetting && leftPress) {
        emit clickMediaManual(ZkMediaManualType(1));
        return true;
    }
    return BasePagerWidget::eventFilter(watched, event);
}

void VideoSettingsPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // These entries are translated by hand, and only if both exist.
        if (ui->comboBox_lightadjust->count() > 1) {
            ui->comboBox_lightadjust->setItemText(0, tr("自动"));
            ui->comboBox_lightadjust->setItemText(1, tr("手动"));
        }
    }
    BasePagerWidget::changeEvent(event);
}

void VideoSettingsPage::moveEvent(QMoveEvent* event)
{
    BasePagerWidget::moveEvent(event);
    // The preview's overlays live in a window of their own: they move along.
    ZkContainerWidget::followHost(ui->frame_gl);
}
