/*
 * Runs the client's upgrade from the version check through download to installation, and owns the
 * dialogs that show it. A check result is stored and then judged in _actionAfterCheckResult, which
 * picks a forced prompt, an optional prompt, a signal or an up-to-date notice according to the
 * versions and to who asked. The prompts send button presses back here, where they start or stop
 * the download or start the installer thread. The dialogs run nested event loops through exec(),
 * so members can change while such a call waits. init() has to run before the dialogs can be used.
 */
#include "upgrade/DialogContext.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkApp.h"
#include "app/ZkConfig.h"
#include "app/ZkNetworkDetector.h"
#include "app/ZkSystemInfo.h"
#include "sdk/KorvSdkAdaptor.h"
#include "upgrade/AboutDialog.h"
#include "upgrade/CoChairDialog.h"
#include "upgrade/DoDpkgThread.h"
#include "upgrade/QuitHintDialog.h"
#include "upgrade/UpgradeDialog.h"
#include "upgrade/UpgradingDialog.h"
#include "upgrade/ZkUpgradePackage.h"
#include "upgrade/ZkUpgradeVersion.h"
#include "upgrade/login_upgrade_manager.h"
#include "upgrade/upgrade_detail_dialog.h"
#include "sdk/KorvSdkText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>


namespace {
const char kChannel[] = "release";
const char kClientType[] = "linux_qt";
constexpr int kForcedAfterMeetingMs = 2000;
// Lets onAboutExec tell a dialog ended by a check result from one closed by the user, as QDialog
// itself uses 0 and 1 for rejected and accepted.
constexpr int kResultAboutDialogDone = 6;

} // namespace

DialogContext* DialogContext::getInstance()
{
    static DialogContext instance;
    return &instance;
}

DialogContext::~DialogContext()
{
    // After close() the first two pointers are null, and deleting them again does nothing.
    delete upgradeDialog;
    delete detailDialog;
    delete upgradingDialog;
}

void DialogContext::init()
{
    // Running on while initialised would connect the adaptor's signals a second time and replace
    // live dialogs.
    if (_initialised)
        return;
    _initialised = true;
    // Queued connections can carry the result only if its type is registered, which matters when
    // it is emitted from another thread.
    qRegisterMetaType<KorvSDK::ZkUpgradeCheckResult>("ZkUpgradeCheckResult");

    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    connect(adaptor, &KorvSdkAdaptor::sigUpgradeCheckResult, this, &DialogContext::onUpgradeCheckResult);
    connect(adaptor, &KorvSdkAdaptor::sigUpgradeDownloadPercent, this, &DialogContext::onDownloadPercent);
    connect(adaptor, &KorvSdkAdaptor::sigUpgradeDownloadResult, this, &DialogContext::onUpgradeDownloadResult);

    upgradeDialog = new UpgradeDialog(nullptr);
    aboutDialog = new AboutDialog(nullptr);
    // close() leaves this dialog alone, so a later init() takes up the existing one.
    if (!coChairDialog)
        coChairDialog = new CoChairDialog(nullptr);
    detailDialog = new upgrade_detail_dialog(nullptr);

    connect(aboutDialog, &AboutDialog::sigUpButtonClicked, this, &DialogContext::onAboutUpgradeCheck);
    connect(this, &DialogContext::sigDownloadPercent, aboutDialog, &AboutDialog::onDownloadPercent);
    connect(this, &DialogContext::sigUpgradeState, aboutDialog, &AboutDialog::onUpgradeStateChange);

    connect(upgradeDialog, &UpgradeDialog::sgUpgradeClick, this, &DialogContext::onUpgradeClicked);
    connect(upgradeDialog, &UpgradeDialog::sgCloseUpgrade, this, &DialogContext::onCloseUpgrade);
    connect(this, &DialogContext::sigDownloadPercent, upgradeDialog, &UpgradeDialog::onDownloadPercent);

    connect(this, &DialogContext::sigDownloadPercent, detailDialog, &upgrade_detail_dialog::onDownloadPercent);
    connect(detailDialog, &upgrade_detail_dialog::sgOKClickAction, this, &DialogContext::onDetailUpgradeOKClicked);
    // Closing the window and choosing "later" share one handler; the added flag tells it which of
    // the two happened.
    connect(detailDialog, &upgrade_detail_dialog::sgCloseClickAction, this,
            [this](UpgradeDialogType type) { onDetailUpgradeLaterClicked(type, true); });
    connect(detailDialog, &upgrade_detail_dialog::sgLaterClickAction, this,
            [this](UpgradeDialogType type) { onDetailUpgradeLaterClicked(type, false); });

    connect(ZkNetworkDetector::instance(), &ZkNetworkDetector::sigNetworkStateChanged, this,
            &DialogContext::onNetWorkStateChanged);
}

