/*
 * Builds the SDK's stroke record from a drawn line and keeps the memory it refers to. The record
 * holds bare pointers into this object's members, so each step that fills or replaces a member
 * ends with _point.
 */
#include "annotation/ZkLineRecord.h"

#include <QSize>
#include <QUuid>

ZkLineRecord::ZkLineRecord(const ZkUI::UILine& stroke, const QSize& widget, const QByteArray& color, int width)
    : m_color(color)
    , m_lineId(newLineId().toLatin1())
{
    for (const QPoint& point : normalise(stroke.points, widget))
        m_points.push_back(KorvSDK::ZkPoint{point.x(), point.y()});
    m_line.width = width;
    m_line.isEnd = stroke.isEnd;
    m_line.requestAll = false;
    _point();
}

ZkLineRecord ZkLineRecord::requestAll()
{
    ZkLineRecord record;
    record.m_line.requestAll = true;
    record._point();
    return record;
}

ZkLineRecord::ZkLineRecord(ZkLineRecord&& other) noexcept
    : m_color(std::move(other.m_color))
    , m_lineId(std::move(other.m_lineId))
    , m_sourceId(std::move(other.m_sourceId))
    , m_hasSourceId(other.m_hasSourceId)
    , m_points(std::move(other.m_points))
    , m_line(other.m_line)
{
    // The copied record still carries the pointers of the other object, so they are taken afresh
    // from the members now owned here.
    _point();
}

void ZkLineRecord::setSourceId(const QString& sourceId)
{
    m_sourceId = sourceId.toUtf8();
    m_hasSourceId = true;
    _point();
}

QString ZkLineRecord::newLineId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

QVector<QPoint> ZkLineRecord::normalise(const QVector<QPoint>& points, const QSize& widget)
{
    // Width and height must not be zero. In a 500 by 250 widget the factors are 2 and 4, so (125,
    // 100) becomes (250, 400).
    const float sx = 1000.0f / static_cast<float>(widget.width());
    const float sy = 1000.0f / static_cast<float>(widget.height());
    ZkUI::UILine line;
    line.points = points;
    line.mapping(sx, sy);
    return line.points;
}

void ZkLineRecord::_point()
{
    m_line.colour = m_color.constData();
    m_line.lineId = m_lineId.constData();
    m_line.sourceId = m_hasSourceId ? m_sourceId.constData() : nullptr;
    m_line.points = m_points.empty() ? nullptr : m_points.data();
    m_line.pointCount = static_cast<int>(m_points.size());
}
