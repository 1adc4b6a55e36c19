/*
 * Keeps the zoom scale and offsets together with the description of the content they apply to. The
 * zoom returns to its defaults when content ends, or when a different source is reported while
 * content is present.
 */
#include "video/ZkContentZoomManager.h"

#include "app/ZkProcessSingleton.h"

#include <cstring>

ZkContentZoomManager* ZkContentZoomManager::instance()
{
    static ZkProcessSingleton<ZkContentZoomManager> holder;
    return holder.get([] { return new ZkContentZoomManager; });
}

void ZkContentZoomManager::_reset()
{
    m_scale = 1.0f;
    m_offsetX = kUnsetOffset;
    m_offsetY = kUnsetOffset;
    m_contentInfo = KorvSDK::ZkVideoStreamInfo();
}

void ZkContentZoomManager::setHasContent(bool hasContent)
{
    m_hasContent = hasContent;
    if (!hasContent)
        _reset();
}

void ZkContentZoomManager::setContentInfo(const KorvSDK::ZkVideoStreamInfo& info)
{
    // A zoom belongs to one source: another sender's content starts unzoomed.
    const bool otherSource = std::strcmp(info.callUri.c_str(), m_contentInfo.callUri.c_str()) != 0 ||
                             std::strcmp(info.dataSourceId.c_str(), m_contentInfo.dataSourceId.c_str()) != 0;
    if (m_hasContent && otherSource)
        _reset();
    // Stored last because _reset() also clears m_contentInfo; the next call compares against this
    // value.
    m_contentInfo = info;
}
