#pragma once

#include <QPoint>
#include <QString>
#include <QVector>

namespace ZkUI {

// One stroke of the drawing surfaces, as shown and as exchanged with the SDK.
struct UILine
{
    int value = 0;
    QString colour = QStringLiteral("#00000000");
    QString text1;
    QString text2;
    int strokeType = 0;
    int kind = 0; // 2 a drawn stroke, 3 an eraser stroke (colour with "#0")
    bool flag = false;
    QVector<QPoint> points;
};

} // namespace ZkUI
