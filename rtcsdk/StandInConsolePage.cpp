// The service's meeting console for a host: its screen switches, the exports a
// host downloads from it, and the meeting in progress: its participants, each
// to rename, everyone to mute at once, and the waiting room to admit. Orders
// carry the console's key; the page comes back with what was done. Anyone
// else in the meeting gets the participant list only.

#include "StandInHtml.h"
#include "StandInMeeting.h"
#include "StandInSdk.h"
#include "StandInWebPages.h"
#include "sdk/IKorvSDKCallbacks.h"

#include <algorithm>

namespace {
// Compared whole by _isConsoleExport, so a path with more after it is not an export. The console
// page has buttons for two of them, the sign-in and the vote export.
const char* const kExports[] = {"/vote/answer/export", "/vote/sign/export", "/vote/v1/vote/export",
                                "/evaluation/export", "/inspection/export"};
// The key of the console's address (getHostMeetingUrl, a management record's consoleUrl).
const char kConsoleKey[] = "standin-console-key";

// A rename reads its row's address and field when pressed. Once the page
// shows its list, and again whenever the view is resized, it tells whoever
// drives it from outside where its buttons and fields stand.
const char* const kConsoleScript = R"JS(<script>
function zkRename(row) {
  var entry = document.getElementById('console-row-' + row);
  location.href = document.getElementById('zk-console').getAttribute('data-rename') + '&uri=' +
    encodeURIComponent(entry.getAttribute('data-uri')) + '&name=' +
    encodeURIComponent(document.getElementById('console-name-' + row).value);
}
function zkReportConsole() {
  if (!window.qtBridge || document.getElementById('zk-list').style.display !== 'block') return false;
  var controls = document.querySelectorAll('button[id^="console-"], input[id^="console-"]');
  for (var i = 0; i < controls.length; ++i) {
    var box = controls[i].getBoundingClientRect();
    qtBridge.PrintLog('console control ' + controls[i].id + ' at ' + Math.round(box.left + box.width / 2) + ',' +
                      Math.round(box.top + box.height / 2) + ' in ' + window.innerWidth + 'x' + window.innerHeight);
  }
  return true;
}
window.addEventListener('resize', zkReportConsole);
var zkConsoleShown = setInterval(function() { if (zkReportConsole()) clearInterval(zkConsoleShown); }, 200);
</script>)JS";

// Once the participant list shows, it tells whoever drives it how many it lists.
const char* const kAttendeesScript = R"JS(<script>
var zkAttendeesShown = setInterval(function() {
  if (!window.qtBridge || document.getElementById('zk-list').style.display !== 'block') return;
  clearInterval(zkAttendeesShown);
  qtBridge.PrintLog('attendees listed ' + document.querySelectorAll('div[id^="attendee-"]').length);
}, 200);
</script>)JS";
} // namespace