void DialogContext::close()
{
    if (!_initialised)
        return;
    _initialised = false;

    delete upgradeDialog;
    // The pointers are nulled because later callbacks test them before they touch a dialog.
    upgradeDialog = nullptr;
    delete aboutDialog;
    aboutDialog = nullptr;
    delete detailDialog;
    detailDialog = nullptr;
    if (upgradetype == ZkUpgradeState::Downloading) {
        UILogImpl("UI", 2, "Upgrade: %s stop download", __FUNCTION__);
        KorvSdkAdaptor::getInstance()->upgradeStopDownload();
    }
}

void DialogContext::setQuitAction(std::function<void()> quit)
{
    m_quit = std::move(quit);
}

void DialogContext::_quit()
{
    if (m_quit)
        m_quit();
    else
        QCoreApplication::quit();
}

void DialogContext::_setState(int state)
{
    // Stored before the signal goes out, so a listener that reads upgradetype sees the new state.
    upgradetype = state;
    emit sigUpgradeState(state);
}

// ---- Checks and results -----------------------------------------------------

QString DialogContext::basePlatform(const QString& architecture)
{
    // The service knows the MIPS builds by the processor family alone.
    if (architecture == QLatin1String("mips64el"))
        return QStringLiteral("desktop_mips");
    return QStringLiteral("desktop_") + architecture;
}

QString DialogContext::getAppUpgradePlatForm()
{
    // With an architecture called arm64 the result is desktop_arm64 on UOS or an unlisted system
    // and desktop_arm64_kylin on the others. mips64el gives desktop_mips_sp1 on KylinV10SP1 and
    // desktop_mips_kylin on other systems that take a suffix.
    QString platform = basePlatform(ZkUpgradePackage::clientArchitecture());
    const int os = ZkSystemInfo::systemOS();
    if (os == ZkSystemInfo::UOS || os == ZkSystemInfo::OtherOS)
        return platform;
    if (platform == QLatin1String("desktop_mips") && os == ZkSystemInfo::KylinV10SP1)
        platform += QLatin1String("_sp1");
    else
        platform += QLatin1String("_kylin");
    return platform;
}

void DialogContext::upgradeVersionCheck(UpgradeCheckFromType type)
{
    // The origin has to be remembered because the answer arrives later through a signal that does
    // not carry it.
    checkType = type;
    const QByteArray platform = getAppUpgradePlatForm().toUtf8();
    KorvSdkAdaptor::getInstance()->upgradeCheck(platform.constData(), kChannel, kClientType);
}

void DialogContext::onUpgradeCheckClicked(UpgradeCheckFromType type)
{
    // During a download no new check is sent. The stored result is replayed with the settings
    // origin, for which an ordinary newer version leads to the detail prompt.
    if (isDownloading) {
        checkType = UpgradeCheckFromSetting;
        onUpgradeCheckResult(lastCheckResult);
        return;
    }
    upgradeVersionCheck(type);
    _setState(ZkUpgradeState::Checking);
}

void DialogContext::onAboutUpgradeCheck()
{
    // Clears what an earlier round left in the prompts, such as a failed download, before the new
    // check starts.
    if (upgradeDialog)
        upgradeDialog->setCustomDialogStyle(UpgradeDialogTypeNewVersion, QString());
    if (detailDialog)
        detailDialog->setCustomDialogStyle(UpgradeDialogTypeNewVersion, QString(), QString(), false);
    onUpgradeCheckClicked(UpgradeCheckFromAbout);
}

void DialogContext::onAboutExec()
{
    if (!aboutDialog)
        return;
    if (ConfigurationManager::isYolmLogin())
        aboutDialog->showQMBOpenBrowser(false);
    // Blocks while the window is open. If a check result arrives meanwhile, onUpgradeCheckResult
    // stores it and ends the dialog with the special code, and the result is acted on here, so its
    // prompt doesn't open on top of the About window.
    const int result = aboutDialog->exec();
    UILogImpl("UI", 2, "Upgrade: %s aboutExec:%d", __FUNCTION__, result);
    if (result == kResultAboutDialogDone)
        _actionAfterCheckResult(lastCheckResult);
}

