#include "web/ZkAddInRequest.h"

#include "app/QtJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariantMap>

QString ZkAddInRequest::textOf(const QByteArray& arrival)
{
    const int nul = arrival.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? arrival : arrival.left(nul));
}

ZkAddInRequest::Fields ZkAddInRequest::read(const QString& text)
{
    const QVariantMap members = QtJson::parse(text).toMap();
    return {members.value(QStringLiteral("messageId")).toString(), members.value(QStringLiteral("type")).toString(),
            members.value(QStringLiteral("subtype")).toString(), members.value(QStringLiteral("data")).toString()};
}

QString ZkAddInRequest::pageCall(const QString& function, const QString& data)
{
    // A quote in the data must not end the text and run the rest as the
    // page's script. JSON's escapes are JavaScript's; a single quote is not
    // escaped there.
    const QByteArray array = QJsonDocument(QJsonArray{data}).toJson(QJsonDocument::Compact);
    const QString literal =
        QString::fromUtf8(array.mid(2, array.size() - 4)).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QStringLiteral("%1('%2')").arg(function, literal);
}
