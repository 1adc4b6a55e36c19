/*
 * Carries requests from a local socket to a hidden web page and the page's answers back. recvMsg()
 * stores the request, then asks for a login, answers a start request at once, or checks whether
 * the page is ready. Once it is, ScheduleMeetingResult() runs the page function that fits the
 * stored subtype; a later call with any other text is the answer, which goes to the add-in with
 * the stored message id. The single stored request ties these asynchronous steps together, so it
 * must stay intact until the answer is sent.
 */
#include "web/ZkOutLookService.h"

#include "app/QtJson.h"
#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "web/ZkAddInRequest.h"
#include "web/ZkWebEnginePage.h"

#include <QCoreApplication>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEngineView>

const QString ZkOutLookService::GetShareInfo = QStringLiteral("OL_GET_SHAREINFO");
const QString ZkOutLookService::CreateMeeting = QStringLiteral("OL_CREATEMEETING");
const QString ZkOutLookService::StartMeeting = QStringLiteral("OL_START_MEETING");
const QString ZkOutLookService::CancelMeeting = QStringLiteral("OL_CANCEL_MEETING");
const QString ZkOutLookService::WithOutLogin = QStringLiteral("KESTRO_WITHOUT_LOGIN");
const QString ZkOutLookService::H5LoadCompleted = QStringLiteral("H5LoadCompleted");

namespace {
const QString kPluginType = QStringLiteral("KestroOutlookPlugin");
const int kAddInPort = 10001;

// A plain pointer, because a post routine takes no argument and needs another way to the instance.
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
    // Fault mended: a static object is destroyed after the application
    // object, and its web view and sockets then crash the program's exit.
    // The bridge lives on the heap; shutdown() drops its page and stops the
    // server while the application and the web engine still exist.
    static ZkOutLookService* service = [] {
        builtService = new ZkOutLookService;
        qAddPostRoutine(shutdownBuiltService);
        return builtService;
    }();
    return service;
}

ZkOutLookService::ZkOutLookService()
{
    initWeb();
    tcpHelper = new ZkTcpHelper(this);
    request.type = kPluginType;
    connect(tcpHelper, &ZkTcpHelper::recvMsg, this, &ZkOutLookService::recvMsg);
    connect(tcpHelper, &ZkTcpHelper::stateChanged, this, &ZkOutLookService::stateChanged);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &ZkOutLookService::shutdown);
    // Comes last: the result of listening is emitted during this call, so stateChanged must
    // already be connected for it to be logged.
    tcpHelper->listenLocalhost(kAddInPort);
}

// Can run twice, from aboutToQuit and from the post routine. Clearing the pointer makes the second
// delete harmless and lets loadWeb(), recvMsg() and runScript() see that the page is gone.
void ZkOutLookService::shutdown()
{
    if (tcpHelper)
        tcpHelper->stop();
    delete view;
    view = nullptr;
}

void ZkOutLookService::initWeb()
{
    // Has no parent, so shutdown() has to delete it; the page below is its child and goes with it.
    view = new QWebEngineView(nullptr);
    // Safe form: the client's own page class offers "qtBridge" to the
    // service's pages only; a page of another host reached in the hidden view
    // cannot answer the add-in in the service's name.
    auto* page = new ZkWebEnginePage(view);
    // The service itself is the bridge object, so its public slots can be called from the page's
    // script. ScheduleMeetingResult() is how the page reports back.
    page->setChannelObjects({{QStringLiteral("qtBridge"), this}});
    view->setPage(page);
}

void ZkOutLookService::loadWeb()
{
    // A start request that recvMsg() held back for a missing login is still stored and gets its
    // answer here. Setting handled keeps another loadWeb() from starting it again.
    if (!handled && request.subtype == StartMeeting) {
        emit startMeeting();
        tcpHelper->sendMsg(request.rawText);
        handled = true;
    }
    if (view)
        _loadPage();
}

void ZkOutLookService::_loadPage()
{
    QUrl address(QString::fromUtf8(KorvSdkAdaptor::getInstance()->serverConfig().text3.c_str()));
    QUrlQuery query(address);
    // Removed first, so that the configured locale does not stay beside the new one:
    // "?locale=zh-CN" becomes "?locale=en_US&isOutlookAddin=true" when the language is "en_US".
    query.removeQueryItem(QStringLiteral("locale"));
    query.addQueryItem(QStringLiteral("locale"), ZkApplicationObserver::instance()->currentLanguage());
    query.addQueryItem(QStringLiteral("isOutlookAddin"), QStringLiteral("true"));
    address.setQuery(query);
    view->load(address);
}

