/*
 * Loads the SDK library, starts and stops the SDK, and forwards requests to it. init() comes
 * first: it obtains the SDK through _acquireSdk(), fills the settings record and passes it over
 * together with this object. The texts behind the record's pointers live in StartupRecord, so they
 * last beyond the call. Methods that need the SDK load m_sdk and return early while it is null.
 * shutdown() leaves that pointer set and raises m_sdkClosed, which silences log() but does not
 * hold back the other requests.
 */
#include "sdk/KorvSdkAdaptor.h"

#include "app/ConfigurationManager.h"
#include "app/ErrorCodeHelper.h"
#include "app/QtJson.h"
#include "app/UIConfig.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkApp.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkCapability.h"
#include "app/ZkStatisticsManager.h"
#include "app/ZkSystemInfo.h"
#include "sdk/IKorvSDK.h"
#include "sdk/KorvSdkKeptState.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "sdk/ZkSdkStartupSettings.h"
#include "sdk/ZkWaylandCapture.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

namespace {
const char kSdkLibraryName[] = "librtcsdk.so";
const char kSdkFactoryName[] = "getKorvSdkInstance";
// This array and the two below have static storage, so init() can put their addresses into the
// settings without _keepText().
const char kSdkServiceHost[] = "rtcsdk.kestro.com";
const char kOperatingSystem[] = "linux";
const char kClientType[] = "linux_qt";
} // namespace

static const QString buildInfo;

// The settings record handed to the SDK and the texts it points to. The SDK may
// keep every pointer for the whole run, so a text that is replaced is retired
// rather than freed.
struct KorvSdkAdaptor::StartupRecord
{
    KorvSDK::ZkSdkStartupSettings settings;
    QByteArray serverAddress;
    QByteArray logDirectory;
    QByteArray extraText1;
    QByteArray extraText2;
    QByteArray credentialA;
    QByteArray credentialB;
    QByteArray credentialC;
    QByteArray appDataDirectory;
    QByteArray extraText3;
    QByteArray appVersion;
    QByteArray kernelVersion;
    QByteArray osName;
    QByteArray loginType;
    QByteArray customerId;
    // Gains one entry for each non-empty text that is replaced, and is released only together with
    // the record.
    QList<QByteArray> retiredTexts;
};

KorvSDK::IKorvSDK* KorvSdkAdaptor::s_sdkForTesting = nullptr;
QString KorvSdkAdaptor::s_sdkLibraryForTesting;
KorvSdkAdaptor::WaylandCaptureFactory KorvSdkAdaptor::s_waylandCaptureFactory;

KorvSdkAdaptor::KorvSdkAdaptor() : m_startup(new StartupRecord), m_kept(new KorvSdkKeptState)
{
    // Receivers may queue any signal of this object from the start.
    KorvSdkMetaTypes::registerAll();
}

KorvSdkAdaptor::~KorvSdkAdaptor() = default;

// The adaptor is made on first use and belongs to the thread that makes that call; init(),
// shutdown() and updateRestServer() assert that they run on it.
KorvSdkAdaptor* KorvSdkAdaptor::getInstance()
{
    static KorvSdkAdaptor instance;
    return &instance;
}

// Takes effect only until the SDK is acquired; after that _acquireSdk() returns early and keeps
// what it has.
void KorvSdkAdaptor::setSdkInstanceForTesting(KorvSDK::IKorvSDK* sdk)
{
    s_sdkForTesting = sdk;
}

// init() reads the factory, so it has to be set beforehand.
void KorvSdkAdaptor::setWaylandCaptureFactory(WaylandCaptureFactory factory)
{
    s_waylandCaptureFactory = std::move(factory);
}

void KorvSdkAdaptor::setSdkLibraryForTesting(const QString& fileName)
{
    s_sdkLibraryForTesting = fileName;
}

