#pragma once

#include "StandInChat.h"
#include "StandInWebServer.h"

#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class StandInMeeting;

// The stand-in service's web pages, served by StandInWebServer: the meeting
// list (call, host, own-room and live links of the scenario's meetings), the
// live list (manage, replay, invitation codes), a broadcast's management and
// live-chat pages (start and host control), the live manager, the preview
// page, the address book and the cloud folder. Every page asks the client's bridge for the gateway block and lists
// nothing without its token. Read from the "webPages" object of the scenario
// file and its "meetings".
class StandInWebPages
{
public:
    struct Live
    {
        std::string liveId;
        std::string title;
        std::string conferenceNumber;
    };

    // False, with `error` set, when the file cannot be read or the object is malformed.
    bool load(const QString& path, QString& error);

    StandInWebServer::Reply answer(const std::string& path, const std::string& query) const;
    // Serves an uploaded avatar from now on; answers its address.
    std::string storeAvatar(const std::string& bytes);
    // An account's picture address with "{webPages}" put in; a picture on the
    // page server that nothing was stored for is drawn and served from now on.
    std::string accountAvatar(const std::string& address);

    // The sign-on page that hands `code` and `type` back to the client. In
    // the client's own web window it answers with the in-page callback; a page
    // for the browser answers with the client's launch URL, which the desktop
    // hands to the client.
    std::string signOnPage(const std::string& code, const std::string& type, bool forBrowser) const;

    // The address every "{webPages}" in the server configuration stands for.
    std::string origin() const;

    // The scenario has a "webPages" object: only then are the pages served.
    bool configured = false;
    int port = 0;
    // Set by the owner once the server listens.
    int boundPort = 0;
    std::vector<Live> lives;
    std::vector<std::pair<std::string, std::string>> meetings;
    // People and room systems of the scenario, for the address book.
    struct Contact
    {
        std::string number;
        std::string name;
        bool room = false;
    };
    std::vector<Contact> contacts;
    // Page path -> link the page follows once it has its token.
    std::map<std::string, std::string> follow;
    // The notices the notice list page shows.
    std::vector<std::string> notices;
    // The chat application (StandInChat.cpp).
    StandInChat chat;
    // The meeting the host console lists and orders (set by the owner; none: the console only switches screens).
    StandInMeeting* meeting = nullptr;

private:
    std::string _page(const std::string& path, const std::string& title, const std::string& body) const;
    std::string _meetingList() const;
    std::string _liveList() const;
    std::string _manage(const std::string& query) const;
    std::string _liveChat(const std::string& query) const;
    std::string _signOn(const std::string& query) const;
    // StandInDirectoryPages.cpp: the address book, the cloud folder and the
    // meeting list in calendar add-in mode.
    std::string _addressBook() const;
    std::string _folder(const std::string& query) const;
    std::string _addInPage() const;
    // StandInConsolePage.cpp: the host console, `said` the answer to its last order.
    std::string _console(const std::string& query, const std::string& said = std::string()) const;
    // The same meeting's people for one who is not its host: names only, no orders.
    std::string _attendees(const std::string& query) const;
    static bool _isConsoleOrder(const std::string& path);
    std::string _consoleOrder(const std::string& path, const std::string& query) const;
    static bool _isConsoleExport(const std::string& path);
    StandInWebServer::Reply _consoleExport(const std::string& path, const std::string& query) const;

    // Read on the server's thread, written on the SDK's.
    struct Avatars
    {
        std::mutex lock;
        std::map<std::string, std::string> files;
    };
    std::shared_ptr<Avatars> m_avatars = std::make_shared<Avatars>();
};
