#include "shell/ZkShell.h"

#include "app/ConfigurationManager.h"
#include "app/UIConfig.h"
#include "app/UILog.h"
#include "app/ZkApp.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"
#include "app/ZkDataFolder.h"
#include "app/ZkDataMigrationManager.h"
#include "app/ZkLaunchTextMask.h"
#include "app/ZkMessageLog.h"
#include "app/ZkNetworkDetector.h"
#include "app/ZkStartWarmup.h"
#include "app/ZkTerminationWatcher.h"
#include "app/ZkWriteFailure.h"
#include "login/LoginWindow.h"
#include "proxy/ProxyDialog.h"
#include "sdk/AIFaceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkServiceBackend.h"
#include "sdk/ZkWaylandCapture.h"
#include "shell/ZkAfterFirstPaint.h"
#include "shell/ZkApplication.h"
#include "shell/ZkDesktopOpener.h"
#include "shell/ZkDisplayCheck.h"
#include "shell/ZkFirstShowWatchdog.h"
#include "shell/ZkFontLanguage.h"
#include "shell/ZkModalWindows.h"
#include "shell/ZkPlatformStartGuard.h"
#include "shell/ZkSessionBusLookup.h"
#include "shell/ZkShellNavigator.h"
#include "shell/ZkStartRefusal.h"
#include "shell/ZkWriteFailureNotice.h"
#include "shell/privacyNotice.h"
#include "ui/framework/ZkFeatureLibrary.h"
#include "ui/framework/ZkHDPIScaling.h"
#include "ui/framework/ZkPointerSearchErrors.h"
#include "ui/framework/ZkRasterWindow.h"
#include "ui/framework/ZkUpgradeController.h"
#include "ui/framework/ZkWebEngineSetup.h"
#include "ui/framework/ZkWebPages.h"

#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QPointer>
#include <QStyleFactory>

#include <cerrno>
#include <cstdio>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kWakeUpTimeoutMs = 5000;

void setWebEngineEnvironment()
{
    // Safe form: QTWEBENGINE_REMOTE_DEBUGGING is left unset. Its port takes
    // any local program, another user's included, without a check, and hands
    // it the signed-in pages with their tokens. Developer tools open in a
    // window of their own instead.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
}
} // namespace

void ZkShell::wireLayers()
{
    KorvSdkServiceBackend::install();
    // The adaptor makes the capture at init, on a Wayland session only: KWayland
    // and Qt's Wayland client library load with it, never under X11.
    KorvSdkAdaptor::setWaylandCaptureFactory([](QObject* parent) {
        using Create = ZkWaylandCapture* (*)(QObject*);
        const auto create =
            reinterpret_cast<Create>(ZkFeatureLibrary::resolve("libzk_sharewayland.so", "zkCreateWaylandCapture"));
        return create(parent);
    });
    static ZkShellNavigator navigator;
    ZkWindowNavigator::install(&navigator);
}

