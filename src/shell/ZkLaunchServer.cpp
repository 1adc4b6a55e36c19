/*
 * Decides whether a launch link may change the stored server. linkServer() takes the address out
 * of the link, check() compares it with the current one, and an instance puts the question to the
 * user. A button press and a closed dialog both end in _answer(), which stores an accepted server
 * before it emits sigAnswered.
 */
#include "shell/ZkLaunchServer.h"

#include "app/UIConfig.h"
#include "app/UILog.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkTools.h"
#include "ui/widgets/ZkDialog.h"

#include <QEvent>

namespace {
// Sign of the second button; the first, cancel, is 0 like a rejected dialog.
constexpr int kSwitchSign = 1;
} // namespace

ZkLaunchServer::Verdict ZkLaunchServer::check(const QString& host, const QString& port,
                                              const QString& currentHost, const QString& currentPort)
{
    // Tested before validation, so that a link without a server is not reported as Malformed.
    if (host.isEmpty())
        return NoServer;
    if (!ZkTools::isValidServerHost(host) || !ZkTools::isValidServerPort(port))
        return Malformed;
    // Host names do not depend on letter case, ports not on leading zeros.
    if (host.compare(currentHost, Qt::CaseInsensitive) == 0 && port.toInt() == currentPort.toInt())
        return Unchanged;
    return Different;
}

void ZkLaunchServer::linkServer(const ZkAwakeEvent& link, const QString& currentPort, QString* host, QString* port)
{
    // Both outputs are set up front: a link type not handled below leaves the host empty, which
    // check() answers with NoServer.
    host->clear();
    *port = currentPort;
    switch (link.awakeType()) {
    case ZkAwakeTypeJoinMeeting:
    case ZkAwakeTypeWXLocal:
        *host = link.accessServer();
        // Fault mended: a link without a port stored the server as "host:",
        // which no request reaches; the stored port stays.
        if (!link.httpsPort().isEmpty())
            *port = link.httpsPort();
        break;
    default:
        break;
    }
}

ZkLaunchServer::ZkLaunchServer(const QString& host, const QString& port, QObject* parent)
    : QObject(parent), m_host(host), m_port(port)
{
}

ZkLaunchServer::~ZkLaunchServer()
{
    if (m_dialog)
        m_dialog->deleteLater();
}

ZkDialog* ZkLaunchServer::dialog() const
{
    return m_dialog.data();
}

void ZkLaunchServer::ask(bool wait)
{
    const UIConfig* config = UIConfig::getInstance();
    auto* dialog = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons);
    // Set before the dialog is shown, because eventFilter() recognises the dialog by this pointer.
    m_dialog = dialog;
    dialog->setTitle(tr("切换服务器"));
    dialog->setMessage(tr("会议链接要求连接服务器 %1:%2，当前服务器为 %3:%4。请确认链接来源可信后再切换。")
                           .arg(m_host, m_port, config->serverName(), config->httpsPort()));
    // The order counts: kSwitchSign is the second button's sign, so swapping these two would make
    // cancel switch the server.
    dialog->addButton(tr("取消"), ZkDialogButton::White);
    dialog->addButton(tr("切换"), ZkDialogButton::Blue);
    connect(dialog, &QDialog::finished, this, [this](int result) { _answer(result == kSwitchSign); });
    // The close button and the window manager close the dialog without finishing it.
    dialog->installEventFilter(this);
    UILogImpl("UI", 2, "Scheme: %s server %s:%s waits for the user", __func__, qUtf8Printable(m_host),
              qUtf8Printable(m_port));
    dialog->showCenter(nullptr, wait);
}

bool ZkLaunchServer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog && event->type() == QEvent::Close)
        _answer(false);
    return QObject::eventFilter(watched, event);
}

void ZkLaunchServer::_answer(bool switched)
{
    // One dialog can deliver both a finished signal and a Close event; the first answer stands and
    // the signal goes out once.
    if (m_answered)
        return;
    m_answered = true;
    // Deferred, because this runs inside the dialog's own signal or event handling.
    if (m_dialog)
        m_dialog->deleteLater();
    UILogImpl("UI", 2, "Scheme: %s server %s:%s %s", __func__, qUtf8Printable(m_host), qUtf8Printable(m_port),
              switched ? "accepted" : "declined");
    if (switched) {
        UIConfig* config = UIConfig::getInstance();
        config->setServerName(m_host);
        config->setHttpsPort(m_port);
        config->updateRestServer();
    }
    // Emitted last, so that receivers already find the new server in UIConfig.
    emit sigAnswered(switched);
}
