// The device-management agent path of the upgrade controller: in the sign-on
// edition on the office network the local agent downloads and installs.
#include "upgrade/DialogContext.h"

#include "app/ConfigurationManager.h"
#include "app/UIConfig.h"
#include "app/UILog.h"
#include "app/ZkSystemInfo.h"
#include "upgrade/AboutDialog.h"
#include "upgrade/UpgradeDialog.h"
#include "upgrade/upgrade_detail_dialog.h"

#include <QDesktopServices>
#include <QJsonObject>
#include <QJsonValue>
#include <QDebug>
#include <QTcpSocket>

namespace {
// The agent is reached over the loopback address, so only one running on this same machine can
// answer.
const char kMdmAgentHost[] = "127.0.0.1";
constexpr quint16 kMdmAgentPort = 8885;
const char kMdmMinimumAgent[] = "1.0.230816.1";
const char kMdmClientPackage[] = "com.qmb.linuxclient";
// Compared as text with the "code" of an agent message; on a match the message's "result" is the
// download percentage.
constexpr int kMdmPercentCode = 100;
} // namespace

// Nothing is cached, so the answer can differ from call to call. The network is asked about only
// once the login test has passed.
bool DialogContext::_isAgentPath() const
{
    return ConfigurationManager::isYolmLogin() && UIConfig::getInstance()->isOfficeNetwork();
}

// _onAgentProbed is called directly, so the choice between browser and agent is made before this
// method returns. Trimming strips the line end, so output holding nothing but white space arrives
// there as an empty version.
void DialogContext::_probeAgent()
{
    const QString pipeline = QStringLiteral("dpkg -l | grep sdm | awk -F ' ' '{if($0~\"\"ii && $2 == \"sdm\") print $3}'");
    _onAgentProbed(ZkSystemInfo::executeProcess(pipeline).trimmed());
}

// Picks the way to upgrade from checkType and the probed version. The tests run in order: the
// browser cases return first, and only what passes them opens the agent connection. After that a
// check from the home window sends the command, one from the settings shows the detail dialog, and
// any other type gets the connection alone.
void DialogContext::_onAgentProbed(const QString& agentVersion)
{
    const QUrl store = AboutDialog::storePageUrl();
    UILogImpl("UI", 2, "YOLM Upgrade: %s url = %s sdmVerStr = %s", __FUNCTION__, qUtf8Printable(store.toString()),
              qUtf8Printable(agentVersion));
    // An empty version means that the probe found no agent, so there is nothing to connect to.
    // Checks of type None or About go to the store page even when an agent was found.
    if (checkType == UpgradeCheckFromNone || checkType == UpgradeCheckFromAbout || agentVersion.isEmpty()) {
        UILogImpl("UI", 2, "YOLM Upgrade: %s show detail upgrade dialog open h5 before login", __FUNCTION__);
        _openBrowserUrl(store);
        return;
    }
    if (agentVersion < QString::fromLatin1(kMdmMinimumAgent)) {
        UILogImpl("UI", 2, "YOLM Upgrade: %s show detail upgrade dialog open h5 after login", __FUNCTION__);
        _openBrowserUrl(store);
        return;
    }
    UILogImpl("UI", 2, "YOLM Upgrade: %s show detail upgrade dialog _shouldUpdateWithDMD", __FUNCTION__);
    // Needed before the branches below, because the first of them reads mdmSocketConnected.
    // Repeated checks may call it freely: it returns at once while a connection stands.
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

// The signal goes out on every call, whether or not a browser could be opened, so the address can
// still be offered for copying by hand. The about box gets its hint only while visible, and
// aboutDialog is null outside init and close.
void DialogContext::_openBrowserUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
    if (aboutDialog && aboutDialog->isVisible())
        aboutDialog->showQMBOpenBrowser(true);
    emit sigShowManualCopyUrl();
}

// Starts the connection and hangs the handlers on the socket; mdmSocketConnected turns true only
// in the connected handler, not when connectToHost returns. The socket is a child of this
// controller, and as the context object of its own handlers it takes them with it when destroyed.
void DialogContext::_connectYOLMDownloadServerSocket()
{
    if (mdmSocketConnected) {
        UILogImpl("UI", 2, "YOLM => _connectYOLMDownloadServerSocket arleady connected!!!");
        return;
    }
    UILogImpl("UI", 2, "YOLM => _connectYOLMDownloadServerSocket");
    mdmSocket = new QTcpSocket(this);
    QTcpSocket* socket = mdmSocket;
    if (socket->state() == QAbstractSocket::ConnectedState) {
        UILogImpl("UI", 2, "YOLM => client already connected");
        socket->abort();
    } else if (socket->state() == QAbstractSocket::UnconnectedState) {
        socket->connectToHost(QString::fromLatin1(kMdmAgentHost), kMdmAgentPort, QIODevice::ReadWrite);
    } else {
        UILogImpl("UI", 2, "YOLM => It is not ConnectedState or UnconnectedState");
    }
    // The flag is set before the greeting goes out, and the greeting is the first frame written on
    // a new connection.
    connect(socket, &QTcpSocket::connected, socket, [this] {
        mdmSocketConnected = true;
        UILogImpl("UI", 2, "YOLM => socket _stateChanged  true");
        _sendWebResult(ZkMdmFrame::kGreeting, QStringLiteral("1"));
    }, Qt::DirectConnection);
    // Clearing the flag lets the next call of _connectYOLMDownloadServerSocket build a new socket.
    // mdmSocket is not reset here and points to the old one until then.
    connect(socket, &QTcpSocket::disconnected, socket, [this] {
        UILogImpl("UI", 2, "YOLM => socket _stateChanged  false");
        mdmSocketConnected = false;
    }, Qt::DirectConnection);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        if (socket->bytesAvailable() > 0)
            _recvMsg(socket->readAll());
    }, Qt::DirectConnection);
    connect(socket, &QAbstractSocket::errorOccurred, socket,
            [socket](QAbstractSocket::SocketError) {
                UILogImpl("UI", 2, "YOLM => socket Error  %s", qUtf8Printable(socket->errorString()));
            }, Qt::DirectConnection);
}

