/*
 * Keeps the latest caption record in m_caption and draws it with one subtitle bar, made on first
 * need and then reused. onConfCaptionChanged converts the record, then either hides the bar or
 * starts it with the current size of the video area. A resize of that area starts the bar again
 * from m_caption, so the stored copy has to be updated before drawing.
 */
#include "meeting/MeetingWindow.h"

#include "meeting/SubtitleBar.h"
#include "ui_MeetingWindow.h"

#include "app/UILog.h"
#include "app/ZkStatisticsManager.h"
#include "sdk/KorvSdkRecords.h"

#include <QEvent>
#include <functional>

// The host's caption over the video: kept from the service's record and
// drawn by the caption bar across the video area.

namespace {
// Calls back whenever the watched widget changes size.
class CaptionAreaWatcher : public QObject
{
public:
    CaptionAreaWatcher(QObject* parent, std::function<void()> onResize)
        : QObject(parent), m_onResize(std::move(onResize))
    {
    }

    // The watcher only observes: it returns the base class's answer, so the resize still reaches
    // the watched widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_onResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onResize;
};
} // namespace

void MeetingWindow::_initCaption()
{
    // _startCaption comes through here on every start, so this check also keeps a second resize
    // watcher from being installed.
    if (m_subtitleBar)
        return;
    m_subtitleBar = new SubtitleBar(m_notifyWidget);
    m_subtitleBar->setObjectName(QStringLiteral("SubtitleBar"));
    m_subtitleBar->stackUnder(m_notifyWidget->getNoticeWidget());
    m_subtitleBar->move(0, 0);
    m_subtitleBar->hide();
    // The watcher has the window as its QObject parent and goes with it. A hidden bar is not
    // restarted by a resize.
    m_ui->video_holder->installEventFilter(new CaptionAreaWatcher(this, [this] {
        if (m_caption.shown && m_subtitleBar && m_subtitleBar->isVisible())
            _startCaption();
    }));
}

void MeetingWindow::_startCaption()
{
    _initCaption();
    // The bar lies on the strip, which covers the video area exactly.
    m_subtitleBar->startSubtitle(m_caption.location, m_caption.scroll, m_caption.size, m_ui->video_holder->width(),
                                 m_ui->video_holder->height(), m_caption.text, m_caption.background,
                                 m_caption.content, QPoint());
}

void MeetingWindow::onConfCaptionChanged(const KorvSDK::ZkConfCaption& caption)
{
    ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperConfOperation, QStringLiteral("subtitle"));
    UILogImpl("UI", 2, "%s actionstr=%s scroll=%d content=%s %s %s", "onConfCaptionChanged", caption.text1.c_str(),
              int(caption.flag), caption.text2.c_str(), caption.text7.c_str(), caption.text3.c_str());
    m_caption = MeetingConfState::caption(caption);
    if (!m_caption.shown) {
        // A record that shows nothing does not create the bar just to hide it.
        if (m_subtitleBar)
            m_subtitleBar->hide();
        return;
    }
    _startCaption();
}
