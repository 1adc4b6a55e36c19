#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

// Every web address the pages' code logs goes through here first: secret
// query items (tokens, passwords, the account's key) become "***".
class ZkWebUrlLog
{
public:
    static QByteArray masked(const QString& text);
    static QByteArray masked(const QUrl& url);
};