void DialogContext::onUpgradeCheckResult(const KorvSDK::ZkUpgradeCheckResult& result)
{
    const bool manual = checkType == UpgradeCheckFromAbout || checkType == UpgradeCheckFromSetting;
    // A failed check is shown only to a user who asked for it. Other failures pass on without this
    // prompt, and _actionAfterCheckResult merely resets the flags and the state.
    if (result.resultCode != 0 && manual) {
        if (aboutDialog) {
            aboutDialog->onUpgradeStateChange(ZkUpgradeState::Idle);
            // Closed before the prompt opens. The visibility test further down then normally finds
            // it gone, and the result is handled directly instead of through onAboutExec.
            if (aboutDialog->isVisible())
                aboutDialog->close();
        }
        if (upgradeDialog) {
            upgradeDialog->setCustomDialogStyle(UpgradeDialogTypeLatest, QString());
            upgradeDialog->exec();
        }
    }
    // Has to be stored before done(), because onAboutExec reads this copy once its exec() returns.
    lastCheckResult = result;
    if (aboutDialog && aboutDialog->isVisible()) {
        aboutDialog->done(kResultAboutDialogDone);
        return;
    }
    UILogImpl("UI", 2, "Upgrade: %s do sth. after check", __FUNCTION__);
    _actionAfterCheckResult(result);
}

void DialogContext::_actionAfterCheckResult(const KorvSDK::ZkUpgradeCheckResult& result)
{
    // Reset before the result code is looked at, so a failed check leaves no upgrade demand from
    // an earlier one standing.
    needUpgrade = false;
    forceUpgrade = false;
    _setState(ZkUpgradeState::Idle);
    if (result.resultCode != 0)
        return;

    // Empty texts leave the values of an earlier result in place, while minVersion is overwritten
    // each time. The location text only switches packageDir to the client's package folder; its
    // content is not used as a path.
    const QString version = korvText(result.texts[2]);
    if (!version.isEmpty())
        newVersion = version;
    if (!korvText(result.texts[0]).isEmpty())
        packageName = korvText(result.texts[0]);
    if (!korvText(result.texts[5]).isEmpty())
        packageDir = ZkConfig::appPkgDirectory();
    if (!korvText(result.texts[3]).isEmpty())
        releaseNote = korvText(result.texts[3]);
    minVersion = result.values[2];
    if (!korvText(result.texts[4]).isEmpty())
        packageMd5 = korvText(result.texts[4]);

    const QString installed = ZkApp::appVersion();
    login_upgrade_manager::getInstance()->setIsForceUpgrade(false);

    // Tested before the ordinary comparison, so an installed version below the supported minimum
    // is not offered as optional.
    if (ZkUpgradeVersion::isForced(installed, minVersion)) {
        if (meetingWindowShown) {
            UILogImpl("UI", 2, "Upgrade: %s meetingwindow is show ,upgrad close", __FUNCTION__);
            // A meeting is not interrupted: the prompt waits for setMeetingWindowShowState to
            // report the window closed. Until then needUpgrade and forceUpgrade stay false.
            forceUpgradePending = true;
            return;
        }
        _showForcedUpgrade();
        return;
    }

    // Compares the remembered newVersion, which may stem from an earlier result if this one named
    // none.
    if (ZkUpgradeVersion::isNewer(newVersion, installed)) {
        needUpgrade = true;
        if (_isAgentPath()) {
            _probeAgent();
            return;
        }
        switch (checkType) {
        case UpgradeCheckFromNone:
        case UpgradeCheckFromAbout:
            UILogImpl("UI", 2, "Upgrade: %s enter upgrade dialog 02", __FUNCTION__);
            showUpgradeDialog(false);
            break;
        case UpgradeCheckFromHome:
            // No prompt here: a check from the home page just reports the finding, and showing it
            // is up to the receiver of the signal.
            emit sigUpgradeVersionCheckResult(true);
            break;
        case UpgradeCheckFromSetting:
            UILogImpl("UI", 2, "Upgrade: %s show detail upgrade dialog", __FUNCTION__);
            showDetailUpgradeDialog();
            break;
        }
        return;
    }

    UILogImpl("UI", 2, "Upgrade: %s not need update", __FUNCTION__);
    // From here on needUpdateAppTipsVisible answers false, and beginDownloadAction no longer
    // accepts a package already on disk.
    hideUpdateDialog = true;
    if ((checkType == UpgradeCheckFromAbout || checkType == UpgradeCheckFromSetting) && upgradeDialog) {
        upgradeDialog->setCustomDialogStyle(UpgradeDialogTypeLatest, installed);
        upgradeDialog->setContent(tr("已经是最新版本"));
        upgradeDialog->exec();
    }
    // Reached only after the notice above is dismissed, since exec() blocks. A package left in the
    // folder is of no use when nothing newer is offered.
    _removePackage(__FUNCTION__);
}

