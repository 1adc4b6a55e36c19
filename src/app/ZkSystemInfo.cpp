/*
 * Answers questions about the desktop from the environment or from short shell pipelines, and
 * holds the Deepin power delays at zero while the screen has to stay awake. Where a probe's text
 * needs interpreting, a separate static parser turns it into a family, a version or a scale
 * factor. Probes that go through executeProcess() block their caller until the command ends or
 * times out. The hold and the release share the saved delays and a bit mask in static members
 * without a lock, so both belong on one thread.
 */
#include "app/ZkSystemInfo.h"


#include <QCoreApplication>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDateTime>
#include <QProcess>
#include <QScopedPointer>
#include <QStandardPaths>
#include <QSysInfo>
#include <cmath>
#include <iterator>

namespace {

// The doubled backslash reaches the shell as a single one inside quotes, so cut splits at a
// backslash.
const char kOsCommand[] = "cat /etc/issue | cut -d '\\' -f1";
// A line such as MinorVersion=1060 is split at the equals sign and yields 1060.
const char kUosVersionCommand[] = "cat /etc/os-version | grep MinorVersion | awk -F '=' '{print $2}'";
const char kFtCpuCommand[] = "lscpu |grep 'FT'";
const char kScaleCommand[] = "xrdb -query |grep 'dpi' | awk '{print $2}'";
const char kScreenSaverResetCommand[] = "xset s reset";

const char kPowerService[] = "com.deepin.daemon.Power";
const char kPowerPath[] = "/com/deepin/daemon/Power";
const char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";
const char kPowerInterface[] = "com.deepin.daemon.Power";
// The order matters: the index here is also the bit number in the mask and the index in both saved
// arrays below, so a new setting goes to the same place in all of them.
const char* const kPowerSettings[] = {
    "LinePowerScreenBlackDelay", "LinePowerSleepDelay", "LinePowerLockDelay",
    "BatteryScreenBlackDelay",   "BatterySleepDelay",   "BatteryLockDelay",
};
const int kPowerSettingCount = int(std::size(kPowerSettings));

const double kBaseDpi = 96.0;


} // namespace

bool ZkSystemInfo::_bSupportDirectRendering = true;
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
    // Either sign is enough: a display called "wayland-0" counts even when the session type is
    // unset.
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

    // The longer name is tested first, because a text with "Kylin V10 SP1" also contains "Kylin
    // V10" and would be answered as the plain family.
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
    // 0 stands for no readable version, as with empty output; "1060" and a line feed give 1060.
    return ok ? version : 0;
}

bool ZkSystemInfo::isFTCpu()
{
    // grep prints nothing without a match, so any output at all means yes.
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
    // Fault mended: "nan" and "inf" read as numbers, and an infinite or NaN
    // factor reached the callers, which take any nonzero answer as the scale
    // to draw at. No scale comes from them, nor from zero or below.
    if (!found || !std::isfinite(dpi) || dpi <= 0)
        return 0;

    // Ratios are rounded down to a fixed step: 130 dpi is about 1.35 and gives 1.25, 110 dpi gives
    // 1. From 2.5 on the ratio passes unrounded, so 288 dpi gives 3.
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
    return _bSupportDirectRendering;
}

QString ZkSystemInfo::executeProcess(const QString& command)
{
    QProcess process;
    process.start(QStringLiteral("bash"), {QStringLiteral("-c"), command}, QIODevice::ReadWrite);
    // The result is not tested: if bash cannot start, the output stays empty, which the parsers
    // read as OtherOS or 0. The two waits together can hold the caller for about 60 seconds.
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
    // SystemRequired alone does not count, so setting only that flag leads to a release.
    return flags.testFlag(DisplayRequired) || flags.testFlag(UserPresent);
}

void ZkSystemInfo::setSystemRequiredFlags(SystemRequiredFlags flags)
{
    // The family is probed on each call, so even a change of flags with nothing to hold or release
    // costs a shell run.
    if (systemOS() != UOS)
        return;
    if (keepsScreenAwake(flags))
        getScreenAndComputerAC();
    else
        resetScreenAndComputerAC();
}

void ZkSystemInfo::getScreenAndComputerAC(const QDBusConnection& bus)
{
    // The values of the first hold are kept until the release: a second hold
    // would read back its zeros.
    if (_heldPowerSettings != 0)
        return;
    // Leaving before the mask is set means nothing counts as held, and a later call can try again.
    if (!bus.isConnected())
        return;
    // Get and Set belong to the standard properties interface, so the proxy is made for that one
    // and the power interface's name travels as an argument.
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
        // Only a setting that was read gets its bit: if just the third read fails, the mask ends
        // as 63 - 4 = 59 and that setting is left alone.
        held |= 1 << i;
    }
    // Fault mended: a setting zeroed after a failed read was given back as 0
    // by the release, and the user's own value was lost.
    for (int i = 0; i < kPowerSettingCount; ++i) {
        // Set expects a D-Bus variant as its last argument; without the QDBusVariant wrapper the 0
        // would be sent as a plain integer.
        if (held & (1 << i))
            power.call(QDBus::Block, QStringLiteral("Set"), QString::fromLatin1(kPowerInterface),
                       QString::fromLatin1(kPowerSettings[i]), QVariant::fromValue(QDBusVariant(0)));
    }
    // From here on a second hold returns early and the release has work to do. If no setting could
    // be read this stays 0.
    _heldPowerSettings = held;
}

void ZkSystemInfo::resetScreenAndComputerAC(const QDBusConnection& bus)
{
    // Fault mended: a release with no hold before it wrote the initial zeros
    // over the user's power settings.
    if (_heldPowerSettings == 0)
        return;
    // The mask is kept on this way out, so the saved values survive for a later release.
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
    // Without this the next hold would be turned away as a second one and not read the user's
    // values afresh.
    _heldPowerSettings = 0;
}
