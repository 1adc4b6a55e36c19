/*
 * Turns the SDK's stream list into the tiles of one window and passes them to that window's
 * layout. map() walks the list once, filters by window id, completes local streams, fetches each
 * tile from the render manager's pool and collects what it learned in a Result. apply() runs
 * map(), gives the caller a chance to act on the Result, and then starts the layout pass. No state
 * is kept between calls, but the pooled tiles are shared with other windows.
 */
#include "meeting/MeetingStreamTiles.h"

#include "app/UILog.h"
#include "app/ZkAvatarCache.h"
#include "meeting/MeetingLayout.h"
#include "video/VideoCell.h"
#include "video/ZkRenderManager.h"

#include <QRegularExpression>
#include <QWidget>

namespace {
// Fault mended: a tile that another shown window (the floating one) holds
// stays there; taken for this window from a list that came in late, it left
// that window black.
bool heldElsewhere(const VideoCell* cell, const QWidget* ownArea)
{
    const QWidget* holder = cell->parentWidget();
    // Without an own area there is nothing to compare with, and a tile without a parent is free,
    // so both may be taken.
    if (!ownArea || !holder || holder == ownArea)
        return false;
    const QWidget* window = holder->window();
    // A hidden or minimized window does not keep its tile.
    return window->isVisible() && !window->isMinimized();
}
} // namespace

MeetingStreamTiles::Result MeetingStreamTiles::map(const std::vector<KorvSDK::ZkVideoStreamInfo>& streams,
                                                   const QString& ownWindowId, const LocalFiller& fillLocal,
                                                   const QWidget* ownArea)
{
    Result result;
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    for (const KorvSDK::ZkVideoStreamInfo& original : streams) {
        KorvSDK::ZkVideoStreamInfo stream = original;
        // Names are gathered before the window filter, so streams of other windows count too. A
        // display name of " Ann  Lee " adds "-AnnLee".
        result.names += QLatin1Char('-') + QString::fromUtf8(stream.displayName.c_str()).simplified().remove(blanks);
        if (QString::fromUtf8(stream.windowId.c_str()) != ownWindowId)
            continue;
        // Still negative means no stream has set a mode yet, so later streams of this window do
        // not overwrite the first one's.
        if (result.windowLayoutMode < 0)
            result.windowLayoutMode = stream.windowLayoutMode;
        const bool local = stream.streamFlags & KorvSDK::ZkVideoStreamInfo::Local;
        // Works on the copy, because the list is const, and runs before the tile lookup, which
        // therefore uses the render id of the completed record.
        if (local && fillLocal) {
            fillLocal(stream);
            UILogImpl("UI", 2, "%s, local callUri: %s, displayname:%s", "onStreamChanged", stream.callUri.c_str(),
                      stream.displayName.c_str());
        }
        auto* cell = static_cast<VideoCell*>(ZkRenderManager::instance()->getZkVideoCell(stream.renderId,
                                                                                          ZkRenderOriginMeeting));
        // A stream without a tile is left out of the cells, though its name and layout mode have
        // already been counted.
        if (!cell)
            continue;
        if (heldElsewhere(cell, ownArea))
            continue;
        if (local) {
            cell->setEnableAvatar(true);
            UILogImpl("[UILayout]", 2, "%s, local callUri: %s, displayname:%s", "onStreamChanged",
                      stream.callUri.c_str(), stream.displayName.c_str());
        }
        cell->prepare();
        cell->setVideoInfo(stream, false);
        result.cells.append(cell);
        const QString callUri = QString::fromUtf8(stream.callUri.c_str());
        if (callUri.contains(QLatin1String("@IVR"))) {
            result.callCentreUri = callUri;
            UILogImpl("[UILayout]", 2, "%s, cccCallUri:%s", "onStreamChanged", qUtf8Printable(callUri));
        }
        if (stream.videoState != 5)
            ZkAvatarCache::instance()->cache(callUri);
    }
    return result;
}

MeetingStreamTiles::Result MeetingStreamTiles::apply(MeetingLayout* layout,
                                                     const std::vector<KorvSDK::ZkVideoStreamInfo>& streams,
                                                     const QString& ownWindowId, const LocalFiller& fillLocal,
                                                     const BeforePass& beforePass)
{
    Result result = map(streams, ownWindowId, fillLocal, layout->parentWidget());
    // The callback has to run before setVideoCells, since that call places the tiles in whatever
    // mode the layout has by then.
    if (beforePass)
        beforePass(result);
    layout->setVideoCells(result.cells);
    return result;
}