void DialogContext::_showForcedUpgrade()
{
    // The flags are set before the prompt opens: onCloseUpgrade asks the login manager's flag
    // whether to quit, and showUpgradeDialog reads forceUpgrade after its exec().
    login_upgrade_manager::getInstance()->setIsForceUpgrade(true);
    UILogImpl("UI", 2, "Upgrade: %s enter upgrade dialog 01", __FUNCTION__);
    needUpgrade = true;
    forceUpgrade = true;
    emit sigUpgradeVersionCheckResult(true);
    showUpgradeDialog(true);
}

void DialogContext::showUpgradeDialog(bool force)
{
    FramelessDialog* prompt = nullptr;
    if (ConfigurationManager::getInstance()->isMivoCustomized()) {
        if (!detailDialog)
            return;
        // The customised edition uses the detail dialog for forced and optional upgrades alike;
        // the last argument differs from the false passed elsewhere.
        detailDialog->setCustomDialogStyle(UpgradeDialogTypeNewVersion, newVersion, releaseNote, true);
        prompt = detailDialog;
    } else {
        if (!upgradeDialog)
            return;
        upgradeDialog->setCustomDialogStyle(force ? UpgradeDialogTypeForce : UpgradeDialogTypeNewVersion, newVersion);
        prompt = upgradeDialog;
    }
    // The prompt is already running its own exec(), so only its look has been refreshed and a
    // second exec() is avoided.
    if (prompt->isVisible()) {
        UILogImpl("UI", 2, "Upgrade: %s exit upgrade dialog isVisible:%d isForce:%d", __FUNCTION__, 1, forceUpgrade);
        return;
    }
    const int result = prompt->exec();
    UILogImpl("UI", 2, "Upgrade: %s exit upgrade dialog ret:%d isForce:%d", __FUNCTION__, result, forceUpgrade);
    // Reads the member and not the parameter, so a forced upgrade found while the prompt was open
    // counts too. In a forced upgrade the client quits however the prompt ended.
    if (forceUpgrade)
        _quit();
}

void DialogContext::showDetailUpgradeDialog()
{
    if (!detailDialog)
        return;
    // With an intact package on disk the dialog offers the installation at once; otherwise it
    // offers the download.
    detailDialog->setCustomDialogStyle(isAppmd5Available() ? UpgradeDialogTypeDownLoaded : UpgradeDialogTypeNewVersion,
                                       newVersion, releaseNote, false);
    detailDialog->exec();
}

void DialogContext::setMeetingWindowShowState(bool shown)
{
    // Acts only on the change from shown to hidden with a forced upgrade waiting. The pending flag
    // is cleared first, so a further report does not schedule the prompt again; it opens 2000 ms
    // later.
    if (!shown && meetingWindowShown && forceUpgradePending) {
        forceUpgradePending = false;
        QTimer::singleShot(kForcedAfterMeetingMs, this, [this] {
            UILogImpl("UI", 2, "Upgrade: %s meetingwindow is close ,upgrad show", "setMeetingWindowShowState");
            _showForcedUpgrade();
        });
    }
    // Updated last, because the test above compares the old value with the new one.
    meetingWindowShown = shown;
}

void DialogContext::showCoChairDialog(bool isCochair)
{
    if (!coChairDialog)
        return;
    coChairDialog->setIsCochair(isCochair);
    // Blocks until the user answers or closeCoChairDialog rejects the dialog from within the
    // nested event loop.
    coChairDialog->exec();
}

void DialogContext::closeCoChairDialog()
{
    if (coChairDialog)
        coChairDialog->reject();
}

