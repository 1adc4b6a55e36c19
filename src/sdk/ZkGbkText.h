#pragma once

#include <QString>
#include <string>

// The GBK encoding that a few SDK texts use instead of UTF-8.
class ZkGbkText
{
public:
    ZkGbkText() = delete;

    // The text's GBK bytes up to the first NUL; characters outside GBK become
    // the codec's substitute.
    static std::string encode(const QString& text);
    static QString decode(const char* text);
};
