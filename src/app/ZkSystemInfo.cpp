#include "app/ZkSystemInfo.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QProcess>
#include <QScopedPointer>
#include <QStandardPaths>
#include <QSysInfo>
#include <cmath>
#include <iterator>

namespace {

const char kOsCommand[] = "cat /etc/issue | cut -d '\\' -f1";
const char kUosVersionCommand[] = "cat /etc/os-version | grep MinorVersion | awk -F '=' '{print $2}'";
const char kFtCpuCommand[] = "lscpu |grep 'FT'";
const char kScaleCommand[] = "xrdb -query |grep 'dpi' | awk '{print $2}'";
const char kScreenSaverResetCommand[] = "xset s reset";

const char kPowerService[] = "com.deepin.daemon.Power";
const char kPowerPath[] = "/com/deepin/daemon/Power";
const char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";
const char kPowerInterface[] = "com.deepin.daemon.Power";
const char* const kPowerSettings[] = {
    "LinePowerScreenBlackDelay", "LinePowerSleepDelay", "LinePowerLockDelay",
    "BatteryScreenBlackDelay",   "BatterySleepDelay",   "BatteryLockDelay",
};
const int kPowerSettingCount = int(std::size(kPowerSettings));

const double kBaseDpi = 96.0;

const char kRendererProbeProgram[] = "zk-renderer-probe";
// A driver that has not answered by then is taken as none.
const int kRendererProbeTimeoutMs = 10000;
const int kRendererNameMaxChars = 256;

} // namespace

int ZkSystemInfo::_bSupportDirectRendering = -1;
QString ZkSystemInfo::_glRenderer;
int ZkSystemInfo::_LinePowerScreenBlackDelay = 0;
int ZkSystemInfo::_LinePowerSleepDelay = 0;
int ZkSystemInfo::_LinePowerLockDelay = 0;
int ZkSystemInfo::_BatteryScreenBlackDelay = 0;
int ZkSystemInfo::_BatterySleepDelay = 0;
int ZkSystemInfo::_BatteryLockDelay = 0;
int ZkSystemInfo::_heldPowerSettings = 0;

bool ZkSystemInfo::isWayland()
{
    return isWaylandSession(qEnvironmentVariable("XDG_SESSION_TYPE"),
                            qEnvironmentVariable("WAYLAND_DISPLAY"));
}

bool ZkSystemInfo::isWaylandSession(const QString& sessionType, const QString& waylandDisplay)
{
    return sessionType == QLatin1String("wayland") ||
           waylandDisplay.contains(QLatin1String("wayland"), Qt::CaseInsensitive);
}

int ZkSystemInfo::systemOS()
{
    return osFamilyFromIssue(executeProcess(QString::fromLatin1(kOsCommand)));
}

int ZkSystemInfo::osFamilyFromIssue(const QString& issueText)
{
    // Only the part of each line before the first backslash counts: after it
    // come getty escapes such as "\n \l".
    QStringList names;
    const QStringList lines = issueText.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        names << line.section(QLatin1Char('\\'), 0, 0);
    const QString name = names.join(QLatin1Char('\n'));

    if (name.contains(QLatin1String("Kylin V10 SP1")))
        return KylinV10SP1;
    if (name.contains(QLatin1String("Kylin V10")))
        return KylinV10;
    if (name.contains(QLatin1String("UOS")) || name.contains(QLatin1String("UnionTech")))
        return UOS;
    return OtherOS;
}

int ZkSystemInfo::uosVersion()
{
    return uosVersionFromOutput(executeProcess(QString::fromLatin1(kUosVersionCommand)));
}

int ZkSystemInfo::uosVersionFromOutput(const QString& output)
{
    bool ok = false;
    const int version = output.trimmed().toInt(&ok);
    return ok ? version : 0;
}

bool ZkSystemInfo::isFTCpu()
{
    return !executeProcess(QString::fromLatin1(kFtCpuCommand)).isEmpty();
}

bool ZkSystemInfo::isHygonCpu()
{
    return false;
}

bool ZkSystemInfo::isZhaoXinCpu()
{
    return false;
}

bool ZkSystemInfo::isWindows7()
{
    return false;
}

