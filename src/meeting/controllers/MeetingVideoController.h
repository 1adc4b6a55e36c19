#pragma once

#include "meeting/MeetingLayoutRequest.h"
#include "meeting/controllers/MeetingController.h"
#include "meeting/controllers/MeetingMediaNotices.h"
#include "sdk/KorvSdkMetaTypes.h"

#include <QList>
#include <QString>
#include <vector>

class QMouseEvent;
class SDKVideoFrameWrapper;
class VideoCell;

// The tiles, their layout and pages: the stream list laid out, the layout
// button, paging, the locked tile, the conference's counts the pages follow,
// and the media notices of the tiles (volume, network, muted speaker, watermark).
class MeetingVideoController : public MeetingController
{
public:
    using MeetingController::MeetingController;

    MeetingLayoutRequest layoutParam() const;
    void changeLayout();
    void changeLayout(const MeetingLayoutRequest& request);
    void changeLayout(const QList<MeetingLayoutRequest>& ownRequests);
    void initRequestLayoutMode();
    void onStreamChanged(const std::vector<KorvSDK::ZkVideoStreamInfo>& streams);
    void onStreamChangedWatermarkAndAnnotationHandle();
    void onDeviceConfig(const KorvSDK::ZkDeviceConfigResult& result);
    // Frames the SDK pushes, until the window leaves its call: the tiles of
    // their source are handed them.
    void onVideoFrameReady(const QString& dataSourceId, const SDKVideoFrameWrapper& frame);
    void stopPushedFrames();
    void refreshLocalVideoCell();
    void refreshOutGoingVideoView(bool show);
    void _clearVideoItems();

    // Layout button, pages and the locked tile.
    void onLayoutClicked();
    void refreshPageButtonState();
    void updatePageButtonStatus();
    VideoCell* getFullscreenVideoCell() const;
    void pageToHome();
    void onNextPage();
    void onPrePage();
    // A double click on a tile locks it; on the locked one, unlocks it.
    void mouseDoubleClickEvent(QMouseEvent* event);
    void unLockCell(bool ifneedRequestStream);
    void _storeConfCounts(const KorvSDK::ZkConfInfo& info);
    // One participant shown: no pages, and a locked tile is released.
    void _onAlone();
    void _refreshPagesFromConf();

    MeetingMediaNotices& notices() { return m_notices; }

    // State read and set by the other concerns through the window.
    int layoutPage() const { return m_layoutPage; }
    void setLayoutPage(int page) { m_layoutPage = page; }
    int pageCount() const { return m_pageCount; }
    int restoreMode() const { return m_restoreMode; }
    int cellsPerPage() const { return m_cellsPerPage; }
    void setCellsPerPage(int cells) { m_cellsPerPage = cells; }
    QString watermarkText() const { return m_notices.watermarkText(); }
    QString callCentreUri() const { return m_callCentreUri; }
    void setCccLocked(bool locked) { m_cccLocked = locked; }
    bool isChairmanOther() const { return m_chairmanOther; }
    void setChairman(bool named, bool other);
    void setPeopleCapLifted(bool lifted) { m_peopleCapLifted = lifted; }
    int participantCount() const { return m_participantCount; }
    bool isSomeoneSharing() const { return m_someoneSharing; }

private:
    void updateMeetingLayoutMode(int mode);
    void fillLocalStreamInfo(KorvSDK::ZkVideoStreamInfo& stream) const;
    bool isFocusActiveSpeaker(bool hasContent) const;
    void checkIfShowNextPageButton();
    void setNotifyNextButton();
    void _requestPage();
    void meetingLayoutDoubleClickEvent(QMouseEvent* event);
    void _lockCell(int position);

    int m_participantCount = 1;
    int m_layoutPage = 1;
    int m_cellsPerPage = 16;
    int m_pageCount = 1;
    int m_restoreMode = 0;
    int m_peopleCount = 0;
    bool m_chairmanOther = false;
    bool m_chairmanNamed = false;
    bool m_someoneSharing = false;
    bool m_cccLocked = false;
    // The client configuration lifted the cap on participants the pages count.
    bool m_peopleCapLifted = false;
    MeetingMediaNotices m_notices{window()};
    QString m_callCentreUri;
};
