#pragma once

#include <functional>

class QWidget;

// What the shared-area frame asks of the controller that draws over the
// locally shared screen. The annotation layer implements it; the frame
// reaches it only through the factory the application installs.
class ShareAnnotationDelegate
{
public:
    virtual ~ShareAnnotationDelegate() = default;

    virtual void setContentPause(bool paused) = 0;
    // The shared region in logical coordinates; the drawing layer follows it.
    virtual void updateAnnotation(int x, int y, int w, int h) = 0;
    virtual void closeReady() = 0;
    // The pointer entered (true) or left the sharing toolbar's zone.
    virtual void isEnterShareToolBarZone(bool entered) = 0;
};

// Builds the controller for a frame: (frame, horizontal inset, top inset, application share).
using ShareAnnotationFactory = std::function<ShareAnnotationDelegate*(QWidget*, int, int, bool)>;
