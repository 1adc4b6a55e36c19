// The device-management agent path of the upgrade controller: in the sign-on
// edition on the office network the local agent downloads and installs.
#include "upgrade/DialogContext.h"

#include "app/ConfigurationManager.h"
#include "app/UIConfig.h"
#include "app/UILog.h"
#include "upgrade/AboutDialog.h"
#include "upgrade/UpgradeDialog.h"
#include "upgrade/ZkUpgradeVersion.h"
#include "upgrade/upgrade_detail_dialog.h"

#include <QDesktopServices>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QTcpSocket>

namespace {
const char kMdmAgentHost[] = "127.0.0.1";
constexpr quint16 kMdmAgentPort = 8885;
const char kMdmMinimumAgent[] = "1.0.230816.1";
const char kMdmClientPackage[] = "com.qmb.linuxclient";
const char kMdmAgentPackage[] = "sdm";
const char kMdmInstalledAbbrev[] = "ii";
constexpr int kMdmPercentCode = 100;
} // namespace

bool DialogContext::_isAgentPath() const
{
    return ConfigurationManager::isYolmLogin() && UIConfig::getInstance()->isOfficeNetwork();
}

void DialogContext::_probeAgent()
{
    // The package database query can take a while: it must not hold the
    // window, and only one runs at a time.
    if (m_agentProbe)
        return;
    auto* probe = new QProcess(this);
    m_agentProbe = probe;
    connect(probe, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, probe](int code, QProcess::ExitStatus status) {
                QString version;
                if (status == QProcess::NormalExit && code == 0) {
                    const QStringList fields =
                        QString::fromUtf8(probe->readAllStandardOutput()).trimmed().split(QLatin1Char('\t'));
                    if (fields.size() == 2 && fields.at(0).trimmed() == QLatin1String(kMdmInstalledAbbrev))
                        version = fields.at(1).trimmed();
                }
                probe->deleteLater();
                _onAgentProbed(version);
            });
    connect(probe, &QProcess::errorOccurred, this, [this, probe](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        probe->deleteLater();
        _onAgentProbed(QString());
    });
    probe->start(QStringLiteral("dpkg-query"),
                 {QStringLiteral("-W"), QStringLiteral("-f=${db:Status-Abbrev}\t${Version}"),
                  QString::fromLatin1(kMdmAgentPackage)});
}

void DialogContext::_onAgentProbed(const QString& agentVersion)
{
    const QUrl store = AboutDialog::storePageUrl();
    UILogImpl("UI", 2, "YOLM Upgrade: %s url = %s sdmVerStr = %s", __FUNCTION__, qUtf8Printable(store.toString()),
              qUtf8Printable(agentVersion));
    if (checkType == UpgradeCheckFromNone || checkType == UpgradeCheckFromAbout || agentVersion.isEmpty()) {
        UILogImpl("UI", 2, "YOLM Upgrade: %s show detail upgrade dialog open h5 before login", __FUNCTION__);
        _openBrowserUrl(store);
        return;
    }
    if (ZkUpgradeVersion::compare(agentVersion, QString::fromLatin1(kMdmMinimumAgent)) < 0) {
        UILogImpl("UI", 2, "YOLM Upgrade: %s show detail upgrade dialog open h5 after login", __FUNCTION__);
        _openBrowserUrl(store);
        return;
    }
    UILogImpl("UI", 2, "YOLM Upgrade: %s show detail upgrade dialog _shouldUpdateWithDMD", __FUNCTION__);
    _connectYOLMDownloadServerSocket();
    if (checkType == UpgradeCheckFromHome) {
        UILogImpl("UI", 2, "YOLM Upgrade: %s emit home", __FUNCTION__);
        if (mdmSocketConnected) {
            UILogImpl("UI", 2, "YOLM ====>>>>> 0");
            _sendWebResult(ZkMdmFrame::kMessage, _combineMDMMessage());
        }
    } else if (checkType == UpgradeCheckFromSetting) {
        UILogImpl("UI", 2, "YOLM Upgrade: %s show detail upgrade dialog", __FUNCTION__);
        showDetailUpgradeDialog();
    }
}

void DialogContext::_openBrowserUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
    if (aboutDialog && aboutDialog->isVisible())
        aboutDialog->showQMBOpenBrowser(true);
    emit sigShowManualCopyUrl();
}

