/*
 * Builds the web pages the client opens, from the meetings, lives, contacts and notices of a
 * scenario file. load() fills the lists, and answer() maps a request's path to a page builder and
 * wraps most results in _page(). The links lead from page to page, for example from the live list
 * to the management page and on to the live chat, and end in addresses with the client's own
 * schemes. Links are built on origin(), so boundPort has to be set before pages are served.
 * Avatars are the part that grows while serving, guarded by their own lock.
 */
#include "StandInWebPages.h"

#include "StandInNotices.h"
#include "StandInPng.h"
#include "StandInHtml.h"
#include "StandInScenarioFile.h"
#include "StandInTools.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

namespace {
// Asks the bridge for the gateway block; lists only with its token, then
// follows the page's link when the scenario names one.
const char* const kScript = R"JS(
function zkGo(element) { location.href = element.getAttribute('data-link'); }
function zkReady(token) {
  document.body.setAttribute('data-token', token ? 'ok' : 'missing');
  document.getElementById('zk-state').textContent = token ? '' : '需要登录后查看';
  document.getElementById('zk-list').style.display = token ? 'block' : 'none';
  var follow = document.body.getAttribute('data-follow');
  if (token && follow) setTimeout(function() { location.href = follow; }, 300);
}
function zkStart() {
  if (typeof QWebChannel === 'undefined' || typeof qt === 'undefined') { zkReady(''); return; }
  new QWebChannel(qt.webChannelTransport, function(channel) {
    window.qtBridge = channel.objects.qtBridge;
    if (!window.qtBridge) { zkReady(''); return; }
    qtBridge.getApiGatewayParams(function(block) {
      var token = '';
      try { token = JSON.parse(atob(block)).access_token || ''; } catch (e) {}
      zkReady(token);
    });
  });
}
window.addEventListener('load', zkStart);
)JS";

// Shared by _page() and _signOn(), which writes its own document around it.
const char* const kStyle = "body{font-family:sans-serif;margin:16px;background:#fff;color:#222}"
                           "h1{font-size:18px}.row{padding:8px 0;border-bottom:1px solid #eee}"
                           "button{margin-right:8px;padding:4px 12px}";
} // namespace

// Starts from a fresh object, so a second load does not add to the lists of the first. Meetings,
// contacts and notices come from the root of the file and are filled even when there is no
// "webPages" object; that case returns true and leaves `configured` as the reset set it.
bool StandInWebPages::load(const QString& path, QString& error)
{
    *this = StandInWebPages();
    QJsonObject root;
    if (!StandInScenarioFile::readRoot(path, root, error))
        return false;
    for (const QJsonValue& value : root.value(QLatin1String("meetings")).toArray()) {
        const QJsonObject meeting = value.toObject();
        // Point-to-point numbers are people and rooms, not meetings of the list.
        const QString numberType = meeting.value(QLatin1String("numberType")).toString(QStringLiteral("CONFERENCE"));
        // An entry without a numberType counts as a conference. The others become contacts, and
        // the last field is true just for "HARD".
        if (numberType != QLatin1String("CONFERENCE")) {
            contacts.push_back({meeting.value(QLatin1String("number")).toString().toStdString(),
                                meeting.value(QLatin1String("title")).toString().toStdString(),
                                numberType == QLatin1String("HARD")});
            continue;
        }
        meetings.emplace_back(meeting.value(QLatin1String("number")).toString().toStdString(),
                              meeting.value(QLatin1String("title")).toString().toStdString());
    }
    StandInNotices scenarioNotices;
    scenarioNotices.parse(root.value(QLatin1String("notices")).toObject());
    notices = scenarioNotices.all();
    QJsonObject object;
    const StandInScenarioFile::Found found = StandInScenarioFile::objectIn(root, "webPages", object, error);
    if (found != StandInScenarioFile::Present)
        return found == StandInScenarioFile::Absent;
    configured = true;
    port = object.value(QLatin1String("port")).toInt(0);
    // Zero is accepted and is also what a missing port gives. 65535 is the highest value that
    // passes.
    if (port < 0 || port > 65535) {
        error = QStringLiteral("\"webPages.port\" is not a port");
        return false;
    }
    for (const QJsonValue& value : object.value(QLatin1String("lives")).toArray()) {
        const QJsonObject live = value.toObject();
        lives.push_back({live.value(QLatin1String("liveId")).toString().toStdString(),
                         live.value(QLatin1String("title")).toString().toStdString(),
                         live.value(QLatin1String("conferenceNumber")).toString().toStdString()});
    }
    // Keyed by page path, the same text that _page() looks up, so a key has to match the path
    // exactly, with its leading slash.
    const QJsonObject follows = object.value(QLatin1String("follow")).toObject();
    for (auto it = follows.begin(); it != follows.end(); ++it)
        follow[it.key().toStdString()] = it.value().toString().toStdString();
    return chat.load(object, error);
}

