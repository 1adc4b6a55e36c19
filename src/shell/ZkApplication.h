#pragma once

#include "app/QtSingleApplication.h"
#include "app/ZkSystemInfo.h"
#include "sdk/ZaZozevuvAzuConfigs.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

class ZkAwakeEvent;

// The application object: one instance per user. The first instance initialises
// the SDK and turns its launch text into a wake-up event; a second start only
// keeps that text for main to forward to the running instance.
class ZkApplication : public QtSingleApplication
{
    Q_OBJECT
    Q_PROPERTY(QString language READ language)

public:
    ZkApplication(const QString& appId, int& argc, char** argv);

    static ZkApplication* instance();

    // What a second start sends when it has no launch text: raise the window.
    static QString wakeUpMessage();
    // What this start forwards to the running client: its launch text, else
    // (no text, or one that is no launch URL) the wake-up message.
    QString forwardedMessage() const;

    // The bank edition's notice that meetings start from the bank's page.
    void showBankNotice();

    // The interface language code: "zh_CN", "en_US" or "zh_TW".
    static QString language();
    // Language code to display name of every offered language.
    static QMap<QString, QString> supportedLanguages();

    void setSystemRequiredFlag(QFlags<ZkSystemInfo::SystemRequiredFlag> flags, bool on);
    int systemRequiredFlags() const { return _systemRequiredFlags; }
    bool reboot();
    void updateAppFont();

    // Builds the argument list of a restarted process from this one's arguments
    // (program path first): every "reboot" is dropped and one put in front.
    static QStringList rebootArguments(QStringList arguments);
    // The first argument of a restarted process.
    static QString rebootArgument();

public slots:
    void onSchemeReceived(const QString& url);

private:
    void _waitForPreviousInstance(QStringList& arguments);
    void _initFirstInstance();
    void _followApplicationObserver();
    void _onTrayQuit();
    void _onLanguageChanged(const QString& language);
    // True when the launch waits for the user to accept the URL's server.
    bool _awaitsLaunchServer(ZkAwakeEvent* event);
    void _launch(ZkAwakeEvent* event);
    // Takes the bank edition's start-up notice away, if it is up.
    void _closeBankNotice();
    void _dispatch(ZkAwakeEvent* event);

    QString _schemeArgument;
    QPointer<QWidget> _bankNotice;
    int _systemRequiredFlags = 0;
    ZaZozevuvAzuConfigs _startupConfigs;
};
