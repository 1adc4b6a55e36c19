#include "web/ZkOutLookService.h"

#include "app/QtJson.h"
#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "web/H5Manager.h"
#include "web/ZkWebView.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

const QString ZkOutLookService::GetShareInfo = QStringLiteral("OL_GET_SHAREINFO");
const QString ZkOutLookService::CreateMeeting = QStringLiteral("OL_CREATEMEETING");
const QString ZkOutLookService::StartMeeting = QStringLiteral("OL_START_MEETING");
const QString ZkOutLookService::CancelMeeting = QStringLiteral("OL_CANCEL_MEETING");
const QString ZkOutLookService::WithOutLogin = QStringLiteral("KESTRO_WITHOUT_LOGIN");
const QString ZkOutLookService::H5LoadCompleted = QStringLiteral("H5LoadCompleted");

namespace {
const QString kPluginType = QStringLiteral("KestroOutlookPlugin");

// The text escaped for a JavaScript string in single quotes: the add-in's
// data reaches the page function as its argument, never as script.
QString scriptLiteral(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // ["..."]: the JSON escapes are JavaScript ones; a single quote is not escaped there.
    return QString::fromUtf8(array.mid(2, array.size() - 4)).replace(QLatin1Char('\''), QStringLiteral("\\'"));
}
} // namespace

namespace {
ZkOutLookService* builtService = nullptr;

// Runs while the application object is being destroyed, before the web
// engine's own clean-up, which registered earlier: a program that never
// quits its event loop (a test) still loses the page first.
void shutdownBuiltService()
{
    if (builtService)
        builtService->shutdown();
}
} // namespace

ZkOutLookService* ZkOutLookService::getInstance()
{
    // Left to the end of the process; what it holds goes before the
    // application object (see shutdown).
    static ZkOutLookService* service = [] {
        builtService = new ZkOutLookService;
        qAddPostRoutine(shutdownBuiltService);
        return builtService;
    }();
    return service;
}

ZkOutLookService::ZkOutLookService()
{
    m_tcpHelper = new ZkTcpHelper(this);
    connect(m_tcpHelper, &ZkTcpHelper::recvMsg, this, &ZkOutLookService::recvMsg);
    connect(m_tcpHelper, &ZkTcpHelper::stateChanged, this, &ZkOutLookService::stateChanged);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ZkOutLookService::shutdown);
    // Tests and side-by-side runs move the link off the add-in's port.
    bool portGiven = false;
    const int port = qEnvironmentVariableIntValue("ZK_ADDIN_PORT", &portGiven);
    m_tcpHelper->listenLocalhost(portGiven && port >= 0 && port <= 65535 ? port : kPort);
}

void ZkOutLookService::shutdown()
{
    // The page and the sockets need the application object: gone with it.
    m_shutDown = true;
    if (m_tcpHelper)
        m_tcpHelper->stop();
    delete m_page;
    m_page = nullptr;
    m_requests.clear();
    m_busy = false;
}

void ZkOutLookService::initWeb()
{
    // The scheme handler comes first (the shell has installed it already).
    H5Manager::getInstance()->init();
    // A page without a view: it is never shown, and a view's renderer would
    // have to go long before the engine does.
    m_page = new ZkWebEnginePage(nullptr);
    m_page->setChannelObjects({{QStringLiteral("qtBridge"), this}});
}

bool ZkOutLookService::_signedIn() const
{
    return KorvSdkAdaptor::getInstance()->loginState() == KorvSDK::ZkLoginStateLoggedIn;
}

void ZkOutLookService::loadWeb()
{
    // A reload drops what the old page was doing: the request in hand runs
    // again once the new page is ready.
    if (!m_requests.isEmpty() && m_requests.head().subtype != StartMeeting)
        m_requests.head().handled = false;
    m_busy = false;
    _processNext();
    // The page is made when a request first needs it; once there, each sign-in
    // reloads it with the current server and language.
    if (m_page)
        _loadPage();
}

void ZkOutLookService::_loadPage()
{
    QUrl address(QString::fromUtf8(KorvSdkAdaptor::getInstance()->serverConfig().text3.c_str()));
    QUrlQuery query(address);
    query.removeQueryItem(QStringLiteral("locale"));
    query.addQueryItem(QStringLiteral("locale"), ZkApplicationObserver::instance()->currentLanguage());
    query.addQueryItem(QStringLiteral("isOutlookAddin"), QStringLiteral("true"));
    address.setQuery(query);
    m_page->load(address);
}

