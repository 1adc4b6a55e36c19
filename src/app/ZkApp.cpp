/*
 * Reads the version and the public or private edition from the configuration, and keeps the last
 * reported capability value.
 */
#include "app/ZkApp.h"

#include "app/ConfigurationManager.h"

int ZkApp::isPrivateFromCapability = 0;

QString ZkApp::appVersion()
{
    return ConfigurationManager::getInstance()->getCommonConfig()->version;
}

bool ZkApp::isPrivate(bool)
{
    return !ConfigurationManager::isPublicEdition();
}

void ZkApp::setPrivateFromCapability(PrivateFromCapability value)
{
    isPrivateFromCapability = value;
}
