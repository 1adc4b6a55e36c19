/*
 * Plays the chat service of a meeting: it serves the chat page, keeps the lines the user sends
 * from it, writes the history as text and makes up the files that messages offer. The messages
 * come from the scenario and are set into the page, whose script shows each after its delay and
 * reports it over the web channel. Sent lines come back as requests and are stored per meeting
 * under a lock, for the history to merge in. File downloads run apart from this, as timed steps on
 * the callback worker with their own locked state.
 */
#include "StandInChat.h"

#include "CallbackWorker.h"
#include "StandInDownloads.h"
#include "StandInHtml.h"
#include "sdk/IKorvSDKCallbacks.h"
#include "sdk/KorvSdkRecords.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

namespace {
// Together with kStepMs this times a download: progress of 25, 50, 75 and 100 comes after about
// 400, 800, 1200 and 1600 ms, and the final status after about 2000 ms.
constexpr int kSteps = 4;
// What the service keeps of the user's own lines, per meeting.
constexpr int kMaxSentLength = 4096;
// A full meeting keeps its earliest lines and drops new ones.
constexpr size_t kMaxSentLines = 1000;
constexpr int kStepMs = 400;

// The ids and classes here must match those in the script and in _page(). The empty footer leaves
// room at the end of the page, so that the fixed compose bar does not cover the last content.
const char* const kPageStyle =
    "body{font-family:sans-serif;margin:0;background:#F5F6F8;color:#222}"
    "#zk-state{font-size:12px;color:#888;padding:6px 12px}"
    ".msg{background:#fff;margin:8px 12px;padding:8px 10px;border-radius:6px}"
    ".who{color:#3876FF;font-size:12px}.body{margin-top:4px}"
    ".file{border:1px solid #DDE2EA;padding:6px;margin-top:4px}"
    "button{margin:4px 4px 0 0;padding:4px 10px;border:1px solid #3876FF;background:#fff;color:#3876FF;border-radius:4px}"
    "#footer{height:56px}"
    ".mine{background:#3876FF;color:#fff}.mine .who{color:#fff}"
    "#compose{position:fixed;left:0;right:0;bottom:0;display:flex;padding:8px 12px;background:#fff;"
    "border-top:1px solid #DDE2EA}#line{flex:1;padding:4px 6px}";

// The page's side of the chat: delivers the messages, keeps the calls.
const char* const kPageScript = R"JS(
var zkCalls = [];
var zkPendingLogs = [];
function zkLog(text) {
  if (window.qtBridge) { qtBridge.PrintLog('chat page ' + text); } else { zkPendingLogs.push(text); }
}
function zkRecord(text) {
  zkCalls.push(text);
  zkLog(text);
  return 'recorded';
}
window.closeWs = function() { return zkRecord('window.closeWs()'); };
window.isHold = function(hold) { return zkRecord('window.isHold(' + hold + ')'); };
window.isHost = function(host) { return zkRecord('window.isHost(' + host + ')'); };
window.imFileDownloadProgress = function(msgId, progress) {
  var state = document.getElementById('state-' + msgId);
  if (state) state.textContent = '下载中 ' + progress + '%';
  return zkRecord('window.imFileDownloadProgress(' + JSON.stringify(msgId) + ', ' + progress + ')');
};
window.imFileDownloadStatus = function(msgId, status) {
  var state = document.getElementById('state-' + msgId);
  if (state) state.textContent = status === 2 ? '已下载' : '下载失败';
  // The line above the buttons moved them.
  if (msgId === zkNewestFile) zkReportFileButton();
  return zkRecord('window.imFileDownloadStatus(' + JSON.stringify(msgId) + ', ' + status + ')');
};
function zkFileRequest(kind, m) {
  var request = JSON.stringify({url: location.origin + '/chat/files/' + encodeURIComponent(m.content), msgId: m.msgId});
  if (kind === 'open') qtBridge.imFileOpen(request);
  else if (kind === 'save') qtBridge.imFileSaveAs(request);
  else qtBridge.imFileCancelDownload(request);
}
function zkButton(row, id, label, action) {
  var button = document.createElement('button');
  button.id = id;
  button.textContent = label;
  button.onclick = action;
  row.appendChild(button);
}
function zkShow(m) {
  var row = document.createElement('div');
  row.className = 'msg';
  row.id = 'msg-' + m.msgId;
  var who = document.createElement('div');
  who.className = 'who';
  who.textContent = m.fromName + (m.chatType ? ' 对你说：' : ' 对所有人说：');
  row.appendChild(who);
  var body = document.createElement('div');
  body.className = m.msgType === 2 ? 'body file' : 'body';
  body.textContent = m.content;
  row.appendChild(body);
  if (m.msgType === 2) {
    var state = document.createElement('div');
    state.id = 'state-' + m.msgId;
    body.appendChild(state);
    zkButton(body, 'open-' + m.msgId, '打开', function() { zkFileRequest('open', m); });
    zkButton(body, 'save-' + m.msgId, '另存为', function() { zkFileRequest('save', m); });
    zkButton(body, 'cancel-' + m.msgId, '取消', function() { zkFileRequest('cancel', m); });
  }
  document.getElementById('messages').appendChild(row);
  if (m.msgType === 2) {
    zkNewestFile = m.msgId;
    zkReportFileButton();
  }
}
// Where the newest file's open and save buttons stand in the page of that size,
// for whoever drives the page from outside; again whenever the view is resized.
var zkNewestFile = '';
function zkReportFileButton() {
  if (!zkNewestFile) return;
  document.getElementById('open-' + zkNewestFile).scrollIntoView();
  ['open', 'save'].forEach(function(kind) {
    var box = document.getElementById(kind + '-' + zkNewestFile).getBoundingClientRect();
    zkLog(kind + ' button ' + zkNewestFile + ' at ' + Math.round(box.left + box.width / 2) + ',' +
          Math.round(box.top + box.height / 2) + ' in ' + window.innerWidth + 'x' + window.innerHeight);
  });
}
window.addEventListener('resize', zkReportFileButton);
var zkDelivered = 0;
function zkDeliver(m, sequence) {
  zkDelivered = Math.max(zkDelivered, sequence);
  zkLog('delivered msgType:' + (m.withdraw ? 0 : m.msgType) + ' withdraw:' + (m.withdraw ? 1 : 0));
  if (m.withdraw) {
    var row = document.getElementById('msg-' + m.withdraw);
    if (row) row.textContent = m.fromName + ' 撤回了一条消息';
    qtBridge.withdrawMsg(JSON.stringify({sequence: sequence, msgId: m.withdraw, fromName: m.fromName,
      chatType: m.chatType, msgType: 0, content: '', withdraw: 1, sendtime: Date.now()}));
    return;
  }
  zkShow(m);
  qtBridge.messageFromH5(JSON.stringify({sequence: sequence, msgId: m.msgId, msgType: m.msgType,
    from: m.fromName, fromName: m.fromName, to: '', toName: '', chatType: m.chatType, content: m.content,
    withdraw: 0, sendtime: Date.now()}));
}
// The user's own line: shown at once as the user's, and told to whoever
// drives the page from outside with where it stands.
function zkSend() {
  var input = document.getElementById('line');
  var text = input.value.trim();
  if (!text) return;
  input.value = '';
  zkSent += 1;
  var row = document.createElement('div');
  row.className = 'msg mine';
  row.id = 'sent-' + zkSent;
  var who = document.createElement('div');
  who.className = 'who';
  who.textContent = '我 对所有人说：';
  row.appendChild(who);
  var body = document.createElement('div');
  body.className = 'body';
  body.textContent = text;
  row.appendChild(body);
  document.getElementById('messages').appendChild(row);
  row.scrollIntoView(false);
  // The service keeps the line for the history, after the messages shown so far.
  fetch(location.origin + '/chat/send?' + location.search.substring(1) + '&after=' + zkDelivered + '&text=' +
        encodeURIComponent(text));
  var box = row.getBoundingClientRect();
  zkLog('sent ' + JSON.stringify(text) + ' at ' + Math.round(box.left) + ',' + Math.round(box.top) + ' ' +
        Math.round(box.width) + 'x' + Math.round(box.height) + ' in ' + window.innerWidth + 'x' + window.innerHeight);
}
var zkSent = 0;
function zkReportInput() {
  var box = document.getElementById('line').getBoundingClientRect();
  zkLog('input at ' + Math.round(box.left + box.width / 2) + ',' + Math.round(box.top + box.height / 2) + ' in ' +
        window.innerWidth + 'x' + window.innerHeight);
}
window.addEventListener('resize', zkReportInput);
function zkSaveHistory() {
  location.href = location.origin + '/chat/history/saveChatMsg?' + location.search.substring(1);
}
function zkStart() {
  document.getElementById('zk-state').textContent = '已连接';
  zkPendingLogs.splice(0).forEach(zkLog);
  zkReportInput();
  zkMessages.forEach(function(m, index) {
    setTimeout(function() { zkDeliver(m, index + 1); }, m.atMs);
  });
}
if (typeof QWebChannel === 'undefined' || typeof qt === 'undefined') {
  document.getElementById('zk-state').textContent = '未连接';
} else {
  new QWebChannel(qt.webChannelTransport, function(channel) {
    window.qtBridge = channel.objects.qtBridge;
    if (window.qtBridge) zkStart();
  });
}
)JS";

