// Feeds arbitrary text to the readers of in-page scheme URLs, meeting-list
// links and live-chat addresses, and checks what they promise: a kestro
// request acts only on its own host's word, a preview or browser link only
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
    const QString word = url.host().toLower();

    check(actions(request) <= 1);
    if (!request.callNumber.isEmpty())
        check(scheme == QLatin1String("vostel-call") ||
              (scheme == QLatin1String("kestro") && (word == QLatin1String("call") || word == QLatin1String("calluserroom"))));
    if (!request.meetingNum.isEmpty())
        check(scheme == QLatin1String("vostel-controlmeeting") ||
              (scheme == QLatin1String("kestro") && word == QLatin1String("hostmeeting")));
    if (request.fileDownload || request.thirdLogin || request.noticeParent || request.announcementHeight ||
        request.openNotificationCenter)
        check(scheme == QLatin1String("kestro"));
    if (request.videoPreview)
        check(scheme == QLatin1String("vostel-open"));
    if (request.liveStart)
        check(scheme == QLatin1String("vostel-call"));

    const ZkMeetingLink link = ZkWebSchemeReader::readMeetingLink(text);
    check(link.callNumber.isEmpty() || link.meetingNum.isEmpty());
    const QString linkWord = ZkWebSchemeReader::kestroWord(text);
    if (!link.callNumber.isEmpty())
        check(linkWord == QLatin1String("call") || linkWord == QLatin1String("calluserroom"));
    if (!link.meetingNum.isEmpty())
        check(linkWord == QLatin1String("hostmeeting"));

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