QString ZkSystemInfo::cpuInfo()
{
    return QString();
}

QString ZkSystemInfo::systemProductInfo()
{
    return QString();
}

QString ZkSystemInfo::memorySizeDescription()
{
    return QString();
}

double ZkSystemInfo::systemScaleRatio()
{
    return scaleRatioFromXrdb(executeProcess(QString::fromLatin1(kScaleCommand)));
}

double ZkSystemInfo::scaleRatioFromXrdb(const QString& dpiOutput)
{
    bool found = false;
    const double dpi = dpiOutput.trimmed().toDouble(&found);
    // No scale can be taken from a zero, negative or infinite value.
    if (!found || !std::isfinite(dpi) || dpi <= 0)
        return 0;

    const double ratio = dpi / kBaseDpi;
    if (ratio < 1.25)
        return 1;
    if (ratio < 1.5)
        return 1.25;
    if (ratio < 1.75)
        return 1.5;
    if (ratio < 2)
        return 1.75;
    if (ratio < 2.5)
        return 2;
    return ratio;
}

bool ZkSystemInfo::enableRenderVideoByTransparent()
{
    return !isMaxhubHost(QSysInfo::machineHostName());
}

bool ZkSystemInfo::isMaxhubHost(const QString& hostName)
{
    return hostName.toUpper().contains(QLatin1String("MAXHUB"));
}

bool ZkSystemInfo::isSupportDirectRendering()
{
    if (_bSupportDirectRendering < 0)
        _probeDirectRendering();
    return _bSupportDirectRendering == 1;
}

QString ZkSystemInfo::glRendererName()
{
    if (_bSupportDirectRendering < 0)
        _probeDirectRendering();
    return _glRenderer;
}

bool ZkSystemInfo::isSoftwareRenderer(const QString& glRenderer)
{
    // Word search by hand: a regular expression here would bring the regex
    // compiler into every start, which asks this of the kept probe answer.
    const QString name = glRenderer.toLower();
    if (name.contains(QLatin1String("software rasterizer")) || name.contains(QLatin1String("software rasteriser")))
        return true;
    const auto wordCharacter = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    for (const QLatin1String word : {QLatin1String("llvmpipe"), QLatin1String("softpipe"), QLatin1String("swrast")}) {
        for (int at = name.indexOf(word); at >= 0; at = name.indexOf(word, at + 1)) {
            const int end = at + word.size();
            if ((at == 0 || !wordCharacter(name.at(at - 1))) && (end == name.size() || !wordCharacter(name.at(end))))
                return true;
        }
    }
    return false;
}

void ZkSystemInfo::forgetDirectRendering()
{
    _bSupportDirectRendering = -1;
    _glRenderer.clear();
}

