#pragma once

#include "app/ZkUpgradeTypes.h"
#include "sdk/KorvSdkTypes.h"
#include "ui/framework/BaseFramelessWidget.h"

// The signed-in user's main window as the shell sees it: the shell creates it
// after a sign-in and wires it to the embedded pages and the upgrade
// controller, which it cannot see itself.
class ZkHomeWindow : public BaseFramelessWidget
{
    Q_OBJECT

public:
    // Loads the home window's library on the first call: the sign-in window
    // does not need it.
    static ZkHomeWindow* create(QWidget* parent);

    virtual void loadAVDefaultSetting() = 0;
    virtual void scheduleMeetingNotification(const KorvSDK::ZkScheduleMeetingInfo& info) = 0;

public slots:
    // The upgrade controller's answers.
    virtual void onUpgradeVersionCheckResult(bool isNeedUpgrad) = 0;
    virtual void onDownloadState(int state) = 0;
    virtual void onLoadUpgradeState(bool close) = 0;
    // The upgrade controller's progress, shown on the about page; its load
    // state puts the page's button back.
    virtual void onUpgradeStateChange(int state) = 0;
    virtual void onShowManualCopyUrl() = 0;
    virtual void onAboutLoadUpgradeState() = 0;

signals:
    // From the settings pages: a password change the service accepted, and a
    // version check asked for on the about page.
    void sigPasswordChanged(const QString& account, const QString& password);
    void sigUpgradeCheckRequested(UpgradeCheckFromType type);

protected:
    explicit ZkHomeWindow(QWidget* parent);
};