// Builds the page from the top down: the heading, the outcome of an order, the fixed buttons, then
// the rows and orders of the live meeting. An empty `said` leaves its row out; _consoleOrder
// passes the outcome in it.
std::string StandInWebPages::_console(const std::string& query, const std::string& said) const
{
    const std::string number = StandInHtml::itemOf(query, "conferenceNo");
    const std::string escaped = StandInHtml::escapeHtml(number);
    const std::string exportQuery = "?conferenceNo=" + StandInHtml::percent(number);
    // Orders repeat the key this page was opened with, not kConsoleKey, so _consoleOrder can judge
    // each one by itself. zkRename appends the address and the name with '&', so this query must
    // already have its '?'.
    const std::string orderQuery = "?conferenceNo=" + StandInHtml::percent(number) + "&securityKey=" +
                                   StandInHtml::percent(StandInHtml::itemOf(query, "securityKey"));
    std::string page = "<div class=\"row\" id=\"zk-console\" data-number=\"" + escaped + "\" data-rename=\"" +
                       StandInHtml::escapeHtml(origin() + "/console/rename" + orderQuery) + "\">会议 " + escaped +
                       "</div>";
    if (!said.empty())
        page += "<div class=\"row\" id=\"console-said\">" + StandInHtml::escapeHtml(said) + "</div>";
    page += StandInHtml::button("console-full", "全屏", origin() + "/console/switch2fullscreen") +
            StandInHtml::button("console-normal", "退出全屏", origin() + "/console/switch2normalscreen") +
            StandInHtml::button("console-sign-export", "导出签到", origin() + "/vote/sign/export" + exportQuery) +
            StandInHtml::button("console-vote-export", "导出投票", origin() + "/vote/v1/vote/export" + exportQuery);
    // A copy taken under the meeting's lock, so the rows, the head count and the waiting count
    // below agree with each other. Without a meeting object the default view stands for "not
    // live", the same as a number other than the connected meeting's.
    const StandInMeeting::ConsoleView view = meeting ? meeting->consoleView(number) : StandInMeeting::ConsoleView();
    if (!view.live)
        return page + "<div class=\"row\" id=\"console-idle\">会议未在进行</div>";
    // The count includes the user, whom consoleView puts in row 0 ahead of the participants
    // present.
    page += "<div class=\"row\" id=\"console-people\">参会者 " + std::to_string(view.rows.size()) + " 人</div>";
    for (size_t i = 0; i < view.rows.size(); ++i) {
        const StandInMeeting::ConsoleRow& row = view.rows[i];
        const std::string id = std::to_string(i);
        // The row number ties the row, its field and its button together for zkRename, but the
        // order names the person by data-uri, so a list that has changed since the page was drawn
        // does not shift the rename to someone else. The field takes 32 characters while
        // consoleRename keeps 64 bytes: 32 characters of three bytes make 96 bytes and are cut to
        // 21 characters, 63 bytes.
        page += "<div class=\"row\" id=\"console-row-" + id + "\" data-uri=\"" + StandInHtml::escapeHtml(row.callUri) +
                "\"><span class=\"name\">" + StandInHtml::escapeHtml(row.name) + "</span>" +
                (row.micMuted ? " <span class=\"muted\">已静音</span>" : "") + " <input id=\"console-name-" + id +
                "\" placeholder=\"新名字\" maxlength=\"32\"><button id=\"console-rename-" + id +
                "\" onclick=\"zkRename(" + id + ")\">改名</button></div>";
    }
    page += StandInHtml::button("console-mute-all", "全体静音", origin() + "/console/muteall" + orderQuery + "&on=1") +
            StandInHtml::button("console-unmute-all", "取消全体静音",
                                origin() + "/console/muteall" + orderQuery + "&on=0");
    // While the user is held in the waiting room, consoleView raises a count of 0 to 1, so the
    // admit button is still offered.
    if (view.waiting > 0)
        page += "<div class=\"row\" id=\"console-waiting\">等候室 " + std::to_string(view.waiting) + " 人</div>" +
                StandInHtml::button("console-admit", "全部准入", origin() + "/console/admit" + orderQuery);
    return page + kConsoleScript;
}

// Draws from the same view as the console, but leaves the participants' addresses, the name fields
// and the order buttons out of the page.
std::string StandInWebPages::_attendees(const std::string& query) const
{
    const std::string number = StandInHtml::itemOf(query, "conferenceNo");
    std::string page = "<div class=\"row\" id=\"zk-attendees\">会议 " + StandInHtml::escapeHtml(number) + "</div>";
    const StandInMeeting::ConsoleView view = meeting ? meeting->consoleView(number) : StandInMeeting::ConsoleView();
    if (!view.live)
        return page + "<div class=\"row\" id=\"attendees-idle\">会议未在进行</div>";
    page += "<div class=\"row\" id=\"attendees-people\">参会者 " + std::to_string(view.rows.size()) + " 人</div>";
    // kAttendeesScript counts the div elements whose id begins with "attendee-", so the rows must
    // keep that prefix. The head count's id, attendees-people, does not match it: three people are
    // reported as 3, not 4.
    for (size_t i = 0; i < view.rows.size(); ++i)
        page += "<div class=\"row\" id=\"attendee-" + std::to_string(i) + "\"><span class=\"name\">" +
                StandInHtml::escapeHtml(view.rows[i].name) + "</span>" +
                (view.rows[i].micMuted ? " <span class=\"muted\">已静音</span>" : "") + "</div>";
    return page + kAttendeesScript;
}

