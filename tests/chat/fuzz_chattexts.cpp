// libFuzzer target: chat and notice records as the service's pages send them
// (the stand-in's message records), through the client's reading of them and
// the forms it shows or hands on.
//  - A chat record reads without fault; the sender's name as shown is one
//    isolate: FSI, then no control or explicit bidirectional character, then
//    PDI, and no longer than the cap.
//  - A notice record becomes a script call whose string literal, read back the
//    way JavaScript reads it, is exactly the mapped record: no text of the
//    notice ends the literal early.
#include "app/ZkPeerText.h"
#include "chat/ZkChatMessage.h"
#include "web/ZkNoticeScript.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkShownName(const QString& name)
{
    const QString shown = ZkPeerText::isolate(name);
    if (shown.isEmpty())
        return;
    check(shown.size() <= ZkPeerText::kMaxShownChars + 2);
    check(shown.front() == ZkPeerText::kFirstStrongIsolate && shown.back() == ZkPeerText::kPopDirectionalIsolate);
    // Nothing dropped: the name's beginning as given.
    check(name.startsWith(shown.mid(1, shown.size() - 2)));
}

// The literal's text as JavaScript reads 'literal'; false when the literal
// would end early or not at all.
bool readSingleQuoted(const QString& script, QString& text)
{
    const QString head = QStringLiteral("window.recvMessage('");
    const QString tail = QStringLiteral("');");
    if (!script.startsWith(head) || !script.endsWith(tail))
        return false;
    const QString literal = script.mid(head.size(), script.size() - head.size() - tail.size());
    text.clear();
    for (int i = 0; i < literal.size(); ++i) {
        const QChar c = literal.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c.unicode() == 0x2028 ||
            c.unicode() == 0x2029)
            return false;
        if (c != QLatin1Char('\\')) {
            text += c;
            continue;
        }
        if (++i >= literal.size())
            return false;
        const QChar escaped = literal.at(i);
        if (escaped == QLatin1Char('n')) {
            text += QLatin1Char('\n');
        } else if (escaped == QLatin1Char('r')) {
            text += QLatin1Char('\r');
        } else if (escaped == QLatin1Char('u')) {
            bool ok = false;
            text += QChar(literal.mid(i + 1, 4).toUShort(&ok, 16));
            if (!ok)
                return false;
            i += 4;
        } else {
            text += escaped;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString record = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));

    const ZkChatMessage message = ZkChatMessage::fromRecord(record);
    checkShownName(message.fromName);
    checkShownName(message.toName);
    checkShownName(message.content);
    const QString part = ZkPeerText::shownPart(message.content);
    check(part.size() <= ZkPeerText::kMaxShownChars && message.content.startsWith(part));
    check(part.isEmpty() || !part.back().isHighSurrogate() || part.size() == message.content.size());

    const QString mapped = ZkNoticeScript::mapped(record, int(size % 100));
    QString readBack;
    check(readSingleQuoted(ZkNoticeScript::call(mapped), readBack));
    check(readBack == mapped);
    return 0;
}
