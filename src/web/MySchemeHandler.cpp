#include "web/MySchemeHandler.h"

#include "app/UILog.h"
#include "web/ZkWebSchemeReader.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebView.h"

#include <QWebEngineUrlRequestJob>

MySchemeHandler::MySchemeHandler(QObject* parent)
    : QWebEngineUrlSchemeHandler(parent)
{
}

void MySchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    const QUrl initiator = job->initiator();
    // A closing request of an interactive-tool page asks nothing of the
    // client: it stays unanswered.
    if (url.scheme() == QLatin1String("vostel-close"))
        return;
    // Fault mended: a page whose own navigation to one of these schemes was
    // left unanswered stays in that navigation for good, and its later calls
    // on "qtBridge" no longer reach the client (the notice's detail button
    // did nothing once the page had reported its height). Failed as aborted,
    // the page stays where it is and keeps working. Answered before the
    // signals: a receiver may tear the page down.
    job->fail(QWebEngineUrlRequestJob::RequestAborted);

    const ZkWebSchemeRequest request = ZkWebSchemeReader::read(url);
    // Safe form: only pages of the service's own hosts may start calls or
    // open addresses in the user's name; a page reached by a link may not.
    // The sign-on window checks its own state on a third-party callback.
    if (!ZkWebView::isServicePage(initiator) && !request.thirdLogin) {
        UILogImpl("UI", 2, "%s ignored, initiator = %s, url = %s", "requestStarted",
                  ZkWebUrlLog::masked(initiator).constData(), ZkWebUrlLog::masked(url).constData());
        return;
    }

    if (request.liveStart)
        emit sigLiveStart(request.text);
    if (request.liveCompereStart)
        emit sigLiveCompereStart(request.text);
    if (request.livePlayback)
        emit sigLivePlayback(request.text);
    if (request.videoPreview)
        emit sigVideoPreview(request.previewUrl);
    if (request.noticeParent)
        emit sigNoticeParentCallback(request.text, request.noticeCallback, request.noticeFromPage);
    if (request.fileDownload)
        emit sigFileDownloadUrl(request.downloadUrl);
    if (request.thirdLogin)
        emit sigThirdLogin(request.text);
    if (request.announcementHeight)
        emit sigAnnouncementWebHeight(request.height);
    if (request.openNotificationCenter)
        emit sigOpenNotificationCenter();
    if (!request.callNumber.isEmpty())
        emit sigMeetingStart(request.callNumber, request.scheduledMeetingId);
    if (!request.meetingNum.isEmpty())
        emit sigCompereStart(request.scheduledMeetingId, request.meetingNum, request.name);
}