bool StandInWebPages::_isConsoleOrder(const std::string& path)
{
    // A path added here also needs its own branch in _consoleOrder, which takes whatever is
    // neither admit nor muteall for a rename.
    return path == "/console/admit" || path == "/console/muteall" || path == "/console/rename";
}

// Carries out the order, then answers with the whole console page and the outcome near its top.
// consoleRename stores the name before it returns, so the new list shows it; admitting and muting
// hand their work to _postInCall, so the list may still show the state before them.
std::string StandInWebPages::_consoleOrder(const std::string& path, const std::string& query) const
{
    const std::string number = StandInHtml::itemOf(query, "conferenceNo");
    std::string said;
    // The test for a null meeting has to come before the branches, which call through the pointer
    // unchecked.
    if (StandInHtml::itemOf(query, "securityKey") != kConsoleKey || !meeting) {
        said = "没有主持权限";
    } else if (path == "/console/admit") {
        // True says that the number is the connected meeting's and the order was taken, not that
        // anyone was waiting.
        said = meeting->consoleAdmit(number) ? "已准入等候室的人" : "会议未在进行";
    } else if (path == "/console/muteall") {
        // Only the exact text "0" lifts the mute; another value mutes everyone.
        const bool on = StandInHtml::itemOf(query, "on") != "0";
        said = meeting->consoleMuteAll(number, on) ? (on ? "已全体静音" : "已取消全体静音") : "会议未在进行";
    } else {
        // One false covers three cases: the meeting is not in progress, the name is empty once
        // trimmed, or nobody present has this address.
        said = meeting->consoleRename(number, StandInHtml::itemOf(query, "uri"), StandInHtml::itemOf(query, "name"))
                   ? "已改名"
                   : "没有改名：名字为空或此人不在会中";
    }
    return _console(query, said);
}

bool StandInWebPages::_isConsoleExport(const std::string& path)
{
    for (const char* exported : kExports)
        if (path == exported)
            return true;
    return false;
}

StandInWebServer::Reply StandInWebPages::_consoleExport(const std::string& path, const std::string& query) const
{
    StandInWebServer::Reply reply;
    reply.status = 200;
    reply.contentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    const std::string number = StandInHtml::itemOf(query, "conferenceNo");
    // Drops the leading slash and turns the others into dashes: /vote/sign/export becomes
    // vote-sign-export, and for meeting 123 the body reads PK-standin-vote-sign-export-123. The
    // path must not be empty, since substr(1) would throw.
    std::string kind = path.substr(1);
    std::replace(kind.begin(), kind.end(), '/', '-');
    reply.fileName = "export-" + number + ".xlsx";
    // Not a real workbook: the client only moves the bytes to where the user saves them.
    reply.body = "PK-standin-" + kind + "-" + number + "\n";
    return reply;
}

// Gives its answer through onHostMeetingUrlResult, posted to the callback worker, and not as a
// return value.
void StandInSdk::getHostMeetingUrl(const char* meetingNumber)
{
    const std::string number = meetingNumber ? meetingNumber : "";
    _logLine("rtcsdk: getHostMeetingUrl number=" + number);
    // The key written here must stay equal to kConsoleKey, or _consoleOrder refuses the orders of
    // the page this address opens. With no bound port there is no page to point at, and the client
    // is given an empty address.
    const std::string address = m_webPages.boundPort
                                    ? m_webPages.origin() + "/console?conferenceNo=" + StandInHtml::percent(number) +
                                          "&securityKey=standin-console-key"
                                    : std::string();
    // The lambda keeps its own copy of the address, since the local one is gone once this method
    // returns. The pointer passed to the callback reaches into that copy and does not outlast it.
    m_callbackWorker.postAfter(50, [this, address] { m_callbacks->onHostMeetingUrlResult(address.c_str()); });
}
