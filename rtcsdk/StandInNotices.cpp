/*
 * Turns the scenario's "notices" object into JSON texts and builds the HTML page that shows them.
 * parse() fills the public lists, received() later puts a pushed notice at the front of the unread
 * ones, and all() joins unread and pushed notices into one list of the kind page() takes. page()
 * embeds each text as a JavaScript string, which the page's script parses again as JSON. In the
 * list view the script draws the embedded notices; in the other views it waits for
 * window.recvMessage. Opening a notice hands its text to the client through the qtBridge object.
 */
#include "StandInNotices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtGlobal>

namespace {
// A value that is not an object ends up as "{}", because toObject() then gives an empty object.
std::string noticeText(const QJsonValue& value)
{
    QJsonObject notice = value.toObject();
    const QJsonValue extra = notice.value(QLatin1String("extra"));
    // The nested object is replaced by its own compact text: {"extra":{"id":7}} becomes
    // {"extra":"{\"id\":7}"}. An "extra" that is already a string, or is missing, stays as it is.
    if (extra.isObject())
        notice.insert(QLatin1String("extra"),
                      QString::fromUtf8(QJsonDocument(extra.toObject()).toJson(QJsonDocument::Compact)));
    return QJsonDocument(notice).toJson(QJsonDocument::Compact).toStdString();
}

// A JavaScript string literal in double quotes holding `text`.
std::string scriptString(const std::string& text)
{
    std::string literal = "\"";
    // Going byte by byte is enough for UTF-8: the bytes of a multi-byte character are all above
    // 0x7F, so none of them matches a case below.
    for (char character : text) {
        switch (character) {
        case '"':
            literal += "\\\"";
            break;
        case '\\':
            literal += "\\\\";
            break;
        case '<':
            literal += "\\u003c";
            break;
        // A raw line break inside a quoted literal is a syntax error and would stop the whole
        // script.
        case '\n':
            literal += "\\n";
            break;
        default:
            literal += character;
        }
    }
    return literal + "\"";
}

// The page renders notices with textContent only: service texts are never markup.
const char* const kNoticeScript = R"JS(
var zkView = (location.hash || '#/').replace('#/', '') || 'list';
function zkTitle(notice) { return notice.title || notice.msgTitle || ''; }
// A channel of its own for each notice opened: the announcement's height
// report went out as a navigation, after which the first channel's end in the
// client may have been set up anew.
function zkOpen(text) {
  if (typeof QWebChannel === 'undefined' || typeof qt === 'undefined') return;
  new QWebChannel(qt.webChannelTransport, function(channel) {
    if (channel.objects.qtBridge) channel.objects.qtBridge.noticeCenter(text);
  });
}
function zkShow(notice) {
  document.getElementById('zk-title').textContent = zkTitle(notice);
  document.getElementById('zk-desc').textContent = notice.msgDesc || '';
  var more = document.getElementById('zk-more');
  more.textContent = notice.unreadNum > 0 ? ('还有 ' + notice.unreadNum + ' 条未读消息') : '';
  document.body.setAttribute('data-shown', zkTitle(notice));
}
window.recvMessage = function(text) {
  var notice = {};
  try { notice = JSON.parse(text); } catch (e) { return; }
  window.zkCurrent = text;
  if (zkView === 'list') return;
  zkShow(notice);
  if (zkView === 'announcement')
    location.href = 'kestro://notice-center?height=' + document.body.scrollHeight;
};
function zkList() {
  var list = document.getElementById('zk-list');
  zkNotices.forEach(function(text) {
    var notice = JSON.parse(text);
    var row = document.createElement('div');
    row.className = 'row';
    row.textContent = zkTitle(notice);
    row.onclick = function() { zkOpen(text); };
    list.appendChild(row);
  });
  document.body.setAttribute('data-shown', 'list');
}
window.addEventListener('load', function() {
  document.body.setAttribute('data-view', zkView);
  document.getElementById(zkView === 'list' ? 'zk-notice' : 'zk-list').style.display = 'none';
  if (zkView === 'list') zkList();
  document.getElementById('zk-open').onclick = function() { if (window.zkCurrent) zkOpen(window.zkCurrent); };
  if (typeof QWebChannel === 'undefined' || typeof qt === 'undefined') return;
  new QWebChannel(qt.webChannelTransport, function(channel) { window.qtBridge = channel.objects.qtBridge; });
});
)JS";
} // namespace

// Starts from a fresh object, so that parsing again replaces the earlier notices instead of adding
// to them. Missing keys leave the defaults.
void StandInNotices::parse(const QJsonObject& object)
{
    *this = StandInNotices();
    for (const QJsonValue& value : object.value(QLatin1String("unread")).toArray())
        unread.push_back(noticeText(value));
    for (const QJsonValue& value : object.value(QLatin1String("pushes")).toArray()) {
        const QJsonObject push = value.toObject();
        // Times are held between 0 and 600000 ms, ten minutes: -5 becomes 0, and a missing or
        // non-numeric value is 0 too.
        pushes.push_back({qBound(0, push.value(QLatin1String("atMs")).toInt(0), 600000),
                          noticeText(push.value(QLatin1String("notice")))});
    }
    const QJsonObject expiring = object.value(QLatin1String("expiringRecordings")).toObject();
    // An empty object counts like a missing one, so `present` stays false for both.
    if (!expiring.isEmpty()) {
        recordings.present = true;
        recordings.name = expiring.value(QLatin1String("name")).toString().toStdString();
        recordings.count = expiring.value(QLatin1String("count")).toInt(0);
        recordings.cleanDays = expiring.value(QLatin1String("cleanDays")).toInt(0);
        recordings.popupNotice = expiring.value(QLatin1String("popupNotice")).toBool(true);
    }
}

std::vector<std::string> StandInNotices::all() const
{
    std::vector<std::string> notices = unread;
    for (const Push& push : pushes)
        notices.push_back(push.notice);
    return notices;
}

std::string StandInNotices::page(const std::vector<std::string>& notices)
{
    std::string list;
    // The comma goes in front of each text but the first. Even an empty notice adds its two
    // quotes, so `list` is empty on the first round alone.
    for (const std::string& notice : notices)
        list += (list.empty() ? "" : ",") + scriptString(notice);
    // The script stands in the head, before the elements it fills exist, which is why it looks
    // them up from the load handler or later. zkNotices has to be defined ahead of kNoticeScript's
    // functions being run.
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>消息中心</title><style>"
           "body{font-family:sans-serif;margin:12px;background:#fff;color:#222;font-size:12px}"
           ".row{padding:8px 0;border-bottom:1px solid #eee;cursor:pointer}#zk-title{font-size:14px;font-weight:600}"
           "#zk-desc{margin:8px 0;color:#393946}#zk-more{color:#3876FF}</style>"
           "<script>var zkNotices = [" +
           list + "];" + kNoticeScript +
           "</script></head><body><div id=\"zk-list\"></div><div id=\"zk-notice\"><div id=\"zk-title\"></div>"
           "<div id=\"zk-desc\"></div><div id=\"zk-more\"></div><button id=\"zk-open\">查看详情</button></div>"
           "</body></html>";
}
