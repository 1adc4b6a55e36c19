#pragma once

#include <QJsonObject>
#include <string>
#include <vector>

// The service's notices for the signed-in user, read from the "notices"
// object of the scenario file: the notices unread at sign-in, notices pushed
// later on the timeline, and the reminder of soon-deleted cloud recordings
// that answers the client's first recordings request. Notices are the JSON
// texts the service sends; an "extra" given as an object is sent as text.
// Used on the callback worker's thread only.
class StandInNotices
{
public:
    struct Push
    {
        int atMs = 0;
        std::string notice;
    };
    struct ExpiringRecordings
    {
        bool present = false;
        std::string name;
        int count = 0;
        int cleanDays = 0;
        bool popupNotice = true;
    };

    void parse(const QJsonObject& object);

    // A pushed notice stays unread from now on; the list runs newest first.
    void received(const std::string& notice) { unread.insert(unread.begin(), notice); }
    int unreadCount() const { return int(unread.size()); }
    // The newest unread notice; empty when none is unread.
    std::string newestUnread() const { return unread.empty() ? std::string() : unread.front(); }
    // Every notice of the scenario, unread ones first, for the notice list page.
    std::vector<std::string> all() const;

    std::vector<std::string> unread;
    std::vector<Push> pushes;
    ExpiringRecordings recordings;

    // The notice page served at /notice: the list, or with "#/announcement"
    // and "#/detail" one notice the client hands it through window.recvMessage.
    static std::string page(const std::vector<std::string>& notices);
};
