#include "upgrade/ZkMdmFrame.h"

#include "app/UILog.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

namespace ZkMdmFrame {

QByteArray intTo4ByteArray(int value)
{
    const quint32 bits = static_cast<quint32>(value);
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray strMd5_16(const QString& text)
{
    return QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex().mid(8, kCheckSize);
}

QByteArray encode(int type, const QString& payload)
{
    const QByteArray base64 = payload.toUtf8().toBase64();
    const int length = base64.size() + kCheckSize;
    if (length > kMaxLength)
        return QByteArray();
    QByteArray frame;
    frame.append(static_cast<char>(type & 0xFF));
    frame.append(intTo4ByteArray(length));
    frame.append(base64);
    frame.append(strMd5_16(payload));
    return frame;
}

QString upgradeCommand(const QString& version, const QString& packageName)
{
    // Anchored whole: "$" alone also takes a version that ends in a line feed.
    static const QRegularExpression plainVersion(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d+(\\.\\d+){0,3}")));
    if (!plainVersion.match(version).hasMatch())
        return QString();
    QJsonObject data;
    data.insert(QStringLiteral("updateVersion"), version);
    data.insert(QStringLiteral("packageName"), packageName);
    QJsonObject command;
    command.insert(QStringLiteral("command"), QStringLiteral("AppUpgradeSpecifiedVersion"));
    command.insert(QStringLiteral("data"),
                   QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)));
    return QString::fromUtf8(QJsonDocument(command).toJson(QJsonDocument::Compact));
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
    return texts.value(code, QStringLiteral("应用开始下载"));
}

bool isFinalCode(const QString& code)
{
    // Download, check and installation steps and "already running" are
    // progress; unknown codes read as download progress.
    static const QSet<QString> finals = {
        QStringLiteral("-1"),  QStringLiteral("209"), QStringLiteral("280"), QStringLiteral("281"),
        QStringLiteral("282"), QStringLiteral("301"), QStringLiteral("309"), QStringLiteral("400"),
        QStringLiteral("401"),
    };
    return finals.contains(code);
}

void Reader::_skipByte(const char* reason)
{
    // A header that cannot start a frame: look for the next one a byte
    // further on, counting the lost stretch once.
    if (!m_resyncing) {
        UILogImpl("UI", 2, "%s", reason);
        ++m_dropped;
        m_resyncing = true;
    }
    m_buffer.remove(0, 1);
}

QList<QJsonObject> Reader::feed(const QByteArray& chunk)
{
    QList<QJsonObject> messages;
    m_buffer.append(chunk);
    while (m_buffer.size() >= kHeaderSize) {
        if (m_buffer.at(0) != kMessage) {
            _skipByte("YOLM => error content 1");
            continue;
        }
        quint32 bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<quint32>(static_cast<quint8>(m_buffer.at(1 + i))) << (8 * i);
        const qint32 length = static_cast<qint32>(bits);
        if (length < kCheckSize || length > kMaxLength) {
            _skipByte("YOLM => error content 2");
            continue;
        }
        m_resyncing = false;
        if (m_buffer.size() < kHeaderSize + length)
            break;
        const QByteArray body = m_buffer.mid(kHeaderSize, length);
        m_buffer.remove(0, kHeaderSize + length);

        QByteArray decoded = QByteArray::fromBase64(body.left(length - kCheckSize));
        const int zero = decoded.indexOf('\0');
        if (zero >= 0)
            decoded.truncate(zero);
        if (strMd5_16(QString::fromUtf8(decoded)) != body.right(kCheckSize)) {
            UILogImpl("UI", 2, "YOLM => error content 5");
            ++m_dropped;
            continue;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(decoded, &error);
        if (error.error != QJsonParseError::NoError) {
            UILogImpl("UI", 2, "YOLM => json parse error %s", qUtf8Printable(error.errorString()));
            ++m_dropped;
            continue;
        }
        if (!document.isObject()) {
            UILogImpl("UI", 2, "YOLM => json error object");
            ++m_dropped;
            continue;
        }
        messages << document.object();
    }
    return messages;
}

} // namespace ZkMdmFrame