void DialogContext::onLogout()
{
    if (upgradeDialog && upgradeDialog->isVisible())
        upgradeDialog->close();
    if (detailDialog && detailDialog->isVisible())
        detailDialog->close();
    // Only the window goes away; an installation already running in dpkgThread carries on.
    if (upgradingDialog && upgradingDialog->isVisible())
        upgradingDialog->close();
}

// ---- Package checks ---------------------------------------------------------

QString DialogContext::packageFilePath() const
{
    // Fault mended: before a result names a package location the folder is
    // empty, and the package would be looked for, removed and installed at the
    // root of the file system instead of in the package folder.
    const QString folder = packageDir.isEmpty() ? ZkConfig::appPkgDirectory() : packageDir;
    // The callers treat an empty path as no package and leave the disk untouched.
    return ZkUpgradePackage::pathInFolder(folder, packageName);
}

bool DialogContext::isAppFileExist() const
{
    const QString path = packageFilePath();
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool DialogContext::isAppmd5Available() const
{
    const QString path = packageFilePath();
    // Stricter than isAppFileExist: a partly written file exists but fails the comparison with
    // packageMd5.
    return !path.isEmpty() && ZkUpgradePackage::isIntact(path, packageMd5);
}

void DialogContext::clearForcedUpgradePrompt()
{
    // Clears the login manager's flag alone; forceUpgrade in this class keeps its value.
    login_upgrade_manager::getInstance()->setIsForceUpgrade(false);
}

bool DialogContext::needUpdateAppTipsVisible()
{
    const bool exists = isAppFileExist();
    const bool intact = isAppmd5Available();
    UILogImpl("UI", 2, "%s isNeedUp:%d, isForceUp:%d, fileExist:%d, md5:%d, hideDg:%d", __FUNCTION__, needUpgrade,
              forceUpgrade, exists, intact, hideUpdateDialog);
    // The tip is for an upgrade that can be installed right away, so being newer is not enough:
    // the package must be on disk and match its checksum.
    return (needUpgrade || forceUpgrade) && exists && intact && !hideUpdateDialog;
}

void DialogContext::_removePackage(const char* operation)
{
    const QString path = packageFilePath();
    // Without a usable path there is nothing to delete or to log.
    if (path.isEmpty())
        return;
    // The background download's lines name no operation.
    if (QFileInfo::exists(path)) {
        const bool removed = QFile::remove(path);
        if (operation)
            UILogImpl("UI", 2, "Upgrade: %s remove old app, path:%s ret:%d", operation, qUtf8Printable(path), removed);
        else
            UILogImpl("UI", 2, "Upgrade: remove old app, path:%s ret:%d", qUtf8Printable(path), removed);
    } else if (operation) {
        UILogImpl("UI", 2, "Upgrade: %s remove old app, path:%s", operation, qUtf8Printable(path));
    } else {
        UILogImpl("UI", 2, "Upgrade: remove old app, path:%s", qUtf8Printable(path));
    }
}

// ---- Download -----------------------------------------------------------------

void DialogContext::beginDownloadAction(bool needUpgradeArg, bool isAuto)
{
    if (_isAgentPath()) {
        UILogImpl("UI", 2, "YOLM ==> office network return");
        return;
    }
    UILogImpl("UI", 2, "Upgrade: %s needUpgrade:%d isAuto:%d isForceUpgrade:%d", __FUNCTION__, needUpgradeArg, isAuto,
              forceUpgrade);
    // A forced upgrade downloads from its own prompt, so the background download leaves it alone.
    if (forceUpgrade || !needUpgradeArg)
        return;
    const bool exists = isAppFileExist();
    const bool intact = isAppmd5Available();
    UILogImpl("UI", 2, "Upgrade: %s appFileExist:%d appmd5Available:%d hideUpdateDialog:%d", __FUNCTION__, exists,
              intact, hideUpdateDialog);
    // An intact package needs no second download, unless an earlier check set hideUpdateDialog.
    if (exists && intact && !hideUpdateDialog)
        return;
    // Clears a damaged or outdated file, but not during a download, which may be writing to that
    // very file.
    if (!isDownloading)
        _removePackage(nullptr);
    UILogImpl("UI", 2, "Upgrade: download app isDownloading:%d", isDownloading);
    if (isDownloading)
        return;
    // Set before the call, so another request arriving early does not start a second download.
    // onUpgradeDownloadResult clears it.
    isDownloading = true;
    UILogImpl("UI", 2, "YOLM ====>>>>> upgradeDownload 2");
    KorvSdkAdaptor::getInstance()->upgradeDownload();
}

void DialogContext::onUpgradeDownloadAction()
{
    UILogImpl("UI", 2, "Upgrade: %s isDownloading:%d", __FUNCTION__, isDownloading);
    if (_isAgentPath()) {
        // On the agent path the download is handed over with a message and not started here.
        // Without a connected socket the request ends with no change of state.
        if (mdmSocketConnected) {
            UILogImpl("UI", 2, "YOLM ====>>>>> 1");
            _sendWebResult(ZkMdmFrame::kMessage, _combineMDMMessage());
            // Assigned directly and not through _setState, so listeners of sigUpgradeState hear
            // nothing of it.
            upgradetype = ZkUpgradeState::Downloading;
        }
        return;
    }
    // Nothing to fetch: the package on disk goes straight to installation. An optional prompt is
    // closed first, while a forced one stays open with the downloaded look, because its end would
    // quit the client.
    if (isAppmd5Available()) {
        if (forceUpgrade && upgradeDialog)
            upgradeDialog->setCustomDialogStyle(UpgradeDialogTypeDownLoaded, newVersion);
        if (upgradeDialog && upgradeDialog->isVisible() && !forceUpgrade) {
            UILogImpl("UI", 2, "Upgrade: %s close upgrade dialog", __FUNCTION__);
            upgradeDialog->close();
        }
        if (detailDialog && detailDialog->isVisible()) {
            UILogImpl("UI", 2, "Upgrade: %s close detail upgrade dialog", __FUNCTION__);
            detailDialog->close();
        }
        onDpkgAction();
        return;
    }
    if (!isDownloading)
        _removePackage(__FUNCTION__);
    UILogImpl("UI", 2, "Upgrade: download from context");
    // If a background download is running, the user's request joins it: no second one is started,
    // and just the state changes.
    if (!isDownloading) {
        UILogImpl("UI", 2, "YOLM ====>>>>> upgradeDownload 1");
        KorvSdkAdaptor::getInstance()->upgradeDownload();
    }
    _setState(ZkUpgradeState::Downloading);
}

void DialogContext::onDownloadPercent(double percent)
{
    // Also marks a download started by onUpgradeDownloadAction as running, as that method does not
    // set the flag itself.
    isDownloading = true;
    // Logs in steps of about five points: after 10, a value of 14.9 is cut to a difference of 4
    // and skipped, while 15 is logged. The absolute value lets a restart from 0 be logged too.
    if (qAbs(static_cast<int>(percent - lastLoggedPercent)) > 4) {
        lastLoggedPercent = percent;
        UILogImpl("UI", 2, "Upgrade: %s %lf", __FUNCTION__, percent);
    }
    emit sigDownloadPercent(static_cast<int>(percent));
}

void DialogContext::onUpgradeDownloadResult(int code, const QString& body)
{
    UILogImpl("UI", 2, "Upgrade: %s code:%d body:%s", __FUNCTION__, code, qUtf8Printable(body));
    // Cleared first, on success and failure alike, so that the removal below and a later retry see
    // no running download.
    isDownloading = false;
    _setState(ZkUpgradeState::Idle);
    if (code != 0) {
        if (upgradeDialog)
            upgradeDialog->setCustomDialogStyle(UpgradeDialogTypeDownLoadFailed, newVersion);
        if (detailDialog)
            detailDialog->setCustomDialogStyle(UpgradeDialogTypeDownLoadFailed, newVersion, body, false);
        // Removes what the failed attempt left, so a retry starts from nothing.
        _removePackage(__FUNCTION__);
        return;
    }
    if (upgradeDialog)
        upgradeDialog->setCustomDialogStyle(UpgradeDialogTypeDownLoaded, newVersion);
    if (detailDialog)
        detailDialog->setCustomDialogStyle(UpgradeDialogTypeDownLoaded, newVersion, QString(), false);
    _setState(ZkUpgradeState::Finished);
    // Kept for onDpkgAction, which builds a path from folder and name when this one is empty.
    packagePath = packageDir + QLatin1Char('/') + packageName;
    emit sigDownloadState(2);

    const bool visible = upgradeDialog && upgradeDialog->isVisible();
    UILogImpl("UI", 2, "Upgrade: %s isVisible:%d checkType:%d", __FUNCTION__, visible, static_cast<int>(checkType));
    // Installs without a further click only if the prompt is still open and the check came from
    // the About window. Otherwise the dialogs wait with the downloaded look.
    if (visible && checkType == UpgradeCheckFromAbout) {
        upgradeDialog->close();
        onDpkgAction();
    }
}

void DialogContext::onNetWorkStateChanged(bool isOnline) const
{
    // Asks the SDK to stop but keeps the state, which changes when a result arrives or another
    // action sets it.
    if (upgradetype == ZkUpgradeState::Downloading && !isOnline) {
        UILogImpl("UI", 2, "Upgrade: %s stop download", __FUNCTION__);
        KorvSdkAdaptor::getInstance()->upgradeStopDownload();
    }
}

void DialogContext::_onUpgradeStopDownloadAction()
{
    const QString path = packageFilePath();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        const bool removed = QFile::remove(path);
        UILogImpl("UI", 2, "Upgrade: %s remove old app, path:%s ret:%d", __FUNCTION__, qUtf8Printable(path), removed);
    }
    KorvSdkAdaptor::getInstance()->upgradeStopDownload();
    // Set at once, without waiting for the SDK to confirm the stop.
    _setState(ZkUpgradeState::Idle);
}

