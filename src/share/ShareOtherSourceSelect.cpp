/*
 * Lets the user choose between a camera from a combo box and a stream address, and reports the
 * choice as one message. The constructor fills the box from the capture manager and keeps the same
 * list in m_cameras; onUpdateDevice compares each new list with that snapshot to find what was
 * plugged in or removed. The two radio button slots enable the input that belongs to the chosen
 * source, and OK reads the radio buttons, sends the message and closes the dialog.
 */
#include "share/ShareOtherSourceSelect.h"

#include "app/ZkResourceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/VideoCaptureManager.h"
#include "ui_ShareOtherSourceSelect.h"

#include <QComboBox>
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
    // The frameless engine centres the window only once it knows it (setTitleBar).
    moveToScreenCenter(nullptr);
    m_ui->toolButton_exit2->setStyleSheet(
        QStringLiteral("#toolButton_exit2{background-color: rgb(42, 46, 51);} #toolButton_exit2{border:none;}  "
                       "#toolButton_exit2:hover{background-color:#CCFF6666;} "
                       "#toolButton_exit2:pressed{background-color:#FF6666;}"));
    m_ui->toolButton_exit2->setIcon(QStringLiteral(":/res/meeting/meeting_close.png"));
    m_ui->comboBox_deviceChoose->setView(new QListView(m_ui->comboBox_deviceChoose));
    m_ui->rtButton_videoInput->setChecked(true);
    // setChecked does not emit clicked, so the slot that disables the address field does not run
    // for the initial choice and it is disabled by hand.
    m_ui->lineEdit_onlineUrl->setEnabled(false);
    m_ui->pushButton_exit->setStyleSheet(QStringLiteral("#pushButton_exit{border: 1px solid #D8D8D8}"));
    connect(VideoCaptureManager::instance(), &VideoCaptureManager::devicesListUpdated, this,
            &ShareOtherSourceSelect::onUpdateDevice);
    m_cameras = VideoCaptureManager::instance()->devices();
    QComboBox* box = m_ui->comboBox_deviceChoose;
    for (const ZkVideoCapture& camera : qAsConst(m_cameras)) {
        if (camera.deviceName.isEmpty())
            continue;
        // The selected camera is offered only in share-only mode, and then always on top. With B,
        // A and C, where A is selected, the box holds A, B, C in that mode and B, C otherwise.
        if (!camera.selected)
            box->addItem(camera.deviceName, QVariant::fromValue(camera));
        else if (m_shareOnly)
            box->insertItem(0, camera.deviceName, QVariant::fromValue(camera));
    }
    box->setCurrentIndex(0);
}

ShareOtherSourceSelect::~ShareOtherSourceSelect()
{
    delete m_ui;
}

namespace {
// Matches by device id, since two cameras of the same model can share a name.
bool hasCamera(const QList<ZkVideoCapture>& cameras, const QString& deviceId)
{
    return std::any_of(cameras.cbegin(), cameras.cend(),
                       [&deviceId](const ZkVideoCapture& camera) { return camera.deviceId == deviceId; });
}
} // namespace

// Tells arrival from removal by the list's length alone, so an update that leaves the number of
// cameras unchanged does nothing.
void ShareOtherSourceSelect::onUpdateDevice()
{
    const QList<ZkVideoCapture> cameras = VideoCaptureManager::instance()->devices();
    QComboBox* box = m_ui->comboBox_deviceChoose;
    if (cameras.size() > m_cameras.size()) {
        for (const ZkVideoCapture& camera : cameras) {
            if (hasCamera(m_cameras, camera.deviceId))
                continue;
            // The snapshot is updated even when the new camera is not offered; otherwise the next
            // update would take it for new again.
            m_cameras = cameras;
            if (!camera.selected || m_shareOnly) {
                // A new camera goes on top and becomes the current choice, replacing what the user
                // had picked.
                box->insertItem(0, camera.deviceName, QVariant::fromValue(camera));
                box->setCurrentIndex(0);
            }
            return;
        }
    } else if (cameras.size() < m_cameras.size()) {
        for (const ZkVideoCapture& old : qAsConst(m_cameras)) {
            if (hasCamera(cameras, old.deviceId))
                continue;
            const int index = box->findText(old.deviceName);
            // The index is -1 for a camera that was never put in the box, such as the selected one
            // outside share-only mode.
            if (index >= 0)
                box->removeItem(index);
        }
        // Replaced only after the loop, which still walks the old list.
        m_cameras = cameras;
        box->setCurrentIndex(0);
    }
}

void ShareOtherSourceSelect::on_rtButton_videoInput_clicked()
{
    m_ui->lineEdit_onlineUrl->setEnabled(false);
    m_ui->comboBox_deviceChoose->setEnabled(true);
}

// Named in the on_<object>_<signal> form that Qt's connectSlotsByName looks for, so renaming this
// slot or its button breaks the link between them.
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
        // With no camera to choose, the message goes out with an empty sourceText and no device is
        // set in the SDK.
        message.sourceType = SecondCamera;
    } else {
        const ZkVideoCapture camera = m_ui->comboBox_deviceChoose->currentData().value<ZkVideoCapture>();
        // A named variable keeps the UTF-8 bytes alive while the SDK call uses the pointer from
        // constData().
        const QByteArray id = camera.deviceId.toUtf8();
        // The SDK takes the camera as its second device before the share starts.
        KorvSdkAdaptor::getInstance()->chooseDev(KorvSDK::ZkMediaDevCamera, id.constData(), "second device", false);
        message.sourceType = SecondCamera;
        message.sourceText = camera.deviceId;
    }
    emit sendSiginal(message);
    // Comes after the signal because closing also schedules the dialog's deletion; the message is
    // a local value and does not depend on the dialog.
    close();
}