// Returns 2 when no SDK could be obtained, before any setting is touched, and otherwise the SDK's
// own result. Whatever that result is, the steps after the SDK call still run.
int KorvSdkAdaptor::init(const ZaZozevuvAzuConfigs& configs)
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (!_acquireSdk())
        return 2;

    KorvSDK::ZkSdkStartupSettings& settings = m_startup->settings;

    const QString server = configs.server.isEmpty() ? UIConfig::getInstance()->restServerAddress() : configs.server;
    _keepText(m_startup->serverAddress, server.toUtf8(), settings.serverAddress);
    _keepText(m_startup->credentialA, configs.credentialA.toUtf8(), settings.credentialA);
    const QString logDirectory = _chooseLogDirectory(configs.logDirectory);
    // Directories are passed in the locale's 8-bit encoding, as for file names, while the other
    // texts go as UTF-8.
    _keepText(m_startup->logDirectory, logDirectory.toLocal8Bit(), settings.logDirectory);
    _keepText(m_startup->extraText1, configs.extraText1.toUtf8(), settings.extraText1);
    _keepText(m_startup->credentialB, configs.credentialB.toUtf8(), settings.credentialB);
    _keepText(m_startup->credentialC, configs.credentialC.toUtf8(), settings.credentialC);
    _keepText(m_startup->extraText2, configs.extraText2.toUtf8(), settings.extraText2);
    _keepText(m_startup->extraText3, configs.extraText3.toUtf8(), settings.extraText3);

    settings.operatingSystem = kOperatingSystem;
    _keepText(m_startup->appVersion, ZkApp::appVersion().toUtf8(), settings.appVersion);
    settings.serviceHost = kSdkServiceHost;
    _keepText(m_startup->kernelVersion, QSysInfo::kernelVersion().toUtf8(), settings.kernelVersion);
    _keepText(m_startup->osName, QSysInfo::prettyProductName().toUtf8(), settings.osName);
    settings.clientType = kClientType;
    settings.initialised = true;
    settings.captureMethod = ZkCache::instance()->getInt32(ZkCacheKey::cpatureData(), 0);
    settings.renderMethod = ZkCache::instance()->getInt32(ZkCacheKey::renderData(), 0);
    // -1 asks for the mask this build can do.
    settings.capability = configs.capability == -1 ? ZkCapability::instance()->localCapability() : configs.capability;
    const QString appDataDirectory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    _keepText(m_startup->appDataDirectory, appDataDirectory.toLocal8Bit(), settings.appDataDirectory);

    // Has to come before the SDK's init(), because it only writes into the settings record.
    initHttpProxy();

    const ConfigurationManager* profile = ConfigurationManager::getInstance();
    _keepText(m_startup->loginType, profile->getLoginType().toUtf8(), settings.loginType);
    _keepText(m_startup->customerId, profile->getCommonConfig()->customerId.toUtf8(), settings.customerId);

    KorvSDK::IKorvSDK* sdk = m_sdk.load();
    const int result = sdk->init(this, &settings);
    // A result of -1 emits no signal and shows only in the log line and the return value; 0 or any
    // other number also reaches the receivers.
    if (result != -1)
        emit initResult(result);
    log(QStringLiteral("%1, sdk init result - %2").arg(QStringLiteral("init")).arg(result));

    // Lets log() forward lines again when init() follows an earlier shutdown().
    m_sdkClosed = false;
    setUserAgent();
    ErrorCodeHelper::instance()->initErrorCode(ZkCache::instance()->getString(ZkCacheKey::errorCodePath()));
    _connectCrashDumps();

    m_isWayland = ZkSystemInfo::isWayland();
    log(QStringLiteral("_isWayland : %1").arg(m_isWayland ? 1 : 0));
    // Needs both a Wayland session and a registered factory; otherwise m_wayland keeps the value
    // it had.
    if (m_isWayland && s_waylandCaptureFactory) {
        ZkWaylandCapture* capture = s_waylandCaptureFactory(this);
        delete m_wayland;
        m_wayland = capture;
    }
    log(buildInfo);
    return result;
}