// A missing key or a value that is not a string gives an empty string, so callers test for empty
// instead of for presence.
std::string textOf(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString().toStdString();
}

// A file's bytes: a few lines naming it, so that what opens is plainly it.
std::string fileBody(const std::string& name)
{
    std::string body;
    for (int line = 1; line <= 20; ++line)
        body += "Stand-in chat file " + name + ", line " + std::to_string(line) + "\n";
    return body;
}

// The outcome of a cancelled download: it carries the failed status and the address, and leaves
// the other fields at their defaults.
KorvSDK::ZkDownloadStatusInfo failed(const std::string& address)
{
    KorvSDK::ZkDownloadStatusInfo info;
    info.status = StandInDownloads::kFailed;
    info.url = KorvSDK::ZkString(address.c_str());
    return info;
}
} // namespace

// Appends to `into` and stops at the first bad entry, leaving the earlier ones there, so the
// caller has to clear up on failure. A value that is missing or not a list counts as an empty
// list, not as an error.
bool StandInChat::_readMessages(const QJsonValue& list, const QString& where, std::vector<Message>& into,
                                QString& error)
{
    for (const QJsonValue& value : list.toArray()) {
        const QJsonObject object = value.toObject();
        Message message;
        // Milliseconds after the page has connected, held between 0 and ten minutes; the page uses
        // it as a timer delay.
        message.atMs = qBound(0, object.value(QLatin1String("atMs")).toInt(0), 600000);
        message.msgId = textOf(object, "msgId");
        message.fromName = textOf(object, "fromName");
        message.content = textOf(object, "content");
        // Lets a short scenario describe a long message: "ab" with a contentRepeat of 3 becomes
        // "ababab". Values below 1 count as 1, so the content is never lost this way.
        const int repeat = qBound(1, object.value(QLatin1String("contentRepeat")).toInt(1), 65536);
        std::string content;
        for (int i = 0; i < repeat; ++i)
            content += message.content;
        message.content = content;
        message.msgType = object.value(QLatin1String("msgType")).toInt(0);
        message.chatType = object.value(QLatin1String("chatType")).toInt(0);
        message.withdraw = textOf(object, "withdraw");
        // The msgId names the message's row in the page and is what a later withdrawal refers to.
        // An entry that withdraws another adds no row and can do without one. An entry that is not
        // an object reads as empty and fails here too.
        if (message.msgId.empty() && message.withdraw.empty()) {
            error = QStringLiteral("\"%1\" entries need a \"msgId\" or a \"withdraw\"").arg(where);
            return false;
        }
        into.push_back(message);
    }
    return true;
}

