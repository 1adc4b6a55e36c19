#pragma once

#include <QString>

// The address of a broadcast's live-manager page, built from the live-chat
// address its management window reached.
class ZkLiveManagerAddress
{
public:
    struct Inputs
    {
        QString chatUrl;
        QString securityKey;
        int random = 1000;
        QString language;
        // The server the user chose, as stored.
        QString serverName;
        bool privateDeployment = true;
        QString httpsPort;
        QString httpPort;
    };

    // The chat address before its query, with the chat path turned into the
    // live-manager path.
    static QString prefix(const QString& chatUrl);
    static QString build(const Inputs& inputs);

private:
    // The server address the page is told ("h=").
    static QString serverAddress(const QString& prefix, const Inputs& inputs);
};
