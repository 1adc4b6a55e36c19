// Feeds arbitrary text to the readers of in-page scheme URLs, meeting-list
// links and live-chat addresses, and checks what they promise: a kestro
// request acts only on the first of its words in its text, a preview or browser link only
// comes from its own scheme, a meeting link is a call or a host request but
// never both, and a live-manager address keeps the chat address's host.

#include "app/ZkLaunchTextMask.h"
#include "web/ZkLiveManagerAddress.h"
#include "web/ZkWebSchemeReader.h"

#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

int actions(const ZkWebSchemeRequest& request)
{
    return int(request.liveStart) + int(request.liveCompereStart) + int(request.livePlayback) +
           int(request.thirdLogin) + int(request.openNotificationCenter) + int(request.noticeParent) +
           int(request.announcementHeight) + int(request.videoPreview) + int(request.fileDownload);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const QUrl url(text);
    const ZkWebSchemeRequest request = ZkWebSchemeReader::read(url);
    const QString scheme = url.scheme();
    // A kestro request is decided by the first of its words found anywhere in its text.
    const QString whole = url.toString();
    const bool kestroCall = scheme == QLatin1String("kestro") && !whole.contains(QLatin1String("noticeparent")) &&
                            whole.contains(QLatin1String("call"));
    const bool kestroHost = scheme == QLatin1String("kestro") && !whole.contains(QLatin1String("noticeparent")) &&
                            !whole.contains(QLatin1String("call")) && whole.contains(QLatin1String("hostmeeting"));

    check(actions(request) <= 1);
    if (!request.callNumber.isEmpty())
        check(scheme == QLatin1String("vostel-call") || kestroCall);
    if (!request.meetingNum.isEmpty())
        check(scheme == QLatin1String("vostel-controlmeeting") || kestroHost);
    if (request.fileDownload || request.thirdLogin || request.noticeParent || request.announcementHeight ||
        request.openNotificationCenter)
        check(scheme == QLatin1String("kestro"));
    if (request.videoPreview)
        check(scheme == QLatin1String("vostel-open"));
    if (request.liveStart)
        check(scheme == QLatin1String("vostel-call"));

    const ZkMeetingLink link = ZkWebSchemeReader::readMeetingLink(text);
    check(link.callNumber.isEmpty() || link.meetingNum.isEmpty());
    // The meeting list's link is a call wherever "call" stands in it, else a host request.
    if (!link.callNumber.isEmpty())
        check(text.contains(QLatin1String("call")));
    if (!link.meetingNum.isEmpty())
        check(!text.contains(QLatin1String("call")) && text.contains(QLatin1String("hostmeeting")));

    ZkLiveManagerAddress::Inputs inputs;
    inputs.chatUrl = QStringLiteral("https://live.example.test/nop/live/chat?") + text;
    inputs.securityKey = QStringLiteral("key");
    inputs.serverName = text.left(64);
    inputs.httpsPort = QStringLiteral("7443");
    inputs.httpPort = QStringLiteral("7001");
    const QUrl manager(ZkLiveManagerAddress::build(inputs));
    check(manager.host() == QLatin1String("live.example.test"));
    check(QUrlQuery(manager).queryItemValue(QStringLiteral("securityKey")) == QLatin1String("key"));
    check(!ZkLaunchTextMask::mask(manager.toString()).contains(QLatin1String("securityKey=key")));
    return 0;
}