// Uses the port in boundPort, not the configured `port`. The result has no trailing slash, so
// callers add a path that starts with one.
std::string StandInWebPages::origin() const
{
    return "http://127.0.0.1:" + std::to_string(boundPort);
}

// Wraps a body in the common document. Title and follow link are escaped here but the body goes in
// as it is, so callers must pass finished HTML with its texts already escaped. The list starts
// hidden, and the script shows it only once the bridge has delivered a token.
std::string StandInWebPages::_page(const std::string& path, const std::string& title, const std::string& body) const
{
    const auto followed = follow.find(path);
    std::string followLink = followed == follow.end() ? std::string() : followed->second;
    const std::string marker = "{webPages}";
    for (size_t at = followLink.find(marker); at != std::string::npos; at = followLink.find(marker))
        followLink.replace(at, marker.size(), origin());
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + StandInHtml::escapeHtml(title) + "</title><style>" +
           kStyle + "</style><script>" + kScript + "</script></head><body data-follow=\"" + StandInHtml::escapeHtml(followLink) +
           "\"><h1>" + StandInHtml::escapeHtml(title) + "</h1><div id=\"zk-state\">正在加载…</div><div id=\"zk-list\" "
           "style=\"display:none\">" + body + "</div></body></html>";
}

// One row per meeting, then one per live. The button ids carry the number, so a test can find
// "call-9001" or "host-9001" for meeting 9001; two meetings with the same number would share their
// ids.
std::string StandInWebPages::_meetingList() const
{
    std::string rows;
    for (const auto& meeting : meetings) {
        const std::string& number = meeting.first;
        const std::string& title = meeting.second;
        // Derived from the number, so the call and host links of one meeting name the same
        // scheduled id: 9001 gives "sched-9001".
        const std::string scheduled = "sched-" + number;
        rows += "<div class=\"row\"><b>" + StandInHtml::escapeHtml(title) + "</b> " + StandInHtml::escapeHtml(number) + "<br>" +
                StandInHtml::button("call-" + number, "加入",
                       "kestro://call?number=" + number + "&scheduledMeetingId=" + scheduled +
                           "&startTime=1767225600000") +
                StandInHtml::button("host-" + number, "主持",
                       "kestro://hostmeeting?number=" + number + "&scheduledMeetingId=" + scheduled +
                           "&title=" + StandInHtml::percent(title)) +
                StandInHtml::button("room-" + number, "会议室", "kestro://calluserroom?uid=" + number) + "</div>";
    }
    // These buttons skip the live list and open the management page directly.
    for (const Live& live : lives)
        rows += "<div class=\"row\">" +
                StandInHtml::button("live-" + live.liveId, "直播 " + live.title,
                       origin() + "/live/liveVideo/pcclient/manage?liveId=" + live.liveId) + "</div>";
    return rows;
}

