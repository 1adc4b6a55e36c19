/*
 * Passing a parent has no effect: QObject always receives null.
 */
#include "web/ZkWebViewDataHandler.h"

ZkWebViewDataHandler::ZkWebViewDataHandler(QObject* parent)
    : QObject(nullptr)
{
    Q_UNUSED(parent)
}
