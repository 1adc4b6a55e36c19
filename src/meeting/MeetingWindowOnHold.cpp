/*
 * Switches the window between the meeting and the waiting room, and shows the host reminders about
 * waiting people and held content. _handleOnholdState() changes the call mode and the page, then
 * _onMediaOnhold() sets camera and microphone, and _handleUIWhenOnHold() closes what must not stay
 * open. The people reminder leaves its decisions to m_waitingReminder; the content reminder reads
 * its count from m_contentHold. Both bubbles lead to the same console handler, and both are placed
 * from the host button's position in the tool bar.
 */
#include "meeting/MeetingWindow.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "chat/IMManager.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/ZkToolBar.h"
#include "meeting/WaitingRoomBubbleView.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/ZkMeetingBubbleView.h"
#include "meeting/MeetingNotifyWidget.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"
#include "web/CompereWindow.h"

#include <QMap>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

#include "ui_MeetingWindow.h"

// The waiting room: the host holds the participant's media until admitting
// them. The window shows the waiting-room page, asks for call mode 7 and
// applies the camera and microphone chosen there on admission.

namespace {
constexpr int kWaitingRoomCallMode = 7;
constexpr int kContentOnlyCallMode = 6;
// The reminder of more people waiting goes after this long.
constexpr int kWaitingBubbleMs = 20000;
// The host's reminder of waiting content: shown after the strip settles, gone after a while.
constexpr int kContentBubbleDelayMs = 500;
constexpr int kContentBubbleMs = 20000;
constexpr int kContentNoticeDelayMs = 300;
constexpr int kContentNoticeHeight = 176;

// The SDK string is read as UTF-8; a null or empty one gives an empty QString, which the callers
// test with isEmpty().
QString holdText(const KorvSDK::ZkString& value)
{
    return QString::fromUtf8(value.c_str());
}
} // namespace

void MeetingWindow::_handleOnholdState(bool onHold, const QString& tip)
{
    // The flag is set before anything else because later steps read it, among them the deferred
    // _clearWhenOnHold().
    m_call.onHold = onHold;
    stopPlayAudioRing();
    m_dualHandler->setUserDisplay(!onHold);
    if (m_stopRecordDialog)
        m_stopRecordDialog->hide();
    const bool connected = m_call.lastState.callState == 0;
    if (onHold) {
        _closeModifyNameDialog();
        // m_call.callMode is not overwritten with the waiting-room mode: it keeps the meeting's
        // own mode, which admission sends back to the SDK.
        m_sdk->changeCallMode(0, KorvSDK::ZkCallMode(kWaitingRoomCallMode), false, false);
        // Before the call has connected only the mode is switched; the page, the media and the
        // tiles are left alone.
        if (!connected)
            return;
        _enterWaitingRoomPage(tip);
    } else {
        m_toolBarController->toolBar()->reload(ZkToolBarButton::ButtonMore);
        m_sdk->changeCallMode(0, m_call.callMode, false, false);
        m_stateWidget->setMeetingState(MeetingStateWidget::StateInMeeting);
        _refreshToolBarPolicy();
        UILogImpl("UI", 2, "%s", "_handleOnholdState");
    }
    if (!connected)
        return;
    QMap<QString, QVariant> media;
    // In content-only mode the map stays empty, and _onMediaOnhold() takes an empty map to mean
    // that there are no choices to apply. Otherwise a choice missing from the cache counts as not
    // muted.
    if (int(m_call.callMode) != kContentOnlyCallMode) {
        ZkCache* cache = ZkCache::instance();
        media.insert(QStringLiteral("isSetVideoMute"), cache->getBool(ZkCacheKey::videoMuteForWaitingRoom(), false));
        media.insert(QStringLiteral("isSetAudioMute"), cache->getBool(ZkCacheKey::audioMuteForWaitingRoom(), false));
    }
    _onMediaOnhold(onHold, media);
}

