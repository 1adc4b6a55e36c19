/*
 * Puts together the about views' notice and links from fixed texts, the current year and the
 * configured company name.
 */
#include "app/ZkAboutTexts.h"

#include "app/ConfigurationManager.h"
#include "app/ZkTools.h"

namespace {
const char kNoticeLeadIn[] = "Copyright © ";
const char kNoticeTail[] = "，保留所有权利";
// Deployment addresses of the maker's content host and device-management store.
const char kAgreementHost[] = "https://cdn.kestro.com";
const char kStoreHome[] = "http://mdm.mivolane.com/store/home";
} // namespace

QString ZkAboutTexts::companyNotice()
{
    // The tail holds characters outside Latin-1, so these constants are decoded as UTF-8.
    return QString::fromUtf8(kNoticeLeadIn) + ZkTools::getCurrentYear() + QLatin1Char(' ') +
           ConfigurationManager::getInstance()->getLoginWindowConfig()->bankName +
           QString::fromUtf8(kNoticeTail);
}

QString ZkAboutTexts::storeAddress()
{
    return QString::fromLatin1(kStoreHome);
}

QString ZkAboutTexts::agreementLink(const QString& path, const QString& text)
{
    // One arg() call fills all three places together, so a "%1" inside path or text is not
    // replaced again.
    return QStringLiteral("<a style='text-decoration:none; color: #3876FF' href='%1%2'>%3</a>")
        .arg(QLatin1String(kAgreementHost), path, text);
}
