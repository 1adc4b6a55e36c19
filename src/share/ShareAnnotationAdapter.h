#pragma once

#include "share/ShareAnnotationDelegate.h"

class ShareItemFocusWidget;
class annotationdelegate;

// Lets the shared-area frame drive the annotation controller of the locally
// shared screen through the frame's own interface.
class ShareAnnotationAdapter : public ShareAnnotationDelegate
{
public:
    ShareAnnotationAdapter(QWidget* frame, int horizontalInset, int verticalInset, bool applicationShare);
    ~ShareAnnotationAdapter() override;

    ShareAnnotationAdapter(const ShareAnnotationAdapter&) = delete;
    ShareAnnotationAdapter& operator=(const ShareAnnotationAdapter&) = delete;

    // Makes every frame built from now on carry a controller.
    static void install();
    // The controller of a frame, or null when the frame has none.
    static annotationdelegate* controllerOf(const ShareItemFocusWidget* frame);

    annotationdelegate* controller() const { return m_controller; }

    void setContentPause(bool paused) override;
    void updateAnnotation(int x, int y, int w, int h) override;
    void closeReady() override;
    void isEnterShareToolBarZone(bool entered) override;

private:
    annotationdelegate* m_controller;
};