// Replaces the common list and the lists of single meetings. After any error both are empty, so a
// half-read scenario is not served. A missing "chat" object is no error and gives a chat without
// messages.
bool StandInChat::load(const QJsonObject& webPages, QString& error)
{
    messages.clear();
    byMeeting.clear();
    const QJsonObject chat = webPages.value(QLatin1String("chat")).toObject();
    bool ok = _readMessages(chat.value(QLatin1String("messages")), QStringLiteral("webPages.chat.messages"), messages,
                            error);
    const QJsonObject meetings = chat.value(QLatin1String("byMeeting")).toObject();
    // Once `ok` is false the loop ends, which keeps the first error text. byMeeting[...] creates
    // the entry even for an empty list, so such a meeting shows no messages instead of falling
    // back to the common ones.
    for (auto it = meetings.begin(); ok && it != meetings.end(); ++it)
        ok = _readMessages(it.value(), QStringLiteral("webPages.chat.byMeeting.") + it.key(),
                           byMeeting[it.key().toStdString()], error);
    if (!ok) {
        messages.clear();
        byMeeting.clear();
    }
    return ok;
}

// A meeting with its own list gets that list alone, not added to the common one. The result refers
// into this object, so it must not be used across another load().
const std::vector<StandInChat::Message>& StandInChat::_messagesFor(const std::string& query) const
{
    const auto found = byMeeting.find(StandInHtml::itemOf(query, "meetingNumber"));
    return found == byMeeting.end() ? messages : found->second;
}

