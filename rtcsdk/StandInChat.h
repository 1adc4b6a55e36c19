#pragma once

#include "StandInWebServer.h"
#include "sdk/IKorvSDKCallbacks.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class CallbackWorker;

// The service's chat application, as the stand-in serves it on its page
// server under /chat/:
//   /chat/index.html          the chat page: it delivers the scenario's
//                             messages to the client through "qtBridge" (a
//                             text, a file, a withdrawal), lists the client's
//                             five window.* calls and hands them to PrintLog,
//                             saves its history through "saveChatMsg", and
//                             shows a line the user sends from its input
//                             (logged "chat page sent ..." with its place)
//   /chat/files/<name>        a shared file, downloaded with progress
//   /chat/send                keeps a line the user sent (its "text", and
//                             "after": how many messages the page had shown)
//   /chat/history/saveChatMsg the history as text: the messages with the
//                             user's own lines among them, a withdrawn one
//                             told as withdrawn in its place
// Read from "webPages.chat.messages" of the scenario; each message has
// "atMs" (after the page connected), "msgId", "fromName", "content",
// "msgType" (0 text, 2 file, whose "content" is the file's name),
// "chatType", or "withdraw" naming an earlier msgId; "contentRepeat": n
// sends the content n times over (up to 65536), for long messages.
// "webPages.chat.byMeeting": {"<number>": [messages]} gives one meeting's
// page its own messages in place of those (the page's query names the
// meeting as "meetingNumber").
// A meeting's timed event "imPermission": {"chat": "on"|"off"} reports the
// host's chat switch for that meeting.
class StandInChat
{
public:
    using Log = std::function<void(const std::string&)>;

    struct Message
    {
        int atMs = 0;
        std::string msgId;
        std::string fromName;
        std::string content;
        int msgType = 0;
        int chatType = 0;
        std::string withdraw;
    };

    // Reads "chat" of the "webPages" object; false with `error` when malformed.
    bool load(const QJsonObject& webPages, QString& error);
    // Whether `path` is one of the chat's; then `reply` holds its answer.
    bool answer(const std::string& path, const std::string& query, const std::string& origin,
                StandInWebServer::Reply& reply) const;

    static void reportPermission(const QJsonObject& event, const std::string& meetingId,
                                 KorvSDK::IKorvSDKCallbacks* callbacks, const Log& log);

    // Downloads of shared files: progress in steps, then the file; a cancel
    // between steps ends it as failed.
    class Downloads
    {
    public:
        static bool isChatFile(const std::string& path);
        void start(const std::string& address, const StandInWebServer::Reply& reply, const QString& directory,
                   CallbackWorker& worker, KorvSDK::IKorvSDKCallbacks* callbacks, const Log& log);
        // False when no such download runs.
        bool cancel(const std::string& address);

    private:
        struct State
        {
            std::mutex lock;
            std::set<std::string> running;
            std::set<std::string> cancelled;
        };
        void _step(const std::string& address, const StandInWebServer::Reply& reply, const QString& directory,
                   int step, CallbackWorker* worker, KorvSDK::IKorvSDKCallbacks* callbacks, const Log& log);

        std::shared_ptr<State> m_state = std::make_shared<State>();
    };

    std::vector<Message> messages;
    std::map<std::string, std::vector<Message>> byMeeting;

private:
    struct SentLine
    {
        size_t after = 0;
        std::string text;
    };
    struct Sent
    {
        std::mutex lock;
        std::map<std::string, std::vector<SentLine>> byMeeting;
    };

    static bool _readMessages(const QJsonValue& list, const QString& where, std::vector<Message>& into,
                              QString& error);
    // The messages of the meeting the page's query names.
    const std::vector<Message>& _messagesFor(const std::string& query) const;
    std::string _page(const std::string& origin, const std::vector<Message>& list) const;
    static std::string _history(const std::vector<Message>& list, const std::vector<SentLine>& sent);
    // The user's lines, by the meeting the query names; kept by the page server's threads.
    void _keepSent(const std::string& query) const;
    std::vector<SentLine> _sentIn(const std::string& query) const;

    std::shared_ptr<Sent> m_sent = std::make_shared<Sent>();
};
