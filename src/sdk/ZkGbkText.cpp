#include "sdk/ZkGbkText.h"

#include <QTextCodec>

std::string ZkGbkText::encode(const QString& text)
{
    QTextCodec* codec = QTextCodec::codecForName("GBK");
    // Fault mended: a Qt built without the GBK codec would dereference null here.
    const QByteArray bytes = codec ? codec->fromUnicode(text) : text.toLocal8Bit();
    return std::string(bytes.constData());
}

QString ZkGbkText::decode(const char* text)
{
    if (!text)
        return QString();
    QTextCodec* codec = QTextCodec::codecForName("GBK");
    // Fault mended: the same missing codec, dereferenced on the way in.
    return codec ? codec->toUnicode(text) : QString::fromLocal8Bit(text);
}
