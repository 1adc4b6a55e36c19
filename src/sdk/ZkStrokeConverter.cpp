/*
 * Copies an SDK stroke into a ZkUI::UILine, turning its UTF-8 texts into QString and its raw point
 * array into a list of QPoint.
 */
#include "sdk/ZkStrokeConverter.h"

#include "sdk/KorvSdkRecords.h"

ZkUI::UILine ZkStrokeConverter::toUILine(const KorvSDK::IZkPaintLineParam& line)
{
    ZkUI::UILine result;
    result.tag = line.tag;
    result.width = line.width;
    result.color = QString::fromUtf8(line.colour.c_str());
    result.lineId = QString::fromUtf8(line.lineId.c_str());
    result.sourceId = QString::fromUtf8(line.sourceId.c_str());
    result.isEnd = line.isEnd;
    // Peers send no kind: a transparent colour is the eraser, anything else is drawn.
    result.type = result.color.contains(QLatin1String("#0")) ? 3 : 2;
    // A stroke with a null array or no points is still returned, with its ids and isEnd, so an end
    // mark is not lost.
    if (line.points && line.pointCount > 0) {
        result.points.reserve(line.pointCount);
        for (int i = 0; i < line.pointCount; ++i)
            result.points.append(QPoint(line.points[i].x, line.points[i].y));
    }
    return result;
}
