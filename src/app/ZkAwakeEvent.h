#pragma once

#include "app/ZkEvent.h"

#include <QObject>
#include <QString>

// What a launch URL asks for.
enum ZkAwakeType : int
{
    ZkAwakeTypeNone = 0,
    ZkAwakeTypeActivate = 1,    // bring the main window forward, nothing else
    ZkAwakeTypeJoinMeeting = 2, // host "joinmeeting"
    ZkAwakeTypeWXLocal = 3,     // host "wxworklocal": settings in a Base64 JSON "param"
    // An external sign-on's answer (code, type, personId) as the login window
    // takes it; no launch URL is parsed into this kind.
    ZkAwakeTypeThirdAuth = 4,
};

// Keys of the parameter object of a "wxworklocal" launch URL. Two differ from the
// query keys: "username" and "userpwd".
inline const QString KEY_CONTENT_PWD = QStringLiteral("pwd");
inline const QString KEY_CONTENT_UID = QStringLiteral("uid");
inline const QString KEY_CONTENT_TOPIC = QStringLiteral("topic");
inline const QString KEY_CONTENT_NUMBER = QStringLiteral("number");
inline const QString KEY_CONTENT_HTTPPORT = QStringLiteral("httpPort");
inline const QString KEY_CONTENT_HTTPSPORT = QStringLiteral("httpsPort");
inline const QString KEY_CONTENT_NAME = QStringLiteral("displayName");
inline const QString KEY_CONTENT_ACCESSSERVER = QStringLiteral("accessServer");
inline const QString KEY_CONTENT_WITH_MCUDETECT = QStringLiteral("withMcuDetect");
inline const QString KEY_CONTENT_QUITE_CALL_FINISH = QStringLiteral("quitWhenCallFinish");
inline const QString KEY_CONTENT_AUDIO_MUTE = QStringLiteral("autoAudioMute");
inline const QString KEY_CONTENT_VIDEO_MUTE = QStringLiteral("autoVideoMute");
inline const QString KEY_CONTENT_LOGINPATH = QStringLiteral("loginPath");
inline const QString KEY_CONTENT_LOGINTOKEN = QStringLiteral("loginToken");
inline const QString KEY_CONTENT_USERTOKEN = QStringLiteral("userToken");
inline const QString KEY_CONTENT_LOGINTYPE = QStringLiteral("loginType");
inline const QString KEY_CONTENT_USERNAME = QStringLiteral("username");
inline const QString KEY_CONTENT_EXTERNALID = QStringLiteral("externalId");
inline const QString KEY_CONTENT_EXTERNALUSERID = QStringLiteral("externalUserId");
inline const QString KEY_CONTENT_USERPASSWORD = QStringLiteral("userpwd");

// The wake-up event built from a launch URL. Its query items fill the properties
// of the same name (the meta-object order is the order in which they are read).
// The event is copied by parsing the launch text again, so values changed
// through the setters stay with the object that was changed.
class ZkAwakeEvent : public QObject, public ZkEvent
{
    Q_OBJECT
    Q_PROPERTY(QString pwd READ pwd WRITE setPwd)
    Q_PROPERTY(QString uid READ uid WRITE setUid)
    Q_PROPERTY(QString topic READ topic WRITE setTopic)
    Q_PROPERTY(QString number READ number WRITE setNumber)
    Q_PROPERTY(QString httpPort READ httpPort WRITE setHttpPort)
    Q_PROPERTY(QString httpsPort READ httpsPort WRITE setHttpsPort)
    Q_PROPERTY(QString displayName READ displayName WRITE setDisplayName)
    Q_PROPERTY(QString accessServer READ accessServer WRITE setAccessServer)
    Q_PROPERTY(bool withMcuDetect READ withMcuDetect WRITE setWithMcuDetect)
    Q_PROPERTY(bool quitWhenCallFinish READ quitWhenCallFinish WRITE setQuitWhenCallFinish)
    Q_PROPERTY(bool autoAudioMute READ autoAudioMute WRITE setAutoAudioMute)
    Q_PROPERTY(bool autoVideoMute READ autoVideoMute WRITE setAutoVideoMute)
    Q_PROPERTY(QString loginPath READ loginPath WRITE setLoginPath)
    Q_PROPERTY(QString loginToken READ loginToken WRITE setLoginToken)
    Q_PROPERTY(QString userToken READ userToken WRITE setUserToken)
    Q_PROPERTY(QString loginType READ loginType WRITE setloginType)
    Q_PROPERTY(QString userName READ userName WRITE setUserName)
    Q_PROPERTY(QString userPassword READ userPassword WRITE setUserPassword)
    Q_PROPERTY(QString code READ code WRITE setCode)
    Q_PROPERTY(QString type READ type WRITE setType)
    Q_PROPERTY(QString personId READ personId WRITE setPersonId)
    Q_PROPERTY(QString param READ param WRITE setParam)
    Q_PROPERTY(QString externalId READ externalId WRITE setExternalId)
    Q_PROPERTY(QString externalUserId READ externalUserId WRITE setExternalUserId)

public:
    Q_INVOKABLE explicit ZkAwakeEvent(QString scheme = QString(), ZkAwakeType type = ZkAwakeTypeNone);
    ~ZkAwakeEvent() override;

