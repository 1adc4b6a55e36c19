#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

namespace KorvSDK {
struct ZkInteractiveToolInfo;
}

// The service's wording of the interactive tools, keyed "<type number>-<code>",
// and the small text operations their notices need. Process-wide; it only
// grows: texts of an earlier meeting stay until the same key comes again.
class BusinessTextHelper : public QObject
{
    Q_OBJECT

public:
    static BusinessTextHelper* instance();

    void writeDataFrom(const KorvSDK::ZkInteractiveToolInfo& info, int typeNumber);
    // The stored text (also an empty one), else `fallback`.
    QString getTextWith(unsigned int type, int code, QString fallback) const;
    // The part after the "{0}" placeholder less its separator; `text` itself without one.
    QString getTextWithoutTime(const QString& text) const;
    // `text` as a paragraph with every `highlight` coloured.
    QString getInformativeRichText(const QString& text, const QString& highlight) const;

    static QString getMMSSFromSS(int seconds);
    // Minutes and seconds, with hours in front only when there are any.
    static QString getTimeStrFromSeconds(int seconds);
    // `timestamp` seconds since 1970 UTC as local time in `format`.
    static QString timestampSwitchTime(int timestamp, const QString& format);

private:
    BusinessTextHelper() = default;

    QMap<QString, QVariant> _contentMap;
};
