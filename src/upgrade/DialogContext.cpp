#include "upgrade/DialogContext.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "upgrade/AboutDialog.h"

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

    aboutDialog = new AboutDialog(nullptr);
    // No version check answers the dialog yet; a button that could only
    // disable itself is not offered.
    aboutDialog->showUpgradeCheck(false);
}

void DialogContext::close()
{
    if (!_initialised)
        return;
    _initialised = false;
    UILogImpl("UI", 2, "Upgrade: %s", __FUNCTION__);

    delete aboutDialog;
    aboutDialog = nullptr;
}

void DialogContext::onAboutExec()
{
    if (!aboutDialog)
        return;
    if (ConfigurationManager::isYolmLogin())
        aboutDialog->showQMBOpenBrowser(false);
    const int result = aboutDialog->exec();
    UILogImpl("UI", 2, "Upgrade: %s aboutExec:%d", __FUNCTION__, result);
}