QString ZkSystemInfo::openGLDriverKey()
{
    QStringList facts;
    QStringList folders{QLibraryInfo::location(QLibraryInfo::LibrariesPath), QStringLiteral("/usr/lib64"),
                        QStringLiteral("/usr/lib")};
    folders += QString::fromLocal8Bit(qgetenv("LD_LIBRARY_PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QStringList libraries{QStringLiteral("libGL.so.1"),        QStringLiteral("libGLX.so.0"),
                                QStringLiteral("libGLX_mesa.so.0"),  QStringLiteral("libGLX_nvidia.so.0"),
                                QStringLiteral("libEGL.so.1"),       QStringLiteral("libEGL_mesa.so.0"),
                                QStringLiteral("libgallium_dri.so")};
    const auto describe = [&facts](const QFileInfo& file) {
        facts << QStringLiteral("%1 %2 %3")
                     .arg(file.canonicalFilePath())
                     .arg(file.size())
                     .arg(file.lastModified().toMSecsSinceEpoch());
    };
    for (const QString& folder : folders) {
        for (const QString& library : libraries) {
            const QFileInfo file(folder + QLatin1Char('/') + library);
            if (file.exists())
                describe(file);
        }
        // Name filters are matched by regular expression; the suffix is checked by hand.
        const QDir dri(folder + QStringLiteral("/dri"));
        for (const QFileInfo& file : dri.entryInfoList(QDir::Files, QDir::Name)) {
            if (file.fileName().endsWith(QLatin1String("_dri.so")))
                describe(file);
        }
    }
    const QDir devices(QStringLiteral("/sys/class/drm"));
    for (const QString& card : devices.entryList(QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (card.size() != 5 || !card.startsWith(QLatin1String("card")))
            continue;
        const QString device = devices.filePath(card) + QStringLiteral("/device/");
        facts << card + QLatin1Char(' ') + _readTextFile(device + QStringLiteral("vendor")).trimmed() +
                     QLatin1Char(' ') + _readTextFile(device + QStringLiteral("device")).trimmed();
    }
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_XCB_GL_INTEGRATION", "QT_OPENGL",
                             "LIBGL_ALWAYS_SOFTWARE", "LIBGL_ALWAYS_INDIRECT", "GALLIUM_DRIVER",
                             "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME"})
        facts << QString::fromLatin1(name) + QLatin1Char('=') + QString::fromLocal8Bit(qgetenv(name));
    if (qGuiApp)
        facts << QGuiApplication::platformName();
    return QString::fromLatin1(
        QCryptographicHash::hash(facts.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool ZkSystemInfo::knowsDirectRendering()
{
    if (_bSupportDirectRendering >= 0)
        return true;
    const QString kept = ZkCache::instance()->getString(ZkCacheKey::openGLRendererProbe());
    const int tab = kept.indexOf(QLatin1Char('\t'));
    if (tab <= 0 || kept.left(tab) != openGLDriverKey())
        return false;
    _glRenderer = kept.mid(tab + 1).left(kRendererNameMaxChars);
    UILogImpl("UI", 2, "UIRender OpenGL renderer kept for this driver: \"%s\"", _glRenderer.toUtf8().constData());
    _bSupportDirectRendering = !_glRenderer.isEmpty() && !isSoftwareRenderer(_glRenderer) ? 1 : 0;
    return true;
}

QProcess* ZkSystemInfo::startRendererProbe()
{
    const QString program =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kRendererProbeProgram);
    if (!QFileInfo(program).isExecutable())
        return nullptr;
    auto* probe = new QProcess;
    probe->setStandardErrorFile(QProcess::nullDevice());
    if (qGuiApp) {
        // The same windowing system as this process, whatever picked it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
        probe->setProcessEnvironment(environment);
    }
    probe->start(program, {}, QIODevice::ReadOnly);
    return probe;
}

bool ZkSystemInfo::_readRendererProbe(QProcess& probe, QString& renderer)
{
    renderer.clear();
    if (probe.state() != QProcess::NotRunning && !probe.waitForFinished(kRendererProbeTimeoutMs)) {
        probe.kill();
        probe.waitForFinished(1000);
        return false;
    }
    if (probe.error() == QProcess::FailedToStart || probe.exitStatus() != QProcess::NormalExit)
        return false;
    if (probe.exitCode() == 1)
        return true;
    if (probe.exitCode() != 0)
        return false;
    const QByteArray output = probe.read(kRendererNameMaxChars * 4);
    renderer = QString::fromUtf8(output.left(output.indexOf('\n'))).trimmed().left(kRendererNameMaxChars);
    return true;
}

void ZkSystemInfo::finishRendererProbe(QProcess* probe)
{
    // Mesa answers every context as direct even when it rasterises on the
    // processor, which costs several times the CPU of the painter for the
    // same picture: only the renderer's name tells.
    _glRenderer.clear();
    const char* source = "probed";
    if (probe && _readRendererProbe(*probe, _glRenderer))
        ZkCache::instance()->set(openGLDriverKey() + QLatin1Char('\t') + _glRenderer,
                                 ZkCacheKey::openGLRendererProbe());
    else
        source = "not probed: the probe program gave no answer";
    UILogImpl("UI", 2, "UIRender OpenGL renderer %s: \"%s\"", source, _glRenderer.toUtf8().constData());
    _bSupportDirectRendering = !_glRenderer.isEmpty() && !isSoftwareRenderer(_glRenderer) ? 1 : 0;
}

void ZkSystemInfo::_probeDirectRendering()
{
    if (knowsDirectRendering())
        return;
    const QScopedPointer<QProcess> probe(startRendererProbe());
    finishRendererProbe(probe.data());
}

QString ZkSystemInfo::executeProcess(const QString& command)
{
    QProcess process;
    process.start(QStringLiteral("bash"), {QStringLiteral("-c"), command}, QIODevice::ReadWrite);
    process.waitForFinished(kCommandTimeoutMs);
    process.waitForReadyRead(kCommandTimeoutMs);
    QByteArray output = process.readAllStandardOutput();
    process.close();

    const int nul = output.indexOf('\0');
    if (nul >= 0)
        output.truncate(nul);
    return QString::fromUtf8(output);
}

void ZkSystemInfo::forbidKylinScreenLock()
{
    const int family = systemOS();
    if (family != KylinV10 && family != KylinV10SP1)
        return;
    executeProcess(QString::fromLatin1(kScreenSaverResetCommand));
}

bool ZkSystemInfo::keepsScreenAwake(SystemRequiredFlags flags)
{
    return flags.testFlag(DisplayRequired) || flags.testFlag(UserPresent);
}

void ZkSystemInfo::setSystemRequiredFlags(SystemRequiredFlags flags)
{
    if (systemOS() != UOS)
        return;
    if (keepsScreenAwake(flags))
        getScreenAndComputerAC();
    else
        resetScreenAndComputerAC();
}

void ZkSystemInfo::getScreenAndComputerAC(const QDBusConnection& bus)
{
    // A second hold would read back the zeros of the first and lose the user's values.
    if (_heldPowerSettings != 0)
        return;
    if (!bus.isConnected())
        return;
    QDBusInterface power(QString::fromLatin1(kPowerService), QString::fromLatin1(kPowerPath),
                         QString::fromLatin1(kPropertiesInterface), bus);
    if (!power.isValid())
        return;

    int* const saved[kPowerSettingCount] = {&_LinePowerScreenBlackDelay, &_LinePowerSleepDelay,
                                            &_LinePowerLockDelay,        &_BatteryScreenBlackDelay,
                                            &_BatterySleepDelay,         &_BatteryLockDelay};
    int held = 0;
    for (int i = 0; i < kPowerSettingCount; ++i) {
        const QDBusReply<QDBusVariant> reply =
            power.call(QDBus::Block, QStringLiteral("Get"), QString::fromLatin1(kPowerInterface),
                       QString::fromLatin1(kPowerSettings[i]));
        if (!reply.isValid())
            continue;
        bool ok = false;
        const int value = reply.value().variant().toInt(&ok);
        if (!ok)
            continue;
        *saved[i] = value;
        held |= 1 << i;
    }
    // Only settings whose value is known are zeroed, so each can be given back.
    for (int i = 0; i < kPowerSettingCount; ++i) {
        if (held & (1 << i))
            power.call(QDBus::Block, QStringLiteral("Set"), QString::fromLatin1(kPowerInterface),
                       QString::fromLatin1(kPowerSettings[i]), QVariant::fromValue(QDBusVariant(0)));
    }
    _heldPowerSettings = held;
}

void ZkSystemInfo::resetScreenAndComputerAC(const QDBusConnection& bus)
{
    // Without a hold nothing was saved; writing would zero the user's settings.
    if (_heldPowerSettings == 0)
        return;
    if (!bus.isConnected())
        return;
    QDBusInterface power(QString::fromLatin1(kPowerService), QString::fromLatin1(kPowerPath),
                         QString::fromLatin1(kPropertiesInterface), bus);
    if (!power.isValid())
        return;

    const int saved[kPowerSettingCount] = {_LinePowerScreenBlackDelay, _LinePowerSleepDelay,
                                           _LinePowerLockDelay,        _BatteryScreenBlackDelay,
                                           _BatterySleepDelay,         _BatteryLockDelay};
    for (int i = 0; i < kPowerSettingCount; ++i) {
        if (_heldPowerSettings & (1 << i))
            power.call(QDBus::Block, QStringLiteral("Set"), QString::fromLatin1(kPowerInterface),
                       QString::fromLatin1(kPowerSettings[i]), QVariant::fromValue(QDBusVariant(saved[i])));
    }
    _heldPowerSettings = 0;
}

QString ZkSystemInfo::_readTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}
