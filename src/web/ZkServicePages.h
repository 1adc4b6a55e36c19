#pragma once

#include <QString>

// Addresses of the service's web pages from the server configuration, with
// the "zh-CN" placeholder replaced by the interface language ("en-US", ...).
class ZkServicePages
{
public:
    static QString meetingListPage();
    static QString livePage();
    // The interface language as the pages write it: "zh-CN", "en-US", "zh-TW".
    static QString pageLanguage();
    static QString withLanguage(const QString& address);
    // The contacts and folder pages take the language code as the client
    // names it ("zh_CN", "en_US") in place of the placeholder.
    static QString withLanguageCode(const QString& address);
};
