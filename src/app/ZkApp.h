#pragma once

#include <QString>

// Facts about this build and its deployment.
class ZkApp
{
public:
    // What the server's capability report said about the deployment.
    enum PrivateFromCapability
    {
        PrivateDeployment = 1,
        PublicDeployment = 2,
    };

    ZkApp() = delete;

    static QString appVersion();
    // This client always runs against a private deployment; callers still
    // pass their own guess, which is not consulted.
    static bool isPrivate(bool = true);
    static void setPrivateFromCapability(PrivateFromCapability value);

private:
    static int isPrivateFromCapability;
};
