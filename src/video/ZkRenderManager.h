#pragma once

#include <QList>
#include <QObject>
#include <QScopedPointer>

class VideoCell;
class ZkVideoCell;

namespace KorvSDK {
struct ZkDeviceConfigResult;
}

// Which window asks the pool for a local tile.
enum ZkRenderGetOrigin : int
{
    ZkRenderOriginMeeting = 0,
    ZkRenderOriginShareFloating = 1,
    ZkRenderOriginSettings = 2,
    ZkRenderOriginDualWindow = 3,
    ZkRenderOriginNone = 4,
    ZkRenderOriginVideoEffect = 5,
    ZkRenderOriginMediaPlayer = 6,
};

// The process's video tiles, made in advance: 5 local tiles, one content tile
// and the remote tiles the SDK's video count asks for. Windows take tiles from
// here and give them back with setRecycle(true); the SDK knows every tile by
// its render id.
class ZkRenderManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kLocalTiles = 5;
    static constexpr int kMinRemoteTiles = 20;

    static ZkRenderManager* instance();
    // Tests: drops the pool, so that the next instance() builds anew.
    static void destroyForTesting();

    ZkVideoCell* getZkVideoCell(unsigned long long renderId, ZkRenderGetOrigin origin);
    ZkVideoCell* localContentCell() const;
    void setRemoteRenderCount(int count);
    void resetVideoRenderResources();

    int remoteRenderCount() const { return m_remoteCount; }
    QList<VideoCell*> remoteCells() const { return m_remoteCells; }
    QList<VideoCell*> localCells() const { return m_localCells; }
    // Remote tiles of an earlier count still held by a window.
    int retiredCellCount() const { return m_retiredCells.size(); }

    static int remoteCountFor(int videoCount);

private:
    ZkRenderManager();
    ~ZkRenderManager() override;
    friend struct QScopedPointerDeleter<ZkRenderManager>;

    void initLocalD3d11Widgets();
    void initRemoteD3d11Widgets();
    void _retire(VideoCell* cell);
    void _onDeviceConfig(const KorvSDK::ZkDeviceConfigResult& result);

    QList<VideoCell*> m_localCells;
    VideoCell* m_contentCell = nullptr;
    QList<VideoCell*> m_remoteCells;
    QList<VideoCell*> m_retiredCells;
    int m_remoteCount = 0;
};
