#pragma once

#include <QString>

// One remembered account of an older client, as the login requests ask for it.
struct CacheUserInfo
{
    QString name;
    QString password;
    // Carried over with the record; nothing reads it.
    bool legacyFlag = false;
    bool autoLogin = false;
    bool enhancedPassword = false;
};
