/*
 * Declares a dialog that stands between its controls and the audio and camera managers. showEvent
 * reloads the lists, the private slots pass the user's picks on, and the public slots follow
 * changes reported from outside.
 */
#pragma once

#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZkVideoCapture.h"
#include "ui/framework/FramelessDialog.h"

#include <QList>

class QComboBox;

class Ui_AudioPageDialog;

// The device dialog of a running meeting: microphone, speaker and camera
// take effect as they are picked, volumes when a slider is released; only
// the capture-sound choice waits for OK.
class AudioPageDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit AudioPageDialog(QWidget* parent);
    ~AudioPageDialog() override;

    // Call it before showing the dialog; it sets the check box and emits no capture signal.
    void setShareAdioOption(bool capture);
    static QString _convertCameraDisplayName(ZkVideoCapture camera);

signals:
    void sigAudioCaptureWhenShare(bool capture);
    void sigToolBarAlwaysShow(bool always);
    void sigDualWindowDisplayChanged(bool displayed);

public slots:
    void onAudioVolumeChanged(KorvSDK::ZkAudioDataType audioype, bool changedBySelf);
    void onDeviceChanged(const KorvSDK::ZkMediaDevType& devType, QList<KorvSDK::ZkMediaDevInfo>& devs);
    void onUpdateVideoDevices();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_bt_close_clicked();
    // Connected by its name, like the close button's and the share box's slots, so the name is
    // part of the wiring.
    void on_btn_sure_clicked();
    void on_checkBox_share_stateChanged(int state);
    void onSpeakerComboActivated(int index);
    void onMicComboActivated(int index);
    void onCameraSelected();
    void onSliderVolumeOutChange();
    void onSliderVolumeInChange();
    void onSpkearVolumeScalerChanged();
    void onMicVolumeScalerChanged();
    void onCallingAlwaysShowBar(bool always);

private:
    void _applyCurrentCamera();
    void _updateSpeakerListUI(const QList<KorvSDK::ZkMediaDevInfo>& devs);
    void _updateMicListUI(const QList<KorvSDK::ZkMediaDevInfo>& devs);
    void _fillAudioList(QComboBox* box, const QList<KorvSDK::ZkMediaDevInfo>& devs);
    void _insertCamera(int row, const ZkVideoCapture& camera);
    void _refillCameras(const QString& remembered);

    Ui_AudioPageDialog* m_ui = nullptr;
    // Cameras as last seen, including nameless ones that have no row; the base for detecting
    // plugged and unplugged devices.
    QList<ZkVideoCapture> m_cameras;
    // Follows the check box; sent out on OK.
    bool m_captureSound = false;
};