int ZkShell::run(int argc, char* argv[], void (*endNow)(int status))
{
    // What the client and its SDK create is the user's alone: folders 0700,
    // files 0600. Programs it opens for the user keep the user's own mask.
    const mode_t userMask = ::umask(077);
    ZkMessageLog::install();
    // Before anything else, so that a crash at any later point leaves a dump.
    // The data folder is named after the program, which Qt takes from argv[0]
    // only once the application object exists: name it so now.
    QCoreApplication::setApplicationName(QFileInfo(QFile::decodeName(argv[0])).fileName());
    // A second start has only a link to hand over: when this start cannot run
    // (no display, folders it cannot use), the running client takes the link.
    const QString appId = ConfigurationManager::getInstance()->getCommonConfig()->singleInstanceId;
    // Without a display Qt would abort, and the crash handler would report it as a crash.
    const QString noDisplay = ZkDisplayCheck::problem(argc, argv);
    if (!noDisplay.isEmpty()) {
        if (ZkStartRefusal::handOver(argc, argv, appId))
            return 0;
        ZkMessageLog::tellUser(noDisplay);
        return 1;
    }
    // Nothing is written into a folder that is not the user's alone, or cannot be written at all.
    const QString refusal = ZkStartRefusal::reason();
    if (!refusal.isEmpty()) {
        if (ZkStartRefusal::handOver(argc, argv, appId))
            return 0;
        return ZkStartRefusal::tell(argc, argv, refusal);
    }
    wireLayers();
    ZkHDPIScaling::initDpiScaling();
    ZkWebEngineSetup::prepareBeforeApplication(ZkWebEngineSetup::SharedContext::Later);
    // Fault mended: the environment is written before the application object
    // starts the SDK's threads, not after as the rest of the start-up: a
    // variable set beside a thread reading another can pull the table from
    // under it, and the client crashes at start.
    setWebEngineEnvironment();
    ZkSessionBusLookup::apply();
    ZkFontLanguage::apply(ZkApplicationObserver::resolveLanguage(QLocale::system().name()));

    ConfigurationManager* profile = ConfigurationManager::getInstance();
    // The display that passed the check can still fail Qt's own connection:
    // the start ends as the check would have ended it, not with an abort.
    const ZkPlatformStartGuard platformStart(argc, argv, [argc, argv, appId, endNow](const QString& reason) {
        std::fflush(nullptr);
        if (ZkStartRefusal::handOver(argc, argv, appId))
            endNow(0);
        ZkMessageLog::tellUser(reason);
        endNow(1);
    });
    // The first instance's application object catches SIGTERM, SIGINT and SIGHUP from
    // the moment it holds the instance lock; the watcher acts on them.
    ZkApplication app(profile->getCommonConfig()->singleInstanceId, argc, argv);
    // A library of another build found on the disk ends this run; the user may restart.
    ZkFeatureLibrary::setRestartAction([&app] { app.reboot(); });
    // Before that run ends, the call is left as an orderly leave does, and the service told.
    ZkFeatureLibrary::setLeaveAction([] {
        KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
        sdk->dropCall();
        ZkCache::instance()->set(QStringLiteral("STATE:200"), ZkCacheKey::meetingResumeEndReason());
        sdk->shutdown();
    });
    if (app.isRunning())
        return app.sendMessage(app.forwardedMessage(), kWakeUpTimeoutMs) ? 0 : 1;
    ZkDesktopOpener::install(userMask);
    ZkPointerSearchErrors::install();
    ZkTerminationWatcher terminationWatcher;
    // What could not be written, from here on and what start-up could not write.
    ZkWriteFailureNotice writeFailureNotice;
    // Fault mended: a data folder reached through a link into a deep folder
    // holds no database, and that was found only when a sign-in failed to
    // remember its account, with the notice over whatever window was in front
    // (the meeting's). Told once, over the sign-in window, before anything is lost.
    if (!ZkDataFolder::databasePathFits(ZkConfig::databasePath()))
        ZkWriteFailure::instance()->report(ZkWriteFailure::Files, ZkConfig::databasePath(), ENAMETOOLONG);
    // Fault mended: made at first use (the home window), it missed the
    // connection reports that came before, and a client that signed in
    // offline read as online.
    ZkNetworkDetector::instance();

    UIConfig* serverSettings = UIConfig::getInstance();
    ZkDataMigrationManager::instance()->synchronousDataBaseToMMKV();

    ProxyDialog::setProxyFormCache();
    serverSettings->initConfig();
    KorvSdkAdaptor::getInstance()->updateRestServer(serverSettings->restServerAddress());

    const bool schemeOnly = profile->getLoginWindowConfig()->schemeOnlyMode;
    const bool ownIcon = !schemeOnly && !profile->isVelkiCustomized();
    if (ownIcon) {
        QApplication::setApplicationDisplayName(profile->getCommonConfig()->displayName);
        QApplication::setWindowIcon(QIcon(ZkConfig::installedPath(profile->getCommonConfig()->iconPath)));
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    ZkUpgradeController::instance()->init();
    ZkWebPages::init();
    AIFaceManager::instance();

    // Safe form: a launch link carries sign-in tokens and passwords; their
    // values are logged as "***", the rest of each argument as given.
    for (int i = 0; i < argc; ++i) {
        const QByteArray masked = ZkLaunchTextMask::mask(QString::fromLocal8Bit(argv[i])).toUtf8();
        UILogImpl("UI", 2, "%s %s", "main", masked.constData());
    }

    // Editions with their own sign-on, or without a login window, never ask.
    const bool privacyShown = ZkCache::instance()->getBool(ZkCacheKey::privacyDisplayed(), false) ||
                              ConfigurationManager::isYolmLogin() || schemeOnly ||
                              profile->isVelkiCustomized() || profile->isMivoCustomized();
    QPointer<privacyNotice> notice;
    if (argc == 1 && !ZkApp::isPrivate(false) && !privacyShown) {
        notice = new privacyNotice(nullptr);
        notice->setAttribute(Qt::WA_TranslucentBackground);
        notice->setAttribute(Qt::WA_DeleteOnClose);
        notice->setWindowFlags(notice->windowFlags() | Qt::FramelessWindowHint);
        notice->setWindowModality(Qt::ApplicationModal);
        ZkRasterWindow::show(notice);
    }

    auto* loginWindow = new LoginWindow(LoginWindow::StartUp);
    const bool schemeSignIn = KorvSdkAdaptor::getInstance()->getSDKSchemeLoginStatus();
    if (schemeOnly || schemeSignIn || profile->isMivoCustomized())
        loginWindow->hide();
    else {
        ZkRasterWindow::show(loginWindow);
        ZkFirstShowWatchdog::watch(loginWindow);
    }

    ZkAfterFirstPaint::run(loginWindow, [] {
        // The rest of the run may write the environment.
        ZkStartWarmup::wait();
        // What building the first window left free in the heap (style sheets
        // parsed, pictures decoded, the form's passing layouts) goes back to
        // the system instead of waiting there for the next window.
        ::malloc_trim(0);
    });

    if (profile->isMivoCustomized() && argc <= 1)
        app.showBankNotice();
    if (notice)
        notice->setCallBack([loginWindow] { loginWindow->close(); });

    QApplication::exec();

    ZkNetworkDetector::instance()->stop();
    ZkUpgradeController::instance()->close();
    ZkWebPages::close();
    KorvSdkAdaptor::getInstance()->shutdown();
    // Before the application object goes: see ZkModalWindows.
    ZkModalWindows::closeAll();
    return 0;
}