void ZkOutLookService::recvMsg(const QString& text)
{
    if (text.isEmpty())
        return;
    const QVariantMap fields = QtJson::parse(text).toMap();
    const QString type = fields.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("exit")) {
        // Withdraws the request in hand: its answer goes out without its id.
        if (!m_requests.isEmpty()) {
            Msg& head = m_requests.head();
            head.messageId.clear();
            head.subtype.clear();
            head.data.clear();
        }
        return;
    }
    if (type != kPluginType)
        return;
    Msg request;
    request.messageId = fields.value(QStringLiteral("messageId")).toString();
    request.type = kPluginType;
    request.subtype = fields.value(QStringLiteral("subtype")).toString();
    request.data = fields.value(QStringLiteral("data")).toString();
    request.rawText = text;
    if (m_requests.size() >= kMaxQueued)
        m_requests.removeLast();
    m_requests.enqueue(request);
    if (!_signedIn()) {
        // Kept: the next sign-in's home window serves it.
        emit needLogin();
        return;
    }
    _processNext();
}

void ZkOutLookService::_processNext()
{
    while (!m_busy && !m_requests.isEmpty() && _signedIn()) {
        Msg& head = m_requests.head();
        if (head.subtype == StartMeeting) {
            emit startMeeting();
            m_tcpHelper->sendMsg(head.rawText);
            m_requests.dequeue();
            continue;
        }
        if (head.subtype != GetShareInfo && head.subtype != CreateMeeting && head.subtype != CancelMeeting) {
            m_requests.dequeue();
            continue;
        }
        if (m_shutDown)
            return;
        m_busy = true;
        if (!m_page) {
            // The new page says "H5LoadCompleted" once it is ready.
            initWeb();
            _loadPage();
            return;
        }
        // Ready pages answer the probe; a page still loading says so itself.
        m_page->runJavaScript(QStringLiteral("NAPIControl()"), [this](const QVariant& result) {
            if (result.toString() == QLatin1String("success"))
                ScheduleMeetingResult(H5LoadCompleted);
        });
    }
}

void ZkOutLookService::ScheduleMeetingResult(const QString& str)
{
    // Only the service's own page speaks for the service.
    if (!m_page || !KorvSdkAdaptor::getInstance()->isServicePage(m_page->url())) {
        UILogImpl("UI", 1, "OutLook => answer of a page that is not the service's ignored");
        return;
    }
    if (str == H5LoadCompleted) {
        if (m_busy && !m_requests.isEmpty() && !m_requests.head().handled)
            _runAction();
        return;
    }
    const bool awaited = m_busy && !m_requests.isEmpty() && m_requests.head().handled;
    sendWebResult(str);
    if (awaited) {
        m_requests.dequeue();
        m_busy = false;
        _processNext();
    }
}

void ZkOutLookService::_runAction()
{
    Msg& head = m_requests.head();
    head.handled = true;
    if (head.subtype == GetShareInfo) {
        getShareInfo();
    } else if (head.subtype == CreateMeeting) {
        createSchedule(head.data);
    } else if (head.subtype == CancelMeeting) {
        cancelSchedule(head.data);
    } else {
        // Withdrawn meanwhile: nothing to run, nothing to answer.
        m_requests.dequeue();
        m_busy = false;
        _processNext();
    }
}

void ZkOutLookService::sendWebResult(const QString& result)
{
    if (!_signedIn())
        return;
    // The request in hand; an answer nobody waits for goes out with no id.
    Msg request;
    request.type = kPluginType;
    if (m_busy && !m_requests.isEmpty() && m_requests.head().handled)
        request = m_requests.head();
    QVariantMap reply;
    reply.insert(QStringLiteral("messageId"), request.messageId);
    reply.insert(QStringLiteral("type"), request.type);
    reply.insert(QStringLiteral("subtype"), request.subtype);
    reply.insert(QStringLiteral("data"), result);
    m_tcpHelper->sendMsg(QtJson::serializeStr(reply));
}

void ZkOutLookService::_runScript(const QString& script, const char* logFormat)
{
    if (!page())
        return;
    page()->runJavaScript(script, [logFormat](const QVariant& result) {
        UILogImpl("UI", 2, logFormat, result.toString().toUtf8().constData());
    });
}

void ZkOutLookService::getShareInfo()
{
    _runScript(QStringLiteral("getShareInfo()"), "OutLook => getShareInfo %s");
}

void ZkOutLookService::createSchedule(const QString& data)
{
    _runScript(QStringLiteral("createMeeting('%1')").arg(scriptLiteral(data)), "OutLook => createMeeting %s");
}

void ZkOutLookService::cancelSchedule(const QString& data)
{
    _runScript(QStringLiteral("delMeeting('%1')").arg(scriptLiteral(data)), "OutLook => delMeeting %s");
}

void ZkOutLookService::stateChanged(ZkTcpHelper::EpType type, ZkTcpHelper::State state, const QString& error)
{
    UILogImpl("UI", 2, "Outlook => socket %d %d %s", int(type), int(state), error.toUtf8().constData());
}
