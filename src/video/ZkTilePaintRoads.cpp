/*
 * Keeps two process-wide counts of tile paints, one for each way of drawing, and writes both to
 * the UI log on request or as the application quits.
 */
#include "video/ZkTilePaintRoads.h"

#include "app/UILog.h"

#include <QCoreApplication>

namespace {
// GUI thread only, like the tiles that count.
int directPaints = 0;
int drawnPaints = 0;
bool logOnQuitArranged = false;
} // namespace

void ZkTilePaintRoads::logAtQuit()
{
    // Without an application object the flag stays false, so a later call can still arrange the
    // log.
    if (logOnQuitArranged || !QCoreApplication::instance())
        return;
    logOnQuitArranged = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     []() { ZkTilePaintRoads::log("at quit"); });
}

void ZkTilePaintRoads::countDirect()
{
    ++directPaints;
}

void ZkTilePaintRoads::countDrawn()
{
    ++drawnPaints;
}

int ZkTilePaintRoads::direct()
{
    return directPaints;
}

int ZkTilePaintRoads::drawn()
{
    return drawnPaints;
}

void ZkTilePaintRoads::log(const char* when)
{
    UILogImpl("UI", 2, "UIRender tile paints %s: %d direct, %d drawn", when, directPaints, drawnPaints);
}
