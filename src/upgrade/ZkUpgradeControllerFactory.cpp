#include "upgrade/DialogContext.h"

// The shell loads this library and takes the controller from here when the
// home window, a version check, the about box or a meeting first needs it.
extern "C" Q_DECL_EXPORT ZkUpgradeController* zkUpgradeController()
{
    return DialogContext::getInstance();
}
