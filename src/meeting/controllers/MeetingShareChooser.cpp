/*
 * Opens the window in which the user picks what to share, supplies its lists of screen, fixed
 * items and application windows, and hands the choice to the share controller. A choice is stored
 * there and dispatched at once or, when the title held a sensitive word, after the user confirms a
 * reminder. The chooser is made at the first opening and shown again later with fresh lists.
 * Showing it registers a hook on the meeting window, and closing it through
 * onCloseShareSelectionWidget removes the hook. Changed options go both to the share controller
 * and to the cache.
 */
#include "meeting/controllers/MeetingShareChooser.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "meeting/MeetingConfState.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/controllers/MeetingMediaShare.h"
#include "meeting/controllers/MeetingShareController.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareConfidentialityTipsWidget.h"
#include "share/ZkShareSelectionWidget.h"
#include "ui/framework/SystemWidgetHook.h"
#include "ui/framework/XUtils.h"
#include "ui/widgets/ZkToast.h"
#include "meeting/controllers/MeetingConcerns.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

// The share controller creates this object in its own initialiser list, so it is not complete yet:
// the constructor may keep the reference but must not call through it.
MeetingShareChooser::MeetingShareChooser(MeetingWindow& window, MeetingShareController& share)
    : MeetingController(window), m_share(share)
{
}

// Null before the first opening, and again if the widget has been destroyed, so callers have to
// test it.
ZkShareSelectionWidget* MeetingShareChooser::shareSelectionWidget() const
{
    return m_shareSelectionWidget;
}

// Null until a reminder was needed, and again once a closed one has been deleted.
ShareConfidentialityTipsWidget* MeetingShareChooser::confidentialityTipsWidget() const
{
    return m_confidentialityTips;
}

void MeetingShareChooser::showShareWidget()
{
    MeetingWindow& meeting = window();
    if (!concerns().isNetworkOnline()) {
        ZkToast::instance()->show(meeting.notifyWidget(), MeetingWindow::tr("当前网络已断开，请稍后重试"));
        return;
    }
    // State 2 skips the scan, so a reminder once confirmed is not asked for again until
    // resetSensitiveTitleState().
    if (m_sensitiveTitleState != 2) {
        const QString title = concerns().windowIdentText();
        const QStringList words = concerns().sensitiveWords();
        for (const QString& word : words) {
            // The match is case-sensitive and also hits inside a longer word; one hit is enough,
            // so the loop ends there.
            if (title.contains(word)) {
                UILogImpl("UI", 2, "sw => contains %s", qUtf8Printable(word));
                m_sensitiveTitleState = 1;
                break;
            }
        }
    }
    if (m_shareSelectionWidget) {
        // Fault mended: the chooser kept the list of its first opening, whose
        // "当前屏幕" named the screen the meeting window has since left: sharing
        // it sent the other monitor. The screen is read at every opening.
        m_shareSelectionWidget->updateDataSource();
        m_shareSelectionWidget->show();
        XUtils::setTransientForApplication(m_shareSelectionWidget);
        // Registered at every showing, because closing the chooser removes the hook.
        meeting.systemWidgetHook()->registerHook(meeting.winId());
        return;
    }
    // The last argument is read only here, when the widget is made; later openings reuse the
    // widget and do not pass it again.
    m_shareSelectionWidget =
        new ZkShareSelectionWidget(nullptr, &meeting, meeting.geometry().center(), m_share.isContentLive());
    // Direct connections run these slots inside the chooser's own emit, and its code goes on after
    // they return. A slot may therefore close the chooser but must not delete it on the spot.
    connect(m_shareSelectionWidget, &ZkShareSelectionWidget::onShareClick, this,
            &MeetingShareChooser::_onShareSourceChosen, Qt::DirectConnection);
    connect(m_shareSelectionWidget, &ZkShareSelectionWidget::onStartCapture, this,
            &MeetingShareChooser::_onStartCapture, Qt::DirectConnection);
    connect(m_shareSelectionWidget, &ZkShareSelectionWidget::onCloseClick, this,
            &MeetingShareChooser::onCloseShareSelectionWidget, Qt::DirectConnection);
    connect(m_shareSelectionWidget, &ZkShareSelectionWidget::onShareOptionChanged, this,
            &MeetingShareChooser::_onShareOptionsChanged, Qt::DirectConnection);
    m_shareSelectionWidget->moveToScreenCenter(nullptr);
    m_shareSelectionWidget->show();
    // Fault mended: a click on the meeting window or an extra window opening would
    // cover the chooser, and the share button, which only shows it again, would
    // then seem to do nothing; it stays above the client's windows.
    XUtils::setTransientForApplication(m_shareSelectionWidget);
    meeting.systemWidgetHook()->registerHook(meeting.winId());
}

