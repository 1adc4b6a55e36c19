/*
 * Turns URL text into request fields, mostly by case-sensitive substring search; QUrlQuery serves
 * only the notice fields. read() chooses what to fill by scheme and, for "kestro", by a word in
 * the text, while readMeetingLink() goes by words alone. Both use _readCall(), and both use
 * _readHost(), so a change to either helper affects in-page URLs and meeting-list links alike. No
 * state is kept between calls.
 */
#include "web/ZkWebSchemeReader.h"

#include <QByteArray>
#include <QUrl>
#include <QUrlQuery>

namespace {
constexpr int kCountryCodeLength = 4;

// The rest of the text after `key`, or empty when the key is absent.
QString restAfter(const QString& text, const QString& key)
{
    const int at = text.indexOf(key);
    return at < 0 ? QString() : text.mid(at + key.size());
}
} // namespace

// The first match counts, even inside a longer key, so callers pass `key` with its "=". With
// "number=12&x=3" the key "number=" gives "12".
QString ZkWebSchemeReader::valueOf(const QString& text, const QString& key)
{
    const int at = text.indexOf(key);
    if (at < 0)
        return QString();
    const int start = at + key.size();
    const int end = text.indexOf(QLatin1Char('&'), start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

QString ZkWebSchemeReader::decodeBase64Text(const QString& text)
{
    QByteArray bytes = QByteArray::fromBase64(text.toUtf8());
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}

// "number=" is preferred to "uid="; with neither, callNumber keeps what the caller passed in,
// which is empty for both callers.
void ZkWebSchemeReader::_readCall(const QString& text, QString& callNumber, QString& scheduledMeetingId)
{
    if (text.contains(QLatin1String("number="))) {
        callNumber = valueOf(text, QStringLiteral("number="));
        // The code goes in front whatever the order in the text: "number=123&cCode=+086" gives
        // "+086123".
        if (text.contains(QLatin1String("cCode=")))
            callNumber.prepend(restAfter(text, QStringLiteral("cCode=")).left(kCountryCodeLength));
    } else if (text.contains(QLatin1String("uid="))) {
        // The key is part of the value: the service tells a user id by it.
        const QString fromKey = text.mid(text.indexOf(QLatin1String("uid=")));
        // Cut at the next "&", or kept whole without one: "uid=7&a=1" gives "uid=7".
        callNumber = fromKey.left(fromKey.indexOf(QLatin1Char('&')) < 0 ? fromKey.size()
                                                                          : fromKey.indexOf(QLatin1Char('&')));
    }
    scheduledMeetingId = valueOf(text, QStringLiteral("scheduledMeetingId="));
}

void ZkWebSchemeReader::_readHost(const QString& text, ZkWebSchemeRequest& request)
{
    request.meetingNum = valueOf(text, QStringLiteral("number="));
    // Taken to the end of the text, so a title holding "&" stays whole: "title=A&B" gives "A&B".
    request.name = restAfter(text, QStringLiteral("title="));
    request.scheduledMeetingId = valueOf(text, QStringLiteral("scheduledMeetingId="));
}

ZkWebSchemeRequest ZkWebSchemeReader::read(const QUrl& url)
{
    ZkWebSchemeRequest request;
    const QString text = url.toString();
    // Set before the scheme is looked at, so a URL of an unknown scheme still comes back with its
    // text.
    request.text = text;
    const QString scheme = url.scheme();

    if (scheme == QLatin1String("vostel-call")) {
        request.callNumber = valueOf(text, QStringLiteral("korvNumber="));
        request.liveStart = text.contains(QLatin1String("livingNo="));
    } else if (scheme == QLatin1String("vostel-controlmeeting")) {
        request.meetingNum = valueOf(text, QStringLiteral("conferenceRoomNumber="));
        const int title = text.indexOf(QLatin1String("title"));
        // Skips the five letters of "title" and the one character after them: "title=Team" gives
        // "Team".
        if (title >= 0)
            request.name = text.mid(title + 6);
        request.scheduledMeetingId = valueOf(text, QStringLiteral("scheduledMeetingId="));
    } else if (scheme == QLatin1String("vostel-controllive")) {
        request.liveCompereStart = true;
    } else if (scheme == QLatin1String("vostel-playback")) {
        request.livePlayback = true;
    } else if (scheme == QLatin1String("vostel-open")) {
        if (text.contains(QLatin1String("open?"))) {
            request.videoPreview = true;
            request.previewUrl = decodeBase64Text(restAfter(text, QStringLiteral("url=")));
        }
    } else if (scheme == QLatin1String("kestro")) {
        // The first word found anywhere in the text decides, in this order.
        const QUrlQuery query(url);
        // Has to come before the "call" test: a notice URL with a "callback" item contains "call"
        // too and would be read as a call.
        if (text.contains(QLatin1String("noticeparent"))) {
            request.noticeParent = true;
            request.noticeCallback = query.queryItemValue(QStringLiteral("callback"));
            request.noticeFromPage = query.queryItemValue(QStringLiteral("fromPage"));
        } else if (text.contains(QLatin1String("call"))) {
            _readCall(text, request.callNumber, request.scheduledMeetingId);
        } else if (text.contains(QLatin1String("hostmeeting"))) {
            _readHost(text, request);
        } else if (text.contains(QLatin1String("openbrowser?"))) {
            request.fileDownload = true;
            request.downloadUrl = decodeBase64Text(restAfter(text, QStringLiteral("url=")));
        } else if (text.contains(QLatin1String("thridauth?"))) {
            request.thirdLogin = true;
        } else if (text.contains(QLatin1String("notice-center?"))) {
            request.announcementHeight = true;
            // toInt() gives 0 for a missing or non-numeric height; announcementHeight is set all
            // the same.
            request.height = query.queryItemValue(QStringLiteral("height")).toInt();
        } else if (text.contains(QLatin1String("open-message"))) {
            request.openNotificationCenter = true;
        }
    }
    return request;
}

ZkMeetingLink ZkWebSchemeReader::readMeetingLink(const QString& link)
{
    ZkMeetingLink result;
    // Runs to the end of the link, so whatever follows "startTime=" is part of the value.
    result.meetingStartTime = restAfter(link, QStringLiteral("startTime="));
    if (link.contains(QLatin1String("call"))) {
        _readCall(link, result.callNumber, result.scheduledMeetingId);
    } else if (link.contains(QLatin1String("hostmeeting"))) {
        // _readHost() fills a ZkWebSchemeRequest, so a temporary one carries the values over.
        ZkWebSchemeRequest host;
        _readHost(link, host);
        result.meetingNum = host.meetingNum;
        result.name = host.name;
        result.scheduledMeetingId = host.scheduledMeetingId;
    }
    return result;
}
