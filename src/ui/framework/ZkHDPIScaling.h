#pragma once

#include <QByteArray>
#include <QMap>

// Pixel decisions made for the whole process: which Qt scaling suits the
// desktop (before the application object exists) and whether translucent
// windows with drawn shadows are possible.
class ZkHDPIScaling
{
public:
    // Facts about the desktop that the scaling choice depends on.
    struct DesktopFacts
    {
        bool wayland = false;
        int systemOS = 3;
        int uosVersion = 0;
        double scaleRatio = 0;
        bool zhaoXinCpu = false;
    };

    ZkHDPIScaling() = default;

    // Must run in main before the application object is constructed.
    static void initDpiScaling();
    // The environment variables initDpiScaling sets for these facts.
    static QMap<QByteArray, QByteArray> scalingEnvironment(const DesktopFacts& facts);

    static bool isWMCompositionEnable();
    static void setWMCompositionEnable(bool enable);
    static bool isWidgetCompositionEnabled();
    static bool isCompositionEnabled();
};
