/*
 * Builds the frames sent to the local agent and takes its replies apart. Outgoing, upgradeCommand
 * makes the JSON text and encode wraps it with type, length and check. Incoming, decode tests a
 * chunk from the outside in: type byte, length, total size, check, then JSON. Nothing is kept
 * between calls, so a reply split over two reads is refused rather than joined.
 */
#include "upgrade/ZkMdmFrame.h"

#include "app/UILog.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QDebug>
#include <QHash>

namespace ZkMdmFrame {

// Least significant byte first, whatever the machine's own order: 300 (0x012C) gives 2C 01 00 00.
QByteArray intTo4ByteArray(int value)
{
    const quint32 bits = static_cast<quint32>(value);
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bytes;
}

// The hash runs over the Latin-1 form although the payload travels as UTF-8. encode and decode
// both go through here, so the two sides of the check agree.
QByteArray strMd5_16(const QString& text)
{
    return QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex().mid(8, kCheckSize);
}

QByteArray encode(int type, const QString& payload)
{
    const QByteArray base64 = payload.toUtf8().toBase64();
    QByteArray frame;
    frame.append(static_cast<char>(type & 0xFF));
    // The length counts the Base64 text and the check but not the five header bytes. A payload of
    // "abc" has 4 Base64 characters, so the length is 20 and the frame 25 bytes.
    frame.append(intTo4ByteArray(base64.size() + kCheckSize));
    frame.append(base64);
    frame.append(strMd5_16(payload));
    return frame;
}

namespace {

// The text as it stands inside a JSON string: quotes, backslashes and control
// characters escaped.
QString jsonEscaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // Backslashes are escaped along with quotes, which is what lets the function be applied
        // twice: 1"2 becomes 1\"2 and then 1\\\"2.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\') + QString(c);
        else if (c.unicode() < 0x20)
            escaped += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

// Both values go in through one arg call, which replaces the markers in a single pass; with
// chained calls a "%2" inside the version would itself be replaced.
QString upgradeCommand(const QString& version, const QString& packageName)
{
    // Safe form: the version comes from the service; set into the text as it
    // stands, a quote in it would rewrite the command (another package for
    // the agent to install). It is escaped for the inner JSON text and again
    // for the outer string that carries it; a plain version reads the same.
    return QStringLiteral("{\"command\": \"AppUpgradeSpecifiedVersion\", \"data\": \"{\\\"updateVersion\\\": "
                          "\\\"%1\\\", \\\"packageName\\\": \\\"%2\\\"}\"}")
        .arg(jsonEscaped(jsonEscaped(version)), packageName);
}

QString statusText(const QString& code)
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("-1"), QStringLiteral("没有升级操作")},
        {QStringLiteral("100"), QStringLiteral("应用开始下载")},
        {QStringLiteral("200"), QStringLiteral("MD5校验成功")},
        {QStringLiteral("209"), QStringLiteral("MD5校验失败")},
        {QStringLiteral("280"), QStringLiteral("传入参数错误")},
        {QStringLiteral("281"), QStringLiteral("不存在应用信息")},
        {QStringLiteral("282"), QStringLiteral("不在唤醒时间内")},
        {QStringLiteral("300"), QStringLiteral("应用开始安装")},
        {QStringLiteral("301"), QStringLiteral("应用安装成功")},
        {QStringLiteral("309"), QStringLiteral("应用安装失败")},
        {QStringLiteral("400"), QStringLiteral("未能连接到MDM服务器")},
        {QStringLiteral("401"), QStringLiteral("限制下载时间")},
        {QStringLiteral("402"), QStringLiteral("已经进入升级运行状态")},
    };
    // An unknown code reads the same as code 100, so the caller cannot tell the two apart from the
    // text.
    return texts.value(code, QStringLiteral("应用开始下载"));
}

bool decode(const QByteArray& chunk, QJsonObject* message)
{
    if (chunk.isEmpty() || chunk.at(0) != kMessage) {
        qDebug() << "接收的内容不正确 1";
        UILogImpl("UI", 2, "YOLM => error content 1");
        return false;
    }
    // Stays 0 when the chunk is too short for a header, so the next check refuses it.
    qint32 length = 0;
    if (chunk.size() >= kHeaderSize) {
        quint32 bits = 0;
        // Each byte goes through quint8 first: where char is signed, a byte of 0x80 or more would
        // otherwise spread ones into the higher bits.
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<quint32>(static_cast<quint8>(chunk.at(1 + i))) << (8 * i);
        length = static_cast<qint32>(bits);
    }
    // Also catches lengths with the top bit set, which are negative as signed numbers.
    if (length <= 5) {
        qDebug() << "接收的内容不正确 2";
        UILogImpl("UI", 2, "YOLM => error content 2");
        return false;
    }
    const QByteArray body = chunk.mid(kHeaderSize);
    // Must match exactly: a partial frame and one with bytes of the next behind it both fail.
    if (body.size() != length) {
        qDebug() << "接收的内容不正确 3";
        UILogImpl("UI", 2, "YOLM => error content 3");
        return false;
    }
    // Lengths 6 to 15 pass the checks above but are shorter than the check itself. qMax then
    // leaves no Base64 text, and the comparison below fails because the body has fewer than 16
    // characters.
    QByteArray decoded = QByteArray::fromBase64(body.left(qMax(0, length - kCheckSize)));
    // Cut at the first zero byte before the check is computed, so the MD5 must cover only the text
    // in front of it.
    const int zero = decoded.indexOf('\0');
    if (zero >= 0)
        decoded.truncate(zero);
    if (strMd5_16(QString::fromUtf8(decoded)) != body.right(kCheckSize)) {
        qDebug() << "接收的内容不正确 4";
        UILogImpl("UI", 2, "YOLM => error content 5");
        return false;
    }
    qDebug() << "message: " << decoded;
    UILogImpl("UI", 2, "YOLM => receive content %s", decoded.constData());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(decoded, &error);
    if (error.error != QJsonParseError::NoError) {
        UILogImpl("UI", 2, "YOLM => json parse error %s", qUtf8Printable(error.errorString()));
        return false;
    }
    // A top-level array is valid JSON but is refused; the caller's object is written only after
    // this last check.
    if (!document.isObject()) {
        UILogImpl("UI", 2, "YOLM => json error object");
        return false;
    }
    *message = document.object();
    return true;
}

} // namespace ZkMdmFrame
