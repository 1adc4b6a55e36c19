#pragma once

#include <QString>

// Texts and addresses the about views share.
class ZkAboutTexts
{
public:
    ZkAboutTexts() = delete;

    // The rights notice: the current year (never before the client's release
    // year) and the edition's company name. It is a legal text and reads the
    // same in every language.
    static QString companyNotice();
    // The device-management store page the upgrade controller opens.
    static QString storeAddress();
    // An agreement page on the content host, as a link with `text`.
    static QString agreementLink(const QString& path, const QString& text);
};
