/*
 * Builds the pool of video tiles and hands them out. The constructor makes the local and content
 * tiles and passes their render ids to the SDK adaptor, then sizes the remote set from the device
 * config; later config signals may size it again. A new size replaces the whole remote set: old
 * tiles are deleted or parked until their window returns them, and the new ids go to the adaptor.
 * getZkVideoCell looks up remote tiles by render id and local ones by the asking window.
 */
#include "video/ZkRenderManager.h"

#include "app/UILog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "video/VideoCell.h"

#include <QMutex>
#include <QScopedPointer>
#include <QVector>

namespace {
QMutex renderManagerMutex;
QScopedPointer<ZkRenderManager> renderManagerInstance;
} // namespace

ZkRenderManager* ZkRenderManager::instance()
{
    if (!renderManagerInstance) {
        QMutexLocker lock(&renderManagerMutex);
        if (!renderManagerInstance)
            renderManagerInstance.reset(new ZkRenderManager());
    }
    return renderManagerInstance.data();
}

void ZkRenderManager::destroyForTesting()
{
    QMutexLocker lock(&renderManagerMutex);
    renderManagerInstance.reset();
}

int ZkRenderManager::remoteCountFor(int videoCount)
{
    // 20 videos get 20 tiles, but 21 get 25: the four spare ones are added only above the minimum.
    return videoCount <= kMinRemoteTiles ? kMinRemoteTiles : videoCount + 4;
}

// Lives until the process ends.
ZkRenderManager::ZkRenderManager()
{
    initLocalD3d11Widgets();
    // Applied directly once, since the connection made next brings only the configs signalled
    // after it.
    _onDeviceConfig(KorvSdkAdaptor::getInstance()->getDeviceConfig());
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigDeviceConfig, this, &ZkRenderManager::_onDeviceConfig);
}

ZkRenderManager::~ZkRenderManager()
{
    if (m_contentCell)
        m_contentCell->deleteLater();
    m_contentCell = nullptr;
    m_localCells.clear();
    m_remoteCells.clear();
    m_retiredCells.clear();
}

void ZkRenderManager::initLocalD3d11Widgets()
{
    QVector<unsigned long long> ids;
    for (int i = 0; i < kLocalTiles; ++i) {
        auto* cell = new VideoCell(nullptr, false);
        m_localCells.append(cell);
        UILogImpl("UI", 2, "%s local winId = %p", "initLocalD3d11Widgets", reinterpret_cast<void*>(cell->videoRenderId()));
        ids.append(cell->videoRenderId());
    }
    m_contentCell = new VideoCell(nullptr, false);
    KorvSdkAdaptor::getInstance()->setVideoRenderConfig(false, ids, m_contentCell->videoRenderId());
}

void ZkRenderManager::_onDeviceConfig(const KorvSDK::ZkDeviceConfigResult& result)
{
    setRemoteRenderCount(result.value);
}

void ZkRenderManager::setRemoteRenderCount(int count)
{
    const int target = remoteCountFor(count);
    // Different counts can share a target: 3 and 18 both give 20, so going from one to the other
    // keeps the tiles and their render ids.
    if (target == m_remoteCount)
        return;
    m_remoteCount = target;
    initRemoteD3d11Widgets();
}

void ZkRenderManager::initRemoteD3d11Widgets()
{
    // A tile still held by a window goes when that window gives it back.
    const QList<VideoCell*> old = m_remoteCells;
    m_remoteCells.clear();
    for (VideoCell* cell : old)
        _retire(cell);

    QVector<unsigned long long> ids;
    for (int i = 0; i < m_remoteCount; ++i) {
        auto* cell = new VideoCell(nullptr, false);
        m_remoteCells.append(cell);
        ids.append(cell->videoRenderId());
    }
    KorvSdkAdaptor::getInstance()->setRenderResources(ids);
}

void ZkRenderManager::_retire(VideoCell* cell)
{
    // A parent widget is what marks a tile as held; one without a parent can go at once.
    if (!cell->parentWidget()) {
        cell->deleteLater();
        return;
    }
    m_retiredCells.append(cell);
    // Held by a window: it goes once that window gives it back.
    connect(cell, &VideoCell::sigRecycled, this, [this, cell]() {
        m_retiredCells.removeAll(cell);
        // Deferred because this runs inside a signal of the cell itself, which must outlive the
        // emission.
        cell->deleteLater();
    });
}

ZkVideoCell* ZkRenderManager::getZkVideoCell(unsigned long long renderId, ZkRenderGetOrigin origin)
{
    if (renderId != 0) {
        for (VideoCell* cell : qAsConst(m_remoteCells)) {
            if (cell->videoRenderId() == renderId) {
                cell->setRecycle(false);
                return cell;
            }
        }
        // Only current remote tiles are searched, so the id of a retired or local tile ends here
        // too.
        return nullptr;
    }
    int index = 0;
    // The index is not the enum's value: Settings (2) takes tile 3 and DualWindow (3) takes tile
    // 2. Origins without a case, such as Meeting, share tile 0.
    switch (origin) {
    case ZkRenderOriginShareFloating:
        index = 1;
        break;
    case ZkRenderOriginSettings:
        index = 3;
        break;
    case ZkRenderOriginDualWindow:
        index = 2;
        break;
    case ZkRenderOriginVideoEffect:
        index = 4;
        break;
    case ZkRenderOriginMediaPlayer:
        return m_contentCell;
    default:
        index = 0;
        break;
    }
    VideoCell* cell = m_localCells.value(index);
    if (cell)
        cell->setRecycle(false);
    return cell;
}

ZkVideoCell* ZkRenderManager::localContentCell() const
{
    return m_contentCell;
}

void ZkRenderManager::resetVideoRenderResources()
{
    UILogImpl("UI", 2, "line: %d, func: %s", __LINE__, __func__);
}
