/*
 * Follows the local participant into and out of a breakout group and tells them about it.
 * updateGroup compares each group entry with the stored state, emits a signal for a change, and
 * has show put up the matching notice, at once or through a one-second timer. shouldQuitMeeting
 * uses the same state to hold an administrator back with a question, whose answer arrives in
 * _onCloseNoticeButton. Ending the group needs the meeting's id and number, so updateConf or
 * onConfStateChanged must have supplied them first.
 */
#include "meeting/features/GroupHandler.h"

#include "app/ZkPeerText.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "ui/widgets/Ui_ZkDialog.h"
#include "ui/widgets/ZkDialog.h"
#include "sdk/KorvSdkText.h"

#include <QTimerEvent>
#include <QWidget>

GroupHandler::GroupHandler(QObject* parent) : QObject(parent)
{
    // Done before connecting, since a queued connection can carry only argument types known to
    // Qt's meta-type system.
    KorvSdkMetaTypes::registerAll();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigEndGroupResponse, this, &GroupHandler::onEndGroupResponse);
    connect(sdk, &KorvSdkAdaptor::sigConfStateChanged, this, &GroupHandler::onConfStateChanged);
}

GroupHandler::~GroupHandler()
{
    // The notice is created without a parent, so nobody else deletes it with this object. The
    // guarded pointer is null if the notice is already gone, and deleting null does nothing.
    delete m_notice;
}

// Sorts an entry into three cases: a group not known yet, the same group again, or type 0 for no
// group. In the second case only a change of administrator matters.
void GroupHandler::updateGroup(const KorvSDK::ZkGroupInfo& info)
{
    if (info.type != 0 && isNewGroup(info)) {
        leader = info.leader;
        rawGroupName = QString::fromUtf8(info.name ? info.name : "");
        // The name arrives in Base64: "R3JvdXA=" becomes "Group". The raw form is kept as well,
        // because isNewGroup compares that one.
        const QByteArray decoded = QByteArray::fromBase64(rawGroupName.toUtf8());
        // The decoded text ends at its first zero byte, as a C text would.
        groupName = decoded.isEmpty() ? QString() : QString::fromUtf8(decoded.constData());
        joined = true;
        emit groupTypeChanged(info.type);
        if (noticeTimerId > 0)
            killTimer(noticeTimerId);
        // The entry notice waits a second, and a further new group restarts the wait, so moving on
        // quickly yields one notice, for the last group.
        noticeTimerId = startTimer(1000);
        return;
    }
    if (info.type != 0) {
        // Only groups of type 1 have administrators that change.
        if (info.type != 1 || info.leader == leader)
            return;
        leader = info.leader;
        emit groupLeaderChanged(leader);
        // No entry notice is pending, so the participant knows the group already and is told only
        // about the changed right.
        if (noticeTimerId < 1) {
            show(QStringLiteral("admin"));
        } else {
            // The entry notice is still waiting. It is shown now with the new right, which saves a
            // second notice straight after it.
            killTimer(noticeTimerId);
            noticeTimerId = -1;
            show(QStringLiteral("enter"));
        }
        return;
    }
    // Repeated entries of type 0 stop here, so leaving is announced once.
    if (!joined)
        return;
    // The state is cleared before the signal, so a receiver that asks inGroup gets false.
    joined = false;
    leader = false;
    groupName.clear();
    rawGroupName.clear();
    emit groupTypeChanged(0);
    show(QStringLiteral("leave"));
}

void GroupHandler::updateConf(const ConfInfo& info)
{
    meetingNumber = info.meetingNumber;
    meetingId = info.meetingId;
}

bool GroupHandler::isNewGroup(const KorvSDK::ZkGroupInfo& info) const
{
    // Compares the encoded names; a change of type or administrator alone does not make a group
    // new. A missing name counts as empty.
    return !joined || QByteArray(info.name ? info.name : "") != rawGroupName.toUtf8();
}

// True means only that the caller may go on; nothing is left here. Outside a group leader is
// false, so the answer is true.
bool GroupHandler::shouldQuitMeeting()
{
    if (!leader)
        return true;
    show(QStringLiteral("close"));
    return false;
}

