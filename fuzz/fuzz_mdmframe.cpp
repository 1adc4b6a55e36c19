// Feeds arbitrary chunks to the agent's frame decoder, which must never crash
// and accept only a whole frame holding a JSON object; and checks that a
// message framed by the encoder decodes back to the same object.
#include "upgrade/ZkMdmFrame.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>

void UILogImpl(const char*, int, const char*, ...)
{
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray chunk(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QJsonObject message;
    if (ZkMdmFrame::decode(chunk, &message) &&
        (chunk.size() <= ZkMdmFrame::kHeaderSize + ZkMdmFrame::kCheckSize || chunk.at(0) != ZkMdmFrame::kMessage))
        std::abort();

    // The input as a value of a framed message: it comes back unchanged.
    const QString value = QString::fromLatin1(chunk.toHex());
    const QJsonObject sent{{QStringLiteral("d"), value}};
    const QByteArray frame = ZkMdmFrame::encode(ZkMdmFrame::kMessage,
                                                QString::fromUtf8(QJsonDocument(sent).toJson(QJsonDocument::Compact)));
    QJsonObject received;
    if (!ZkMdmFrame::decode(frame, &received) || received != sent)
        std::abort();
    return 0;
}
