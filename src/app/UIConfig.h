#pragma once

#include <QObject>
#include <QString>

// The address of the conferencing service the user chose, kept in the settings
// cache with built-in defaults, and a few process-wide flags about it.
class UIConfig : public QObject
{
    Q_OBJECT

public:
    struct ServerPort
    {
        QString serverName;
        QString httpPort;
        QString httpsPort;
        // Set when the user changed the server; the logout then applies it.
        bool needUpdateServer = false;
    };

    static UIConfig* getInstance();

    static QString defaultServerName();
    static QString defaultHttpPort();
    static QString defaultHttpsPort();

    void initConfig();
    void loadServerPortFromDB();
    void updateServerPortToDB();
    // Hands "server:httpsPort" to the SDK, then stores the settings.
    Q_INVOKABLE void updateRestServer();
    // Points the SDK at the public cloud; the stored server stays as it is.
    void forceToCloudServer();

    // Set when a meeting ended for a wrong password in an edition without a
    // login window; the password page then shows its error at once.
    void setWrongPassword(bool wrong) { m_wrongPassword = wrong; }
    bool isWrongPassword() const { return m_wrongPassword; }

    const ServerPort& serverPort() const { return m_serverPort; }
    QString serverName() const { return m_serverPort.serverName; }
    QString httpPort() const { return m_serverPort.httpPort; }
    QString httpsPort() const { return m_serverPort.httpsPort; }
    // Each stores the text as given; updateRestServer() then applies and keeps it.
    void setServerName(const QString& serverName) { m_serverPort.serverName = serverName; }
    void setHttpPort(const QString& port) { m_serverPort.httpPort = port; }
    void setHttpsPort(const QString& port) { m_serverPort.httpsPort = port; }
    // The REST server text the SDK expects: server name, ":", HTTPS port.
    QString restServerAddress() const;

    bool isZoneServer() const;
    bool isDefaultServer() const;
    QString getServerFromDB();
    QString getAppName() const;

    bool isNeedUpdateServer() const { return m_serverPort.needUpdateServer; }
    void setNeedUpdateServer(bool need) { m_serverPort.needUpdateServer = need; }
    bool isOfficeNetwork() const { return m_officeNetwork; }
    void setOfficeNetwork(bool office) { m_officeNetwork = office; }
    bool isSchemeMeeting() const { return m_schemeMeeting; }
    void setSchemeMeeting(bool scheme) { m_schemeMeeting = scheme; }

    void cleanOldVbCache();

private:
    UIConfig();

    // The stored text of key; when empty, the fallback, which is then stored.
    static QString _loadOrStoreDefault(const QString& key, const QString& fallback);

    ServerPort m_serverPort;
    bool m_wrongPassword = false;
    bool m_officeNetwork = false;
    bool m_schemeMeeting = false;
};
