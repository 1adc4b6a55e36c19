// Configuration, upgrade and REST requests.

#include "app/QtJson.h"
#include "app/ZkTools.h"
#include "sdk/IKorvSDK.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkKeptState.h"
#include "sdk/ZkGbkText.h"

#include <QFileInfo>
#include <QUrl>

using namespace KorvSDK;

// The pointer from _sdk() is fetched once, tested and used, so without an SDK object the request
// is dropped silently. Each request in this group is guarded the same way. Because the method
// returns void, the caller gets no sign of whether the request went out.
void KorvSdkAdaptor::getUnreadNotificationMsgsCount()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getUnreadNotificationMsgsCount();
}

// The key pointer goes on unconverted and is not checked for null here, so the caller must keep
// the text alive at least until this call returns.
void KorvSdkAdaptor::getClientConfig(const char* key)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getClientConfig(key);
}

void KorvSdkAdaptor::getServerConfig()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getServerConfig();
}

void KorvSdkAdaptor::getUserServerConfig()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getUserServerConfig();
}

void KorvSdkAdaptor::getDefaultServerConfig()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getDefaultServerConfig();
}

void KorvSdkAdaptor::getMeetingRoomConfig()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getMeetingRoomConfig();
}

// Builds one JSON object from the kept room settings, overlaid with the caller's changes. Four
// known settings sit at the top level and whatever else the caller sent is nested under "configs".
// For example, with a kept password "p" and id "7", the input
// {"displayName":"A","autoMute":1,"x":2} gives displayName "A", password "p", autoMute 1 and id
// "7" at the top, with configs {"x":2}. Settings the caller leaves out are therefore sent again
// with their kept values. The kept state itself is not changed here.
void KorvSdkAdaptor::updateConfConfig(const QString& json, const QString& id)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // If the parsed value holds no map, toMap() gives an empty one, and the request then carries
    // the kept settings with an empty "configs".
    QVariantMap configs = QtJson::parse(json).toMap();
    // The map is built inside read() and returned by value, so the changes below work on a private
    // copy and cannot alter the kept values.
    QVariantMap room = m_kept->read([](const KorvSdkKeptState::Values& kept) {
        QVariantMap values;
        // The number has its own kept field, apart from meetingRoom. It is also absent from the
        // overrides below, so a "meetingNumber" in the caller's JSON stays inside "configs" and
        // does not replace this one.
        values.insert(QStringLiteral("meetingNumber"), kept.meetingNumber);
        values.insert(QStringLiteral("displayName"), QString::fromUtf8(kept.meetingRoom.displayName.c_str()));
        values.insert(QStringLiteral("password"), QString::fromUtf8(kept.meetingRoom.password.c_str()));
        values.insert(QStringLiteral("meetingControlPassword"),
                      QString::fromUtf8(kept.meetingRoom.meetingControlPassword.c_str()));
        values.insert(QStringLiteral("autoMute"), kept.meetingRoom.autoMute);
        return values;
    });
    // These three are text settings and share one loop; autoMute is handled apart because it is
    // sent as a number.
    for (const QString& key : {QStringLiteral("displayName"), QStringLiteral("password"),
                               QStringLiteral("meetingControlPassword")}) {
        // Presence decides, not content: an explicit empty string replaces the kept value, while a
        // missing key leaves it. Without the test, take() would return an empty value for a
        // missing key and wipe the kept one. Using take() rather than value() also removes the key
        // from configs, so it is not sent a second time in the nested map.
        if (configs.contains(key))
            room.insert(key, configs.take(key).toString());
    }
    // toInt() turns a JSON true into 1 and false into 0; a value that cannot be converted becomes
    // 0.
    if (configs.contains(QStringLiteral("autoMute")))
        room.insert(QStringLiteral("autoMute"), configs.take(QStringLiteral("autoMute")).toInt());
    // The id is set after the overrides and comes from the parameter, so an "id" key in the
    // caller's JSON remains in "configs" and has no effect on this one.
    room.insert(QStringLiteral("id"), id);
    // This has to follow the take() calls above, because insert() stores the map as it is at this
    // moment; done earlier, the nested map would still hold the settings moved to the top level.
    room.insert(QStringLiteral("configs"), configs);
    // The id is passed twice, inside the JSON and as its own argument. Both c_str() pointers
    // belong to temporaries that live until the end of this statement, so they are valid during
    // the call and no longer.
    sdk->updateConfConfig(QtJson::serializeStr(room).toStdString().c_str(), id.toStdString().c_str());
}

