#include "home/HomeWidget.h"

#include "ui/widgets/JoinMeetingNotice.h"

namespace {
const QSize kLinkCopiedNoticeSize(178, 32);
const QSize kTextCopiedNoticeSize(206, 32);
} // namespace

void HomeWidget::_showCopyNotice(const QString& text, const QSize& size)
{
    // Fault mended: every copy makes a notice of its own, which only hides
    // itself; kept, each one made stayed to the end of the process.
    delete m_notice;
    m_notice = new JoinMeetingNotice(nullptr);
    m_notice->resize(size);
    m_notice->setNoticeTitle(text, false);
    m_notice->move(mapToGlobal(QPoint(width() / 2, 28)));
    m_notice->show();
}

void HomeWidget::showJoinLinkDialog(const QString& link)
{
    Q_UNUSED(link)
    _showCopyNotice(tr("链接已复制到剪切板中"), kLinkCopiedNoticeSize);
}

void HomeWidget::showJoinTextDialog()
{
    _showCopyNotice(tr("邀请信息已复制到剪切板中"), kTextCopiedNoticeSize);
}
