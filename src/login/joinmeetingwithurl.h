#pragma once

#include "ui/framework/BaseWidget.h"

#include <QPoint>
#include <QPointer>
#include <memory>
#include <optional>

class LoginMenu;
class ProxyDialog;
class RegisterWithPhone;
class ZkAwakeEvent;

namespace KorvSDK {
struct ZkAccountInfo;
enum ZkLoginState : int;
} // namespace KorvSDK

namespace Ui {
class joinmeetingwithurl;
}

// Joins a meeting link without an account of one's own: signs in with the
// link's token, its external identity or anonymously, then hands back to the
// login window, which places the link's meeting. The link arrives as the
// wake-up event the window asks the event bus for.
class joinmeetingwithurl : public BaseWidget
{
    Q_OBJECT

public:
    joinmeetingwithurl(QWidget* parent, bool autoJoin);
    ~joinmeetingwithurl() override;

    void setDisplayName(const QString& name);
    bool hasResiterWithPhone() const;
    void setResiterWithPhoneHidden(bool hidden);
    void showResiterPhoneWindow();

    Ui::joinmeetingwithurl* form() const { return ui; }
    // Camera and microphone as the user or the link set them here; empty while
    // the box still shows the stored join default it started from.
    std::optional<bool> muteCameraChoice() const;
    std::optional<bool> muteMicChoice() const;
    // The name an external identity signs in with: local 8-bit, percent-encoded.
    static QByteArray encodedExternalName(const QString& name);

signals:
    void joinWithUrlEnd(QPoint pos, bool autoSchemeJoinmMeeting = false);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_joinMeetingButton_clicked();
    void on_backButton_clicked();
    void on_registerPushButton_clicked();
    void registerWithPhone_gotologin(bool back, QPoint point, bool autoSchemeJoinmMeeting);
    void onLoginResult(KorvSDK::ZkLoginState state, int error, const KorvSDK::ZkAccountInfo& info);
    void on_camera_checkBox_stateChanged(int state);
    void on_mute_checkBox_stateChanged(int state);
    void initLoginMenu();
    void onActionAbout();
    void onActionServerConfig();
    void onActionProxy();

private:
    // A launch-URL sign-in or the hidden-window profile: no form is shown.
    static bool _hiddenWindowMode();
    void _signInAnonymously(const QString& name, const char* logLine);
    // Runs the one-button failure notice modally; in the bank edition its
    // button ends the application.
    void _execFailureNotice(const QString& text);

    Ui::joinmeetingwithurl* ui;
    QPointer<RegisterWithPhone> _registerWithPhone;
    bool _savedMicMuted = false;
    bool _savedVideoMuted = false;
    std::unique_ptr<ZkAwakeEvent> _awakeEvent;
    LoginMenu* _loginMenu = nullptr;
    ProxyDialog* _proxyDialog = nullptr;
    // Signed in for the link: the meeting sets camera and microphone from here on.
    bool _handedOver = false;
    bool _cameraChosen = false;
    bool _micChosen = false;
};