// Offers three ways on for each live: the management page, the replay through the player's scheme,
// and the invitation codes, which answer() sends as a text file and not as a page.
std::string StandInWebPages::_liveList() const
{
    std::string rows;
    for (const Live& live : lives) {
        rows += "<div class=\"row\"><b>" + StandInHtml::escapeHtml(live.title) + "</b> " + StandInHtml::escapeHtml(live.conferenceNumber) +
                "<br>" +
                StandInHtml::button("manage-" + live.liveId, "管理",
                       origin() + "/live/liveVideo/pcclient/manage?liveId=" + live.liveId) +
                StandInHtml::button("replay-" + live.liveId, "回放",
                       "vostel-playback://korvaction/?m=" + origin() + "/preview?liveId=" + live.liveId) +
                StandInHtml::button("codes-" + live.liveId, "邀请码",
                       origin() + "/live/liveVideo/" + live.liveId + "/liveinvitationcodes") + "</div>";
    }
    return rows;
}

// Looks the live up by the id in the query and shows the first match. The entry link carries the
// conference number along, because the chat page reads it from its query and not from the list.
std::string StandInWebPages::_manage(const std::string& query) const
{
    const std::string liveId = StandInHtml::itemOf(query, "liveId");
    for (const Live& live : lives) {
        if (live.liveId != liveId)
            continue;
        return "<div class=\"row\"><b>" + StandInHtml::escapeHtml(live.title) + "</b><br>" +
               StandInHtml::button("enter-" + live.liveId, "进入直播间",
                      origin() + "/nop/live/chat?liveId=" + live.liveId + "&conferenceNumber=" +
                          live.conferenceNumber + "&version=1&userInEnterprise=1") + "</div>";
    }
    // An id that is not in the list gets a notice row within a normal page, not an error status.
    return "<div class=\"row\">没有这场直播</div>";
}

// Works from the query alone and does not check the id against `lives`, so it shows a page for an
// unknown live as well. The start link passes the same conference number twice, as korvNumber and
// as livingNo.
std::string StandInWebPages::_liveChat(const std::string& query) const
{
    const std::string liveId = StandInHtml::itemOf(query, "liveId");
    const std::string number = StandInHtml::itemOf(query, "conferenceNumber");
    return "<div class=\"row\">直播间 " + StandInHtml::escapeHtml(liveId) + "<br>" +
           StandInHtml::button("start-" + liveId, "开始直播",
                  "vostel-call://korvaction?korvNumber=" + StandInHtml::percent(number) + "&livingNo=" + StandInHtml::percent(number) +
                      "&liveId=" + StandInHtml::percent(liveId) + "&action=start") +
           StandInHtml::button("control-" + liveId, "直播控制",
                  "vostel-controllive://korvaction?liveId=" + StandInHtml::percent(liveId) + "&confNo=" + StandInHtml::percent(number)) +
           "</div>";
}

// The address of the sign-in page served below "/signon". With forBrowser it adds "answer=launch",
// which _signOn() reads to choose the scheme of its callback.
std::string StandInWebPages::signOnPage(const std::string& code, const std::string& type, bool forBrowser) const
{
    return origin() + "/signon?code=" + StandInHtml::percent(code) + "&type=" + StandInHtml::percent(type) +
           (forBrowser ? "&answer=launch" : "");
}

// The enterprise's sign-in form, reduced to its answer: the button sends the
// client the callback with the page's code, as an identity provider does
// once the user has signed in.
std::string StandInWebPages::_signOn(const std::string& query) const
{
    // A browser cannot reach the client's in-page scheme: it opens the
    // client's launch URL instead.
    const std::string scheme =
        StandInHtml::itemOf(query, "answer") == "launch" ? "kestro-private-mivo" : "kestro";
    const std::string callback =
        scheme + "://thridauth?code=" + StandInHtml::percent(StandInHtml::itemOf(query, "code")) +
        "&type=" + StandInHtml::percent(StandInHtml::itemOf(query, "type"));
    // Written without _page(), because that page hides its content until the bridge delivers a
    // token, and a user who is signing in may have none. The button therefore needs its own zkGo()
    // here.
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>企业登录</title><style>" +
           std::string(kStyle) + "</style></head><body><h1>企业统一身份认证</h1><div class=\"row\">演示企业</div>" +
           StandInHtml::button("signon-confirm", "登录", callback) +
           "<script>function zkGo(element) { location.href = element.getAttribute('data-link'); }</script>"
           "</body></html>";
}

