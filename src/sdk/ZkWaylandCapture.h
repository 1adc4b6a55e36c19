#pragma once

#include <QObject>

// What the adaptor drives of the screen capture on Wayland sessions; the
// sharing layer above provides it through the adaptor's factory.
class ZkWaylandCapture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void startContentCapture() = 0;
    virtual void stopContentCapture() = 0;
    virtual void pauseContentCapture() = 0;
    virtual void restartContentCapture() = 0;
};
