#include "share/ShareOtherSourceSelect.h"

#include "app/UILog.h"
#include "app/ZkResourceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/VideoCaptureManager.h"
#include "ui_ShareOtherSourceSelect.h"

#include <QListView>
#include <algorithm>
#include <QUrl>

namespace {

// The item text of a camera; an unnamed camera shows its device id.
QString itemText(const ZkVideoCapture& camera)
{
    return camera.deviceName.isEmpty() ? camera.deviceId : camera.deviceName;
}

} // namespace

ShareOtherSourceSelect::ShareOtherSourceSelect(bool shareOnly, QWidget* parent)
    : BaseFramelessWidget(parent), m_ui(new Ui::ShareOtherSourceSelect), m_shareOnly(shareOnly)
{
    qRegisterMetaType<ZkVideoCapture>("ZkVideoCapture");
    m_ui->setupUi(this);
    ZkResourceManager::registerResource(QStringLiteral("ZkPlayer.rcc"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" "));
    setTitleBar(m_ui->title, false);
    addExcludeItem(m_ui->toolButton_exit2);
    // Once frameless: centring before that places the window off the screen.
    moveToScreenCenter(nullptr);
    m_ui->toolButton_exit2->setStyleSheet(
        QStringLiteral("#toolButton_exit2{background-color: rgb(42, 46, 51);} #toolButton_exit2{border:none;}  "
                       "#toolButton_exit2:hover{background-color:#CCFF6666;} "
                       "#toolButton_exit2:pressed{background-color:#FF6666;}"));
    m_ui->toolButton_exit2->setIcon(QStringLiteral(":/res/meeting/meeting_close.png"));
    m_ui->comboBox_deviceChoose->setView(new QListView(m_ui->comboBox_deviceChoose));
    m_ui->rtButton_videoInput->setChecked(true);
    m_ui->lineEdit_onlineUrl->setEnabled(false);
    m_ui->pushButton_exit->setStyleSheet(QStringLiteral("#pushButton_exit{border: 1px solid #D8D8D8}"));
    m_ui->label_message->hide();
    connect(VideoCaptureManager::instance(), &VideoCaptureManager::devicesListUpdated, this,
            &ShareOtherSourceSelect::onUpdateDevice);
    m_cameras = VideoCaptureManager::instance()->devices();
    _fillCameras(QString());
}

ShareOtherSourceSelect::~ShareOtherSourceSelect()
{
    delete m_ui;
}

QString ShareOtherSourceSelect::message() const
{
    return m_ui->label_message->isHidden() ? QString() : m_ui->label_message->text();
}

void ShareOtherSourceSelect::_showMessage(const QString& text)
{
    m_ui->label_message->setText(text);
    m_ui->label_message->setVisible(!text.isEmpty());
}

void ShareOtherSourceSelect::_fillCameras(const QString& currentId)
{
    QComboBox* box = m_ui->comboBox_deviceChoose;
    box->clear();
    QList<ZkVideoCapture> offered;
    // Cameras plugged in while open come first, latest plug first, whatever
    // their name; one the manager made the meeting's own only in share-join mode.
    for (const QString& id : qAsConst(m_plugged)) {
        for (const ZkVideoCapture& camera : qAsConst(m_cameras)) {
            if (camera.deviceId == id && _offers(camera))
                offered.append(camera);
        }
    }
    // In share-join mode the meeting's own camera is offered before the others.
    for (const ZkVideoCapture& camera : qAsConst(m_cameras)) {
        if (camera.selected && m_shareOnly && !m_plugged.contains(camera.deviceId) && !camera.deviceName.isEmpty())
            offered.append(camera);
    }
    for (const ZkVideoCapture& camera : qAsConst(m_cameras)) {
        if (!camera.selected && !m_plugged.contains(camera.deviceId) && !camera.deviceName.isEmpty())
            offered.append(camera);
    }
    int current = 0;
    for (int i = 0; i < offered.size(); ++i) {
        box->addItem(itemText(offered.at(i)), QVariant::fromValue(offered.at(i)));
        if (!currentId.isEmpty() && offered.at(i).deviceId == currentId)
            current = i;
    }
    box->setCurrentIndex(offered.isEmpty() ? -1 : current);
}

