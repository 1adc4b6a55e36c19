/*
 * Hands the framework's log text to UILogImpl as UTF-8.
 */
#include "ui/framework/ZkFramelessLogPrinter.h"

#include "app/UILog.h"

void ZkFramelessLogPrinter::logPrint(const QString& text)
{
    // The text goes in as an argument, so percent signs in it are not read as format specifiers.
    UILogImpl("UI", 2, "%s", text.toUtf8().constData());
}
