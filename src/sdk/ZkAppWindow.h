#pragma once

#include <QString>
#include <QVector>

// One top-level window that content capture can share, copied out of the SDK's
// list: nothing in it points into SDK memory.
struct ZkAppWindow
{
    quint64 windowId = 0;
    QString title;
    qint64 captureId = 0;
};