// Keeps the bytes in memory and returns the address they are served at. The first picture becomes
// "/avatars/1.png". The number comes from the size of the map, so entries made by accountAvatar()
// count too.
std::string StandInWebPages::storeAvatar(const std::string& bytes)
{
    // answer() reads the same map under this lock. The mutex sits behind a pointer, which lets
    // load() assign the whole object although a std::mutex cannot be assigned.
    std::lock_guard<std::mutex> hold(m_avatars->lock);
    const std::string path = "/avatars/" + std::to_string(m_avatars->files.size() + 1) + ".png";
    m_avatars->files[path] = bytes;
    return origin() + path;
}

// Turns an address that begins with "{webPages}" into a real one and makes sure a picture exists
// there. Other addresses come back unchanged, and so does every address while boundPort is 0,
// since no working link could be built yet.
std::string StandInWebPages::accountAvatar(const std::string& address)
{
    const std::string marker = "{webPages}";
    if (address.compare(0, marker.size(), marker) != 0 || !boundPort)
        return address;
    // The rest of the address is the key in the map. It has to begin with "/avatars/", because
    // answer() looks pictures up only under that prefix.
    const std::string path = address.substr(marker.size());
    std::lock_guard<std::mutex> hold(m_avatars->lock);
    // Drawn once for each path; later calls find the entry and only build the address.
    if (!m_avatars->files.count(path)) {
        // A blue square with a white disc: plainly a picture, plainly not the default one.
        constexpr int kSide = 96;
        std::vector<unsigned char> rgb;
        rgb.reserve(kSide * kSide * 3);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const int dx = x - kSide / 2;
                const int dy = y - kSide / 2;
                // The disc has a radius of 24 around (48, 48). Comparing squares avoids a root: 23
                // pixels from the centre gives 529, below 576 and so white, while 24 gives 576 and
                // stays blue.
                const bool disc = dx * dx + dy * dy < (kSide / 4) * (kSide / 4);
                const unsigned char red = disc ? 255 : 56;
                const unsigned char green = disc ? 255 : 118;
                // Three bytes per pixel, row by row, 27648 in all, which is what was reserved.
                // Blue is 255 in both colours, so only red and green depend on the disc.
                rgb.insert(rgb.end(), {red, green, 255});
            }
        }
        const QByteArray png = StandInPng::encodeRgb(kSide, kSide, rgb);
        // The size is passed along because PNG data contains zero bytes, at which a plain C string
        // would end.
        m_avatars->files[path] = std::string(png.constData(), size_t(png.size()));
    }
    return origin() + path;
}