// toStdString() converts to UTF-8, and the temporary string holds the text just until the SDK call
// returns.
void KorvSdkAdaptor::getConfigForChargeMeeting(const QString& text)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getConfigForChargeMeeting(text.toStdString().c_str());
}

void KorvSdkAdaptor::updateConfigForChargeMeeting(const QString& text1, const QString& text2)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->updateConfigForChargeMeeting(text1.toStdString().c_str(), text2.toStdString().c_str());
}

// An empty meeting number is dropped here without a log entry, in the same way as a missing SDK
// object.
void KorvSdkAdaptor::getMeetingCapacity(const QString& meetingNumber)
{
    IKorvSDK* sdk = _sdk();
    if (sdk && !meetingNumber.isEmpty())
        sdk->getMeetingCapacity(meetingNumber.toStdString().c_str());
}

// The three strings are handed on as they come, with no conversion or null check, so their
// encoding and lifetime are the caller's concern.
void KorvSdkAdaptor::upgradeCheck(const char* platform, const char* channel, const char* clientType)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->upgradeCheck(platform, channel, clientType);
}

void KorvSdkAdaptor::upgradeDownload()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->upgradeDownload();
}

void KorvSdkAdaptor::upgradeStopDownload()
{
    if (IKorvSDK* sdk = _sdk())
        sdk->upgradeStopDownload();
}

// The texts are passed by position and are not interpreted here, so their order must be the one
// the SDK call expects.
void KorvSdkAdaptor::eventReport(const QString& text1, const QString& text2, const QString& text3)
{
    if (IKorvSDK* sdk = _sdk()) {
        sdk->eventReport(text1.toStdString().c_str(), text2.toStdString().c_str(),
                         text3.toStdString().c_str());
    }
}

// Unlike getMeetingCapacity(), this does not filter an empty number; it is passed on as an empty
// string.
void KorvSdkAdaptor::getHostMeetingUrl(const QString& meetingNumber)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->getHostMeetingUrl(meetingNumber.toStdString().c_str());
}

void KorvSdkAdaptor::reportAppInfo(long long timestamp)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->reportAppInfo(timestamp);
}

// The new locale is recorded in two places and then passed to the SDK. Without an SDK object the
// method returns first, so neither copy changes and getQuizH5UrlParam() goes on using the previous
// m_locale.
void KorvSdkAdaptor::updateLocale(const QString& locale)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    log(QStringLiteral("set current language:%1").arg(locale));
    // m_locale is the copy that getQuizH5UrlParam() puts into its address; the next line updates
    // the one in the kept state. Both must change together, or readers of the two would see
    // different languages. They are set before the SDK call, so a callback raised during that call
    // would already find the new locale.
    m_locale = locale;
    m_kept->write([&locale](KorvSdkKeptState::Values& kept) { kept.locale = locale; });
    sdk->updateLocale(locale.toStdString().c_str());
}

// Checks the SDK object, then the target directory, then the address, and starts the download if
// all three pass. A bad directory or address is written to the log, but the caller is not told,
// since nothing is returned or emitted here.
void KorvSdkAdaptor::downloadFile(const QString& url, const QString& directory)
{
    IKorvSDK* sdk = _sdk();
    if (!sdk)
        return;
    // isDir() is false for an empty path, a plain file and a path that does not exist, so the
    // directory has to be there beforehand; it is not created here.
    if (!QFileInfo(directory).isDir()) {
        log(QStringLiteral("%1 is not dir, fileSaveDir = %2").arg(QLatin1String(__func__), directory));
        return;
    }
    const QUrl address(url);
    // Safe form: addresses come from the server, and a file or other local
    // scheme would have the SDK copy the user's own files; such an address is
    // refused as an invalid one.
    if (!address.isValid() || !ZkTools::isWebAddress(address)) {
        log(QStringLiteral("%1 url is invalid, url = %2").arg(QLatin1String(__func__), url));
        return;
    }
    // The two arguments use different encodings: the address goes out as UTF-8, while the
    // directory is converted by ZkGbkText::encode(). Using toStdString() for the directory too
    // would change the bytes the SDK receives for names outside ASCII.
    sdk->downloadFile(url.toStdString().c_str(), ZkGbkText::encode(directory).c_str());
}

// The id is passed through as given; this class's downloadFile() returns none, so the caller has
// to obtain it elsewhere.
void KorvSdkAdaptor::cancelDownload(const char* id)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->cancelDownload(id);
}

void KorvSdkAdaptor::reportCapability(long long capability)
{
    if (IKorvSDK* sdk = _sdk())
        sdk->reportCapability(capability);
}
