#include "sdk/VideoCaptureManager.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"

using namespace KorvSDK;

namespace {

bool containsId(const QList<ZkVideoCapture>& cameras, const QString& id)
{
    for (const ZkVideoCapture& camera : cameras) {
        if (camera.deviceId == id)
            return true;
    }
    return false;
}

// The cameras of `cameras` whose id is not among `others`.
QList<ZkVideoCapture> missingFrom(const QList<ZkVideoCapture>& cameras, const QList<ZkVideoCapture>& others)
{
    QList<ZkVideoCapture> missing;
    for (const ZkVideoCapture& camera : cameras) {
        if (!containsId(others, camera.deviceId))
            missing.append(camera);
    }
    return missing;
}

} // namespace

VideoCaptureManager* VideoCaptureManager::GetInstance()
{
    static VideoCaptureManager manager;
    return &manager;
}

VideoCaptureManager* VideoCaptureManager::instance()
{
    return GetInstance();
}

VideoCaptureManager::VideoCaptureManager(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<QList<ZkVideoCapture>>("QList<ZkVideoCapture>");
    KorvSdkMetaTypes::registerAll();
    _handleListChange();
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    connect(adaptor, &KorvSdkAdaptor::sigDeviceChanged, this, &VideoCaptureManager::deviceChanged);
    connect(adaptor, &KorvSdkAdaptor::sigConfStateChanged, this, &VideoCaptureManager::confStateChanged);
}

const ZkVideoCapture& VideoCaptureManager::currentDevice() const
{
    for (const ZkVideoCapture& camera : m_cameras) {
        if (camera.selected)
            return camera;
    }
    return m_cameras.first();
}

void VideoCaptureManager::deviceChanged(const ZkMediaDevType& type)
{
    if (type == ZkMediaDevCamera)
        _handleListChange();
}

void VideoCaptureManager::confStateChanged(const ZkCallStateInfo& info)
{
    m_inCall = info.callState == 0;
}

void VideoCaptureManager::_handleListChange()
{
    const QList<ZkVideoCapture> fresh = _readCameras();
    const int n = fresh.size();
    const int m = m_previous.size();
    bool sameCount = false;
    _log("_curList", m_previous);
    _log("list", fresh);

    if (m == 0) {
        if (n > 0)
            _putCurrent(fresh.first(), true);
    } else {
        const QList<ZkVideoCapture> added = missingFrom(fresh, m_previous);
        const QList<ZkVideoCapture> removed = missingFrom(m_previous, fresh);
        if (n > m) {
            if (added.size() == 1) {
                _putCurrent(added.first(), true);
            } else {
                UILogImpl("UI", 2, "video: added devices(%d) excpetion", int(added.size()));
            }
        } else if (n < m) {
            if (removed.size() != 1)
                UILogImpl("UI", 2, "video: sub devices excpetion");
            // Removing the last camera sends nothing; the next one is a first camera.
            if (n > 0)
                _putCurrent(fresh.first(), m_currentId != fresh.first().deviceId);
        } else {
            // Same count: nothing changes, even if the ids differ.
            sameCount = true;
        }
    }
    if (!sameCount)
        m_previous = fresh;

    m_cameras.clear();
    for (const ZkVideoCapture& record : fresh) {
        ZkVideoCapture camera;
        camera.deviceId = record.deviceId;
        camera.deviceName = record.deviceName;
        camera.selected = record.deviceId == m_currentId;
        m_cameras.append(camera);
    }
    _log("capturesList", m_cameras);
    emit devicesListUpdated();
}

void VideoCaptureManager::_putCurrent(const ZkVideoCapture& camera, bool changed)
{
    if (changed) {
        // Fault mended: with the name kept while the id moves, a later repeat
        // (a removal that leaves this camera first) stores another camera's
        // name under the camera setting, and the device dialog then shows
        // that other camera as the one in use. Id and name move together.
        m_currentId = camera.deviceId;
        m_currentName = camera.deviceName;
    }
    updateCapture(m_currentId, m_currentName, changed);
}

void VideoCaptureManager::updateCapture(const QString& devId, QString devName, bool changed)
{
    UILogImpl("UI", 2, "video: updateCapture devId:%s, camera changed: %d", qUtf8Printable(devId),
              int(changed));
    if (devId.isEmpty())
        return;
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    const bool cameraOpen = !adaptor->isCameraClosed();
    const bool needOpen = changed && (cameraOpen || adaptor->isInPreview());
    UILogImpl("UI", 2, "video: updateCapture needOpen:%d", needOpen ? 1 : 0);
    if (!devName.isEmpty())
        updateVideoChooseDevice(devName);

    // Fault mended: a camera that runs for a preview alone, restarted through
    // startCamera, is marked open for good: it goes on running when the
    // preview closes, and in a meeting the unmute puts a camera the user has
    // off into the meeting. Such a camera is restarted as a preview, and only
    // a camera the user has on is muted around the switch.
    const bool muteAround = needOpen && cameraOpen && m_meetingSwitch;
    if (needOpen) {
        if (cameraOpen)
            adaptor->stopCamera(1);
        else
            adaptor->stopPreview();
        if (muteAround)
            adaptor->setVideoMute(true);
    }
    adaptor->chooseDev(ZkMediaDevCamera, devId.toUtf8().constData(), "", false);
    if (needOpen) {
        if (cameraOpen)
            adaptor->startCamera(false, 1);
        else
            adaptor->startPreview();
        if (muteAround)
            adaptor->setVideoMute(false);
    }
}

void VideoCaptureManager::choseDevice(const QString& devId, bool inMeeting)
{
    m_meetingSwitch = inMeeting;
    if (devId.isEmpty())
        return;
    for (ZkVideoCapture& camera : m_cameras) {
        if (camera.deviceId != devId) {
            camera.selected = false;
            continue;
        }
        if (camera.selected)
            continue;
        ZkCache::instance()->set(devId, ZkCacheKey::captureVideo());
        updateCapture(devId, QString(), true);
        camera.selected = true;
        m_currentId = camera.deviceId;
        // Fault mended: the name moves with the id, as in _putCurrent.
        m_currentName = camera.deviceName;
    }
}

void VideoCaptureManager::updateVideoChooseDevice(const QString& name)
{
    ZkCache::instance()->set(name, ZkCacheKey::videoDeviceName());
}

QList<ZkVideoCapture> VideoCaptureManager::_readCameras() const
{
    QList<ZkVideoCapture> cameras;
    const ZkArray<ZkMediaDevInfo>* devices = KorvSdkAdaptor::getInstance()->getDevList(ZkMediaDevCamera);
    if (!devices || !devices->data)
        return cameras;
    for (int i = 0; i < devices->size(); ++i) {
        const ZkMediaDevInfo& device = (*devices)[i];
        ZkVideoCapture camera;
        camera.deviceId = QString::fromUtf8(device.deviceId);
        camera.deviceName = QString::fromUtf8(device.deviceName);
        camera.selected = device.selected;
        cameras.append(camera);
    }
    return cameras;
}

void VideoCaptureManager::_log(const char* label, const QList<ZkVideoCapture>& cameras)
{
    for (int i = 0; i < cameras.size(); ++i) {
        const ZkVideoCapture& camera = cameras.at(i);
        UILogImpl("UI", 2, "video: %s(%d) devId:%s devName:%s isSelected:%d", label, i,
                  qUtf8Printable(camera.deviceId), qUtf8Printable(camera.deviceName), int(camera.selected));
    }
}
