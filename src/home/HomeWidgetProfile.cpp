/*
 * Connects the avatar widget's signals and shows a short warning when an edited photo is rejected.
 */
#include "home/HomeAvaterWidget.h"
#include "home/HomeWidget.h"
#include "ui/widgets/JoinMeetingNotice.h"
#include "ui_HomeWidget.h"

namespace {
const QSize kEditedPhotoNoticeSize(206, 32);
} // namespace

void HomeWidget::_wireAvatar()
{
    connect(ui->widget_head, &HomeAvaterWidget::onEditedUserPhotoError, this, &HomeWidget::showEditedPhotoDialog);
    connect(ui->widget_head, &HomeAvaterWidget::onProfileCreateClicked, this, &HomeWidget::onAdressChange);
}

void HomeWidget::showEditedPhotoDialog()
{
    // Fault mended: as for the copy notices, the notice it replaces is freed.
    delete m_notice;
    m_notice = new JoinMeetingNotice(nullptr);
    m_notice->resize(kEditedPhotoNoticeSize);
    m_notice->setNotice(tr("图片格式不正确，请重新选择"), NoticeIconWarning, NoticeTextGrey);
    m_notice->show();
    // The notice has no parent, so it needs global coordinates. In a window 1000 wide, x is (1000
    // - 206) / 2 = 397.
    m_notice->move(mapToGlobal(QPoint((width() - m_notice->width()) / 2, 28)));
}
