#pragma once

#include "sdk/SDKVideoFrameWrapper.h"
#include "share/ShareOtherSourceSelect.h"
#include "ui/framework/BaseFramelessWidget.h"

class OpenGLDisplay;

namespace Ui {
class ShareOtherSourceVideo;
}

// Shows the picture of the other video source being shared: the frames the
// SDK pushes under "MediaFileLocalPreviewID", letterboxed in the window's
// body. Closing it only reports closeSiginal; the meeting window stops the
// share, which ends the source, and deletes this window.
class ShareOtherSourceVideo : public BaseFramelessWidget
{
    Q_OBJECT

public:
    ShareOtherSourceVideo(videoType type, QWidget* parent, QString name);
    ~ShareOtherSourceVideo() override;

    // Draws a pushed frame when it is the preview's; others are ignored.
    void onVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& frame);
    // Called before the window goes, when the share stops or the meeting
    // window returns; nothing is held beyond what the destructor releases.
    void clearPreview();
    void releaseSourceVideo();

signals:
    void closeSiginal();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void _toggleMaximized();

    Ui::ShareOtherSourceVideo* m_ui = nullptr;
    videoType m_type = SecondCamera;
    QString m_name;
    OpenGLDisplay* m_display = nullptr;
};
