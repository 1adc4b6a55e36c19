#include "meeting/features/CloseMeetingAlert.h"

#include "app/UILog.h"
#include "ui/widgets/Ui_ZkDialog.h"

CloseMeetingAlert::CloseMeetingAlert(QWidget* parent)
    : ZkDialog(ContentMessage, BottomButtons, parent)
{
    setObjectName(QStringLiteral("CloseMeetingAlert"));
    form()->titleBar->hide();
    setWindowModality(Qt::ApplicationModal);
    connect(this, &ZkDialog::clickedButton, this, &CloseMeetingAlert::btnClickAction);
    // Shown without a loop of its own (below), the alert's end is when it closes.
    connect(this, &QDialog::finished, this, [] { UILogImpl("UI", 2, "%s end", "showWithType"); });
}

CloseMeetingAlert::~CloseMeetingAlert()
{
    UILogImpl("UI", 2, "CloseMeetingAlert delloc");
}

void CloseMeetingAlert::showWithType(CloseMeetingAlertType type,
                                     std::function<void(CloseMeetingAlertClickedType)> callback)
{
    UILogImpl("UI", 2, "%s enter", "showWithType");
    m_callback = std::move(callback);
    m_type = type;
    switch (type) {
    case AlertLeave:
        _setLeaveUI();
        break;
    case AlertEnd:
        _setEndUI();
        break;
    case AlertPWHostLeave:
        _setPWHostLeaveUI();
        break;
    case AlertJoinNewMeeting:
        _setJoinNewMeetingUI();
        break;
    }
    // Fault mended: a modal loop of its own let the meeting window, ended
    // meanwhile, be deleted inside it with this alert, used again when the
    // loop returned. The alert shows as that loop shows it (application-modal,
    // centred on its screen by its show handling) and answers from the click.
    adjustSize();
    show();
}

void CloseMeetingAlert::btnClickAction(int index)
{
    close();
    if (!m_callback)
        return;
    CloseMeetingAlertClickedType result = ClickedLeave;
    if (index == 0)
        result = ClickedCancel;
    else if (m_type == AlertEnd && index == 1)
        result = ClickedEndAll;
    // Fault mended: the callback may delete this alert, which freed the stored
    // callback while it ran; a copy runs instead.
    const auto callback = m_callback;
    callback(result);
}

void CloseMeetingAlert::_setLeaveUI()
{
    setSubTitle(tr("退出会议"));
    setMessage(tr("关闭窗口退出会议，是否确认"));
    addButton(tr("取消"), ZkDialogButton::White);
    addButton(tr("确定"), ZkDialogButton::Blue);
}

void CloseMeetingAlert::_setEndUI()
{
    setSubTitle(tr("离开会议"));
    setMessage(tr("离开会议前，您可以在会控中设置联席主持人继续主持会议"));
    addButton(tr("取消"), ZkDialogButton::White);
    addButton(tr("结束全体会议"), ZkDialogButton::White);
    addButton(tr("离开会议"), ZkDialogButton::Red);
}

void CloseMeetingAlert::_setPWHostLeaveUI()
{
    setSubTitle(tr("离开会议"));
    setMessage(tr("离开会议前，您可以在会控中设置联席主持人继续主持会议"));
    addButton(tr("取消"), ZkDialogButton::White);
    addButton(tr("离开会议"), ZkDialogButton::Red);
}

void CloseMeetingAlert::_setJoinNewMeetingUI()
{
    setSubTitle(tr("加入会议"));
    setMessage(tr("您已经在会议中，是否离开当前会议，加入新会议"));
    addButton(tr("取消"), ZkDialogButton::White);
    addButton(tr("离开会议"), ZkDialogButton::Blue);
}
