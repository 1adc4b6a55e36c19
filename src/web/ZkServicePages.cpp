/*
 * Builds page addresses by swapping the placeholder in a configured address for the current
 * language, read anew on each call. withLanguage() writes it with a hyphen, withLanguageCode() as
 * it comes.
 */
#include "web/ZkServicePages.h"

#include "app/ZkApplicationObserver.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"

namespace {
QString languageCode()
{
    return ZkApplicationObserver::instance()->currentLanguage();
}
} // namespace

QString ZkServicePages::pageLanguage()
{
    return languageCode().replace(QLatin1Char('_'), QLatin1Char('-'));
}

QString ZkServicePages::withLanguage(const QString& address)
{
    QString text = address;
    // Replaces every occurrence in the copy; an address without the placeholder comes back
    // unchanged.
    return text.replace(QLatin1String("zh-CN"), pageLanguage());
}

QString ZkServicePages::withLanguageCode(const QString& address)
{
    QString text = address;
    return text.replace(QLatin1String("zh-CN"), languageCode());
}

QString ZkServicePages::meetingListPage()
{
    return withLanguage(QString::fromUtf8(KorvSdkAdaptor::getInstance()->serverConfig().text3.c_str()));
}

QString ZkServicePages::livePage()
{
    return withLanguage(QString::fromUtf8(KorvSdkAdaptor::getInstance()->serverConfig().text6.c_str()));
}
