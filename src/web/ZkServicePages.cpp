#include "web/ZkServicePages.h"

#include "app/ZkApplicationObserver.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"

QString ZkServicePages::pageLanguage()
{
    QString language = ZkApplicationObserver::instance()->currentLanguage();
    if (language.isEmpty())
        language = QStringLiteral("zh_CN");
    return language.replace(QLatin1Char('_'), QLatin1Char('-'));
}

QString ZkServicePages::withLanguage(const QString& address)
{
    QString text = address;
    return text.replace(QLatin1String("zh-CN"), pageLanguage());
}

QString ZkServicePages::meetingListPage()
{
    return withLanguage(QString::fromUtf8(KorvSdkAdaptor::getInstance()->serverConfig().text3.c_str()));
}

QString ZkServicePages::livePage()
{
    return withLanguage(QString::fromUtf8(KorvSdkAdaptor::getInstance()->serverConfig().text6.c_str()));
}
