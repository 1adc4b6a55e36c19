#pragma once

#include <QString>
#include <QStringList>

// Hides secrets in a launch text (a command-line argument or launch URL) before
// it is logged: the values of secret query items become "***", everything else
// of the text stays as it was.
class ZkLaunchTextMask
{
public:
    static QString mask(const QString& text);
    // The values mask() hides, as written in the text and percent-decoded.
    static QStringList secretValues(const QString& text);

private:
    static QString _maskItems(const QString& items, QStringList* values = nullptr);
    static bool _isSecretKey(const QString& key);
};