// ---- Prompt actions -----------------------------------------------------------

void DialogContext::onUpgradeClicked(int type)
{
    if (type == UpgradeDialogTypeNewVersion || type == UpgradeDialogTypeForce) {
        // The look changes before the action, because the action may replace it or close the
        // dialog when an intact package is found.
        upgradeDialog->setCustomDialogStyle(UpgradeDialogTypeDownLoading, newVersion);
        onUpgradeDownloadAction();
    } else if (type == UpgradeDialogTypeDownLoaded) {
        if (!forceUpgrade)
            upgradeDialog->close();
        UILogImpl("UI", 2, "Upgrade: %s UpgradeDialogTypeDownLoaded", __FUNCTION__);
        onDpkgAction();
    }
}

void DialogContext::onCloseUpgrade(int type)
{
    // Ends the exec() in showUpgradeDialog, which goes on once control has returned from this
    // slot.
    upgradeDialog->reject();
    if (type == UpgradeDialogTypeDownLoading) {
        UILogImpl("UI", 2, "Upgrade: %s stop download", __FUNCTION__);
        KorvSdkAdaptor::getInstance()->upgradeStopDownload();
    }
    if (login_upgrade_manager::getInstance()->isForceUpgrade())
        _quit();
}

void DialogContext::onDetailUpgradeOKClicked(UpgradeDialogType type)
{
    UILogImpl("UI", 2, "Upgrade: %s type:%d", __FUNCTION__, static_cast<int>(type));
    switch (type) {
    case UpgradeDialogTypeNewVersion:
        detailDialog->setCustomDialogStyle(UpgradeDialogTypeDownLoading, newVersion, QString(), false);
        onUpgradeDownloadAction();
        break;
    case UpgradeDialogTypeDownLoading:
        // While a download runs the OK button cancels it, and the dialog goes back to the look
        // from which it can be started again.
        detailDialog->setCustomDialogStyle(UpgradeDialogTypeNewVersion, newVersion, QString(), false);
        UILogImpl("UI", 2, "Upgrade: %s stop download", __FUNCTION__);
        _onUpgradeStopDownloadAction();
        break;
    case UpgradeDialogTypeDownLoaded:
        detailDialog->close();
        UILogImpl("UI", 2, "Upgrade: %s UpgradeDialogTypeDownLoaded", __FUNCTION__);
        onDpkgAction();
        break;
    case UpgradeDialogTypeDownLoadFailed:
    case UpgradeDialogTypeInstallFailed:
        // The failure is acknowledged by restoring the first look with the release note and
        // closing, so the next opening starts afresh.
        detailDialog->setCustomDialogStyle(UpgradeDialogTypeNewVersion, newVersion, releaseNote, false);
        detailDialog->close();
        break;
    default:
        break;
    }
}

