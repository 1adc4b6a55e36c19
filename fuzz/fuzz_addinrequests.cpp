// Feeds arrivals of the calendar add-in's link to its request reader: an
// arrival must read without a crash as text up to its first NUL, the page
// call made from any data must hand the function exactly that data as one
// single-quoted text, and the reply record must read back as it was sent.
#include "app/QtJson.h"
#include "web/ZkAddInRequest.h"

#include <QString>
#include <QVariantMap>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Reads "function('…')" as a script engine reads the text between the quotes;
// aborts on a quote or line end that would end it early.
QString argumentOf(const QString& call, const QString& function)
{
    const QString head = function + QStringLiteral("('");
    check(call.startsWith(head) && call.endsWith(QStringLiteral("')")));
    const QString literal = call.mid(head.size(), call.size() - head.size() - 2);
    QString value;
    for (int at = 0; at < literal.size(); ++at) {
        const QChar c = literal.at(at);
        check(c != QLatin1Char('\'') && c != QLatin1Char('\n') && c != QLatin1Char('\r'));
        if (c != QLatin1Char('\\')) {
            value.append(c);
            continue;
        }
        check(++at < literal.size());
        const char escape = literal.at(at).toLatin1();
        switch (escape) {
        case 'n': value.append(QLatin1Char('\n')); break;
        case 'r': value.append(QLatin1Char('\r')); break;
        case 't': value.append(QLatin1Char('\t')); break;
        case 'b': value.append(QLatin1Char('\b')); break;
        case 'f': value.append(QLatin1Char('\f')); break;
        case '\'': case '"': case '\\': case '/': value.append(QLatin1Char(escape)); break;
        case 'u': {
            check(at + 4 < literal.size());
            int code = 0;
            for (int i = 1; i <= 4; ++i) {
                const int digit = hexValue(literal.at(at + i));
                check(digit >= 0);
                code = code * 16 + digit;
            }
            value.append(QChar(ushort(code)));
            at += 4;
            break;
        }
        default:
            check(false);
        }
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray arrival(reinterpret_cast<const char*>(data), int(size));
    const QString text = ZkAddInRequest::textOf(arrival);
    check(!text.contains(QChar(0)));
    check(text == QString::fromUtf8(arrival.left(arrival.indexOf('\0') < 0 ? arrival.size() : arrival.indexOf('\0'))));

    const ZkAddInRequest::Fields fields = ZkAddInRequest::read(text);
    for (const QString& argument : {fields.data, text})
        check(argumentOf(ZkAddInRequest::pageCall(QStringLiteral("createMeeting"), argument),
                         QStringLiteral("createMeeting")) == argument);

    // The reply the add-in gets for this request reads back member for member.
    QVariantMap reply;
    reply.insert(QStringLiteral("messageId"), fields.messageId);
    reply.insert(QStringLiteral("type"), fields.type);
    reply.insert(QStringLiteral("subtype"), fields.subtype);
    reply.insert(QStringLiteral("data"), text);
    const ZkAddInRequest::Fields back = ZkAddInRequest::read(QtJson::serializeStr(reply));
    check(back.messageId == fields.messageId && back.type == fields.type && back.subtype == fields.subtype);
    check(back.data == text);
    return 0;
}
