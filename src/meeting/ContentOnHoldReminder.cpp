/*
 * Decides when waiting content calls for a reminder and chooses the words shown about it. Only the
 * last count is remembered; tip and notice depend on their arguments alone.
 */
#include "meeting/ContentOnHoldReminder.h"

bool ContentOnHoldReminder::onCount(int count, bool flag, bool broadcastMode)
{
    const int previous = m_count;
    // Stored on every call, even outside broadcast mode. Going from 0 to 2 reminds, a second 2
    // does not, nor does the fall to 0.
    m_count = count;
    // One waiting share that the service marks needs no reminder.
    return count != previous && count != 0 && broadcastMode && !(count == 1 && flag);
}

ContentOnHoldReminder::Tip ContentOnHoldReminder::liveTip(bool broadcastMode, const QString& senderUri,
                                                          const QString& senderName, const QString& selfUri,
                                                          bool viewed)
{
    Tip tip;
    // Two empty addresses must not count as a match, or nobody sending would look like oneself.
    const bool self = !senderUri.isEmpty() && senderUri == selfUri;
    if (broadcastMode) {
        if (senderUri.isEmpty())
            tip.text = tr("等待主持人指定内容共享");
        else if (self)
            tip.name = tr("你");
    } else if (!viewed || senderUri.isEmpty()) {
        // Without broadcasting the tip only says who is being watched.
        tip.hidden = true;
        return tip;
    } else if (self) {
        tip.name = QStringLiteral("你");
    }
    if (!senderUri.isEmpty()) {
        if (self) {
            tip.text = tr("的共享正在被远端查看");
        } else {
            // Reached only for somebody else's share: their name, followed by the text that it is
            // being broadcast.
            tip.name = senderName;
            tip.text = tr("的共享正在被广播");
        }
    }
    return tip;
}

ContentOnHoldReminder::Notice ContentOnHoldReminder::notice(bool host)
{
    Notice notice;
    if (host) {
        notice.message = tr("会议室已设置\"需要主持人广播才能收看内容共享\"，请打开会控进行设置");
        notice.buttons = QStringList{tr("取消"), tr("去设置")};
        notice.opensConsole = true;
    } else {
        notice.message = tr("会议室已设置\"需要主持人广播才能收看内容共享\"，请等待主持人指定内容共享");
        notice.buttons = QStringList{tr("知道了")};
    }
    return notice;
}