void ZkOutLookService::recvMsg(const QString& text)
{
    if (text.isEmpty())
        return;
    const ZkAddInRequest::Fields fields = ZkAddInRequest::read(text);
    if (fields.type == request.type) {
        // Stored before the login check, so that the request is still there when loadWeb() runs
        // later.
        request.data = fields.data;
        request.subtype = fields.subtype;
        request.messageId = fields.messageId;
        request.rawText = text;
        if (KorvSdkAdaptor::getInstance()->loginState() != KorvSDK::ZkLoginStateLoggedIn) {
            emit needLogin();
            return;
        }
        if (fields.subtype == StartMeeting) {
            emit startMeeting();
            // The add-in's own text, sent back unchanged, is the reply to a start request.
            tcpHelper->sendMsg(text);
            handled = true;
            return;
        }
        if (!view)
            return;
        // The callback runs later and uses the request as it stands then. A page that is not ready
        // does not return "success"; the request then waits until H5LoadCompleted reaches
        // ScheduleMeetingResult().
        view->page()->runJavaScript(QStringLiteral("NAPIControl()"), [this](const QVariant& result) {
            if (result.toString() == QLatin1String("success"))
                ScheduleMeetingResult(H5LoadCompleted);
        });
    } else if (fields.type == QLatin1String("exit")) {
        request.messageId.clear();
        request.subtype.clear();
        request.data.clear();
    }
}

void ZkOutLookService::ScheduleMeetingResult(const QString& str)
{
    // This text means that the page is ready and is no answer. The request is kept after the
    // dispatch, since the reply still needs its messageId and subtype.
    if (str == H5LoadCompleted) {
        if (request.subtype == GetShareInfo) {
            getShareInfo();
            handled = true;
        } else if (request.subtype == CreateMeeting) {
            createSchedule(request.data);
            handled = true;
        } else if (request.subtype == CancelMeeting) {
            cancelSchedule(request.data);
            handled = true;
        }
        return;
    }
    // Must come before the clearing below, which wipes the fields that the reply is built from.
    sendWebResult(str);
    request.data.clear();
    request.messageId.clear();
    request.subtype.clear();
}

void ZkOutLookService::sendWebResult(const QString& result)
{
    request.data = result;
    QVariantMap reply;
    reply.insert(QStringLiteral("messageId"), request.messageId);
    reply.insert(QStringLiteral("type"), request.type);
    reply.insert(QStringLiteral("subtype"), request.subtype);
    reply.insert(QStringLiteral("data"), request.data);
    tcpHelper->sendMsg(QtJson::serializeStr(reply));
}

namespace {
void runScript(QWebEngineView* view, const QString& script, const char* logFormat)
{
    if (!view)
        return;
    // Only logs what the script call returns. The format is captured as a bare pointer and read
    // later, so callers must pass a string literal or other text that lives as long.
    view->page()->runJavaScript(script, [logFormat](const QVariant& result) {
        UILogImpl("UI", 2, logFormat, result.toString().toUtf8().constData());
    });
}
} // namespace

void ZkOutLookService::getShareInfo()
{
    runScript(view, QStringLiteral("getShareInfo()"), "OutLook => getShareInfo %s");
}

void ZkOutLookService::createSchedule(const QString& data)
{
    runScript(view, ZkAddInRequest::pageCall(QStringLiteral("createMeeting"), data), "OutLook => createMeeting %s");
}

void ZkOutLookService::cancelSchedule(const QString& data)
{
    runScript(view, ZkAddInRequest::pageCall(QStringLiteral("delMeeting"), data), "OutLook => delMeeting %s");
}

void ZkOutLookService::stateChanged(ZkTcpHelper::EpType type, ZkTcpHelper::State state, const QString& error)
{
    // The numbers are the enum values: "1 1" is a server that failed to listen, "0 2" an add-in
    // that disconnected.
    UILogImpl("UI", 2, "Outlook => socket %d %d %s", int(type), int(state), error.toUtf8().constData());
}
