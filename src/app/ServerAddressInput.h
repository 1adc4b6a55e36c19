#pragma once

#include <QString>

// The rule for a server address the user types: "host" or "host:port". The
// host must be a dotted name or IPv4 address (at least two labels); the port
// is taken as typed.
class ServerAddressInput
{
public:
    enum Status {
        Valid = 0,
        Empty = 1,
        InvalidHost = 2,
    };

    struct Result
    {
        Status status = Empty;
        QString host;
        // Empty when no port was typed; the HTTPS port then stays as it is.
        QString port;
    };

    ServerAddressInput() = delete;

    // The host is the text before the first ":", the port the text after the
    // last one; only the host is checked.
    static Result parse(const QString& text);
    // A whole host without port: 3 to 255 characters, labels of letters, digits
    // and hyphens joined by dots; no blanks.
    static bool isValidHost(const QString& host);
};
