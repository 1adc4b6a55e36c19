#pragma once

#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkTypes.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

namespace KorvSDK {
class IKorvSDK;
}
struct ZaZozevuvAzuConfigs;
class Kwayland;

// The one door to the conferencing SDK: loads the library, initialises it with
// this object as its callback receiver, forwards requests and writes the SDK log.
class KorvSdkAdaptor : public QObject, public KorvSDK::IKorvSDKCallbacks
{
    Q_OBJECT

public:
    static KorvSdkAdaptor* getInstance();

    // Loads and initialises the SDK. Returns 2 when the library or its instance
    // is missing, otherwise the SDK's own result.
    int init(const ZaZozevuvAzuConfigs& configs);
    // Closes the SDK once; further calls do nothing until the next init.
    void shutdown();
    // True once shut down; false while no SDK instance exists.
    bool isSdkClosed() const;
    void reboot();

    // Lines reach the SDK log only between init and shutdown; they may come
    // from any thread.
    void log(const QString& line);
    void log(const char* line);

    // host:port of the REST server; without an SDK instance nothing happens.
    void updateRestServer(const QString& address);
    QString getCloudServer() const;
    // Hands the SDK the user agent built from the desktop size.
    void setUserAgent();

    KorvSDK::ZkLoginState loginState() const { return m_loginState; }

    // Tests hand in an SDK instance, which init then uses instead of the
    // library, or name the library file to load in place of "librtcsdk.so".
    static void setSdkInstanceForTesting(KorvSDK::IKorvSDK* sdk);
    static void setSdkLibraryForTesting(const QString& fileName);

signals:
    void initResult(int result);

private:
    struct StartupRecord;

    KorvSdkAdaptor();
    ~KorvSdkAdaptor() override;

    bool _acquireSdk();
    // Points `field` at a kept copy of `value`.
    void _keepText(QByteArray& storage, const QByteArray& value, const char*& field);
    QString _chooseLogDirectory(const QString& configured, QStringList& logLines);
    void _createWaylandCapture();

    static void _reportLoadFailure(const QString& title, const QString& text);
    static QString _uiLanguage();

    static KorvSDK::IKorvSDK* s_sdkForTesting;
    static QString s_sdkLibraryForTesting;

    std::atomic<KorvSDK::IKorvSDK*> m_sdk{nullptr};
    // Read by log() from any thread.
    std::atomic<bool> m_sdkClosed{true};
    bool m_libraryLoaded = false;
    KorvSDK::ZkLoginState m_loginState = KorvSDK::ZkLoginStateLoggedOut;
    std::unique_ptr<StartupRecord> m_startup;
    QByteArray m_userAgent;
    bool m_isWayland = false;
    Kwayland* m_wayland = nullptr;
};
