#include "app/ZkSchemeHandler.h"

#include "app/ZkAwakeEvent.h"

#include <QUrl>

bool ZkSchemeHandler::isLaunchText(const QString& text)
{
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return false;
    if (url.scheme() == ZkScheme_Protocol_Private)
        return true;
    const QString host = url.host(QUrl::FullyDecoded);
    return url.scheme() == ZkScheme_Protocol_Public &&
           (host == ZkScheme_Host_JoinMeeting || host == ZkScheme_Host_WXLocal);
}

ZkAwakeEvent* ZkSchemeHandler::dealWithUrl(const QString& text)
{
    // The parser lowers the case of scheme and host, so capitals are accepted too.
    const QUrl url(text, QUrl::TolerantMode);
    const QString scheme = url.scheme();
    if (scheme != ZkScheme_Protocol_Public && scheme != ZkScheme_Protocol_Private) {
        return nullptr;
    }
    const QString host = url.host(QUrl::FullyDecoded);
    if (host == ZkScheme_Host_JoinMeeting) {
        return new ZkAwakeEvent(text, ZkAwakeTypeJoinMeeting);
    }
    if (host == ZkScheme_Host_WXLocal) {
        return new ZkAwakeEvent(text, ZkAwakeTypeWXLocal);
    }
    // Anything else, a sign-on answer ("thridauth") included, only wakes the
    // client; its items are not read.
    return new ZkAwakeEvent(QString(), ZkAwakeTypeActivate);
}