void MeetingWindow::_enterWaitingRoomPage(const QString& tip)
{
    m_ui->bottom_bar_holder->hide();
    m_ui->titlebar->show();
    m_stateWidget->setMeetingState(MeetingStateWidget::StateWaitingRoom);
    UILogImpl("UI", 2, "%s, waiting room page, tip:%s", "_handleOnholdState", qUtf8Printable(tip));

    // The display name from the call state comes first, the inviter's name is the fallback.
    QString title = holdText(m_call.lastState.displayName);
    if (title.isEmpty())
        title = m_call.inviterName;
    QMap<QString, QVariant> info{{QStringLiteral("Tip"), tip},
                                 {QStringLiteral("Title"), title},
                                 {QStringLiteral("isContentOnly"), m_call.contentOnly}};
    m_stateWidget->setWaitInfoMap(info, m_call.contentOnly);
    // The page gets the basic map first. A scheduled meeting adds a second map with its time and
    // ids, and a call with a real number a third one. Both extend a copy of the basic map, so the
    // third does not carry the scheduled time.
    if (!m_call.scheduledMeetingId.isEmpty()) {
        QMap<QString, QVariant> scheduled = info;
        scheduled.insert(QStringLiteral("Time"), m_call.scheduledStartTime);
        scheduled.insert(QStringLiteral("scheduledEventId"), m_call.scheduledMeetingId);
        scheduled.insert(QStringLiteral("MeetingId"), m_call.meetingId);
        m_stateWidget->setWaitInfoMap(scheduled, m_call.contentOnly);
    }
    // With this marker in the text the number is left out, and the page keeps the title and
    // details already given.
    if (!holdText(m_call.lastState.text13).contains(QLatin1String("@CONFNO"))) {
        // The fallback is stored in m_call, so the inviter's name remains the title name after
        // this page is gone.
        if (m_call.titleName.isEmpty())
            m_call.titleName = m_call.inviterName;
        QMap<QString, QVariant> numbered = info;
        numbered.insert(QStringLiteral("Title"), m_call.titleName.isEmpty() ? title : m_call.titleName);
        numbered.insert(QStringLiteral("MeetingId"), m_call.meetingId);
        // The remote number is preferred; the number held for the call is used only when that one
        // is empty.
        numbered.insert(QStringLiteral("MeetingNumber"), m_call.remoteNumber.isEmpty() ? m_call.number : m_call.remoteNumber);
        m_stateWidget->setWaitInfoMap(numbered, m_call.contentOnly);
    }
    m_stateWidget->configWithCallInfo();
    m_stateWidget->setForceVideoOn(m_call.lastState.flag2);

    m_heldState = true;
    if (m_cameraRequestDialog)
        m_cameraRequestDialog->hide();
    // What once ran after processing pending events inline now runs as the
    // next step of the event loop: a nested loop here could deliver the end
    // of the call and delete this window under us.
    QTimer::singleShot(0, this, &MeetingWindow::_clearWhenOnHold);
}

// Runs from a zero timer, once the current handler has returned. The timer is bound to the window,
// so it does not fire if the window is destroyed first.
void MeetingWindow::_clearWhenOnHold()
{
    // Admitted in the meantime: the tiles of the meeting stay.
    if (!m_call.onHold)
        return;
    m_layout->clearItems();
    m_notifyWidget->hide();
    IMManager::instance()->clearUnReadCount();
    m_layout->setLayoutMode(MeetingLayout::kInitialLayoutMode);
}

// Hold and admission both end up here. On hold the camera always stops, whatever was chosen for
// it, while the microphone takes the choice at once. On admission both follow the choices. An
// empty map leaves the devices untouched in either direction.
void MeetingWindow::_onMediaOnhold(bool onHold, const QMap<QString, QVariant>& media)
{
    m_ui->bottom_bar->show();
    const bool videoMute = media.value(QStringLiteral("isSetVideoMute")).toBool();
    const bool audioMute = media.value(QStringLiteral("isSetAudioMute")).toBool();
    if (onHold) {
        if (media.isEmpty()) {
            // Without choices only the saved values are set, both to muted; neither the SDK nor
            // the buttons are touched.
            m_savedMicMute = true;
            m_savedVideoMute = true;
        } else {
            m_sdk->stopCamera(1);
            m_call.localStream.videoState = 1;
            refreshLocalVideoCell();
            updateCameraBtnState(true);
            m_sdk->setVideoMute(true);
            m_toolBarController->setMicButtonStatus(audioMute);
            m_call.localStream.isAudioMute = audioMute;
            m_sdk->setMicMute(audioMute);
        }
    } else if (!media.isEmpty()) {
        // Content-only mode keeps the camera off even if a map with choices is passed in and video
        // is not muted.
        if (int(m_call.callMode) == kContentOnlyCallMode || videoMute) {
            m_sdk->stopCamera(1);
            m_call.localStream.videoState = 1;
            updateCameraBtnState(true);
        } else {
            m_sdk->startCamera(false, 1);
            // State 5 goes with a started camera and state 1 with a stopped one. The mute sent to
            // the SDK below is derived from it: videoMute false gives state 5 and
            // setVideoMute(false), videoMute true gives state 1 and setVideoMute(true).
            m_call.localStream.videoState = 5;
            updateCameraBtnState(false);
        }
        // The SDK held the media muted; it takes the choices made in the
        // waiting room too, or the buttons could read muted over a live
        // microphone (or the other way round).
        m_sdk->setVideoMute(m_call.localStream.videoState == 1);
        m_toolBarController->setMicButtonStatus(audioMute);
        m_call.localStream.isAudioMute = audioMute;
        if (m_sdk->isMicMuted() != audioMute)
            m_sdk->setMicMute(audioMute);
        refreshLocalVideoCell();
        // Sent after both the video state and the audio mute are in localStream, so listeners get
        // a complete picture.
        emit sigVideoInfoChanged(m_call.localStream);
        UILogImpl("UI", 2, "%s, admitted videoMute:%d audioMute:%d", "_onMediaOnhold",
                  int(m_call.localStream.videoState == 1), int(audioMute));
    }
    _handleUIWhenOnHold(onHold);
}

