/*
 * Turns the recording states reported for a conference into button behaviour, button look and user
 * texts. applyState takes each report, sets the flags for who records and what forbids it, and
 * stores the state; toggle() reads that state, while buttonState() reads the flags. started() and
 * stopped() change flags only, so the toggle direction waits for the next report.
 */
#include "meeting/MeetingCloudRecording.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    // The context must stay "MeetingWindow", the name under which the translations are looked up.
    return QCoreApplication::translate("MeetingWindow", text);
}

QString endedText(int error, bool endedBefore)
{
    switch (error) {
    case 0:
        // Error 0 right after another ended state reads as full storage; after any other state it
        // means the recording was saved.
        return endedBefore ? tr("云会议室存储空间已满，不能再发起录制")
                           : tr("录制完成，录制视频已保存到云会议室管理员的文件夹中");
    case 3901:
        return tr("录制参数错误");
    case 3902:
        return tr("没有录制权限");
    case 3903:
        return tr("云会议室不属于任何企业，无法录制");
    case 3904:
        return tr("录制的存储空间已满，您无法开始录制");
    case 3905:
        return tr("云会议室存储空间已满，不能再发起录制");
    case 3906:
        return tr("所属部门的云会议室存储空间已满，不能再发起录制");
    case 3907:
        return tr("所属企业的云会议室存储空间已满，不能再发起录制");
    default:
        return tr("未知原因，无法发起录制");
    }
}

} // namespace

MeetingCloudRecording::Toggle MeetingCloudRecording::toggle() const
{
    switch (m_lastState) {
    case StateEnded:
    case StateIdle:
        return ToggleStart;
    case StateOwn:
    case StateOthers:
    case StateRunning:
        return ToggleStop;
    default:
        return ToggleNone;
    }
}

void MeetingCloudRecording::started()
{
    m_ownRecording = true;
    m_startedByMe = true;
}

void MeetingCloudRecording::stopped()
{
    m_ownRecording = false;
    m_startedByMe = false;
}

void MeetingCloudRecording::clearRunning()
{
    stopped();
    m_startedByOthers = false;
}

MeetingCloudRecording::Report MeetingCloudRecording::applyState(int state, int error, const QString& reason)
{
    Report report;
    switch (state) {
    case StateEnded:
        // A reason sent along wins over the built-in texts. m_lastState must still hold the
        // previous state here, so it is updated only at the end.
        report.notice = reason.isEmpty() ? endedText(error, m_lastState == StateEnded) : reason;
        m_startedByMe = false;
        m_startedByOthers = false;
        m_disabledByPermission = false;
        m_ownRecording = false;
        m_lastStartedByMe = false;
        break;
    case StateOwn:
        m_startedByMe = true;
        m_lastStartedByMe = true;
        m_startedByOthers = false;
        m_disabledByPermission = false;
        break;
    case StateOthers:
        m_startedByOthers = true;
        m_startedByMe = false;
        m_disabledByPermission = false;
        break;
    case StateIdle:
        m_startedByMe = false;
        m_startedByOthers = false;
        m_disabledByPermission = false;
        break;
    case StateRunning:
        // Read before the next line overwrites the flag: StateOwn followed by StateRunning gives
        // countUsage true.
        report.countUsage = m_startedByMe;
        m_startedByMe = m_lastStartedByMe;
        m_startedByOthers = !m_lastStartedByMe;
        break;
    case StateRefused:
        m_startedByMe = false;
        m_startedByOthers = false;
        m_disabledByPermission = true;
        break;
    default:
        m_startedByMe = false;
        m_startedByOthers = false;
        m_disabledByPermission = false;
        break;
    }
    m_lastState = state;
    return report;
}

QString MeetingCloudRecording::errorText(int code)
{
    switch (code) {
    case 639:
        return tr("云会议室存储空间已满，不能再发起录制");
    case 640:
        return tr("所属部门的云会议室存储空间已满，不能再发起录制");
    case 641:
        return tr("所属企业的云会议室存储空间已满，不能再发起录制");
    case 3903:
        return tr("云会议室不属于任何单位，无法录制");
    case 3904:
        return tr("录制的存储空间已满，录制服务暂时不可用");
    default:
        // No general text for an unknown code, unlike endedText; the caller gets an empty string.
        return QString();
    }
}

void MeetingCloudRecording::setClientConfigAllows(bool allowed)
{
    m_disabledByClientConfig = !allowed;
    // Makes toggle() return ToggleNone. Allowing again does not restore the state; the next
    // applyState does.
    if (!allowed)
        m_lastState = StateRefused;
}

MeetingCloudRecording::ButtonState MeetingCloudRecording::buttonState(bool offered) const
{
    // Any single bar wins over an own recording: with m_startedByMe true but offered false the
    // button is disabled.
    if (m_disabledByClientConfig || !offered || m_startedByOthers || m_disabledByConference || m_disabledByPermission)
        return ButtonNormalDisabled;
    return m_startedByMe ? ButtonSelected : ButtonNormal;
}
