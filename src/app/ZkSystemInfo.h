#pragma once

#include <QDBusConnection>
#include <QFlags>
#include <QString>
#include <QStringList>


// Probes of the desktop, the processor and the display, answered afresh on
// every call so that they follow changes while the client runs. The parsers are public so that the
// reading of recorded outputs can be checked without the programs.
class ZkSystemInfo
{
public:
    // DisplayRequired (held by a meeting window) and UserPresent each ask
    // that the screen stay awake.
    enum SystemRequiredFlag
    {
        SystemRequired = 1,
        DisplayRequired = 2,
        UserPresent = 4,
    };
    Q_DECLARE_FLAGS(SystemRequiredFlags, SystemRequiredFlag)

    // Operating-system families answered by systemOS().
    enum OSFamily
    {
        KylinV10 = 0,
        KylinV10SP1 = 1,
        UOS = 2,
        OtherOS = 3,
    };

    static const int kCommandTimeoutMs = 30000;

    ZkSystemInfo() = delete;

    static bool isWayland();
    static int systemOS();
    static int uosVersion();
    static bool isFTCpu();
    static bool isHygonCpu();
    static bool isZhaoXinCpu();
    static bool isWindows7();
    static QString cpuInfo();
    static QString systemProductInfo();
    static QString memorySizeDescription();
    static double systemScaleRatio();
    static bool enableRenderVideoByTransparent();
    // Whether the OpenGL renderer may be used.
    static bool isSupportDirectRendering();

    // Runs `command` with bash -c and returns its standard output as UTF-8 up
    // to the first NUL: waits up to kCommandTimeoutMs for it to finish, then as
    // long for output; a command still running then is ended. Only the
    // client's own fixed commands are run.
    static QString executeProcess(const QString& command);

    static void forbidKylinScreenLock();

    // On UOS, holds the Deepin power settings at 0 while the flags ask that the
    // screen stay awake and gives the user's values back otherwise.
    static void setSystemRequiredFlags(SystemRequiredFlags flags);
    static void getScreenAndComputerAC(const QDBusConnection& bus = QDBusConnection::sessionBus());
    static void resetScreenAndComputerAC(const QDBusConnection& bus = QDBusConnection::sessionBus());

    // Parsers of recorded probe output.
    static bool isWaylandSession(const QString& sessionType, const QString& waylandDisplay);
    static int osFamilyFromIssue(const QString& issueText);
    // The MinorVersion value the os-version command prints.
    static int uosVersionFromOutput(const QString& output);
    // The dpi value the xrdb command prints.
    static double scaleRatioFromXrdb(const QString& dpiOutput);
    static bool isMaxhubHost(const QString& hostName);
    static bool keepsScreenAwake(SystemRequiredFlags flags);

private:
    // Nothing changes it: the answer is always true.
    static bool _bSupportDirectRendering;

    // The user's power settings, saved by the first hold until the release.
    static int _LinePowerScreenBlackDelay;
    static int _LinePowerSleepDelay;
    static int _LinePowerLockDelay;
    static int _BatteryScreenBlackDelay;
    static int _BatterySleepDelay;
    static int _BatteryLockDelay;
    // Bit i set: the i-th power setting was read and is held at 0.
    static int _heldPowerSettings;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ZkSystemInfo::SystemRequiredFlags)
