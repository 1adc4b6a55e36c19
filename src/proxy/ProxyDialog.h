#pragma once

#include "ui/framework/FramelessDialog.h"

#include <QString>
#include <QVariantMap>

class BaseLineEdit;
class BasePullWidget;
class ProxyAlert;
class QLabel;
class ZkProgressHUD;

namespace Ui {
class ProxyDialog;
}

// The proxy settings of the client: an HTTP proxy for the SDK and the
// application's own traffic, a forced media address and a SOCKS5 proxy with
// a connection test. The set is kept as one JSON object under
// ZkCacheKey::proxy(); start-up applies it once (setProxyFormCache), and the
// dialog stores a change and restarts the client, so that the SDK starts with
// it. Only the HTTP page is offered; the other two pages are still built and
// their stored values pass through every save unchanged.
//
// Openers create it without a parent and run it with exec.
class ProxyDialog : public FramelessDialog
{
    Q_OBJECT

public:
    // The stored set. Kinds: 0 none, 1 manual, 2 (HTTP only) the system's
    // proxy as found when the setting was made.
    struct ProxySetting
    {
        int type = 0;
        QString host;
        int port = 0;
        int udpType = 0;
        QString udpHost;
        int udpPort = 0;
        int socks5Type = 0;
        QString socks5Host;
        int socks5Port = 0;
        QString username;
        QString password;
        bool authChecked = false;
        // Not shown or set anywhere; kept as it was read.
        QString displayName;

        // Missing members read as 0, empty or false; text that is not a JSON
        // object leaves every field at its default.
        static ProxySetting fromJson(const QString& text);
        static ProxySetting fromMap(const QVariantMap& map);
        // Always all thirteen members.
        QString toJson() const;
    };

    explicit ProxyDialog(QWidget* parent = nullptr);
    ~ProxyDialog() override;

    // Start-up: applies the stored set to the SDK and the application.
    static void setProxyFormCache();
    // Applies one proxy set: the HTTP proxy for kinds 1 and 2, the media
    // address and the SOCKS5 proxy (with its credentials) for kind 1.
    static void applyProxySetting(const ProxySetting& setting);
    // The stored set with the SOCKS5 password from its vault. A password
    // still found in the stored text is moved into the vault first.
    static ProxySetting readStoredSetting();

public slots:
    void onCmbTypeChanged(int index);
    void onCmbTypeUDPChanged(int index);
    void onCmbTypeSocks5Changed(int index);
    void onLE1Edit(const QString& str);
    void onLE2Edit(const QString& str);
    void onUdpHostTextChanged(const QString& str);
    void onUdpPortTextChanged(const QString& str);
    void onSocks5HostTextChanged(const QString& str);
    void onSocks5PortTextChanged(const QString& str);
    void onBTOKClicked();
    // Hands the system's HTTP proxy to the SDK as it is and closes the dialog.
    void onBTREClicked();
    void onUdpOkBtnClicked();
    void onSocks5OkBtnClicked();
    void onSocks5TestBtnClicked();
    void onSocks5AuthStateChanged(bool isChecked);
    void onTabIndexChanged(int index);
    void showListView();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Applies the record's HTTP proxy to the SDK and the application.
    void _changeProxy();
    void _readCacheForProxy();
    void _setCacheForProxy();
    void _loadProxyDefaultSetting();
    void _loadUdpDefaultSetting();
    void _loadSocks5DefaultSetting();
    QString _getSocksProxyValidateErrorString(const QString& errorCode) const;
    void _showProxyAlert(const QString& errorCode);
    void _onSocksProxyValidateCompleted(const QString& errorCode);
    void _setLineEditArrow(BaseLineEdit* lineEdit);
    void _setWrapContent(QLabel* label, QString text);
    void _resetNormal();
    void _resetMedium();
    void _resetExpand();
    void _onListClicked(BaseLineEdit* field, int row);
    void _closeListView();
    void _setSocks5ButtonsEnabled(bool enabled);
    // Restarts the client so that the SDK starts with the stored set.
    void _restart();

    static void _applyHttpProxy(const QString& host, int port, const char* caller);
    static void _setApplicationProxy(const QString& host, int port, const char* caller);
    static QString _kindText(int kind);

    enum SizeState
    {
        SizeNormal = 0,
        SizeMedium = 1,
        SizeExpanded = 2,
    };

    Ui::ProxyDialog* ui = nullptr;
    ProxySetting _proxySetting;
    int _httpType = 0;
    int _udpType = 0;
    int _socks5Type = 0;
    BasePullWidget* _pullWidget = nullptr;
    ProxyAlert* _proxyAlert = nullptr;
    ZkProgressHUD* _progressHUD = nullptr;
    SizeState _sizeState = SizeNormal;
};