// Called not only for the close button but also when a share starts, so there may be no chooser:
// the hook is removed either way.
void MeetingShareChooser::onCloseShareSelectionWidget()
{
    UILogImpl("UI", 2, "%s", "onCloseShareSelectionWidget");
    if (call().contentOnly)
        window().notifyWidget()->setLocked(concerns().isSomeoneSharing());
    window().systemWidgetHook()->unregisterHook();
    if (m_shareSelectionWidget)
        m_shareSelectionWidget->close();
}

void MeetingShareChooser::widgetCreatedOrDestroyed()
{
    _refreshShareSelection();
}

// Skips the refresh only when all three hold: content is shared, it is an application window, and
// its capture is paused. A rename during a monitor share still refreshes the list.
void MeetingShareChooser::widgetStateChanged()
{
    // The window being shared, paused while it is minimised, renames itself
    // on its way down and up: the chooser keeps its items meanwhile.
    if (sdk()->isContentSharing() && m_share.shareSource().type == ShareSource::AppWindow &&
        m_share.isCapturePaused())
        return;
    widgetCreatedOrDestroyed();
}

void MeetingShareChooser::_refreshShareSelection()
{
    if (!m_shareSelectionWidget)
        return;
    // The data is fetched before the items are reloaded, so that they are built from the new
    // lists.
    m_shareSelectionWidget->updateDataSource();
    m_shareSelectionWidget->reloadItems();
}

// The whole mask goes to the share controller for the next start, and to the cache under the key
// _initShare reads, so a later meeting window begins with the same options.
void MeetingShareChooser::_onShareOptionsChanged(int options)
{
    m_share.setShareOptions(options);
    ZkCache::instance()->set(options, ZkCacheKey::shareContentOptions());
    UILogImpl("UI", 2, "track audio capture value, share options changed:%d", options);
}

int MeetingShareChooser::shareItemsDefaultOptions()
{
    UILogImpl("UI", 2, "track audio capture value, get share options value:%d", m_share.shareOptions());
    return m_share.shareOptions();
}

// Offers one screen, the one the meeting window is on, or the primary screen when the window has
// none yet. The name matters beyond display: startShare passes it to the SDK to tell which monitor
// to capture.
QVector<ShareSource> MeetingShareChooser::shareItemsMonitorDataSource()
{
    if (window().conf().contentDisabled())
        return {};
    ShareSource screen;
    screen.type = ShareSource::Monitor;
    if (QWindow* handle = window().windowHandle(); handle && handle->screen())
        screen.name = handle->screen()->name();
    else if (QScreen* primary = QGuiApplication::primaryScreen())
        screen.name = primary->name();
    screen.title = MeetingWindow::tr("当前屏幕");
    screen.value = quint64(window().winId());
    return {screen};
}

