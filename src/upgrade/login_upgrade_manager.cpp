/*
 * Creates the shared flag holder on the first call and hands every caller the same object, which
 * they must not delete.
 */
#include "upgrade/login_upgrade_manager.h"

login_upgrade_manager* login_upgrade_manager::getInstance()
{
    static login_upgrade_manager instance;
    return &instance;
}