void KorvSdkAdaptor::initHttpProxy()
{
    const QString stored = ZkCache::instance()->getString(ZkCacheKey::proxy());
    if (stored.isEmpty())
        return;
    bool ok = false;
    const QVariantMap record = QtJson::parse(stored, ok).toMap();
    // A record without a type reads as 0 and is turned away like any kind other than 1 and 2.
    const int type = record.value(QStringLiteral("type")).toInt();
    // Only the HTTP proxy kinds (set by hand, or the browser's) go into the start-up settings.
    if (!ok || (type != 1 && type != 2))
        return;
    KorvSDK::ZkSdkStartupSettings& settings = m_startup->settings;
    settings.httpProxy.host = KorvSDK::ZkString(record.value(QStringLiteral("host")).toString().toUtf8().constData());
    settings.httpProxy.port = record.value(QStringLiteral("port")).toInt();
}

// Obtains the SDK once and tells whether m_sdk can be used. The first successful load makes the
// answer final: if the factory is then not found or returns null, later calls give false at once,
// without another message. A failed load leaves m_libraryLoaded unset, so the next init() tries
// again.
bool KorvSdkAdaptor::_acquireSdk()
{
    if (m_libraryLoaded)
        return m_sdk.load() != nullptr;

    if (s_sdkForTesting) {
        m_libraryLoaded = true;
        m_sdk = s_sdkForTesting;
        return true;
    }

    // Found through the normal library search; never unloaded.
    QLibrary library(s_sdkLibraryForTesting.isEmpty() ? QString::fromLatin1(kSdkLibraryName)
                                                      : s_sdkLibraryForTesting);
    if (!library.load()) {
        qDebug().noquote() << QStringLiteral("init error - ") + library.errorString();
        // With a zh_CN or zh_TW interface the debug line above is the only report; for other
        // languages _reportLoadFailure() is called as well.
        if (_uiLanguage() != QLatin1String("zh_CN") && _uiLanguage() != QLatin1String("zh_TW")) {
            _reportLoadFailure(QStringLiteral("Prompt Error"),
                               QStringLiteral("The internal file of Kestro is abnormal.Please uninstall the "
                                              "client first, then download and install it again"));
        }
        return false;
    }
    m_libraryLoaded = true;
    // A resolved symbol carries no type, so GetKorvSdkInstanceFunction must match the library's
    // export exactly; the compiler cannot check it.
    const auto factory =
        reinterpret_cast<KorvSDK::GetKorvSdkInstanceFunction>(library.resolve(kSdkFactoryName));
    if (!factory) {
        _reportLoadFailure(QStringLiteral("NO"), QStringLiteral("Linke to Function is not OK!!!!"));
        return false;
    }
    m_sdk = factory();
    return m_sdk.load() != nullptr;
}

// Stores the text and points `field` at its bytes. An unchanged value keeps its buffer, so the
// address the SDK already has stays the same. When "a" becomes "b", "a" moves to the retired list
// and a pointer taken earlier still reads "a".
void KorvSdkAdaptor::_keepText(QByteArray& storage, const QByteArray& value, const char*& field)
{
    if (storage != value) {
        // QByteArray is implicitly shared, so the list's copy holds the same buffer; the
        // assignment below then drops one reference and the old address stays valid.
        if (!storage.isEmpty())
            m_startup->retiredTexts.append(storage);
        storage = value;
    }
    // Set even when nothing changed: on a first call with an empty value, storage already matches
    // but `field` does not point to it yet.
    field = storage.constData();
}

QString KorvSdkAdaptor::_chooseLogDirectory(const QString& configured)
{
    QString chosen = configured;
    // An empty path and one that cannot be created are treated alike: both are logged and replaced
    // by "log" under the application's data directory. mkpath() also succeeds when the directory
    // already exists.
    if (configured.isEmpty() || !QDir().mkpath(configured)) {
        log(QStringLiteral("custom log path is illegal - %1").arg(configured));
        chosen = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/log");
        QDir().mkpath(chosen);
    }
    log(QStringLiteral("log path - %1").arg(chosen));
    return chosen;
}

void KorvSdkAdaptor::shutdown()
{
    Q_ASSERT(QThread::currentThread() == thread());
    KorvSDK::IKorvSDK* sdk = m_sdk.load();
    if (!sdk)
        return;
    sdk->shutdown();
    // Raised after the SDK's own shutdown, so lines logged while that call runs are still
    // forwarded.
    m_sdkClosed = true;
}

