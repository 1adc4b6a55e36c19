#pragma once

#include "sdk/KorvSdkRecords.h"
#include "sdk/UILine.h"

#include <QByteArray>

#include <vector>

// An outgoing stroke record with the texts and points it points into: the
// SDK's record borrows them, so they live as long as this object.
class ZkLineRecord
{
public:
    // A stroke for sending: its points in 0..1000 units of a widget of the given size.
    ZkLineRecord(const ZkUI::UILine& stroke, const QSize& widget, const QByteArray& color, int width);
    // The record that asks for the strokes already on the board.
    static ZkLineRecord requestAll();

    ZkLineRecord(const ZkLineRecord&) = delete;
    ZkLineRecord& operator=(const ZkLineRecord&) = delete;
    ZkLineRecord(ZkLineRecord&& other) noexcept;

    const KorvSDK::ZkLine& line() const { return m_line; }
    QString lineId() const { return QString::fromLatin1(m_lineId); }
    // The source id sent with the record; none (a null text) unless set.
    void setSourceId(const QString& sourceId);

    // 32 lower-case hexadecimal digits, fresh for every record.
    static QString newLineId();
    // x' = (int)((float)x * (1000.0f / W)), truncating, unclamped.
    static QVector<QPoint> normalise(const QVector<QPoint>& points, const QSize& widget);

private:
    ZkLineRecord() = default;
    void _point();

    QByteArray m_color;
    QByteArray m_lineId;
    QByteArray m_sourceId;
    bool m_hasSourceId = false;
    std::vector<KorvSDK::ZkPoint> m_points;
    KorvSDK::ZkLine m_line;
};
