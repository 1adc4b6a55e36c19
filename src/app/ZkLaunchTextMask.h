#pragma once

#include <QString>

// Hides secrets in a launch text (a command-line argument or launch URL) before
// it is logged: the values of secret query items become "***", everything else
// of the text stays as it was.
class ZkLaunchTextMask
{
public:
    static QString mask(const QString& text);

private:
    static QString _maskItems(const QString& items);
    static bool _isSecretKey(const QString& key);
};
