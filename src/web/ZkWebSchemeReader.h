#pragma once

#include <QString>

class QUrl;

// What an in-page "kestro" or "vostel-" URL asks of the client.
struct ZkWebSchemeRequest
{
    QString text;
    // A meeting to start (callNumber) or to host (meetingNum).
    QString callNumber;
    QString scheduledMeetingId;
    QString meetingNum;
    QString name;
    bool liveStart = false;
    bool liveCompereStart = false;
    bool livePlayback = false;
    bool thirdLogin = false;
    bool openNotificationCenter = false;
    bool noticeParent = false;
    QString noticeCallback;
    QString noticeFromPage;
    bool announcementHeight = false;
    int height = 0;
    // Decoded addresses of a preview or of a link to open in the browser.
    bool videoPreview = false;
    QString previewUrl;
    bool fileDownload = false;
    QString downloadUrl;
};

// A call or host link that a meeting-list page hands over.
struct ZkMeetingLink
{
    QString callNumber;
    QString scheduledMeetingId;
    QString meetingStartTime;
    QString meetingNum;
    QString name;
};

// Reads the in-page scheme URLs and the meeting-list links. Values are read
// from the text as the pages write them; a missing key leaves its value empty.
class ZkWebSchemeReader
{
public:
    static ZkWebSchemeRequest read(const QUrl& url);
    static ZkMeetingLink readMeetingLink(const QString& link);

    // The value after `key` up to the next "&" (or the end); empty when absent.
    static QString valueOf(const QString& text, const QString& key);
    // Standard Base64 (other characters skipped), as UTF-8 up to the first NUL.
    static QString decodeBase64Text(const QString& text);

private:
    static void _readCall(const QString& text, QString& callNumber, QString& scheduledMeetingId);
    static void _readHost(const QString& text, ZkWebSchemeRequest& request);
};
