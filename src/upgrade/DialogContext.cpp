#include "upgrade/DialogContext.h"

#include "app/UILog.h"

DialogContext* DialogContext::getInstance()
{
    static DialogContext instance;
    return &instance;
}

void DialogContext::init()
{
    if (_initialised)
        return;
    _initialised = true;
    UILogImpl("UI", 2, "Upgrade: %s", __FUNCTION__);
}

void DialogContext::close()
{
    if (!_initialised)
        return;
    _initialised = false;
    UILogImpl("UI", 2, "Upgrade: %s", __FUNCTION__);
}
