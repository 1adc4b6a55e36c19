#pragma once

#include <QSharedPointer>
#include <QString>

// What every renderer of a tile offers: the source it draws and, for push
// renderers, the frames handed to it.
class ZkVideoRender
{
public:
    virtual void setVideoInfo(const QString& sourceId, bool isContent, int width, int height) = 0;
    virtual void initBuffer(int size) { Q_UNUSED(size) }
    virtual void requestRender(const QSharedPointer<unsigned char>& data, int size, int width, int height,
                               int aspectNum, int aspectDen, int rotation, bool mirror)
    {
        Q_UNUSED(data) Q_UNUSED(size) Q_UNUSED(width) Q_UNUSED(height) Q_UNUSED(aspectNum)
        Q_UNUSED(aspectDen) Q_UNUSED(rotation) Q_UNUSED(mirror)
    }
    virtual void clearDraw() {}

protected:
    ~ZkVideoRender() = default;
};
