/*
 * Signs in with the token of a link that woke the client, copying its path, token, type and
 * detection flag into the SDK's parameter record and handing that to the adaptor with the user's
 * name.
 */
#include "login/LoginLinkToken.h"

#include "app/ConfigurationManager.h"
#include "app/ZkAwakeEvent.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"

#include <QByteArray>
#include <QString>

void LoginLinkToken::signIn(const ZkAwakeEvent& link, const QString& name)
{
    // The parameters point into these texts, which live through the call.
    const QByteArray token = link.loginToken().toUtf8();
    const QByteArray path = link.loginPath().toUtf8();
    const QByteArray loginType = link.loginType().toUtf8();
    // Its text fields are bare pointers; taken from unnamed toUtf8() results they would dangle
    // before login runs.
    KorvSDK::ZkTokenLoginParam param;
    param.loginPath = path.constData();
    param.userToken = token.constData();
    param.withMcuDetect = link.withMcuDetect();
    param.loginType = loginType.constData();
    KorvSdkAdaptor::getInstance()->login(name.toUtf8().toStdString(), param,
                                         ConfigurationManager::getInstance()->isMivoCustomized());
}