// Puts the messages into the page as the script variable zkMessages, set before the script that
// reads it. Once the web channel provides qtBridge, the script starts a timer for each entry and
// numbers the entries from 1 in list order. That number comes back as `after` with a sent line, so
// the order here must stay the one _history() walks.
std::string StandInChat::_page(const std::string& origin, const std::vector<Message>& shown) const
{
    QJsonArray list;
    for (const Message& message : shown) {
        list.append(QJsonObject{{QStringLiteral("atMs"), message.atMs},
                                {QStringLiteral("msgId"), QString::fromStdString(message.msgId)},
                                {QStringLiteral("fromName"), QString::fromStdString(message.fromName)},
                                {QStringLiteral("content"), QString::fromStdString(message.content)},
                                {QStringLiteral("msgType"), message.msgType},
                                {QStringLiteral("chatType"), message.chatType},
                                {QStringLiteral("withdraw"), QString::fromStdString(message.withdraw)}});
    }
    // "</" cannot end the script from inside the data.
    std::string data = QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString();
    // "</script>" in a message becomes "<\/script>", which the HTML parser does not take for an
    // end tag and JavaScript reads as the same text. The search goes on 3 characters later because
    // the replacement is that long.
    for (size_t at = data.find("</"); at != std::string::npos; at = data.find("</", at + 3))
        data.replace(at, 2, "<\\/");
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>聊天</title><style>" + std::string(kPageStyle) +
           "</style></head><body data-origin=\"" + StandInHtml::escapeHtml(origin) +
           "\"><div id=\"zk-state\">正在连接…</div><div id=\"messages\"></div>"
           "<div style=\"padding:0 12px\"><button id=\"save-history\" onclick=\"zkSaveHistory()\">保存聊天记录</button></div>"
           "<div id=\"footer\"></div><div id=\"compose\"><input id=\"line\" placeholder=\"输入消息\" "
           "onkeydown=\"if (event.key === 'Enter') zkSend()\"><button id=\"send\" onclick=\"zkSend()\">发送</button>"
           "</div><script>var zkMessages = " +
           data + ";" + kPageScript + "</script></body></html>";
}

// Writes one line per message in list order, with the user's own lines set between them. `after`
// is the highest message number the page had shown when the line was sent: with three messages, a
// line with 2 stands between the second and the third, and one with 0 before the first.
std::string StandInChat::_history(const std::vector<Message>& shown, const std::vector<SentLine>& sent)
{
    // Gathered in a pass of its own, because a withdrawal normally comes later in the list than
    // the message it removes.
    std::set<std::string> withdrawn;
    for (const Message& message : shown) {
        if (!message.withdraw.empty())
            withdrawn.insert(message.withdraw);
    }
    std::string text;
    // Lines with the same count keep the order in which they were stored.
    auto sentAfter = [&text, &sent](size_t delivered) {
        for (const SentLine& line : sent) {
            if (line.after == delivered)
                text += "我: " + line.text + "\n";
        }
    };
    // At index i exactly i messages lie behind, so lines with that count go first. Withdrawal
    // entries write nothing themselves but still take up an index, as they do in the page's
    // numbering.
    for (size_t i = 0; i < shown.size(); ++i) {
        sentAfter(i);
        const Message& message = shown[i];
        // A withdrawn message is gone: its notice stands where it was.
        if (withdrawn.count(message.msgId))
            text += message.fromName + " 撤回了一条消息\n";
        else if (message.withdraw.empty())
            text += message.fromName + ": " + message.content + "\n";
    }
    // Takes the lines the loop could not reach: those sent after the last message, and those whose
    // count is beyond the list. With the loop covering the smaller counts, each stored line is
    // written once.
    for (const SentLine& line : sent) {
        if (line.after >= shown.size())
            text += "我: " + line.text + "\n";
    }
    return text;
}