// Chooses the reply by path. The first match wins, so special cases stand before general ones, and
// a path that nothing claims ends in the plain-text 404 at the bottom.
StandInWebServer::Reply StandInWebPages::answer(const std::string& path, const std::string& query) const
{
    StandInWebServer::Reply reply;
    // The chat pages are asked first, so a path they answer does not reach the branches below.
    if (chat.answer(path, query, origin(), reply))
        return reply;
    // Defaults for the HTML branches; those that send a picture, a text file or an error override
    // them.
    reply.status = 200;
    reply.contentType = "text/html; charset=utf-8";
    // Has to come before the plain "/meetings" test, which would otherwise take this request as
    // well.
    if (path == "/meetings" && StandInHtml::itemOf(query, "isOutlookAddin") == "true") {
        reply.body = _addInPage();
    } else if (path == "/meetings") {
        reply.body = _page(path, "我的会议", _meetingList());
    } else if (path == "/live") {
        reply.body = _page(path, "我的直播", _liveList());
    } else if (path == "/live/liveVideo/pcclient/manage") {
        reply.body = _page(path, "直播管理", _manage(query));
    } else if (path == "/nop/live/chat") {
        reply.body = _page(path, "直播互动", _liveChat(query));
    } else if (path == "/nop/live/liveManage") {
        reply.body = _page(path, "直播管理台", "<div class=\"row\">直播进行中</div>");
    } else if (path == "/contacts") {
        reply.body = _page(path, "通讯录", _addressBook());
    } else if (path == "/folder") {
        reply.body = _page(path, "云文件夹", _folder(query));
    } else if (path == "/console") {
        reply.body = _page(path, "会议控制台", _console(query));
    } else if (path == "/attendees") {
        reply.body = _page(path, "参会者", _attendees(query));
    } else if (_isConsoleOrder(path)) {
        // The order's result is shown as the console page. Passing "/console" instead of the
        // request's path also makes _page() use the console's follow link.
        reply.body = _page("/console", "会议控制台", _consoleOrder(path, query));
    } else if (_isConsoleExport(path)) {
        // Replaces the whole reply, so the status and content type set above no longer count.
        reply = _consoleExport(path, query);
    } else if (path == "/notice") {
        reply.body = StandInNotices::page(notices);
    } else if (path == "/signon") {
        reply.body = _signOn(query);
    } else if (path == "/schedule/detail") {
        reply.body = _page(path, "会议详情", "<div class=\"row\">会议 " + StandInHtml::escapeHtml(StandInHtml::itemOf(query, "id")) + "</div>");
    } else if (path.compare(0, 9, "/avatars/") == 0) {
        // Held until the bytes are copied into the reply, so storing another avatar cannot disturb
        // the read.
        std::lock_guard<std::mutex> hold(m_avatars->lock);
        const auto avatar = m_avatars->files.find(path);
        if (avatar == m_avatars->files.end()) {
            reply.status = 404;
            reply.body = "not found";
        } else {
            reply.contentType = "image/png";
            reply.body = avatar->second;
        }
    } else if (StandInTools::isToolPage(path)) {
        reply.body = StandInTools::toolPage(path, query);
    } else if (path == "/preview") {
        const std::string liveId = StandInHtml::itemOf(query, "liveId");
        // The player hands this link to the user's browser, the address in Base64.
        const QByteArray inBrowser =
            QByteArray::fromStdString(origin() + "/preview?liveId=" + StandInHtml::percent(liveId)).toBase64();
        reply.body = _page(path, "直播回放",
                           "<div class=\"row\" style=\"background:#000;color:#fff;height:200px\">回放 " +
                               StandInHtml::escapeHtml(liveId) + "</div><div class=\"row\">" +
                               StandInHtml::button("open-in-browser", "在浏览器中观看",
                                                   "kestro://openbrowser?url=" + inBrowser.toStdString()) +
                               "</div>");
    } else if (path.compare(0, 15, "/live/liveVideo") == 0 && path.size() > 20 &&
               path.compare(path.size() - 20, 20, "/liveinvitationcodes") == 0) {
        const std::string liveId = path.substr(16, path.size() - 36);
        // Sent as a named text file instead of a page. The five codes depend only on the id and
        // the counter, so each request gets the same ones: for the live "L1" they run from
        // L1-CODE-1037 to L1-CODE-1185 in steps of 37.
        reply.contentType = "text/plain; charset=utf-8";
        reply.fileName = "invitation-codes-" + liveId + ".txt";
        for (int i = 1; i <= 5; ++i)
            reply.body += liveId + "-CODE-" + std::to_string(1000 + i * 37) + "\n";
    } else {
        reply.status = 404;
        reply.contentType = "text/plain; charset=utf-8";
        reply.body = "not found";
    }
    return reply;
}
