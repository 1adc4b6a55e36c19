#include "sdk/ZkStrokeConverter.h"

#include "sdk/KorvSdkRecords.h"

ZkUI::UILine ZkStrokeConverter::toUILine(const KorvSDK::IZkPaintLineParam& line)
{
    ZkUI::UILine result;
    result.value = line.value;
    result.colour = QString::fromUtf8(line.colour.c_str());
    result.strokeType = line.strokeType;
    result.flag = line.flag;
    result.text1 = QString::fromUtf8(line.text1.c_str());
    result.text2 = QString::fromUtf8(line.text2.c_str());
    result.kind = result.colour.contains(QLatin1String("#0")) ? 3 : 2;
    if (line.points && line.pointCount > 0) {
        result.points.reserve(line.pointCount);
        for (int i = 0; i < line.pointCount; ++i)
            result.points.append(QPoint(line.points[i].x, line.points[i].y));
    }
    return result;
}
