#include "web/MySchemeHandler.h"

#include "app/UILog.h"
#include "web/ZkWebSchemeReader.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebView.h"

MySchemeHandler::MySchemeHandler(QObject* parent)
    : QObject(parent)
{
}

void MySchemeHandler::requestStarted(const QUrl& url, const QUrl& initiator)
{
    const ZkWebSchemeRequest request = ZkWebSchemeReader::read(url);
    // The sign-on window checks its own state on a third-party callback.
    const bool started = ZkWebView::isServicePage(initiator) || request.thirdLogin;
    if (!started) {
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
