#include "share/ShareOtherSourceSelect.h"

#include "app/ZkResourceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/VideoCaptureManager.h"
#include "ui_ShareOtherSourceSelect.h"

#include <QListView>
#include <algorithm>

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
    connect(VideoCaptureManager::instance(), &VideoCaptureManager::devicesListUpdated, this,
            &ShareOtherSourceSelect::onUpdateDevice);
    m_cameras = VideoCaptureManager::instance()->devices();
    _fillCameras(QString());
}

ShareOtherSourceSelect::~ShareOtherSourceSelect()
{
    delete m_ui;
}

// Rebuilt whole on every change of the manager's list rather than patched one
// camera at a time: patching removes an unplugged camera by its name (so with
// two cameras of one name the wrong item goes and the unplugged one stays on
// offer), adds only one camera per update (a second camera plugged in the same
// update is never offered) and ignores a swap that keeps the count.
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
        box->addItem(offered.at(i).deviceName, QVariant::fromValue(offered.at(i)));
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
    const bool removed = std::any_of(m_cameras.cbegin(), m_cameras.cend(), [&cameras](const ZkVideoCapture& old) {
        return std::none_of(cameras.cbegin(), cameras.cend(),
                            [&old](const ZkVideoCapture& camera) { return camera.deviceId == old.deviceId; });
    });
    m_cameras = cameras;
    // A camera just plugged in becomes the choice; after an unplug the first
    // item does; otherwise the choice stays.
    if (!newest.isEmpty())
        _fillCameras(newest);
    else
        _fillCameras(removed ? QString() : currentId);
}

void ShareOtherSourceSelect::on_rtButton_videoInput_clicked()
{
    m_ui->lineEdit_onlineUrl->setEnabled(false);
    m_ui->comboBox_deviceChoose->setEnabled(true);
}

void ShareOtherSourceSelect::on_rtButton_onlinteSource_clicked()
{
    m_ui->comboBox_deviceChoose->setEnabled(false);
    m_ui->lineEdit_onlineUrl->setEnabled(true);
}

void ShareOtherSourceSelect::on_pushButton_OK_clicked()
{
    shareOtherSourceMsg message;
    if (m_ui->rtButton_onlinteSource->isChecked()) {
        message.sourceType = NetworkStream;
        message.sourceText = m_ui->lineEdit_onlineUrl->text();
    } else if (m_ui->comboBox_deviceChoose->count() == 0) {
        message.sourceType = SecondCamera;
    } else {
        const ZkVideoCapture camera = m_ui->comboBox_deviceChoose->currentData().value<ZkVideoCapture>();
        const QByteArray id = camera.deviceId.toUtf8();
        // The SDK takes the camera as its second device before the share starts.
        KorvSdkAdaptor::getInstance()->chooseDev(KorvSDK::ZkMediaDevCamera, id.constData(), "second device", false);
        message.sourceType = SecondCamera;
        message.sourceText = camera.deviceId;
    }
    emit sendSiginal(message);
    close();
}
