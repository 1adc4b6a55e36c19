#pragma once

#include "app/ZkUpgradeTypes.h"

#include <QObject>

// The upgrade controller as the shell reaches it, from a library the shell
// loads at start; what it asks the service and the dialogs it shows are its own.
class ZkUpgradeController : public QObject
{
    Q_OBJECT

public:
    // The controller, loading its library on the first call.
    static ZkUpgradeController* instance();
    // The controller once its library is loaded, else null (nothing to close).
    static ZkUpgradeController* ifLoaded();

    // Builds its dialogs; once only, later calls do nothing.
    virtual void init() = 0;
    virtual void close() = 0;
    virtual void upgradeVersionCheck(UpgradeCheckFromType type) = 0;
    virtual bool needUpdateAppTipsVisible() = 0;
    virtual void showDetailUpgradeDialog() = 0;
    virtual bool isUpgradeForced() const = 0;
    // The downloaded package: there, its checksum right, and whether the user
    // put the upgrade off until the client exits.
    virtual bool isAppFileExist() const = 0;
    virtual bool isAppmd5Available() const = 0;
    virtual bool isUpdateDialogHidden() const = 0;
    // Clears the flag a forced-upgrade prompt sets (a sign-in succeeded).
    virtual void clearForcedUpgradePrompt() = 0;
    virtual void beginDownloadAction(bool needUpgrade, bool isAuto) = 0;
    virtual void setMeetingWindowShowState(bool shown) = 0;
    virtual void closeCoChairDialog() = 0;

signals:
    void sigUpgradeState(int type);
    void sigUpgradeVersionCheckResult(bool isNeedUpgrad);
    void sigLoadUpgradeState(bool close);
    void sigDownloadState(int type);
    void sigShowManualCopyUrl();

public slots:
    virtual void onAboutExec() = 0;
    virtual void onUpgradeCheckClicked(UpgradeCheckFromType type) = 0;
    virtual void onLogout() = 0;

protected:
    using QObject::QObject;
};