bool ShareOtherSourceSelect::_offers(const ZkVideoCapture& camera) const
{
    return !camera.selected || m_shareOnly;
}

void ShareOtherSourceSelect::onUpdateDevice()
{
    const QList<ZkVideoCapture> cameras = VideoCaptureManager::instance()->devices();
    QString currentId;
    const QVariant data = m_ui->comboBox_deviceChoose->currentData();
    if (data.canConvert<ZkVideoCapture>())
        currentId = data.value<ZkVideoCapture>().deviceId;
    QList<QString> batch;
    for (const ZkVideoCapture& camera : cameras) {
        const bool known = std::any_of(m_cameras.cbegin(), m_cameras.cend(), [&camera](const ZkVideoCapture& old) {
            return old.deviceId == camera.deviceId;
        });
        if (!known && !m_plugged.contains(camera.deviceId))
            batch.append(camera.deviceId);
    }
    QString newest;
    for (const QString& id : qAsConst(batch)) {
        const auto camera = std::find_if(cameras.cbegin(), cameras.cend(),
                                         [&id](const ZkVideoCapture& each) { return each.deviceId == id; });
        if (_offers(*camera)) {
            newest = id;
            break;
        }
    }
    m_plugged = batch + m_plugged;
    // Unplugged cameras leave the plugged list too.
    for (int i = m_plugged.size() - 1; i >= 0; --i) {
        const QString id = m_plugged.at(i);
        if (std::none_of(cameras.cbegin(), cameras.cend(),
                         [&id](const ZkVideoCapture& camera) { return camera.deviceId == id; }))
            m_plugged.removeAt(i);
    }
    m_cameras = cameras;
    // A camera just plugged in becomes the choice; otherwise the choice stays.
    _fillCameras(newest.isEmpty() ? currentId : newest);
}

void ShareOtherSourceSelect::on_rtButton_videoInput_clicked()
{
    m_ui->lineEdit_onlineUrl->setEnabled(false);
    m_ui->comboBox_deviceChoose->setEnabled(true);
    _showMessage(QString());
}

void ShareOtherSourceSelect::on_rtButton_onlinteSource_clicked()
{
    m_ui->comboBox_deviceChoose->setEnabled(false);
    m_ui->lineEdit_onlineUrl->setEnabled(true);
    _showMessage(QString());
}

bool ShareOtherSourceSelect::isStreamAddress(const QString& address)
{
    static const QStringList schemes{QStringLiteral("rtsp"), QStringLiteral("rtsps"), QStringLiteral("rtmp"),
                                     QStringLiteral("rtmps"), QStringLiteral("http"), QStringLiteral("https"),
                                     QStringLiteral("srt"), QStringLiteral("rtp"), QStringLiteral("udp")};
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && schemes.contains(url.scheme().toLower()) && !url.host().isEmpty();
}

void ShareOtherSourceSelect::on_pushButton_OK_clicked()
{
    shareOtherSourceMsg message;
    if (m_ui->rtButton_onlinteSource->isChecked()) {
        const QString address = m_ui->lineEdit_onlineUrl->text().trimmed();
        if (!isStreamAddress(address)) {
            _showMessage(tr("请输入正确的网络视频地址"));
            return;
        }
        message.sourceType = NetworkStream;
        message.sourceText = address;
    } else {
        const QVariant data = m_ui->comboBox_deviceChoose->currentData();
        if (m_ui->comboBox_deviceChoose->count() == 0 || !data.canConvert<ZkVideoCapture>()) {
            _showMessage(tr("没有可共享的视频输入设备"));
            return;
        }
        const ZkVideoCapture camera = data.value<ZkVideoCapture>();
        const QByteArray id = camera.deviceId.toUtf8();
        // The SDK takes the camera as its second device before the share starts.
        KorvSdkAdaptor::getInstance()->chooseDev(KorvSDK::ZkMediaDevCamera, id.constData(), "second device", false);
        message.sourceType = SecondCamera;
        message.sourceText = camera.deviceId;
    }
    UILogImpl("UI", 2, "%s type %d", "on_pushButton_OK_clicked", message.sourceType);
    emit sendSiginal(message);
    close();
}
