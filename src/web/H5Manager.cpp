#include "web/H5Manager.h"

#include "app/UILog.h"

H5Manager* H5Manager::getInstance()
{
    static H5Manager instance;
    return &instance;
}

void H5Manager::init()
{
    if (_initialised)
        return;
    _initialised = true;
    UILogImpl("UI", 2, "%s web page manager ready", __FUNCTION__);
}

void H5Manager::close()
{
    if (!_initialised)
        return;
    _initialised = false;
    UILogImpl("UI", 2, "%s web page manager closed", __FUNCTION__);
}
