#pragma once

#include "sdk/FaceInfo.h"

#include <QLayout>
#include <QList>
#include <QRect>
#include <QVector>

class Annotation_ToolBar;
class VideoCell;
namespace KorvSDK {
struct ZkFace;
}

// The video tiles of one video area, in the SDK's order. The SDK decides where
// each stream goes (four fractions and a position index); this layout keeps
// the order, computes one 16:9 rectangle inside its geometry and lets every
// tile place itself at its fractions of it. A pass takes the new tile list,
// applies the tiles' pending stream information, and gives back to the pool
// the tiles that left.
class MeetingLayout : public QLayout
{
    Q_OBJECT

public:
    // Layout modes the client gives meaning to.
    static constexpr int kInitialLayoutMode = 14;
    static constexpr int kGalleryLayoutMode = 1;
    static constexpr int kFloatingOverContentMode = 4;
    static constexpr int kLastOnTopMode = 6;
    static constexpr int kLockedLayoutMode = 8;
    // Gallery pages are asked for, and may be answered, in this mode; the
    // window shows them as the gallery.
    static constexpr int kPageRequestMode = 12;

    explicit MeetingLayout(QWidget* parent = nullptr, int margin = 0);
    ~MeetingLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

    void setVideoCells(QList<VideoCell*>& cells);
    void updateLayout(bool invalidateAfter);
    void updateAvailableRect();

    void setLayoutMode(int mode);
    int currentLayoutMode() const { return m_layoutMode; }
    void setLayoutPageNum(int page);
    void setLockedLayout(bool locked) { m_lockedLayout = locked; }
    void setSharing(bool sharing) { m_sharing = sharing; }
    void setHasContent(bool hasContent) { m_hasContent = hasContent; }
    void setMeetingwindowMin(bool minimised) { m_windowMinimised = minimised; }
    void setFaceMode(int mode) { m_faceMode = mode; }

    VideoCell* localVideoCell() const { return m_localCell; }
    VideoCell* asVideoCell() const { return m_activeSpeakerCell; }
    VideoCell* contentVideoCell() const { return m_contentCell; }
    VideoCell* firstVideoCell() const;
    VideoCell* valueAt(int index) const;
    static VideoCell* valueAt(QLayoutItem* item);
    QList<VideoCell*> videoCells(bool withLocal) const;

    // Hit test at a global point: the stream's source (the call URI, or
    // "LocalPreviewID" for the local preview), its content flag and position.
    void findRegionParam(const QPoint& globalPoint, QString& sourceId, bool& isContent, int& position);
    VideoCell* fullScreen() const;
    // {left, top, width, height} of the last tile showing the stream, as
    // fractions of the layout's widget; four zeros when there is none.
    QVector<float> getVideoCellRectProportion(const QString& callUri, bool content) const;

    void clearItems();
    void removeVideoCells();
    void invalidateProxyParent();
    void invalidateLayout();
    void clearFaceUI();
    // Annotation on the content tiles: every tile is told, it knows whether it shows content.
    void setAnnotationState(Annotation_ToolBar* toolBar, bool on, bool second);

public slots:
    // Face recognition: which tiles draw the marks, and at which size.
    void onFaceChanged(const KorvSDK::ZkFace& face);
    void onFaceInfoChanged(const QList<FaceInfo>& infos);
    void onFDModeChanged(int mode);
    void onFDChanged(bool on);
    void onEBChanged(bool on);

signals:
    void sigDoLayoutFinished();
    void sigPrepareLayoutFinish();

private:
    void _updateAvailableRectByCell(VideoCell* cell);
    bool _prepareLayoutVideoCells(const QList<VideoCell*>& cells);
    // The local, speaker's and content tiles among the list.
    void _assignRoles(const QList<VideoCell*>& cells);
    void _layoutVideoCell(VideoCell* cell);
    void _layoutVideoCells();
    int _indexOf(const VideoCell* cell) const;
    // Tiles that show received camera video.
    QList<VideoCell*> _receivedVideoCells() const;

    QList<QLayoutItem*> m_items;
    int m_layoutMode = kInitialLayoutMode;
    int m_page = 1;
    bool m_lastHitLocal = false;
    int m_faceMode = 0;
    bool m_lockedLayout = false;
    bool m_sharing = false;
    QRect m_area;
    QRect m_availableRect{0, 0, 0, 0};
    VideoCell* m_localCell = nullptr;
    VideoCell* m_activeSpeakerCell = nullptr;
    VideoCell* m_contentCell = nullptr;
    bool m_windowMinimised = false;
    bool m_inLayoutPass = false;
    bool m_hasContent = false;
};
