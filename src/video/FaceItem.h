#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QRect>
#include <QWidget>

struct FaceInfo;

// One face marker of a tile's face overlay: a scan box or a nameplate.
class FaceItem : public QWidget
{
    Q_OBJECT

public:
    explicit FaceItem(QWidget* parent = nullptr);

    virtual void updateFace(const KorvSDK::ZkFacePosition& position, int level);
    virtual void updateFaceInfo(const FaceInfo& info);
    // The FaceView::Mode this marker serves; -1 for none.
    virtual int mode() const;

    int faceId() const { return m_faceId; }
    void setFaceId(int faceId) { m_faceId = faceId; }
    QRect faceRect() const { return m_faceRect; }
    void setFaceRect(const QRect& rect) { m_faceRect = rect; }
    bool isUpdated() const { return m_updated; }
    void setUpdateState(bool updated) { m_updated = updated; }
    void setVideoWidth(int width) { m_videoWidth = width; }
    void setVideoHeight(int height) { m_videoHeight = height; }

    // The box, given in 1/10000 of the picture, in the parent's pixels; the
    // picture is fitted into the parent keeping its aspect ratio.
    QRect convertFace(const KorvSDK::ZkFacePosition& position) const;
    static QRect convertFace(const KorvSDK::ZkFacePosition& position, const QSize& parentSize, int videoWidth,
                             int videoHeight);

private:
    bool m_updated = false;
    int m_faceId = -1;
    QRect m_faceRect;
    int m_videoWidth = 0;
    int m_videoHeight = 0;
};
