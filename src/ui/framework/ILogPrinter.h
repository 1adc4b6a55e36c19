#pragma once

#include <QString>

// Log sink of the frameless-window library; the application installs one
// through ZkFramelessHelper::setLoginPrinter so the library's lines reach its log.
class ILogPrinter
{
public:
    virtual ~ILogPrinter() {}
    virtual void logPrint(const QString& text) { Q_UNUSED(text) }
};
