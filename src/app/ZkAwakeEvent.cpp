#include "app/ZkAwakeEvent.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QUrl>
#include <QUrlQuery>
#include <utility>

namespace {

// Query items whose values are Base64 text.
bool isBase64Key(const QString& key)
{
    return key == QLatin1String("param") || key == QLatin1String("pwd") ||
           key == QLatin1String("displayName") || key == QLatin1String("userName") ||
           key == QLatin1String("userPassword");
}

// Standard Base64 (characters outside the alphabet are skipped), read as UTF-8 up
// to the first zero byte.
QString fromBase64(const QString& text)
{
    const QByteArray bytes = QByteArray::fromBase64(text.toUtf8());
    return QString::fromUtf8(bytes.constData());
}

QString jsonText(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

// Besides a JSON bool, pages send the mute choices as the text "true".
bool jsonMuteChoice(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isBool()) {
        return value.toBool();
    }
    return value.isString() && value.toString() == QLatin1String("true");
}

} // namespace

ZkAwakeEvent::ZkAwakeEvent(QString scheme, ZkAwakeType type)
    : ZkEvent(QEvent::Type(ZkEventTypeAwake)), _scheme(std::move(scheme)), _awakeType(type)
{
    static const int metaTypeId = qRegisterMetaType<ZkAwakeEvent*>("ZkAwakeEvent*");
    Q_UNUSED(metaTypeId)
    _readQuery();
}

ZkAwakeEvent::~ZkAwakeEvent() = default;

ZkAwakeEvent* ZkAwakeEvent::copy() const
{
    return new ZkAwakeEvent(_scheme, _awakeType);
}

bool ZkAwakeEvent::valid() const
{
    return !_number.isEmpty();
}

bool ZkAwakeEvent::autoAudioValid() const
{
    return _scheme.contains(QLatin1String("autoAudioMute")) || _audioMuteGiven;
}

bool ZkAwakeEvent::autoVideoValid() const
{
    return _scheme.contains(QLatin1String("autoVideoMute")) || _videoMuteGiven;
}

void ZkAwakeEvent::_readQuery()
{
    const QUrlQuery query(QUrl(_scheme, QUrl::TolerantMode));
    QString parameterObject;
    const QMetaObject* meta = metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString key = QString::fromLatin1(property.name());
        if (!query.hasQueryItem(key)) {
            continue;
        }
        QString value;
        if (isBase64Key(key)) {
            // Fault mended: the default form keeps "%2B" and "%2F" escaped; mending
            // only "%2B" left a "/" escaped by the page as "%2F", whose "2F" the
            // decoder reads as Base64 characters, giving a wrong password or name.
            // Fully decoded, every escape reaches the decoder as its character.
            value = fromBase64(query.queryItemValue(key, QUrl::FullyDecoded));
        } else {
            value = query.queryItemValue(key, QUrl::PrettyDecoded);
        }
        if (_awakeType == ZkAwakeTypeWXLocal && key == QLatin1String("param")) {
            parameterObject = value;
        }
        if (key == QLatin1String("topic")) {
            value.clear();
        }
        // Text to bool as Qt converts it: false for "", "0" and "false" in any case.
        property.write(this, value);
        // The parameter object wins over every query item it covers, also over the
        // ones read after "param".
        if (!parameterObject.isEmpty()) {
            dealwxlocal(parameterObject);
        }
    }
}

void ZkAwakeEvent::dealwxlocal(const QString& json)
{
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    _pwd = fromBase64(jsonText(object, KEY_CONTENT_PWD));
    _uid = jsonText(object, KEY_CONTENT_UID);
    _topic = fromBase64(jsonText(object, KEY_CONTENT_TOPIC));
    _number = jsonText(object, KEY_CONTENT_NUMBER);
    _httpPort = jsonText(object, KEY_CONTENT_HTTPPORT);
    _httpsPort = jsonText(object, KEY_CONTENT_HTTPSPORT);
    _displayName = fromBase64(jsonText(object, KEY_CONTENT_NAME));
    _accessServer = jsonText(object, KEY_CONTENT_ACCESSSERVER);
    _withMcuDetect = object.value(KEY_CONTENT_WITH_MCUDETECT).toBool(false);
    _quitWhenCallFinish = object.value(KEY_CONTENT_QUITE_CALL_FINISH).toBool(false);
    _autoAudioMute = jsonMuteChoice(object, KEY_CONTENT_AUDIO_MUTE);
    _autoVideoMute = jsonMuteChoice(object, KEY_CONTENT_VIDEO_MUTE);
    _audioMuteGiven = object.contains(KEY_CONTENT_AUDIO_MUTE);
    _videoMuteGiven = object.contains(KEY_CONTENT_VIDEO_MUTE);
    _loginPath = jsonText(object, KEY_CONTENT_LOGINPATH);
    _loginToken = jsonText(object, KEY_CONTENT_LOGINTOKEN);
    _userToken = jsonText(object, KEY_CONTENT_USERTOKEN);
    _loginType = jsonText(object, KEY_CONTENT_LOGINTYPE);
    _userName = fromBase64(jsonText(object, KEY_CONTENT_USERNAME));
    _externalId = jsonText(object, KEY_CONTENT_EXTERNALID);
    _externalUserId = jsonText(object, KEY_CONTENT_EXTERNALUSERID);
    _userPassword = fromBase64(jsonText(object, KEY_CONTENT_USERPASSWORD));
}
