/*
 * Decodes a request's Base64 name; the cut happens on bytes, before the UTF-8 conversion.
 */
#include "meeting/features/ApplySpeakName.h"

#include <QByteArray>

QString ApplySpeakName::decode(const QString& base64)
{
    QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}
