#pragma once

#include "sdk/KorvSdkRecords.h"
#include "ui/framework/BasePagerWidget.h"

#include <QPointer>
#include <QVector>

class NetTestDialog;
class PassWordDialog;
class SimPlePasswordDialog;
class NetTestDTDialog;
class QTimer;
class ZkDialog;

namespace Ui {
class CommonSettingsPage;
}

// One media route of the service as the route list offers it.
struct RouteInfo
{
    // The account's own site rather than a public one.
    bool ownLine = false;
    QString siteName;
    QString routeCode;
    bool external = false;
    // 1-based position of the route within its site.
    int number = 0;
};

// The general page of the settings module: display name, e-mail, private
// server, network test, password change, logout, automatic login, meeting
// and sharing switches, language and media route. Switches are stored at
// once; the name, the e-mail and the server go to the service.
class CommonSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit CommonSettingsPage(QWidget* parent = nullptr);
    ~CommonSettingsPage() override;

    Ui::CommonSettingsPage* form() const { return ui; }
    const QVector<RouteInfo>& routeList() const { return routes; }
    // The text the page and the network test show for a route.
    static QString routeText(const RouteInfo& route);

    void forbidChangeName(bool forbid);
    bool isNameChangeForbidden() const;
    void commonSettingViewAppear();
    void commonSettingViewDisappear();
    // Closes the panels the page opened; the home window calls it when it closes.
    void closeReady();
    void onPagerStateChanged(bool active) override;
    // Opens the password change dialog the account's kind calls for; the
    // home window's notice of an expiring password comes here.
    void showChangePwdDialog();

signals:
    void sigLogout();
    // A password change the service accepted, for the remembered account.
    void sigPasswordChanged(const QString& account, const QString& password);

public slots:
    void onNameEditingFinished();
    void onNametextEdited(const QString& nameStr);
    void onEmailClicked();
    void onChangeHostClicked();
    void onResetHostClicked();
    void onLogoutClicked();
    void onSetProxyClicked();
    void onNetTestClicked();
    void onNetTestDTClcked();
    void onPasswordClicked();
    void updateAutoLoginToDB();
    void onNetTestCallback(const KorvSDK::ZkNetTestResult& result);
    void onUpdateProfileResult(const KorvSDK::ZkUpdateProfileResult& result);
    void onChangeNameTimeout();
    void onClientConfigCallback(const KorvSDK::ZkClientConfigResult& result);
    void onSelectLange(const QString& text);
    void onSelectRoute(const QString& text);
    void slotHideFinishedLabel();
    void showLabelFinished();
    void on_cb_alwaysShowToolbar_stateChanged(int state);
    void onRouteListRecvdata(const KorvSDK::ZkRouteListResult& routeList);
    void onSaveRouteRecvdata(int code);
    void onDeleteRouteRecvdata(int code);
    void onUserServerConfigRecvdata(QString response);
    void onDefaultServerConfigRecvdata(QString response);
    void on_cb_hostMeeting_noDisturb_stateChanged(int state);
    void on_cb_no_disturb_in_call_stateChanged(int state);
    void on_cb_enter_sound_stateChanged(int state);
    void on_cb_recall_stateChanged(int state);
    void onValidateMailSuccess();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshEmailStatus();
    void refreshHost();
    void refreshName();
    void refreshShareCaptureAudio();
    void refreshShareShowUserName();
    void handleContentEnhance();
    void loadAutoLoginFromDB();
    void loadPasswordType();
    void loadLang();
    void loadRoute();
    void resetRouteItemText();
    void _applyEditionRules();
    void _nameRefused(const QString& message);
    void _showEmailNotice();

    bool toolbarAlwaysShown = false;
    Ui::CommonSettingsPage* ui = nullptr;
    QTimer* nameChangeTimer = nullptr;
    QPointer<NetTestDialog> netTestDialog;
    QPointer<NetTestDTDialog> netTestDetailDialog;
    bool netTestPending = false;
    KorvSDK::ZkNetTestResult lastNetTestResult;
    QVector<RouteInfo> routes;
    int currentRouteIndex = 0;
    QString enterpriseNameCharacters;
    QString defaultNameCharacters;
    // Which field the next accepted profile update confirms: 0 the name, 1 the e-mail.
    int pendingProfileField = 0;
    QString confirmedName;
    QPointer<ZkDialog> emailNoticeDialog;
    bool enterpriseAccount = false;
    QPointer<SimPlePasswordDialog> simplePasswordDialog;
    QPointer<PassWordDialog> strongPasswordDialog;
};
