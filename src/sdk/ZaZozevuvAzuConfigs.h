#pragma once

#include <QString>

// The start-up configuration the application object hands to
// KorvSdkAdaptor::init. Holds the SDK credentials: never log or show it.
struct ZaZozevuvAzuConfigs
{
    // host:port of the REST server.
    QString server;
    // 64 lower-case hexadecimal digits.
    QString credentialA;
    QString logDirectory;
    QString extraText1;
    // 24 letters and digits; also the client id of the web pages' API gateway.
    QString credentialB;
    // 32 letters and digits.
    QString credentialC;
    QString extraText2;
    QString extraText3;
    // Feature mask reported to the SDK; -1 stands for the client's local mask.
    int capability = 4;

    // A configuration whose credentials come from ZK_SDK_CREDENTIAL_A, _B and _C
    // when set, else from the values built into this edition.
    static ZaZozevuvAzuConfigs withBuiltInCredentials();
};
