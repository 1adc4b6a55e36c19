#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QObject>

// The zoom of the shared content: a scale, two offsets and the content stream
// it belongs to. A new content source or the end of content resets it.
class ZkContentZoomManager : public QObject
{
    Q_OBJECT

public:
    static ZkContentZoomManager* instance();

    // Offsets not yet set.
    static constexpr float kUnsetOffset = -2.0f;

    void setHasContent(bool hasContent);
    void setContentInfo(const KorvSDK::ZkVideoStreamInfo& info);

    bool hasContent() const { return m_hasContent; }
    float scale() const { return m_scale; }
    float offsetX() const { return m_offsetX; }
    float offsetY() const { return m_offsetY; }
    KorvSDK::ZkVideoStreamInfo contentInfo() const { return m_contentInfo; }

private:
    ZkContentZoomManager() = default;
    void _reset();

    float m_scale = 1.0f;
    float m_offsetX = kUnsetOffset;
    float m_offsetY = kUnsetOffset;
    bool m_hasContent = false;
    KorvSDK::ZkVideoStreamInfo m_contentInfo;
};
