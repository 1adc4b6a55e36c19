#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// The local device-management agent's framing: one type byte, a 32-bit
// little-endian length L, then L bytes of Base64 payload followed by a
// 16-character MD5 check. The reader buffers across reads, so replies split
// over several reads or joined in one are both taken; a frame whose length
// lies outside 16..64 KiB is never waited for.
namespace ZkMdmFrame {

constexpr char kGreeting = 6;
constexpr char kMessage = 5;
constexpr int kCheckSize = 16;
constexpr int kHeaderSize = 5;
constexpr int kMaxLength = 64 * 1024;

QByteArray intTo4ByteArray(int value);
// Characters 8..23 of the lower-case hex MD5 of the text's Latin-1 bytes.
QByteArray strMd5_16(const QString& text);
QByteArray encode(int type, const QString& payload);

// The upgrade command for `version`, or empty when the version is not plain
// dotted digits (up to four parts).
QString upgradeCommand(const QString& version, const QString& packageName);

// The agent's progress code as the text shown in the prompts.
QString statusText(const QString& code);

// Whether the code ends the agent's attempt (installed, failed or refused):
// no further progress follows it.
bool isFinalCode(const QString& code);

class Reader
{
public:
    // Appends a received chunk and returns the JSON objects of the frames it
    // completed. Malformed frames are dropped; after a header that cannot
    // start a frame the reader looks for the next one byte by byte, so the
    // result never depends on how the stream was cut.
    QList<QJsonObject> feed(const QByteArray& chunk);

    int buffered() const { return m_buffer.size(); }
    int dropped() const { return m_dropped; }

private:
    void _skipByte(const char* reason);

    QByteArray m_buffer;
    int m_dropped = 0;
    bool m_resyncing = false;
};

} // namespace ZkMdmFrame
