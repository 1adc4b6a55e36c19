/*
 * Fills the record that asks for a window's layout and keeps the window id text that the record's
 * pointer refers to. Each path that sets or copies m_windowId takes the pointer again from this
 * object's own array, since a pointer into another object's text would dangle once that text is
 * gone. fixUp rewrites the mode from the mode and page index set so far, so a setter called after
 * it can undo its work.
 */
#include "meeting/MeetingLayoutRequest.h"

#include "meeting/MeetingLayout.h"

#include <QString>
#include <QtGlobal>

MeetingLayoutRequest::MeetingLayoutRequest(unsigned long long windowId, int layoutMode, int page, int pageCells,
                                           bool contentOnly)
    : m_windowId(QString::number(windowId).toUtf8())
{
    m_request.windowId = m_windowId.constData();
    m_request.layoutMode = layoutMode;
    // Pages count from 1 and the record's index from 0: page 3 gives index 2, page 1 gives 0, and
    // a page below 1 gives -1 with the first page's cell count.
    if (page < 1) {
        m_request.pageIndex = -1;
        m_request.maxCells = kFirstPageCells;
    } else if (page == 1) {
        m_request.pageIndex = 0;
        m_request.maxCells = kFirstPageCells;
    } else {
        m_request.pageIndex = page - 1;
        m_request.maxCells = pageCells > 0 ? pageCells : kDefaultPageCells;
    }
    m_request.contentOnly = contentOnly;
    m_request.lockedPosition = -1;
}

MeetingLayoutRequest MeetingLayoutRequest::forExtraWindow(const QByteArray& windowId, int layoutMode)
{
    MeetingLayoutRequest request;
    request.m_windowId = windowId;
    request.m_request.windowId = request.m_windowId.constData();
    request.m_request.layoutMode = layoutMode;
    return request;
}

void MeetingLayoutRequest::retarget(unsigned long long windowId, int layoutMode)
{
    m_windowId = QString::number(windowId).toUtf8();
    m_request.windowId = m_windowId.constData();
    m_request.layoutMode = layoutMode;
}

MeetingLayoutRequest::MeetingLayoutRequest(const MeetingLayoutRequest& other)
    : m_windowId(other.m_windowId)
    , m_request(other.m_request)
{
    m_request.windowId = m_windowId.constData();
}

MeetingLayoutRequest& MeetingLayoutRequest::operator=(const MeetingLayoutRequest& other)
{
    m_windowId = other.m_windowId;
    m_request = other.m_request;
    m_request.windowId = m_windowId.constData();
    return *this;
}

void MeetingLayoutRequest::fixUp()
{
    if (m_request.pageIndex > 0 && m_request.layoutMode == MeetingLayout::kGalleryLayoutMode)
        m_request.layoutMode = MeetingLayout::kPageRequestMode;
    else if (m_request.layoutMode == MeetingLayout::kInitialLayoutMode)
        m_request.layoutMode = 0;
}

int MeetingLayoutRequest::pageCount(int participants, int pageCells, bool capLifted)
{
    if (participants <= 1)
        return 1;
    const int shown = capLifted ? participants : qMin(participants, kPeopleCap);
    // The first view, then the pages of `pageCells` each; no cell count gives no full page.
    const int pages = pageCells > 0 ? shown / pageCells : 0;
    // With 16 cells a page, 40 participants give 40 / 16 = 2 and a remainder, so 4 views; 32
    // divide evenly and give 3.
    const bool exact = pageCells > 0 && shown % pageCells == 0;
    return pages + (exact ? 1 : 2);
}
