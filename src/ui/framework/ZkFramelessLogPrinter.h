#pragma once

#include "ui/framework/ILogPrinter.h"

// Routes the window framework's own log lines into the UI log.
class ZkFramelessLogPrinter : public ILogPrinter
{
public:
    void logPrint(const QString& text) override;
};
