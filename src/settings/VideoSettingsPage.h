/*
 * Declares a page whose camera runs from show event to hide event, with m_rendering recording
 * which of the two came last. Frames reach the cell only while it exists and m_ready is set.
 */
#pragma once

#include "settings/MediaManualSettingPage.h"
#include "ui/framework/BasePagerWidget.h"

// The header uses these types by pointer or reference only, so declarations are enough.
class SDKVideoFrameWrapper;
class ZkBubbleWidget;
class ZkVideoCell;
struct ZkVideoCapture;

namespace Ui {
class VideoSettingsPage;
}

// The camera page of the settings module: a live preview while the page is
// shown, the choice of camera, mirroring and the camera-off-on-join default.
class VideoSettingsPage : public BasePagerWidget
{
    Q_OBJECT

public:
    // Time after construction during which preview frames are dropped.
    static constexpr int kReadyDelayMs = 1000;

    explicit VideoSettingsPage(QWidget* parent = nullptr);
    ~VideoSettingsPage() override;

    Ui::VideoSettingsPage* form() const { return ui; }
    // Null if the render manager supplied no cell.
    ZkVideoCell* previewCell() const { return m_cell; }
    bool isRendering() const { return m_rendering; }
    bool isReady() const { return m_ready; }
    void onPagerStateChanged(bool active) override;
    // The text a camera shows in the list.
    static QString entryText(const ZkVideoCapture& camera);

signals:
    // Sent after the new mirror setting has been stored.
    void isFlip(bool _isFlip);
    void clickMediaManual(ZkMediaManualType type);

public slots:
    void onCameraSelected();
    void reloadVideoDefault();
    void updateDevicesList();
    // Reacts only to the light adjustment box, which it recognises by the sender's object name.
    void onComboActivated(int index);
    void onLightAdjustSliderChange(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void initDevicesList();
    void initRender();
    void initMirrorSetting();
    void startRender();
    // Does nothing unless startRender() ran before it.
    void stopRender();
    void onVideoMirronChecked(bool checked);
    void updateVideoChooseDevice(QString& name);
    void setLightAdjust();
    void onVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& videoFrame);

    Ui::VideoSettingsPage* ui = nullptr;
    // Obtained from the render manager and handed back for recycling, not deleted by the page.
    ZkVideoCell* m_cell = nullptr;
    bool m_mirror = false;
    bool m_rendering = false;
    bool m_ready = false;
    // Exists from a press on the troubleshooting label until the mouse leaves it; null otherwise.
    ZkBubbleWidget* m_troubleshootingTip = nullptr;
};
