#pragma once

#include "ui/framework/FramelessDialog.h"

namespace Ui {
class AVDefaultSettingDialog;
}

// Chooses how meetings are joined: with the camera off, with the microphone
// muted. Confirming asks for the choice to be stored; "暂不设置" passes it on
// for this time only.
class AVDefaultSettingDialog : public FramelessDialog
{
    Q_OBJECT

public:
    explicit AVDefaultSettingDialog(QWidget* parent = nullptr);
    ~AVDefaultSettingDialog() override;

    void loadAVDefaultSettingFromJoinMeetingPage(bool video, bool audio);
    bool isVideoMute() const { return m_videoMute; }
    bool isAudioMute() const { return m_audioMute; }
    Ui::AVDefaultSettingDialog* form() const { return ui; }

signals:
    void sigVideoMuteDidChanged(bool isVideoMute);
    void sigAudioMuteDidChanged(bool isAudioMute);
    void sigAVDefaultSettingDidChanged(bool isVideoMute, bool isAudioMute, bool saveToDB);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _closeAndReport(bool saveToDB);

    Ui::AVDefaultSettingDialog* ui = nullptr;
    bool m_videoMute = false;
    bool m_audioMute = false;
};
