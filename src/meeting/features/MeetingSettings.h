#pragma once

#include "ui/framework/BaseWidget.h"

class QLabel;
class QToolButton;
class Ui_MeetingSettings;

// The more menu of the meeting's tool bar: a narrow column of entries, each
// closing the menu and asking the meeting window for its action. It also
// keeps the raise-hand toggle (and sends the requests), the chat's unread
// badge and the remote-camera entry's text.
class MeetingSettings : public BaseWidget
{
    Q_OBJECT

public:
    enum buttontype {
        Setting = 0,
        Keyboard = 1,
        InviteUrl = 2,
        Chat = 3,
        RemoteCamera = 4,
        Notice = 5,
        Face = 6,
        Translate = 7,
        ModifyName = 8,
        ApplySpeak = 9,
        AiVideo = 10,
    };

    explicit MeetingSettings(QWidget* parent);
    ~MeetingSettings() override;

    void openSettingButton(buttontype type);
    void closeSettingButton(buttontype type);
    void setShowButton(buttontype type);
    void setHiddenButton(buttontype type);
    void changeCameraTitle();
    void refreshIMTag(int count);
    void setIMTagVisible(bool visible);
    void updateName(const QString& name);
    void setApplySpeak(bool apply);
    bool returnApplySpeakState() const { return m_applySpeak; }
    void ApplySpeakDetails();
    void setMeetingSettingHeight();

    QToolButton* button(buttontype type) const;

signals:
    void pushAudioSet();
    void pushkeyboard();
    void pushFaceOptions();
    void pushAnnotation();
    void pushRemoteCamera();
    void pushChat();
    void pushInviteLink();
    void sigSendApplySpeakingRequest(bool isSpeak);
    void pushTranslate();
    void sigShowModifyDialog();
    void popAiVideoWidget();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _onRemoteCamera();

    Ui_MeetingSettings* m_ui = nullptr;
    QLabel* m_imTag = nullptr;
    bool m_remoteCameraMode = false;
    bool m_applySpeak = true;
    QString m_name;
};
