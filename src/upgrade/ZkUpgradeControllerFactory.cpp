#include "upgrade/DialogContext.h"

// The shell loads this library at start and takes the controller from here.
extern "C" Q_DECL_EXPORT ZkUpgradeController* zkUpgradeController()
{
    return DialogContext::getInstance();
}