void MeetingWindow::_handleUIWhenOnHold(bool onHold)
{
    // Chat is told about both directions; the hint, the quiz and the console are only closed on
    // hold, and admission does not bring them back.
    IMManager::instance()->onHold(onHold);
    if (!onHold)
        return;
    hideCommonHint();
    closeQuiz();
    if (m_compereWindow)
        m_compereWindow->hide();
}

// The host's reminder of people in the waiting room.

void MeetingWindow::_showWaitingRoomBubbleView(int count)
{
    // Everything the decision depends on is collected here, so the reminder needs no access to the
    // window, and the switch below only carries out its answer.
    WaitingRoomReminder::Inputs inputs;
    inputs.count = count;
    inputs.onHold = m_call.onHold;
    inputs.consoleVisible = isCompereWindowVisible();
    inputs.hostOrOwner = m_sdk->isMeetingHost() || m_sdk->isMyMeetingRoom(m_call.remoteNumber);
    inputs.bubbleExists = m_waitingBubble != nullptr;
    const WaitingRoomReminder::Action action = m_waitingReminder.onCount(inputs);
    switch (action) {
    case WaitingRoomReminder::Nothing:
        return;
    case WaitingRoomReminder::Hide:
        _hideWaitingRoomBubbleView();
        return;
    case WaitingRoomReminder::Update:
        // A hidden bubble is not brought back by a mere change of the count. onCount() may answer
        // Update only if bubbleExists was true, because the bubble is used here directly.
        if (m_waitingBubble->isVisible())
            _placeWaitingRoomBubble();
        return;
    case WaitingRoomReminder::ShowForAWhile:
        if (m_waitingBubbleTimer)
            delete m_waitingBubbleTimer;
        // A new timer replaces the old one, so the 20 seconds count from the latest reminder and
        // an earlier one cannot cut it short.
        m_waitingBubbleTimer = new QTimer(this);
        m_waitingBubbleTimer->setSingleShot(true);
        m_waitingBubbleTimer->setInterval(kWaitingBubbleMs);
        connect(m_waitingBubbleTimer, &QTimer::timeout, this, &MeetingWindow::_hideWaitingRoomBubbleView);
        m_waitingBubbleTimer->start();
        break;
    case WaitingRoomReminder::Show:
        break;
    }
    // The bubble is made once and then only hidden and shown, which keeps its two connections
    // single.
    if (!m_waitingBubble) {
        m_waitingBubble = new WaitingRoomBubbleView(this);
        connect(m_waitingBubble, &WaitingRoomBubbleView::sigCheckBtnClicked, this,
                &MeetingWindow::onWaitingRoomCheckBtnClicked);
        connect(m_waitingBubble, &WaitingRoomBubbleView::sigNeverPromptBtnClicked, this,
                &MeetingWindow::onWaitingRoomNeverPromptBtnClicked);
    }
    _placeWaitingRoomBubble();
}

void MeetingWindow::_placeWaitingRoomBubble()
{
    // The order counts: the text is set before the bubble is measured, and it is shown before
    // _moveWaitingRoomBubble(), which returns at once for a hidden bubble.
    m_notifyWidget->stackUnder(m_waitingBubble);
    m_waitingBubble->setupUI(m_waitingReminder.count(), tr("人正在等候室"));
    m_waitingBubble->show();
    _moveWaitingRoomBubble();
    m_ui->bottom_bar->show();
}

