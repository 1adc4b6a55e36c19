#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QByteArray>
#include <QList>

// A meeting window's layout request. The record points at the window id text
// this object keeps, so the request stays valid until the adaptor's
// changeLayout has copied it.
class MeetingLayoutRequest
{
public:
    static constexpr int kFirstPageCells = 8;
    static constexpr int kDefaultPageCells = 16;
    // Participants the pages count at most.
    static constexpr int kPeopleCap = 112;
    // The mode the SDK lays the floating window's one stream out in.
    static constexpr int kFloatingWindowMode = 10;

    // Views to turn through for `participants` with `pageCells` per later page;
    // the participants count at most kPeopleCap unless the cap is lifted.
    static int pageCount(int participants, int pageCells, bool capLifted = false);

    // A request for the window `windowId` (its native id) in `layoutMode` on
    // `page` (1 is the first view), later pages holding `pageCells` cells.
    MeetingLayoutRequest(unsigned long long windowId, int layoutMode, int page, int pageCells, bool contentOnly);

    // The default request for an extra window whose id text is `windowId`.
    static MeetingLayoutRequest forExtraWindow(const QByteArray& windowId, int layoutMode);

    MeetingLayoutRequest(const MeetingLayoutRequest& other);
    MeetingLayoutRequest& operator=(const MeetingLayoutRequest& other);

    // Page requests go as mode 12 past the first page; a request built before
    // the first layout (14) goes as 0.
    void fixUp();
    void setLayoutMode(int mode) { m_request.layoutMode = mode; }
    // The same request for another window in `layoutMode`.
    void retarget(unsigned long long windowId, int layoutMode);
    void setLockedPosition(int position) { m_request.lockedPosition = position; }
    void setPageIndex(int index) { m_request.pageIndex = index; }
    void setMaxCells(int cells) { m_request.maxCells = cells; }
    void setLocalContent(bool local) { m_request.localContent = local; }

    const KorvSDK::ZkUnityLayoutRequest& request() const { return m_request; }
    QByteArray windowIdText() const { return m_windowId; }

private:
    MeetingLayoutRequest() = default;

    QByteArray m_windowId;
    KorvSDK::ZkUnityLayoutRequest m_request;
};