// Builds the notice for one kind from the current leader and groupName, so both must be up to date
// before the call. The result is 0 on every path and tells the caller nothing.
int GroupHandler::show(const QString& kind)
{
    if (kind.isEmpty())
        return 0;
    // At most one notice exists: a new one removes the one before, even if that is still open.
    delete m_notice;
    auto* notice = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, nullptr);
    m_notice = notice;
    notice->form()->titleBar->hide();
    notice->setTitle(QString());
    notice->setWindowTitle(tr("分组讨论"));
    // Safe form: the messages are markup; the name comes from the service and goes in escaped.
    const QString name = ZkPeerText::isolate(groupName).toHtmlEscaped();
    QString subTitle;
    QString message;
    if (kind == QLatin1String("enter")) {
        subTitle = tr("进入分组");
        if (leader) {
            message = tr("您已加入“%1”，且拥有<font color=\"#3876FF\">分组管理员</font>的权限").arg(name);
            notice->addButton(tr("知道了"), ZkDialogButton::Blue);
            notice->setFixedHeight(200);
        } else {
            message = tr("您已加入“%1”").arg(name);
            notice->addButton(tr("知道了（%1s）"), ZkDialogButton::Blue, 5);
        }
    } else if (kind == QLatin1String("leave")) {
        subTitle = tr("返回主会议");
        message = tr("分组讨论结束，您已返回主会议");
        notice->addButton(tr("知道了（%1s）"), ZkDialogButton::Blue, 5);
    } else if (kind == QLatin1String("admin")) {
        subTitle = leader ? tr("授予分组管理员") : tr("取消分组管理员");
        message = leader ? tr("您已被主持人授予“%1”分组管理员的权限").arg(name)
                         : tr("您已被主持人取消“%1”分组管理员的权限").arg(name);
        notice->addButton(tr("知道了"), ZkDialogButton::Blue);
    } else if (kind == QLatin1String("close")) {
        subTitle = tr("结束分组讨论");
        message = tr("确定结束分组讨论返回主会议？");
        notice->addButton(tr("取消"), ZkDialogButton::White);
        notice->addButton(tr("小组返回主会议"), ZkDialogButton::Blue);
        notice->addButton(tr("本人离开会议"), ZkDialogButton::Blue);
        connect(notice, &ZkDialog::clickedButton, this, &GroupHandler::_onCloseNoticeButton);
    }
    notice->setSubTitle(subTitle);
    notice->setRichMessage(message);
    notice->showCenter(nullptr, false);
    // The parent may be a plain QObject. Only if it is a widget is the notice moved over it.
    if (auto* over = qobject_cast<QWidget*>(parent()))
        notice->center(over);
    return 0;
}

// Sign 1 asks the SDK to end the group, sign 2 announces that the participant leaves the meeting,
// and any other sign changes nothing.
void GroupHandler::_onCloseNoticeButton(int sign)
{
    if (sign == 1) {
        KorvSdkAdaptor::getInstance()->endGroup(meetingId, meetingNumber);
    } else if (sign == 2) {
        emit sigGroupLeaveMeeting();
    }
}

void GroupHandler::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != noticeTimerId) {
        QObject::timerEvent(event);
        return;
    }
    // Qt timers repeat, so this one is stopped at its first tick. The id -1 then marks that no
    // entry notice is pending.
    killTimer(noticeTimerId);
    noticeTimerId = -1;
    if (joined)
        show(QStringLiteral("enter"));
}

void GroupHandler::onConfStateChanged(const KorvSDK::ZkCallStateInfo& info)
{
    // Only call state 0 carries over the number and id; in other states the stored ones remain.
    if (info.callState != 0)
        return;
    // Fault mended: the record's first text is the disconnect reason (empty
    // while connected), not the meeting number; the end-group request would
    // name no meeting. The number is the connected call's remote number.
    meetingNumber = korvText(info.remoteNumber);
    meetingId = korvText(info.text9);
}

void GroupHandler::onEndGroupResponse(const KorvSDK::ZkBaseResult&)
{
    // The group ends when a later entry of type 0 says so.
}
