#pragma once

#include "sdk/KorvSdkRecords.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One face recognised in the current call, as the video tiles show it (they
// show the first and the fifth text). The texts are the SDK detail record's
// six texts in their order, decoded as UTF-8.
struct FaceInfo
{
    int faceId = 0;
    QString texts[6];
    int value = 0;

    QString name() const { return texts[0]; }
    QString extraLine() const { return texts[3]; }
    QString enterprise() const { return texts[4]; }

    static FaceInfo fromDetail(const KorvSDK::ZkFaceDetailInfo& detail)
    {
        FaceInfo info;
        info.faceId = detail.faceId;
        for (int i = 0; i < 6; ++i)
            info.texts[i] = QString::fromUtf8(detail.texts[i].c_str(), int(detail.texts[i].length));
        info.value = detail.value;
        return info;
    }
};

Q_DECLARE_METATYPE(FaceInfo)