// newVersion must already hold the offered version when this is called, as it goes into the
// command as it stands.
QString DialogContext::_combineMDMMessage() const
{
    const QString command = ZkMdmFrame::upgradeCommand(newVersion, QString::fromLatin1(kMdmClientPackage));
    UILogImpl("UI", 2, "YOLM => _combineMDMMessage %s", qUtf8Printable(command));
    qDebug().noquote() << command;
    return command;
}

// The bytes sent come from ZkMdmFrame::encode alone; base64, check and length are worked out again
// just for the log. For the greeting "1" the base64 text is "MQ==", so the logged length is 4 plus
// kCheckSize.
void DialogContext::_sendWebResult(int type, const QString& data)
{
    UILogImpl("UI", 2, "YOLM => _sendWebResult type = %d  data = %s", type, qUtf8Printable(data));
    const QByteArray frame = ZkMdmFrame::encode(type, data);
    const QByteArray base64 = data.toUtf8().toBase64();
    const QByteArray check = ZkMdmFrame::strMd5_16(data);
    const QString length = QString::number(base64.size() + ZkMdmFrame::kCheckSize);
    qDebug() << "============================";
    qDebug() << base64 << check << length;
    qDebug() << "============================";
    UILogImpl("UI", 2, "YOLM => _sendWebResult strBase64 = %s", base64.constData());
    UILogImpl("UI", 2, "YOLM => _sendWebResult strMd5_16 = %s", check.constData());
    UILogImpl("UI", 2, "YOLM => _sendWebResult length = %s", qUtf8Printable(length));
    UILogImpl("UI", 2, "YOLM => _sendWebResult type = %d  data = %s", type, qUtf8Printable(data));
    // mdmSocket is null until the first connection attempt, and an empty frame is not written. The
    // connected flag is not tested here; the callers see to that.
    if (mdmSocket && !frame.isEmpty())
        mdmSocket->write(frame);
}

// Data that ZkMdmFrame::decode rejects is logged and dropped, and the dialogs keep their last
// status.
void DialogContext::_recvMsg(const QByteArray& data)
{
    UILogImpl("UI", 2, "YOLM => _recvMsg %s", data.constData());
    QJsonObject message;
    if (ZkMdmFrame::decode(data, &message))
        _onAgentMessage(message);
}

// Sorts messages by the presence of "code": without it the message is taken as the device id
// reply, which is logged and changes nothing else. With it the message updates the progress and
// the status text.
void DialogContext::_onAgentMessage(const QJsonObject& message)
{
    UILogImpl("UI", 2, "YOLM => containt code %d, containt result %d", message.contains(QStringLiteral("code")),
              message.contains(QStringLiteral("result")));
    if (!message.contains(QStringLiteral("code"))) {
        const QString deviceId = message.value(QStringLiteral("ResultContent")).toString();
        qDebug() << "设备唯一标识: " << deviceId;
        UILogImpl("UI", 2, "YOLM => _recvMsg deviceId = %s", qUtf8Printable(deviceId));
        return;
    }
    // toString() gives an empty string for a JSON number, so both values count only when sent as
    // strings.
    const QString code = message.value(QStringLiteral("code")).toString();
    const QString result = message.value(QStringLiteral("result")).toString();
    UILogImpl("UI", 2, "YOLM => _recvMsg code = %s content = %s", qUtf8Printable(code), qUtf8Printable(result));
    const QString status = ZkMdmFrame::statusText(code);
    // With code "100" and result "45", onDownloadPercent gets 45. A result that is not a whole
    // number becomes 0.
    if (code == QString::number(kMdmPercentCode))
        onDownloadPercent(result.toInt());
    UILogImpl("UI", 2, "YOLM => _recvMsg code = %s errStr = %s", qUtf8Printable(code), qUtf8Printable(status));
    // The status text is set for every code, the percentage one included, but only in dialogs on
    // screen; a hidden dialog does not catch up later.
    if (upgradeDialog && upgradeDialog->isVisible())
        upgradeDialog->setStatusContent(status);
    if (detailDialog && detailDialog->isVisible())
        detailDialog->setStatusContent(status);
}
