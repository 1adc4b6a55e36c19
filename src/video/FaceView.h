#pragma once

#include "sdk/FaceInfo.h"
#include "sdk/KorvSdkRecords.h"

#include <QList>
#include <QWidget>
#include <optional>

class FaceItem;

// The face marks over one tile's picture: a marker per reported face (scan
// box with name card, or nameplate), moved with every position report, named
// when identities arrive, and cleared 3 s after the last report. A
// participant's broadcast nameplate is one fixed marker named "nameplate".
class FaceView : public QWidget
{
    Q_OBJECT

public:
    enum Mode
    {
        NameplateMode = 0,
        ScanMode = 1,
    };
    enum Level
    {
        LevelSmall = 0,
        LevelMain = 1,
        LevelFull = 2,
    };
    static constexpr int kClearDelayMs = 3000;
    static constexpr int kBroadcastFaceType = 2;

    explicit FaceView(QWidget* parent = nullptr);

    void setVideoWidth(int width) { m_videoWidth = width; }
    void setVideoHeight(int height) { m_videoHeight = height; }

    void updateFacePositions(const KorvSDK::ZkFace& face, FaceView::Level level, FaceView::Mode mode);
    void updateFaceInfos(const QList<FaceInfo>& infos);
    // Removes the markers; the broadcast nameplate only with `all`.
    void clearUI(bool all);

    QList<FaceItem*> faceItems() const;
    int level() const { return m_level; }
    bool isClearTimerRunning() const { return m_clearTimerId != -1; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void _updateBroadcastNameplate(const KorvSDK::ZkFace& face, int level);
    void _updateFaces(const KorvSDK::ZkFace& face, int level);
    FaceItem* _newItem();

    std::optional<int> m_mode;
    std::optional<int> m_faceType;
    int m_level = LevelSmall;
    int m_videoWidth = 0;
    int m_videoHeight = 0;
    int m_clearTimerId = -1;
};