// Stores one line the user sent, under the meeting number of the query. It can be const because
// the lines live behind m_sent, which has its own lock.
void StandInChat::_keepSent(const std::string& query) const
{
    SentLine line;
    // The cut is made on the QString, so it counts UTF-16 units and does not end inside a UTF-8
    // sequence.
    line.text = QString::fromStdString(StandInHtml::itemOf(query, "text")).left(kMaxSentLength).toStdString();
    // One line per message in the history.
    std::replace(line.text.begin(), line.text.end(), '\n', ' ');
    std::replace(line.text.begin(), line.text.end(), '\r', ' ');
    // The count comes from the request: text that is no number reads as 0 and puts the line at the
    // top, and a negative one is raised to 0 before the cast to an unsigned type.
    line.after = size_t(qBound(0, QByteArray::fromStdString(StandInHtml::itemOf(query, "after")).toInt(), 65536));
    std::lock_guard<std::mutex> hold(m_sent->lock);
    std::vector<SentLine>& lines = m_sent->byMeeting[StandInHtml::itemOf(query, "meetingNumber")];
    if (lines.size() < kMaxSentLines)
        lines.push_back(line);
}

// Returns a copy made under the lock, so that the history can be written without holding it while
// further lines come in. Looking up with find() avoids creating an entry for a meeting in which
// nothing was sent.
std::vector<StandInChat::SentLine> StandInChat::_sentIn(const std::string& query) const
{
    std::lock_guard<std::mutex> hold(m_sent->lock);
    const auto found = m_sent->byMeeting.find(StandInHtml::itemOf(query, "meetingNumber"));
    return found == m_sent->byMeeting.end() ? std::vector<SentLine>() : found->second;
}

// Fills `reply` and returns true for the chat's own paths; for others it returns false and leaves
// `reply` as it was. True does not mean success: a file path without a name is answered here with
// a 404.
bool StandInChat::answer(const std::string& path, const std::string& query, const std::string& origin,
                         StandInWebServer::Reply& reply) const
{
    if (path == "/chat/index.html") {
        reply.status = 200;
        reply.contentType = "text/html; charset=utf-8";
        reply.body = _page(origin, _messagesFor(query));
        return true;
    }
    if (path == "/chat/history/saveChatMsg") {
        reply.status = 200;
        reply.contentType = "text/plain; charset=utf-8";
        reply.fileName = "chat-history.txt";
        reply.body = _history(_messagesFor(query), _sentIn(query));
        return true;
    }
    if (path == "/chat/send") {
        _keepSent(query);
        reply.status = 200;
        reply.contentType = "text/plain; charset=utf-8";
        reply.body = "ok";
        return true;
    }
    // The name is decoded before its folders are dropped, so an encoded slash cannot bring a
    // folder in: "/chat/files/a%2Fb.txt" gives "b.txt". A path ending in a slash leaves no name.
    // Files are not looked up among the messages; any name gets a made-up body.
    if (Downloads::isChatFile(path)) {
        const std::string name =
            QFileInfo(QUrl::fromPercentEncoding(QByteArray::fromStdString(path.substr(12)))).fileName().toStdString();
        reply.status = name.empty() ? 404 : 200;
        reply.contentType = "application/octet-stream";
        reply.fileName = name;
        reply.body = name.empty() ? std::string("not found") : fileBody(name);
        return true;
    }
    return false;
}

// Events without "imPermission" are ignored; one without a "chat" text is still reported, with an
// empty value. The callback runs on the calling thread, before this returns.
void StandInChat::reportPermission(const QJsonObject& event, const std::string& meetingId,
                                   KorvSDK::IKorvSDKCallbacks* callbacks, const Log& log)
{
    if (!event.contains(QLatin1String("imPermission")))
        return;
    const std::string chat = textOf(event.value(QLatin1String("imPermission")).toObject(), "chat");
    KorvSDK::ZkIMPermission permission;
    // The chat value goes into both text1 and text3, the meeting into text2 and the event's time,
    // as decimal text, into text4.
    permission.text1 = KorvSDK::ZkString(chat.c_str());
    permission.text2 = KorvSDK::ZkString(meetingId.c_str());
    permission.text3 = KorvSDK::ZkString(chat.c_str());
    permission.text4 = KorvSDK::ZkString(std::to_string(event.value(QLatin1String("atMs")).toInt()).c_str());
    log("rtcsdk: chat permission " + chat + " meetingId=" + meetingId);
    callbacks->onIMPermissionChanged(permission);
}

