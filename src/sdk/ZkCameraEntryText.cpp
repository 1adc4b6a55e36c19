/*
 * Builds a camera's display text from its id or name, trims it in steps and ends it with the id's
 * last character.
 */
#include "sdk/ZkCameraEntryText.h"

#include <QStringList>

QString zkCameraEntryText(const ZkVideoCapture& camera)
{
    // KeepEmptyParts leaves one empty part for an empty id, so first() has an element to return.
    QString text = camera.deviceId.split(QLatin1Char('_'), Qt::KeepEmptyParts).first();
    if (text.isEmpty() || (text.startsWith(QLatin1Char('/')) && !camera.deviceName.isEmpty()))
        text = camera.deviceName;
    if (text.contains(QLatin1Char(':'))) {
        const QStringList parts = text.split(QLatin1Char(':'));
        if (parts.first().trimmed() == parts.last().trimmed())
            text = parts.first();
    }
    // "HD Cam (04f2:b6d9)" passes the colon step unchanged, as its halves differ, and becomes "HD
    // Cam" here.
    if (text.contains(QLatin1String(" ("))) {
        const QString before = text.split(QLatin1String(" (")).first();
        if (!before.isEmpty())
            text = before;
    }
    // An empty id has no last character to tell cameras apart by.
    if (!camera.deviceId.isEmpty())
        text += QLatin1Char('_') + camera.deviceId.right(1);
    return text;
}
