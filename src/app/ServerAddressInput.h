#pragma once

#include <QString>

// The rules for a server address the user types: "host" or "host:port".
//
// The host must be a dotted name or IPv4 address (at least two labels) that
// the server settings also accept. A typed port is split off here so that it
// never ends up inside the stored server name, where the REST address built
// from name and HTTPS port would carry two ports.
class ServerAddressInput
{
public:
    enum Status {
        Valid = 0,
        Empty = 1,
        InvalidHost = 2,
        InvalidPort = 3,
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
    // last one. The host is checked before the port, so a text that is wrong
    // in both reports the host.
    static Result parse(const QString& text);
    // A whole host without port: 3 to 255 characters, labels of letters, digits
    // and hyphens joined by dots; no blanks.
    static bool isValidHost(const QString& host);
    // A decimal port from 1 to 65535.
    static bool isValidPort(const QString& port);
};
