#include "meeting/MeetingLayoutRequest.h"

#include <QString>

MeetingLayoutRequest::MeetingLayoutRequest(unsigned long long windowId, int layoutMode, int page, int pageCells,
                                           bool contentOnly)
    : m_windowId(QString::number(windowId).toUtf8())
{
    m_request.windowId = m_windowId.constData();
    m_request.layoutMode = layoutMode;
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
    if (m_request.pageIndex > 0 && m_request.layoutMode == 1)
        m_request.layoutMode = 12;
    else if (m_request.layoutMode == 14)
        m_request.layoutMode = 0;
}