// With nothing disabled the list has four items: whiteboard, region, media files, other source.
// With content disabled only the whiteboard is left, and with both disabled the list is empty.
QVector<ShareSource> MeetingShareChooser::shareItemsMediaDataSource()
{
    const MeetingConfState& conf = window().conf();
    QVector<ShareSource> items;
    // The whiteboard follows its own switch; the other fixed items share content.
    // Fault mended: the chooser lists only what its data sources give, so
    // without regions, media files and other video sources here the client
    // could share none of them.
    if (!conf.whiteboardDisabled()) {
        ShareSource whiteboard;
        whiteboard.type = ShareSource::Whiteboard;
        whiteboard.name = QStringLiteral("白板");
        whiteboard.icon = QStringLiteral(":/res/whiteboard/white_icon.png");
        items.append(whiteboard);
    }
    if (conf.contentDisabled())
        return items;
    const struct
    {
        int type;
        const char* name;
        const char* icon;
    } fixed[] = {
        {ShareSource::Region, "屏幕的部分区域", ":/res/share/region_icon.png"},
        {ShareSource::MediaFiles, "音视频文件", ":/res/share/media_icon.png"},
        {ShareSource::OtherSource, "其他视频源", ":/res/share/other_source_icon.png"},
    };
    for (const auto& entry : fixed) {
        ShareSource item;
        item.type = entry.type;
        // The names hold Chinese text in UTF-8, which fromLatin1() would garble; the icon paths
        // are plain ASCII.
        item.name = QString::fromUtf8(entry.name);
        item.icon = QString::fromLatin1(entry.icon);
        items.append(item);
    }
    return items;
}

QVector<ShareSource> MeetingShareChooser::shareItemsAppDataSource()
{
    QVector<ShareSource> windows;
    if (window().conf().contentDisabled())
        return windows;
    const QVector<ZkAppWindow> list = sdk()->getTopLevelAppList();
    for (const ZkAppWindow& entry : list) {
        ShareSource item;
        item.type = ShareSource::AppWindow;
        item.name = entry.title;
        // The two ids are not interchangeable: startShare passes value, the captureId, to the SDK
        // as the window to capture.
        item.handle = entry.windowId;
        item.value = quint64(entry.captureId);
        windows.append(item);
    }
    return windows;
}

// Judges the type alone; whether the title held a sensitive word is tested by the caller.
bool MeetingShareChooser::needPromptWarn(int type) const
{
    const bool warn = type != ShareSource::Whiteboard;
    UILogImpl("UI", 2, "sw => check %d %d", type, int(warn));
    return warn;
}

void MeetingShareChooser::_onShareSourceChosen(const ShareSource& source)
{
    // Stored before the reminder can show, because _dispatchShareSource takes no argument and
    // reads the source from the share controller, perhaps only after the confirmation.
    m_share.setShareSource(source);
    if (m_sensitiveTitleState == 1 && needPromptWarn(source.type)) {
        showConfidentialityTipsWidget();
        return;
    }
    m_share._dispatchShareSource();
}

void MeetingShareChooser::_onStartCapture(const ShareSource& source)
{
    // _dispatchShareSource closes the player itself for the sources it starts directly, but not on
    // its way to the other-source picker, so that case is covered here.
    if (source.type == ShareSource::OtherSource)
        m_share.media()._closeMediaPlayer();
    _onShareSourceChosen(source);
}

void MeetingShareChooser::showConfidentialityTipsWidget()
{
    // A reminder left unanswered is replaced, so an old one cannot confirm the newer choice.
    if (m_confidentialityTips) {
        m_confidentialityTips->close();
        m_confidentialityTips->deleteLater();
    }
    m_share.media()._closeMediaPlayer();
    m_confidentialityTips = new ShareConfidentialityTipsWidget(nullptr, m_shareSelectionWidget);
    connect(m_confidentialityTips, &ShareConfidentialityTipsWidget::confirm, this, [this] {
        // Only a confirmation counts: a reminder closed otherwise asks again next time.
        m_sensitiveTitleState = 2;
        m_share._dispatchShareSource();
        // This runs inside the reminder's own signal, hence deleteLater() instead of delete. The
        // pointer is tested because the reminder may have gone during the dispatch.
        if (m_confidentialityTips) {
            m_confidentialityTips->close();
            m_confidentialityTips->deleteLater();
        }
    });
    m_confidentialityTips->show();
    // Above the share chooser it answers for.
    XUtils::setTransientFor(m_confidentialityTips, m_shareSelectionWidget);
    m_confidentialityTips->raise();
}