void MeetingWindow::_moveWaitingRoomBubble()
{
    if (!m_waitingBubble || m_waitingBubble->isHidden())
        return;
    ZkToolBar* bar = m_toolBarController->toolBar();
    // A negative arrow position is raised to 0. With the arrow at 200, the bar's top left at 0,660
    // in the window and a bubble 80 high, the bubble goes to x 200 - 15 = 185 and y 660 - 80 - 6 =
    // 574.
    const int arrow = int(bar->getXDependingOnArrow(ZkToolBarButton::ButtonHost));
    const QPoint barTop = bar->mapTo(this, QPoint(qMax(0, arrow), 0));
    m_waitingBubble->move(qMax(0, barTop.x() - 15), barTop.y() - m_waitingBubble->height() - 6);
    m_waitingBubble->raise();
    _keepBubblesApart();
    // Where it went, and where its view button sits in it, for a look from outside.
    const QWidget* view = m_waitingBubble->findChild<QWidget*>(QStringLiteral("btn_view"));
    // The button's centre is given relative to the bubble, while the bubble's own position is
    // logged in screen coordinates.
    const QPoint viewAt = view->mapTo(m_waitingBubble, view->rect().center());
    const QPoint shown = m_waitingBubble->mapToGlobal(QPoint(0, 0));
    UILogImpl("UI", 2, "%s at %d,%d %dx%d view %d,%d", "_placeWaitingRoomBubble", shown.x(), shown.y(),
              m_waitingBubble->width(), m_waitingBubble->height(), viewAt.x(), viewAt.y());
}

WaitingRoomBubbleView* MeetingWindow::waitingRoomBubble() const
{
    return m_waitingBubble;
}

void MeetingWindow::_hideWaitingRoomBubbleView()
{
    if (m_waitingBubble)
        m_waitingBubble->hide();
}

void MeetingWindow::onWaitingRoomCheckBtnClicked()
{
    // Reached from the waiting-room bubble, the content bubble and the content dialog. It does
    // nothing without a console window or an address.
    QUrl address = getConfMgmtUrl();
    if (!m_compereWindow || address.isEmpty())
        return;
    // The console opens on its waiting list; the address keeps its own query.
    QUrlQuery query(address);
    // An address ending in "?id=5" becomes "?id=5&tab=waited".
    query.addQueryItem(QStringLiteral("tab"), QStringLiteral("waited"));
    address.setQuery(query);
    const QString title = m_call.meetingTitle;
    m_compereWindow->loadCompere(title, address.toString());
}

void MeetingWindow::onWaitingRoomNeverPromptBtnClicked()
{
    // The reminder is told first, so later counts are judged with this choice; the bubble on
    // screen still has to be hidden separately.
    m_waitingReminder.setNeverPrompt();
    _hideWaitingRoomBubbleView();
}

// Content that waits for the host's broadcast.

void MeetingWindow::showContentOnHoldBubbleView()
{
    // With the console open the host needs no reminder, and a bubble already on screen is left as
    // it is.
    if (isCompereWindowVisible())
        return;
    // Losing the host role or having no held content left takes the bubble away, so this can be
    // called after any change of either.
    if (!m_sdk->isMeetingHost() || m_contentHold.count() == 0) {
        if (m_contentHoldBubble)
            m_contentHoldBubble->hide();
        return;
    }
    if (m_contentHoldBubble) {
        m_contentHoldBubble->reset();
    } else {
        m_contentHoldBubble = new ZkMeetingBubbleView(m_notifyWidget);
        m_contentHoldBubble->setObjectName(QStringLiteral("ContentOnHoldBubble"));
        m_contentHoldBubble->setAutoHiddenTimeout(kContentBubbleMs);
        connect(m_contentHoldBubble, &ZkMeetingBubbleView::sigCheckBtnClicked, this,
                &MeetingWindow::onWaitingRoomCheckBtnClicked);
    }
    // The host asked not to be reminded again.
    if (m_contentHoldBubble->isPromptVisible())
        return;
    m_ui->bottom_bar->show();
    // The timer belongs to the bubble, so the callback is dropped if the bubble is destroyed
    // within the half second. The count is read when it fires and not when it was asked for, so
    // the text shows the current number.
    QTimer::singleShot(kContentBubbleDelayMs, m_contentHoldBubble, [this] {
        m_contentHoldBubble->setupUi(m_contentHold.count(), tr("有%1人发起了内容共享"), tr("查看"));
        m_contentHoldBubble->show();
        refreshContentOnHoldBubbleViewPos(false);
        m_contentHoldBubble->raise();
    });
}

