// The service's meeting console for a host: its screen switches and the
// exports a host downloads from it.

#include "StandInHtml.h"
#include "StandInSdk.h"
#include "StandInWebPages.h"
#include "sdk/IKorvSDKCallbacks.h"

#include <algorithm>

namespace {
const char* const kExports[] = {"/vote/answer/export", "/vote/sign/export", "/vote/v1/vote/export",
                                "/evaluation/export", "/inspection/export"};
} // namespace

std::string StandInWebPages::_console(const std::string& query) const
{
    const std::string number = StandInHtml::itemOf(query, "conferenceNo");
    const std::string escaped = StandInHtml::escapeHtml(number);
    const std::string exportQuery = "?conferenceNo=" + StandInHtml::percent(number);
    return "<div class=\"row\" id=\"zk-console\" data-number=\"" + escaped + "\">会议 " + escaped + "</div>" +
           StandInHtml::button("console-full", "全屏", origin() + "/console/switch2fullscreen") +
           StandInHtml::button("console-normal", "退出全屏", origin() + "/console/switch2normalscreen") +
           StandInHtml::button("console-sign-export", "导出签到", origin() + "/vote/sign/export" + exportQuery) +
           StandInHtml::button("console-vote-export", "导出投票", origin() + "/vote/v1/vote/export" + exportQuery);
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
    std::string kind = path.substr(1);
    std::replace(kind.begin(), kind.end(), '/', '-');
    reply.fileName = "export-" + number + ".xlsx";
    // Not a real workbook: the client only moves the bytes to where the user saves them.
    reply.body = "PK-standin-" + kind + "-" + number + "\n";
    return reply;
}

void StandInSdk::getHostMeetingUrl(const char* meetingNumber)
{
    const std::string number = meetingNumber ? meetingNumber : "";
    _logLine("rtcsdk: getHostMeetingUrl number=" + number);
    const std::string address = m_webPages.boundPort
                                    ? m_webPages.origin() + "/console?conferenceNo=" + StandInHtml::percent(number) +
                                          "&securityKey=standin-console-key"
                                    : std::string();
    m_callbackWorker.postAfter(50, [this, address] { m_callbacks->onHostMeetingUrlResult(address.c_str()); });
}