void DialogContext::onDetailUpgradeLaterClicked(int type, bool close)
{
    UILogImpl("UI", 2, "Upgrade: %s type:%d close:%d", __FUNCTION__, type, close);
    // A failed installation is retried with either button, a failed download only with "later";
    // closing the window after a failed download just closes it.
    const bool retry = type == UpgradeDialogTypeInstallFailed || (type == UpgradeDialogTypeDownLoadFailed && !close);
    if (type == UpgradeDialogTypeNewVersion || type == UpgradeDialogTypeDownLoading ||
        type == UpgradeDialogTypeDownLoaded) {
        detailDialog->reject();
    } else if (type == UpgradeDialogTypeDownLoadFailed && close) {
        if (detailDialog->isVisible()) {
            UILogImpl("UI", 2, "Upgrade: %s close detail upgrade dialog", __FUNCTION__);
            detailDialog->close();
        }
    } else if (retry) {
        detailDialog->setCustomDialogStyle(UpgradeDialogTypeDownLoading, newVersion, QString(), false);
        onUpgradeDownloadAction();
    }
    // Sent for each type, after the dialog has been dealt with, so listeners also learn of a
    // choice that led to a retry.
    emit sigLoadUpgradeState(close);
}

// ---- Installation -------------------------------------------------------------

