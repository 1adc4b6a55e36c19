// The address book, the cloud folder and the calendar add-in page of the
// stand-in service.

#include "StandInHtml.h"
#include "StandInWebPages.h"

#include <algorithm>

namespace {
struct FolderFile
{
    const char* name;
    const char* created;
    const char* cleanUp;
    bool shared;
};

// Two recordings of the user's own folder and one shared document; the
// creation order differs from the clean-up order, so a sort shows.
const FolderFile kFolderFiles[] = {
    {"周例会录制.mp4", "2026-12-01", "2027-01-20", false},
    {"设计评审录制.mp4", "2026-12-05", "2027-01-05", false},
    {"季度报告.pdf", "2026-11-20", "2027-02-01", true},
};

// The page's refresh asks the client to call back into it, as the service's
// folder does after a change made elsewhere.
const char* const kFolderScript = R"JS(
window.zkFolder = { refreshed: 0, refresh: function() {
  this.refreshed += 1; document.body.setAttribute('data-refreshed', String(this.refreshed)); } };
)JS";
} // namespace

std::string StandInWebPages::_addressBook() const
{
    std::string rows;
    for (const Contact& contact : contacts) {
        rows += "<div class=\"row\"><b>" + StandInHtml::escapeHtml(contact.name) + "</b> " +
                StandInHtml::escapeHtml(contact.number) + "<br>" +
                StandInHtml::button("call-" + contact.number, "呼叫",
                                    "kestro://call?number=" + contact.number + "&cCode=null");
        if (!contact.room)
            rows += StandInHtml::button("room-" + contact.number, "会议室",
                                        "kestro://calluserroom?uid=" + contact.number);
        rows += "</div>";
    }
    for (const auto& meeting : meetings) {
        rows += "<div class=\"row\"><b>" + StandInHtml::escapeHtml(meeting.second) + "</b> " +
                StandInHtml::escapeHtml(meeting.first) + "<br>" +
                StandInHtml::button("host-" + meeting.first, "主持",
                                    "kestro://hostmeeting?number=" + meeting.first + "&scheduledMeetingId=sched-" +
                                        meeting.first + "&title=" + StandInHtml::percent(meeting.second)) +
                "</div>";
        break;
    }
    return rows;
}

std::string StandInWebPages::_folder(const std::string& query) const
{
    const bool byCleanUp = StandInHtml::itemOf(query, "sort") == "cleanTime";
    const bool publicShare = StandInHtml::itemOf(query, "hidePublicShare") == "false";
    std::vector<FolderFile> files(std::begin(kFolderFiles), std::end(kFolderFiles));
    std::stable_sort(files.begin(), files.end(), [byCleanUp](const FolderFile& a, const FolderFile& b) {
        return byCleanUp ? std::string(a.cleanUp) < b.cleanUp : std::string(a.created) > b.created;
    });
    std::string own = "<div class=\"row\"><b>我的文件夹</b>" +
                      std::string(byCleanUp ? "（按清理时间排序）" : "（按创建时间排序）") + "</div>";
    std::string shared = "<div id=\"zk-shared\" class=\"row\"><b>共享文件夹</b></div>";
    for (const FolderFile& file : files) {
        const std::string row = "<div class=\"row zk-file\" data-name=\"" + StandInHtml::escapeHtml(file.name) +
                                "\">" + StandInHtml::escapeHtml(file.name) + " 清理时间 " + file.cleanUp + "</div>";
        (file.shared ? shared : own) += row;
    }
    return "<script>" + std::string(kFolderScript) + "</script>" + own + (publicShare ? shared : std::string()) +
           StandInHtml::button("folder-refresh", "刷新",
                               "kestro://noticeparent?callback=zkFolder.refresh()&fromPage=folder");
}

// The meeting list in add-in mode: ready once its channel is up, it answers
// each request through the bridge as the service's page does. A created
// meeting echoes the add-in's text, so a test sees it arrive unchanged.
std::string StandInWebPages::_addInPage() const
{
    return R"HTML(<!DOCTYPE html><html><head><meta charset="utf-8"><title>add-in</title>
<script>
var zkReady = false;
function NAPIControl() { return zkReady ? 'success' : 'loading'; }
function zkAnswer(result) { qtBridge.ScheduleMeetingResult(JSON.stringify(result)); return 'sent'; }
function getShareInfo() { return zkAnswer({code: 0, link: 'https://meet.mivolane.test/j/90001'}); }
function createMeeting(text) { return zkAnswer({code: 0, meetingNumber: '90031', request: text}); }
function delMeeting(text) { return zkAnswer({code: 0, cancelled: text}); }
window.addEventListener('load', function() {
  new QWebChannel(qt.webChannelTransport, function(channel) {
    window.qtBridge = channel.objects.qtBridge;
    zkReady = true;
    qtBridge.ScheduleMeetingResult('H5LoadCompleted');
  });
});
</script></head><body>add-in</body></html>)HTML";
}