// Also gives false before the SDK has been obtained, so false does not prove that it is running.
bool KorvSdkAdaptor::isSdkClosed() const
{
    return m_sdk.load() ? m_sdkClosed.load() : false;
}

void KorvSdkAdaptor::reboot()
{
    if (KorvSDK::IKorvSDK* sdk = m_sdk.load())
        sdk->reboot();
}

// The text reaches the SDK's log as given, in UTF-8.
void KorvSdkAdaptor::log(const QString& line)
{
    KorvSDK::IKorvSDK* sdk = m_sdk.load();
    // The temporary from toUtf8() lives until this call returns, so the pointer holds for the call
    // only.
    if (sdk && !m_sdkClosed)
        sdk->log(line.toUtf8().constData());
}

void KorvSdkAdaptor::log(const char* line)
{
    KorvSDK::IKorvSDK* sdk = m_sdk.load();
    // A null line is dropped here, before it can reach the SDK.
    if (sdk && !m_sdkClosed && line)
        sdk->log(line);
}

void KorvSdkAdaptor::updateRestServer(const QString& address)
{
    Q_ASSERT(QThread::currentThread() == thread());
    KorvSDK::IKorvSDK* sdk = m_sdk.load();
    if (!sdk)
        return;
    // Going through the start-up record keeps the old address readable for the SDK and lets
    // getCloudServer() give the new one. Without an SDK the method has already returned and
    // nothing is stored.
    _keepText(m_startup->serverAddress, address.toUtf8(), m_startup->settings.serverAddress);
    sdk->updateRestServer(m_startup->settings.serverAddress);
}

// Answers from the adaptor's own copy rather than asking the SDK; init() and updateRestServer()
// are what change it.
QString KorvSdkAdaptor::getCloudServer() const
{
    return QString::fromUtf8(m_startup->serverAddress);
}

QString KorvSdkAdaptor::_clientId() const
{
    return QString::fromUtf8(m_startup->credentialB);
}

void KorvSdkAdaptor::setUserAgent()
{
    KorvSDK::IKorvSDK* sdk = m_sdk.load();
    if (!sdk)
        return;
    // The virtual desktop spanning all screens, as measured now.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize desktop = screen ? screen->virtualGeometry().size() : QSize(0, 0);
    // Two 1920 by 1080 screens side by side give RL=3840*1080; without a screen it is RL=0*0. The
    // bytes are held in a member, so the pointer outlives this call.
    m_userAgent = QStringLiteral("LCLO=0.0&LCLA=0.0&PL=Linux&RL=%1*%2&CK=kestro")
                      .arg(desktop.width())
                      .arg(desktop.height())
                      .toUtf8();
    sdk->setUserAgent(m_userAgent.constData());
}

// Needs no check of m_sdk, since the values are handed to the statistics manager.
void KorvSdkAdaptor::reportSystemInfo()
{
    QVariantMap info;
    info.insert(QStringLiteral("OSVersion"), ZkSystemInfo::systemProductInfo());
    info.insert(QStringLiteral("CPU"), ZkSystemInfo::cpuInfo());
    info.insert(QStringLiteral("MemorySize"), ZkSystemInfo::memorySizeDescription());
    info.insert(QStringLiteral("GPU"), QStringList());
    info.insert(QStringLiteral("osSubType"), QStringLiteral("win-qt"));
    ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperSetting, QStringLiteral("systemInfo"), info);
}

void KorvSdkAdaptor::_reportLoadFailure(const QString& title, const QString& text)
{
    // Fault mended: without a screen the box cannot be seen nor answered,
    // and the start would hang on it.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() == QLatin1String("offscreen")) {
        qWarning().noquote() << title + QStringLiteral(": ") + text;
        return;
    }
    // Blocks until the user answers, so _acquireSdk(), and with it init(), returns only
    // afterwards.
    QMessageBox::information(nullptr, title, text, QMessageBox::Ok);
}

QString KorvSdkAdaptor::_uiLanguage()
{
    // The observer's current language. The observer needs widgets; without
    // them the language whose catalogue the locale loads stands in.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return ZkApplicationObserver::instance()->currentLanguage();
    return ZkApplicationObserver::resolveLanguage(QLocale::system().name());
}
