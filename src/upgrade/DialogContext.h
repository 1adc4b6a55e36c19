#pragma once

#include "sdk/KorvSdkRecords.h"
#include "upgrade/ZkMdmFrame.h"
#include "app/ZkUpgradeTypes.h"
#include "ui/framework/ZkUpgradeController.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class AboutDialog;
class CoChairDialog;
class DoDpkgThread;
class QProcess;
class QTcpSocket;
class UpgradeDialog;
class UpgradingDialog;
class upgrade_detail_dialog;

// The upgrade controller. Its library loads when the shell first needs it (a
// version check, the about box, the home window or a meeting); it lives to
// exit, and the shell closes it after the event loop. It asks the
// service for the newest version, offers, forces or postpones the upgrade,
// downloads and installs the package, and in the sign-on edition on the office
// network hands the upgrade to the local device-management agent.
class DialogContext : public ZkUpgradeController
{
    Q_OBJECT

public:
    static DialogContext* getInstance();

    void init() override;
    void close() override;

    bool isInitialised() const { return _initialised; }
    int getUpgradetype() const { return upgradetype; }

    // The dialogs created by init and owned until close; null outside.
    AboutDialog* getAboutDialog() const { return aboutDialog; }
    UpgradeDialog* getUpgradeDialog() const { return upgradeDialog; }
    upgrade_detail_dialog* getDetailDialog() const { return detailDialog; }
    CoChairDialog* getCoChairDialog() const { return coChairDialog; }

    void upgradeVersionCheck(UpgradeCheckFromType type) override;
    // The platform the service keeps this build's packages under: the
    // architecture the client was built for ("desktop_arm64" on arm64).
    static QString getAppUpgradePlatForm();
    static QString basePlatform(const QString& architecture);

    void showUpgradeDialog(bool force);
    void showDetailUpgradeDialog() override;
    void setMeetingWindowShowState(bool shown) override;
    void showCoChairDialog(bool isCochair);
    void closeCoChairDialog() override;

    // Package checks; the package file is always the package folder plus the
    // service's file name, and only a plain ".deb" name names a file at all.
    QString packageFilePath() const;
    bool isAppFileExist() const override;
    bool isAppmd5Available() const override;
    bool isUpdateDialogHidden() const override { return hideUpdateDialog; }
    bool needUpdateAppTipsVisible() override;
    bool isUpgradeForced() const override { return forceUpgrade; }
    void clearForcedUpgradePrompt() override;

    void beginDownloadAction(bool needUpgrade, bool isAuto) override;
    void onUpgradeDownloadAction();
    void onDpkgAction();

    // How the controller ends the application (after an installation, or a
    // forced upgrade the user did not take); tests record it instead.
    void setQuitAction(std::function<void()> quit);

    bool needUpgrade = false;
    bool forceUpgrade = false;
    bool hideUpdateDialog = false;
    UpgradeCheckFromType checkType = UpgradeCheckFromNone;

signals:
    void sigDownloadPercent(int percent);

public slots:
    void onUpgradeCheckResult(const KorvSDK::ZkUpgradeCheckResult& result);
    void onUpgradeDownloadResult(int code, const QString& body);
    void onAboutExec() override;
    void onUpgradeCheckClicked(UpgradeCheckFromType type) override;
    void onLogout() override;
    void onUpgradeClicked(int type);
    void onCloseUpgrade(int type);
    void onDetailUpgradeOKClicked(UpgradeDialogType type);
    void onDetailUpgradeLaterClicked(int type, bool close);
    void onDpkgThreadDestory(QObject* obj);
    void onDpkgFinished(bool ok);
    void onDownloadPercent(double percent);
    void onAboutUpgradeCheck();
    void onNetWorkStateChanged(bool isOnline) const;

private:
    DialogContext() = default;
    ~DialogContext() override;

    void _setState(int state);
    void _actionAfterCheckResult(const KorvSDK::ZkUpgradeCheckResult& result);
    void _showForcedUpgrade();
    void _removePackage(const char* operation);
    void _onUpgradeStopDownloadAction();
    void _quit();

    // Device-management agent path.
    bool _isAgentPath() const;
    void _probeAgent();
    void _onAgentProbed(const QString& agentVersion);
    void _openBrowserUrl(const QUrl& url);
    void _connectYOLMDownloadServerSocket();
    QString _combineMDMMessage() const;
    void _sendWebResult(int type, const QString& data);
    void _recvMsg(const QByteArray& data);
    void _onAgentMessage(const QJsonObject& message);

    bool _initialised = false;

    QString newVersion;
    int minVersion = 0;
    QString packageName;
    QString packageDir;
    QString releaseNote;
    QString packageMd5;
    QString packagePath;
    UpgradeDialog* upgradeDialog = nullptr;
    UpgradingDialog* upgradingDialog = nullptr;
    AboutDialog* aboutDialog = nullptr;
    QPointer<DoDpkgThread> dpkgThread;
    int upgradetype = 0;
    KorvSDK::ZkUpgradeCheckResult lastCheckResult;
    upgrade_detail_dialog* detailDialog = nullptr;
    CoChairDialog* coChairDialog = nullptr;
    bool isDownloading = false;
    bool meetingWindowShown = false;
    bool forceUpgradePending = false;
    double lastLoggedPercent = 0;
    QTcpSocket* mdmSocket = nullptr;
    bool mdmSocketConnected = false;

    std::function<void()> m_quit;
};
