#pragma once

#include <QMetaType>
#include <QString>

// One camera as the user interface shows it.
struct ZkVideoCapture
{
    QString deviceId;
    QString deviceName;
    bool selected = false; // the current camera
    QString text;          // left to the pages that show cameras
};
Q_DECLARE_METATYPE(ZkVideoCapture)