void DialogContext::onDpkgAction()
{
    // This path serves the log alone; the installer thread gets the folder and file name through
    // the request below.
    QString path = packagePath;
    UILogImpl("UI", 2, "Upgrade: %s path1:%s", __FUNCTION__, qUtf8Printable(path));
    if (path.isEmpty()) {
        path = packageDir + QLatin1Char('\\') + packageName;
        UILogImpl("UI", 2, "Upgrade: %s path2:%s", __FUNCTION__, qUtf8Printable(path));
    }
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    UILogImpl("UI", 2, "Upgrade: %s path3:%s", __FUNCTION__, qUtf8Printable(path));
    // An earlier installation still running ends by itself, unheard.
    if (dpkgThread) {
        disconnect(dpkgThread, &DoDpkgThread::sigDpkgFinished, this, nullptr);
        disconnect(dpkgThread, &QObject::destroyed, this, nullptr);
    }

    // The installer takes the package only by its safe name in the package folder.
    const QString folder = packageDir.isEmpty() ? ZkConfig::appPkgDirectory() : packageDir;

    // The thread works on its own copy of these values, so a check result that changes the members
    // meanwhile does not alter a running installation.
    DoDpkgThread::Request request;
    request.folder = folder;
    request.fileName = packageName;
    request.md5 = packageMd5;
    request.package = ZkUpgradePackage::clientPackageName();
    request.version = newVersion;
    auto* thread = new DoDpkgThread(request, nullptr);
    dpkgThread = thread;
    connect(thread, &DoDpkgThread::sigDpkgFinished, this, &DialogContext::onDpkgFinished);
    // The thread has no parent and frees itself after finishing. onDpkgThreadDestory then clears
    // dpkgThread, so the pointer doesn't dangle.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QObject::destroyed, this, &DialogContext::onDpkgThreadDestory);
    thread->start();
    _setState(ZkUpgradeState::Installing);

    upgradingDialog = new UpgradingDialog(nullptr);
    // Keeps the caller here during the installation. A result queued by the worker is handled in
    // this event loop, by which time upgradingDialog is set and onDpkgFinished can close it.
    upgradingDialog->exec();
    // Runs only after onDpkgFinished has returned, including its hint, because that slot is called
    // from within the exec() above.
    delete upgradingDialog;
    upgradingDialog = nullptr;
}

void DialogContext::onDpkgThreadDestory(QObject* obj)
{
    // Compares addresses without using the object, of which only the QObject part is left at this
    // point. A late signal from an earlier thread does not clear the pointer to a newer one.
    if (obj == dpkgThread)
        dpkgThread = nullptr;
}

void DialogContext::onDpkgFinished(bool ok)
{
    if (upgradingDialog)
        upgradingDialog->close();
    if (ok) {
        _setState(ZkUpgradeState::Finished);
        auto* hint = new QuitHintDialog(nullptr);
        hint->setContentText(tr("升级安装完成，请重启客户端，点击确认将退出客户端"));
        hint->exec();
        hint->deleteLater();
        // The running process is still the old program, so it ends once the hint is dismissed and
        // the user starts the new version.
        _quit();
        return;
    }
    // A failure does not quit from here: the prompt takes the failed look, the state returns to
    // Finished and a hint tells the user.
    if (upgradeDialog)
        upgradeDialog->setCustomDialogStyle(UpgradeDialogTypeInstallFailed, QString());
    _setState(ZkUpgradeState::Finished);
    auto* hint = new QuitHintDialog(nullptr);
    hint->setContentText(tr("升级安装失败"));
    hint->exec();
    hint->close();
    hint->deleteLater();
}
