#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

// Safe form: every web address the pages' code logs goes through here first,
// so no secret reaches the log: secret query items (tokens, passwords, the
// account's key) become "***".
class ZkWebUrlLog
{
public:
    static QByteArray masked(const QString& text);
    static QByteArray masked(const QUrl& url);
};
