#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

class MeetingLayout;
class QWidget;
class VideoCell;

// Maps the SDK's stream list onto pooled tiles for one window and hands them
// to its layout in one pass: the streams that carry the window's id, each on
// the tile of its render id (the local preview completed from the window's
// own record).
class MeetingStreamTiles
{
public:
    struct Result
    {
        // The layout mode the SDK applied to the window (its first stream's),
        // or -1 when no stream is the window's.
        int windowLayoutMode = -1;
        QList<VideoCell*> cells;
        // Call URI of a call-centre peer among the streams, if any.
        QString callCentreUri;
        // "-" and the display name of every stream, blanks removed.
        QString names;
    };

    // `fillLocal` completes a local-preview stream from the window's record.
    using LocalFiller = std::function<void(KorvSDK::ZkVideoStreamInfo&)>;

    // A tile that another shown window than `ownArea`'s holds is left to it.
    static Result map(const std::vector<KorvSDK::ZkVideoStreamInfo>& streams, const QString& ownWindowId,
                      const LocalFiller& fillLocal, const QWidget* ownArea = nullptr);
    // Runs between mapping and the layout pass, e.g. to set the layout mode
    // the pass places the tiles in.
    using BeforePass = std::function<void(const Result&)>;

    // map(), then one layout pass with the tiles.
    static Result apply(MeetingLayout* layout, const std::vector<KorvSDK::ZkVideoStreamInfo>& streams,
                        const QString& ownWindowId, const LocalFiller& fillLocal,
                        const BeforePass& beforePass = BeforePass());
};
