#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The local device-management agent's framing: one type byte, a 32-bit
// little-endian length L, then L bytes of Base64 payload followed by a
// 16-character MD5 check. Each read is taken as one whole frame.
namespace ZkMdmFrame {

constexpr char kGreeting = 6;
constexpr char kMessage = 5;
constexpr int kCheckSize = 16;
constexpr int kHeaderSize = 5;

QByteArray intTo4ByteArray(int value);
// Characters 8..23 of the lower-case hex MD5 of the text's Latin-1 bytes.
QByteArray strMd5_16(const QString& text);
QByteArray encode(int type, const QString& payload);

// The upgrade command for `version` of the package `packageName`.
QString upgradeCommand(const QString& version, const QString& packageName);

// The agent's progress code as the text shown in the prompts.
QString statusText(const QString& code);

// Decodes one received chunk as one reply frame into `message`; false, with
// the reason logged, when the chunk is not exactly one well-formed frame
// holding a JSON object.
bool decode(const QByteArray& chunk, QJsonObject* message);

} // namespace ZkMdmFrame
