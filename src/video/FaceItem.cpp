/*
 * Supplies the marker base class: update handlers that do nothing until a subclass overrides them,
 * and the mapping from a face box in 1/10000 of the picture to parent pixels.
 */
#include "video/FaceItem.h"

#include "sdk/FaceInfo.h"

FaceItem::FaceItem(QWidget* parent) : QWidget(parent) {}

void FaceItem::updateFace(const KorvSDK::ZkFacePosition&, int) {}

void FaceItem::updateFaceInfo(const FaceInfo&) {}

int FaceItem::mode() const
{
    return -1;
}

QRect FaceItem::convertFace(const KorvSDK::ZkFacePosition& position) const
{
    const QSize parentSize = parentWidget() ? parentWidget()->size() : QSize();
    return convertFace(position, parentSize, m_videoWidth, m_videoHeight);
}

QRect FaceItem::convertFace(const KorvSDK::ZkFacePosition& position, const QSize& parentSize, int videoWidth,
                            int videoHeight)
{
    const int W = parentSize.width();
    const int H = parentSize.height();
    int x = 0;
    int y = 0;
    int areaWidth = W;
    int areaHeight = H;
    // Without a video size the whole parent counts as the picture. A 1280x720 video in a 640x640
    // parent is fitted to the width: areaHeight 360, y 140.
    if (videoWidth > 0 && videoHeight > 0 && W > 0 && H > 0) {
        const float w = float(videoWidth);
        const float h = float(videoHeight);
        if (float(W) / float(H) <= w / h) {
            areaHeight = videoWidth >= W ? int(h / (w / float(W))) : int((float(W) / w) * h);
            y = (H - areaHeight) / 2;
        } else {
            areaWidth = videoHeight >= H ? int(w / (h / float(H))) : int((float(H) / h) * w);
            x = (W - areaWidth) / 2;
        }
    }
    const int left = x + areaWidth * position.left / 10000;
    const int top = y + areaHeight * position.top / 10000;
    // QRect's corner points are inclusive, hence the -1: top 2500 and bottom 5000 in that example
    // give 230 and 319, a box 90 high.
    const int right = x + areaWidth * position.right / 10000 - 1;
    const int bottom = y + areaHeight * position.bottom / 10000 - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