void MeetingWindow::refreshContentOnHoldBubbleViewPos(bool deferred)
{
    if (!m_contentHoldBubble)
        return;
    // The deferred form calls this method again after 10 ms and measures only then, when pending
    // layout changes have had a chance to settle.
    if (deferred) {
        QTimer::singleShot(10, m_contentHoldBubble, [this] { refreshContentOnHoldBubbleViewPos(false); });
        return;
    }
    // Its arrow points at the host button, just above the toolbar when it shows.
    ZkToolBar* bar = m_toolBarController->toolBar();
    const int arrow = int(bar->getXDependingOnArrow(ZkToolBarButton::ButtonHost));
    // The bubble is a child of the notify widget, so the point goes from the bar to the window and
    // from there to that widget. mapFrom() needs the window to be an ancestor of the notify
    // widget.
    const QPoint barTop = m_notifyWidget->mapFrom(this, bar->mapTo(this, QPoint(qMax(0, arrow), 0)));
    int bottom = m_notifyWidget->height();
    // With a notify widget 600 high, a bar top at 540 and a bubble 100 high, the bubble goes to y
    // 440; with the bar hidden it drops to 500, against the lower edge.
    if (m_toolBarShown && bar->isVisible())
        bottom = qMin(bottom, barTop.y());
    m_contentHoldBubble->move(qMax(0, barTop.x()), bottom - m_contentHoldBubble->height());
    _keepBubblesApart();
    const QRect shown(m_contentHoldBubble->mapToGlobal(QPoint(0, 0)), m_contentHoldBubble->size());
    UILogImpl("UI", 2, "%s at %d,%d %dx%d", "refreshContentOnHoldBubbleViewPos", shown.x(), shown.y(), shown.width(),
              shown.height());
}

ZkMeetingBubbleView* MeetingWindow::contentOnHoldBubble() const
{
    return m_contentHoldBubble;
}

ZkDialog* MeetingWindow::contentOnHoldDialog() const
{
    return m_contentHoldDialog;
}

void MeetingWindow::refreshContentOnHoldDialog(bool show)
{
    // Showing and hiding both take effect 300 ms after the call, and the host role is looked up at
    // that moment. The window is the timer's context, so nothing runs after it is destroyed.
    QTimer::singleShot(kContentNoticeDelayMs, this, [this, show] {
        if (!show) {
            if (m_contentHoldDialog) {
                m_contentHoldDialog->hide();
                m_contentHoldDialog->deleteLater();
            }
            return;
        }
        // A repeated request replaces the notice, so its message and buttons match the current
        // role.
        if (m_contentHoldDialog)
            m_contentHoldDialog->deleteLater();
        const ContentOnHoldReminder::Notice notice = ContentOnHoldReminder::notice(m_sdk->isMeetingHost());
        auto* dialog = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, this);
        m_contentHoldDialog = dialog;
        dialog->setObjectName(QStringLiteral("ContentOnHoldDialog"));
        dialog->setMessage(notice.message);
        for (int i = 0; i < notice.buttons.size(); ++i) {
            // The last button is the blue one, also when it is the only one. Two buttons give
            // white for 0 and blue for 1, and consoleSign is then 1.
            const bool last = i == notice.buttons.size() - 1;
            dialog->addButton(notice.buttons.at(i), last ? ZkDialogButton::Blue : ZkDialogButton::White);
        }
        const int consoleSign = notice.buttons.size() - 1;
        connect(dialog, &ZkDialog::clickedButton, this, [this, dialog, consoleSign, notice](int sign) {
            dialog->hide();
            dialog->deleteLater();
            // The notice is captured by value, since the click comes long after this callback has
            // ended. Any button closes the dialog; only the last one opens the console, and only
            // if the notice allows it.
            if (notice.opensConsole && sign == consoleSign)
                onWaitingRoomCheckBtnClicked();
        });
        // Flags are changed before the dialog is shown, because Qt hides a visible widget when its
        // window flags change.
        dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
        dialog->setFixedHeight(kContentNoticeHeight);
        // Modal to this window only, and answered from its buttons: no nested event loop.
        dialog->setWindowModality(Qt::WindowModal);
        dialog->showCenter(this, false);
        dialog->raise();
    });
}

void MeetingWindow::onRecvPauseFlag(bool paused)
{
    // The flag is stored as well as passed on, so the window knows the last pause state it was
    // given without asking the SDK.
    m_contentPaused = paused;
    if (paused)
        m_sdk->pauseContentCapture();
    else
        m_sdk->resumeContentCapture();
}