// The 12 is the length of the prefix, and answer() cuts the name off at the same place, so the two
// must change together. A shorter path compares as unequal and does not throw.
bool StandInChat::Downloads::isChatFile(const std::string& path)
{
    return path.compare(0, 12, "/chat/files/") == 0;
}

// Begins a download whose reply is already known; the steps only spread it over time. They hold
// copies of the address, reply and folder but plain pointers to this object, the worker and the
// callbacks, which must therefore live until the last step has run.
void StandInChat::Downloads::start(const std::string& address, const StandInWebServer::Reply& reply,
                                   const QString& directory, CallbackWorker& worker,
                                   KorvSDK::IKorvSDKCallbacks* callbacks, const Log& log)
{
    {
        // Marked as running before the first step is posted, so that a cancel() right after the
        // start finds it. A cancel mark left for the same address is removed, or it would end the
        // new download at its first step.
        std::lock_guard<std::mutex> hold(m_state->lock);
        m_state->running.insert(address);
        m_state->cancelled.erase(address);
    }
    CallbackWorker* pointer = &worker;
    worker.postAfter(kStepMs, [this, address, reply, directory, pointer, callbacks, log] {
        _step(address, reply, directory, 1, pointer, callbacks, log);
    });
}

// Leaves a mark and returns at once; the next step, up to kStepMs later, sees it and reports the
// failure. False means that no download of this address is running, and then no mark is left
// behind.
bool StandInChat::Downloads::cancel(const std::string& address)
{
    std::lock_guard<std::mutex> hold(m_state->lock);
    if (!m_state->running.count(address))
        return false;
    m_state->cancelled.insert(address);
    return true;
}

// Runs on the worker and posts itself again with the next number until the progress is complete.
// Steps 1 to 4 report progress; step 5 stores the file and reports the result.
void StandInChat::Downloads::_step(const std::string& address, const StandInWebServer::Reply& reply,
                                   const QString& directory, int step, CallbackWorker* worker,
                                   KorvSDK::IKorvSDKCallbacks* callbacks, const Log& log)
{
    bool cancelled = false;
    {
        // Reading the cancel mark and ending the running state happen under one lock, so a
        // cancel() either is seen by this step or, once the last one has begun, returns false. The
        // lock ends before the callbacks are called, so they may start or cancel downloads without
        // a deadlock.
        std::lock_guard<std::mutex> hold(m_state->lock);
        cancelled = m_state->cancelled.erase(address) > 0;
        if (cancelled || step > kSteps)
            m_state->running.erase(address);
    }
    // Checked ahead of the step number, so a cancel that comes after the 100 percent report still
    // keeps the file from being stored.
    if (cancelled) {
        log("rtcsdk: downloadFile cancelled url=" + address);
        callbacks->onDownloadStatusChanged(failed(address));
        return;
    }
    if (step <= kSteps) {
        KorvSDK::ZkDownloadProgress progress;
        progress.id = KorvSDK::ZkString(address.c_str());
        // Multiplying first matters in whole numbers: step 1 gives 100 / 4 = 25, while 1 / 4 would
        // already be 0.
        progress.progress = 100 * step / kSteps;
        callbacks->onDownloadProgressChanged(progress);
        worker->postAfter(kStepMs, [this, address, reply, directory, step, worker, callbacks, log] {
            _step(address, reply, directory, step + 1, worker, callbacks, log);
        });
        return;
    }
    // The folder is not touched until here, so a cancelled download leaves no partial file. A
    // reply with an error status runs through the same progress steps first and is passed on with
    // that status.
    const KorvSDK::ZkDownloadStatusInfo info =
        StandInDownloads::storeAnswer(address, reply.status, reply.body, reply.fileName, directory);
    log("rtcsdk: downloadFile status=" + std::to_string(info.status) + " url=" + address);
    callbacks->onDownloadStatusChanged(info);
}
