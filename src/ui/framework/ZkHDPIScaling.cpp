/*
 * Chooses Qt's scaling variables from facts about the desktop, and answers whether composited
 * windows can be used. initDpiScaling gathers the facts, scalingEnvironment turns them into a map
 * without touching the process, and the map is then exported for Qt to read at application start.
 * The composition queries come later and build on each other, with a property on the application
 * object as a switch to force them off.
 */
#include "ui/framework/ZkHDPIScaling.h"

#include "app/ZkSystemInfo.h"

#include <QGuiApplication>
#include <QString>
#include <QVariant>
#include <QX11Info>

namespace {

const char kCompositionOverride[] = "__kestro_wm_compose";
const QByteArray kScaleFactor = QByteArrayLiteral("QT_SCALE_FACTOR");
const QByteArray kAutoScreenScaleFactor = QByteArrayLiteral("QT_AUTO_SCREEN_SCALE_FACTOR");
// UOS releases after this minor version scale Wayland windows themselves.
constexpr int kUosSelfScalingVersion = 1049;

// The three listed ratios are halved: 1.5 gives 0.75. Other values, including 1.25 and an unknown
// ratio of 0, give 1.25.
QByteArray kylinWaylandScale(double ratio)
{
    // Kylin's Wayland compositor already scales by part of the desktop ratio.
    if (qFuzzyCompare(ratio, 1.5))
        return QByteArrayLiteral("0.75");
    if (qFuzzyCompare(ratio, 1.75))
        return QByteArrayLiteral("0.875");
    if (qFuzzyCompare(ratio, 2.0))
        return QByteArrayLiteral("1");
    return QByteArrayLiteral("1.25");
}

} // namespace

QMap<QByteArray, QByteArray> ZkHDPIScaling::scalingEnvironment(const DesktopFacts& facts)
{
    QMap<QByteArray, QByteArray> env;
    // The comparison is strict, so version 1049 itself falls through to the ratio branches. In
    // this branch no QT_SCALE_FACTOR entry is made.
    if (facts.wayland && facts.systemOS == ZkSystemInfo::UOS && facts.uosVersion > kUosSelfScalingVersion) {
        env.insert(kAutoScreenScaleFactor, QByteArrayLiteral("0"));
    } else if (facts.wayland && facts.systemOS == ZkSystemInfo::KylinV10SP1) {
        env.insert(kScaleFactor, kylinWaylandScale(facts.scaleRatio));
    } else if (facts.scaleRatio > 0) {
        // Six significant digits without trailing zeros: 1.25 becomes "1.25" and 2.0 becomes "2".
        env.insert(kScaleFactor, QString::number(facts.scaleRatio, 'g', 6).toLatin1());
    } else {
        // No X resource DPI: the desktops this client targets default to 120 dpi.
        env.insert(kScaleFactor, QByteArrayLiteral("1.25"));
    }
    // Adds to the choice above rather than replacing it: a UOS machine with this CPU on X11 and a
    // ratio of 1.5 gets both QT_SCALE_FACTOR=1.5 and automatic scaling off.
    if (facts.systemOS == ZkSystemInfo::UOS && facts.zhaoXinCpu)
        env.insert(kAutoScreenScaleFactor, QByteArrayLiteral("0"));
    return env;
}

void ZkHDPIScaling::initDpiScaling()
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);

    DesktopFacts facts;
    facts.wayland = ZkSystemInfo::isWayland();
    facts.systemOS = ZkSystemInfo::systemOS();
    facts.uosVersion = ZkSystemInfo::uosVersion();
    facts.scaleRatio = ZkSystemInfo::systemScaleRatio();
    facts.zhaoXinCpu = ZkSystemInfo::isZhaoXinCpu();

    const QMap<QByteArray, QByteArray> env = scalingEnvironment(facts);
    for (auto it = env.constBegin(); it != env.constEnd(); ++it)
        qputenv(it.key().constData(), it.value());
}

bool ZkHDPIScaling::isWMCompositionEnable()
{
    // Only a stored false decides the answer. A stored true, like no property at all, still leaves
    // it to the X11 check, so the override cannot claim a compositor that is not running.
    const QVariant forced = qApp ? qApp->property(kCompositionOverride) : QVariant();
    if (forced.isValid() && !forced.toBool())
        return false;
    return QX11Info::isPlatformX11() && QX11Info::isCompositingManagerRunning();
}

void ZkHDPIScaling::setWMCompositionEnable(bool enable)
{
    // Without an application object there is nowhere to store the override, and the call has no
    // effect.
    if (qApp)
        qApp->setProperty(kCompositionOverride, enable);
}

bool ZkHDPIScaling::isWidgetCompositionEnabled()
{
    // A device pixel ratio above 1.0 turns this off even while a compositor runs.
    return isWMCompositionEnable() && qGuiApp && qGuiApp->devicePixelRatio() <= 1.0;
}

bool ZkHDPIScaling::isCompositionEnabled()
{
    return isWidgetCompositionEnabled();
}