    ZkAwakeEvent* copy() const override;

    ZkAwakeType awakeType() const { return _awakeType; }
    // A meeting to join was named.
    bool valid() const;
    // Whether the launch named a mute choice; otherwise the user's default applies.
    bool autoAudioValid() const;
    bool autoVideoValid() const;

    // Applies the JSON parameter object of a "wxworklocal" launch URL.
    void dealwxlocal(const QString& json);

    Q_INVOKABLE QString pwd() const { return _pwd; }
    Q_INVOKABLE void setPwd(const QString& value) { _pwd = value; }
    Q_INVOKABLE QString uid() const { return _uid; }
    Q_INVOKABLE void setUid(const QString& value) { _uid = value; }
    Q_INVOKABLE QString topic() const { return _topic; }
    Q_INVOKABLE void setTopic(const QString& value) { _topic = value; }
    Q_INVOKABLE QString number() const { return _number; }
    Q_INVOKABLE void setNumber(const QString& value) { _number = value; }
    Q_INVOKABLE QString httpPort() const { return _httpPort; }
    Q_INVOKABLE void setHttpPort(const QString& value) { _httpPort = value; }
    Q_INVOKABLE QString httpsPort() const { return _httpsPort; }
    Q_INVOKABLE void setHttpsPort(const QString& value) { _httpsPort = value; }
    Q_INVOKABLE QString displayName() const { return _displayName; }
    Q_INVOKABLE void setDisplayName(const QString& value) { _displayName = value; }
    Q_INVOKABLE QString accessServer() const { return _accessServer; }
    Q_INVOKABLE void setAccessServer(const QString& value) { _accessServer = value; }
    Q_INVOKABLE bool withMcuDetect() const { return _withMcuDetect; }
    Q_INVOKABLE void setWithMcuDetect(bool value) { _withMcuDetect = value; }
    Q_INVOKABLE bool quitWhenCallFinish() const { return _quitWhenCallFinish; }
    Q_INVOKABLE void setQuitWhenCallFinish(bool value) { _quitWhenCallFinish = value; }
    Q_INVOKABLE bool autoAudioMute() const { return _autoAudioMute; }
    Q_INVOKABLE void setAutoAudioMute(bool value) { _autoAudioMute = value; }
    Q_INVOKABLE bool autoVideoMute() const { return _autoVideoMute; }
    Q_INVOKABLE void setAutoVideoMute(bool value) { _autoVideoMute = value; }
    Q_INVOKABLE QString loginPath() const { return _loginPath; }
    Q_INVOKABLE void setLoginPath(const QString& value) { _loginPath = value; }
    // The user token stands in for the login token whenever it is set.
    Q_INVOKABLE QString loginToken() const { return _userToken.isEmpty() ? _loginToken : _userToken; }
    Q_INVOKABLE void setLoginToken(const QString& value) { _loginToken = value; }
    Q_INVOKABLE QString userToken() const { return _userToken; }
    Q_INVOKABLE void setUserToken(const QString& value) { _userToken = value; }
    Q_INVOKABLE QString loginType() const { return _loginType; }
    Q_INVOKABLE void setloginType(const QString& value) { _loginType = value; }
    Q_INVOKABLE QString userName() const { return _userName; }
    Q_INVOKABLE void setUserName(const QString& value) { _userName = value; }
    Q_INVOKABLE QString userPassword() const { return _userPassword; }
    Q_INVOKABLE void setUserPassword(const QString& value) { _userPassword = value; }
    Q_INVOKABLE QString code() const { return _code; }
    Q_INVOKABLE void setCode(const QString& value) { _code = value; }
    // Hides QEvent::type() on this class; the event type is still reached through
    // a QEvent or ZkEvent pointer.
    Q_INVOKABLE QString type() const { return _type; }
    Q_INVOKABLE void setType(const QString& value) { _type = value; }
    Q_INVOKABLE QString personId() const { return _personId; }
    Q_INVOKABLE void setPersonId(const QString& value) { _personId = value; }
    Q_INVOKABLE QString param() const { return _param; }
    Q_INVOKABLE void setParam(const QString& value) { _param = value; }
    Q_INVOKABLE QString externalId() const { return _externalId; }
    Q_INVOKABLE void setExternalId(const QString& value) { _externalId = value; }
    Q_INVOKABLE QString externalUserId() const { return _externalUserId; }
    Q_INVOKABLE void setExternalUserId(const QString& value) { _externalUserId = value; }

private:
    void _readQuery();

    QString _scheme;
    QString _pwd;
    QString _uid;
    QString _topic;
    QString _number;
    QString _httpPort;
    QString _httpsPort;
    QString _displayName;
    QString _accessServer;
    bool _withMcuDetect = false;
    bool _quitWhenCallFinish = false;
    bool _autoAudioMute = false;
    bool _autoVideoMute = false;
    QString _loginPath;
    QString _loginToken;
    QString _userToken;
    QString _loginType;
    QString _userName;
    QString _userPassword;
    QString _code;
    QString _type;
    QString _personId;
    QString _param;
    QString _externalId;
    QString _externalUserId;
    bool _audioMuteGiven = false;
    bool _videoMuteGiven = false;
    ZkAwakeType _awakeType = ZkAwakeTypeNone;
};
