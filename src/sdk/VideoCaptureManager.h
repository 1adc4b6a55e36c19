#pragma once

#include "sdk/KorvSdkRecords.h"
#include "sdk/KorvSdkTypes.h"
#include "sdk/ZkVideoCapture.h"

#include <QList>
#include <QObject>
#include <QString>

// Keeps the list of cameras and which one is current, and switches the SDK's
// capture device when the user picks a camera or cameras come and go: the first
// camera when cameras first appear, the one new camera when exactly one is
// added, the first camera when one is removed. A running camera is stopped,
// switched and started again; in a meeting its video is muted meanwhile.
//
// The manager keeps its own copies of the SDK's ids and names.
class VideoCaptureManager : public QObject
{
    Q_OBJECT

public:
    static VideoCaptureManager* GetInstance();
    static VideoCaptureManager* instance();

    // The client reaches the one manager through GetInstance(). A manager reads
    // the cameras at once and follows the adaptor from then on.
    explicit VideoCaptureManager(QObject* parent = nullptr);

    const QList<ZkVideoCapture>& devices() const { return m_cameras; }
    // The current camera, else the first; the list must not be empty.
    const ZkVideoCapture& currentDevice() const;
    // The user's pick; `inMeeting` decides whether later switches mute the video.
    void choseDevice(const QString& devId, bool inMeeting);
    void setConfStatus(bool on) { m_meetingSwitch = on; }
    // Puts a camera into effect in the SDK; `changed` restarts a running camera.
    void updateCapture(const QString& devId, QString devName, bool changed);
    void updateVideoChooseDevice(const QString& name);
    // Whether the last reported call state was connected.
    bool isInCall() const { return m_inCall; }

signals:
    void devicesListUpdated();

public slots:
    void deviceChanged(const KorvSDK::ZkMediaDevType& type);
    void confStateChanged(const KorvSDK::ZkCallStateInfo& info);

private:
    void _handleListChange();
    QList<ZkVideoCapture> _readCameras() const;
    // Makes `camera` current when `changed`, then puts the current camera into effect.
    void _putCurrent(const ZkVideoCapture& camera, bool changed);
    static void _log(const char* label, const QList<ZkVideoCapture>& cameras);

    bool m_inCall = false;
    QList<ZkVideoCapture> m_cameras;
    // The SDK's cameras as last taken over, to tell added and removed ones.
    QList<ZkVideoCapture> m_previous;
    QString m_currentId;
    QString m_currentName;
    bool m_meetingSwitch = false;
};