void DialogContext::_connectYOLMDownloadServerSocket()
{
    if (mdmSocketConnected) {
        UILogImpl("UI", 2, "YOLM => _connectYOLMDownloadServerSocket arleady connected!!!");
        return;
    }
    // One connection: a socket still trying is reused, a dead one replaced.
    if (mdmSocket && mdmSocket->state() != QAbstractSocket::UnconnectedState)
        return;
    UILogImpl("UI", 2, "YOLM => _connectYOLMDownloadServerSocket");
    if (mdmSocket)
        mdmSocket->deleteLater();
    m_mdmReader = ZkMdmFrame::Reader();
    mdmSocket = new QTcpSocket(this);
    QTcpSocket* socket = mdmSocket;
    connect(socket, &QTcpSocket::connected, socket, [this] {
        mdmSocketConnected = true;
        UILogImpl("UI", 2, "YOLM => socket _stateChanged  true");
        _sendWebResult(ZkMdmFrame::kGreeting, QStringLiteral("1"));
    });
    connect(socket, &QTcpSocket::disconnected, socket, [this] {
        UILogImpl("UI", 2, "YOLM => socket _stateChanged  false");
        mdmSocketConnected = false;
    });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        if (socket->bytesAvailable() > 0)
            _recvMsg(socket->readAll());
    });
    connect(socket, &QAbstractSocket::errorOccurred, socket,
            [socket](QAbstractSocket::SocketError) {
                UILogImpl("UI", 2, "YOLM => socket Error  %s", qUtf8Printable(socket->errorString()));
            });
    socket->connectToHost(QString::fromLatin1(kMdmAgentHost), kMdmAgentPort, QIODevice::ReadWrite);
}

QString DialogContext::_combineMDMMessage() const
{
    const QString command = ZkMdmFrame::upgradeCommand(newVersion, QString::fromLatin1(kMdmClientPackage));
    UILogImpl("UI", 2, "YOLM => _combineMDMMessage %s", qUtf8Printable(command));
    return command;
}

void DialogContext::_sendWebResult(int type, const QString& data)
{
    UILogImpl("UI", 2, "YOLM => _sendWebResult type = %d  data = %s", type, qUtf8Printable(data));
    if (data.isEmpty())
        return;
    const QByteArray frame = ZkMdmFrame::encode(type, data);
    if (!mdmSocket || frame.isEmpty())
        return;
    UILogImpl("UI", 2, "YOLM => _sendWebResult length = %d", frame.size() - ZkMdmFrame::kHeaderSize);
    mdmSocket->write(frame);
}

void DialogContext::_recvMsg(const QByteArray& data)
{
    UILogImpl("UI", 2, "YOLM => _recvMsg %d bytes", data.size());
    for (const QJsonObject& message : m_mdmReader.feed(data))
        _onAgentMessage(message);
}

void DialogContext::_onAgentMessage(const QJsonObject& message)
{
    UILogImpl("UI", 2, "YOLM => contains code %d, contains result %d", message.contains(QStringLiteral("code")),
              message.contains(QStringLiteral("result")));
    if (!message.contains(QStringLiteral("code"))) {
        // The device's identifier: no business of the log.
        UILogImpl("UI", 2, "YOLM => _recvMsg device identifier received");
        return;
    }
    const QString code = message.value(QStringLiteral("code")).toString();
    const QString result = message.value(QStringLiteral("result")).toString();
    const QString status = ZkMdmFrame::statusText(code);
    if (code == QString::number(kMdmPercentCode))
        onDownloadPercent(qBound(0, result.toInt(), 100));
    UILogImpl("UI", 2, "YOLM => _recvMsg code = %s errStr = %s", qUtf8Printable(code.left(16)),
              qUtf8Printable(status));
    if (upgradeDialog && upgradeDialog->isVisible())
        upgradeDialog->setStatusContent(status);
    if (detailDialog && detailDialog->isVisible())
        detailDialog->setStatusContent(status);
    if (ZkMdmFrame::isFinalCode(code))
        _endAgentUpgrade();
}

void DialogContext::_endAgentUpgrade()
{
    // The agent is done: the next check asks the service again, and nothing
    // is left for going offline or quitting to stop.
    const bool showedProgress = isDownloading && upgradetype == ZkUpgradeState::Idle;
    isDownloading = false;
    lastLoggedPercent = 0;
    if (upgradetype != ZkUpgradeState::Downloading && !showedProgress)
        return;
    UILogImpl("UI", 2, "YOLM => agent upgrade ended");
    // Also brings the views that followed the progress back to rest.
    _setState(ZkUpgradeState::Idle);
}
