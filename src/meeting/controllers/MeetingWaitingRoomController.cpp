/*
 * Moves the window between the meeting and the waiting room, and shows the host's reminders of
 * waiting people and waiting content. A hold change enters at _handleOnholdState, which records it
 * in the shared call context, switches the SDK call mode and the page, then passes the cached mute
 * choices through _onMediaOnhold to _handleUIWhenOnHold. The hold flag is written before the rest,
 * because later steps, one of them deferred to the event loop, read it back. The reminders run
 * apart from that path: their bubbles are built on first use and reused, while the content notice
 * is a new dialog for each showing.
 */
#include "meeting/controllers/MeetingWaitingRoomController.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "chat/IMManager.h"
#include "meeting/DualWindowHandler.h"
#include "meeting/MeetingLayout.h"
#include "meeting/MeetingNotifyWidget.h"
#include "meeting/MeetingStateWidget.h"
#include "meeting/MeetingWindow.h"
#include "meeting/WaitingRoomBubbleView.h"
#include "meeting/ZkToolBar.h"
#include "meeting/ZkToolBarController.h"
#include "meeting/features/DtmfDialog.h"
#include "meeting/features/ZkMeetingBubbleView.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareScreen_SuspendedWindow.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"
#include "ui_MeetingWindow.h"
#include "web/CompereWindow.h"
#include "meeting/controllers/MeetingConcerns.h"
#include "meeting/controllers/MeetingShareController.h"
#include "sdk/KorvSdkText.h"

#include <QMap>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

// The window shows the waiting-room page, asks for call mode 7 and applies
// the camera and microphone chosen there on admission.

namespace {
constexpr int kWaitingRoomCallMode = 7;
// In this mode no camera or microphone choice is read from the cache, and admission never starts
// the camera.
constexpr int kContentOnlyCallMode = 6;
// The reminder of more people waiting goes after this long.
constexpr int kWaitingBubbleMs = 20000;
// The host's reminder of waiting content: shown after the strip settles, gone after a while.
constexpr int kContentBubbleDelayMs = 500;
constexpr int kContentBubbleMs = 20000;
// Delay before refreshContentOnHoldDialog acts, for hiding as well as for showing.
constexpr int kContentNoticeDelayMs = 300;
constexpr int kContentNoticeHeight = 176;

} // namespace

// Runs for both directions. Before the call is connected a hold only asks for the waiting-room
// mode and shows no page, and a release still restores the meeting's mode and toolbar; neither
// goes on to the media step.
void MeetingWaitingRoomController::_handleOnholdState(bool onHold, const QString& tip)
{
    call().onHold = onHold;
    window().stopPlayAudioRing();
    concerns().dualHandler()->setUserDisplay(!onHold);
    if (ZkDialog* stopRecord = concerns().stopRecordDialog())
        stopRecord->hide();
    // A callState of 0 is what counts as connected here.
    const bool connected = call().lastState.callState == 0;
    if (onHold) {
        concerns()._closeModifyNameDialog();
        // The waiting-room mode goes to the SDK only. call().callMode is left as it was, so the
        // release branch can hand the same value back to return to the meeting's own mode.
        sdk()->changeCallMode(0, KorvSDK::ZkCallMode(kWaitingRoomCallMode), false, false);
        if (!connected)
            return;
        _enterWaitingRoomPage(tip);
    } else {
        window().toolBarController()->toolBar()->reload(ZkToolBarButton::ButtonMore);
        sdk()->changeCallMode(0, call().callMode, false, false);
        window().stateWidget()->setMeetingState(MeetingStateWidget::StateInMeeting);
        window()._refreshToolBarPolicy();
        UILogImpl("UI", 2, "%s", "_handleOnholdState");
        concerns()._closeShareChooser();
    }
    if (!connected)
        return;
    // Left empty for a content-only call. _onMediaOnhold takes an empty map as "no choices to
    // apply" and leaves the camera and microphone alone.
    QMap<QString, QVariant> media;
    if (int(call().callMode) != kContentOnlyCallMode) {
        ZkCache* cache = ZkCache::instance();
        media.insert(QStringLiteral("isSetVideoMute"),
                     cache->getBool(ZkCacheKey::videoMuteForWaitingRoom(), false));
        media.insert(QStringLiteral("isSetAudioMute"),
                     cache->getBool(ZkCacheKey::audioMuteForWaitingRoom(), false));
    }
    _onMediaOnhold(onHold, media);
}

// Hands the page its details in up to three maps: a basic one, one for a scheduled meeting, and
// one with the meeting number. The last two each start from the basic map, so the numbered one
// carries neither Time nor scheduledEventId.
void MeetingWaitingRoomController::_enterWaitingRoomPage(const QString& tip)
{
    MeetingStateWidget* state = window().stateWidget();
    ui()->bottom_bar_holder->hide();
    ui()->titlebar->show();
    state->setMeetingState(MeetingStateWidget::StateWaitingRoom);

    MeetingCallContext& context = call();
    QString title = korvText(context.lastState.displayName);
    if (title.isEmpty())
        title = context.inviterName;
    QMap<QString, QVariant> info{{QStringLiteral("Tip"), tip},
                                 {QStringLiteral("Title"), title},
                                 {QStringLiteral("isContentOnly"), context.contentOnly}};
    state->setWaitInfoMap(info, context.contentOnly);
    if (!context.scheduledMeetingId.isEmpty()) {
        QMap<QString, QVariant> scheduled = info;
        scheduled.insert(QStringLiteral("Time"), context.scheduledStartTime);
        scheduled.insert(QStringLiteral("scheduledEventId"), context.scheduledMeetingId);
        scheduled.insert(QStringLiteral("MeetingId"), context.meetingId);
        state->setWaitInfoMap(scheduled, context.contentOnly);
    }
    // The title here prefers titleName, then inviterName, then the display name. With an empty
    // titleName, inviter "Li" and display name "Room", the basic map says "Room" but this one says
    // "Li". The inviter's name is also stored in the call context, so it is still there after this
    // page is gone.
    if (!korvText(context.lastState.text13).contains(QLatin1String("@CONFNO"))) {
        if (context.titleName.isEmpty())
            context.titleName = context.inviterName;
        QMap<QString, QVariant> numbered = info;
        numbered.insert(QStringLiteral("Title"), context.titleName.isEmpty() ? title : context.titleName);
        numbered.insert(QStringLiteral("MeetingId"), context.meetingId);
        // The remote number wins; the call's own number is used only when that is empty.
        numbered.insert(QStringLiteral("MeetingNumber"),
                        context.remoteNumber.isEmpty() ? context.number : context.remoteNumber);
        state->setWaitInfoMap(numbered, context.contentOnly);
    }
    state->configWithCallInfo();
    state->setForceVideoOn(context.lastState.flag2);

    concerns()._closeShareChooser();
    // Nothing is shared from the waiting room: a running share stops at the SDK too.
    // The stop brings a minimised window back to show this page: it also hides
    // the floating window, and a window left minimised would leave the user
    // with no window at all while waiting.
    if (context.sharing || sdk()->isContentSharing())
        window().onCloseShare(0);
    if (ZkDialog* cameraRequest = concerns().cameraRequestDialog())
        cameraRequest->hide();
    // What once ran after processing pending events inline now runs as the
    // next step of the event loop: a nested loop here could deliver the end
    // of the call and delete this window under us.
    QTimer::singleShot(0, this, [this] { _clearWhenOnHold(); });
}

// Queued by _enterWaitingRoomPage, so the hold may already have ended by the time it runs.
void MeetingWaitingRoomController::_clearWhenOnHold()
{
    // Admitted in the meantime: the tiles of the meeting stay.
    if (!call().onHold)
        return;
    window().meetingLayout()->clearItems();
    window().notifyWidget()->hide();
    IMManager::instance()->clearUnReadCount();
    window().meetingLayout()->setLayoutMode(MeetingLayout::kInitialLayoutMode);
}

// Applies the mute choices to the SDK, the toolbar buttons and the local stream record together,
// so that the three agree. In the stream record, videoState 1 goes with a stopped camera and 5
// with a started one. The UI step at the end runs in both directions, even when the map is empty.
void MeetingWaitingRoomController::_onMediaOnhold(bool onHold, const QMap<QString, QVariant>& media)
{
    ZkToolBarController* toolBar = window().toolBarController();
    KorvSDK::ZkVideoStreamInfo& local = call().localStream;
    ui()->bottom_bar->show();
    // A missing key reads as false, that is, unmuted. An empty map would therefore look like "both
    // on", which is why both branches below test isEmpty() separately.
    const bool videoMute = media.value(QStringLiteral("isSetVideoMute")).toBool();
    const bool audioMute = media.value(QStringLiteral("isSetAudioMute")).toBool();
    if (onHold) {
        if (media.isEmpty()) {
            m_savedMicMute = true;
            m_savedVideoMute = true;
        } else {
            // On hold the camera stops whatever was chosen; the camera choice takes effect only on
            // admission. The microphone choice is applied at once.
            sdk()->stopCamera(1);
            local.videoState = 1;
            window().refreshLocalVideoCell();
            window().updateCameraBtnState(true);
            sdk()->setVideoMute(true);
            toolBar->setMicButtonStatus(audioMute);
            local.isAudioMute = audioMute;
            sdk()->setMicMute(audioMute);
        }
    } else if (!media.isEmpty()) {
        // Admission with videoMute false starts the camera and sets state 5, so the setVideoMute
        // call below gets false; with videoMute true the state is 1 and it gets true.
        if (int(call().callMode) == kContentOnlyCallMode || videoMute) {
            sdk()->stopCamera(1);
            local.videoState = 1;
            window().updateCameraBtnState(true);
        } else {
            sdk()->startCamera(false, 1);
            local.videoState = 5;
            window().updateCameraBtnState(false);
        }
        // The SDK held the media muted; it takes the choices made in the
        // waiting room too, or the buttons could read muted over a live
        // microphone (or the other way round).
        sdk()->setVideoMute(local.videoState == 1);
        toolBar->setMicButtonStatus(audioMute);
        local.isAudioMute = audioMute;
        // The SDK is called only when its own state differs from the choice; the hold branch sets
        // it without asking.
        if (sdk()->isMicMuted() != audioMute)
            sdk()->setMicMute(audioMute);
        window().refreshLocalVideoCell();
        // The floating window and the signal come after videoState and isAudioMute are final, so
        // listeners receive the finished record rather than a half-updated one.
        if (ShareScreen_SuspendedWindow* floating = concerns().floatingShareWindow())
            floating->updateVideoState();
        emit window().sigVideoInfoChanged(local);
    }
    _handleUIWhenOnHold(onHold);
}

void MeetingWaitingRoomController::_handleUIWhenOnHold(bool onHold)
{
    if (onHold) {
        concerns()._closeMeetingControlAlert();
        window().hideCommonHint();
        window().closeQuiz();
        if (CompereWindow* console = window().compereWindow())
            console->hide();
        // Deletion is left to the event loop, so the keypad is not destroyed in the middle of
        // handling an event of its own.
        if (DtmfDialog* keypad = window().dtmfDialog()) {
            keypad->close();
            keypad->deleteLater();
        }
    }
    // Told of both directions, unlike the clean-up above, which belongs to entering the waiting
    // room only.
    IMManager::instance()->onHold(onHold);
    // The host's unmute request is answered in the meeting, not from the waiting room.
    concerns()._closeMuteRequestDialog();
}

// The host's reminder of people in the waiting room.

void MeetingWaitingRoomController::_showWaitingRoomBubbleView(int count)
{
    // The decision is left to m_waitingReminder; this method collects the facts it needs and
    // carries out the answer. Only the two Show actions go on past the switch to create and place
    // the bubble.
    WaitingRoomReminder::Inputs inputs;
    inputs.count = count;
    inputs.onHold = call().onHold;
    inputs.consoleVisible = window().isCompereWindowVisible();
    inputs.hostOrOwner = sdk()->isMeetingHost() || sdk()->isMyMeetingRoom(call().remoteNumber);
    // The Update case uses the bubble without a null check, so it relies on onCount() answering
    // Update only when this is true.
    inputs.bubbleExists = m_waitingBubble != nullptr;
    const WaitingRoomReminder::Action action = m_waitingReminder.onCount(inputs);
    switch (action) {
    case WaitingRoomReminder::Nothing:
        return;
    case WaitingRoomReminder::Hide:
        _hideWaitingRoomBubbleView();
        return;
    case WaitingRoomReminder::Update:
        if (m_waitingBubble->isVisible())
            _placeWaitingRoomBubble();
        return;
    case WaitingRoomReminder::ShowForAWhile:
        // A fresh timer restarts the full period: a second ShowForAWhile 15 seconds after the
        // first hides the bubble at 35 seconds, not at 20.
        if (m_waitingBubbleTimer)
            delete m_waitingBubbleTimer;
        m_waitingBubbleTimer = new QTimer(this);
        m_waitingBubbleTimer->setSingleShot(true);
        m_waitingBubbleTimer->setInterval(kWaitingBubbleMs);
        connect(m_waitingBubbleTimer, &QTimer::timeout, this,
                &MeetingWaitingRoomController::_hideWaitingRoomBubbleView);
        m_waitingBubbleTimer->start();
        break;
    // Starts no timer of its own, so the bubble stays until something else hides it.
    case WaitingRoomReminder::Show:
        break;
    }
    // Built and connected once. Hiding keeps the object, so later showings do not connect the
    // buttons a second time.
    if (!m_waitingBubble) {
        m_waitingBubble = new WaitingRoomBubbleView(&window());
        connect(m_waitingBubble, &WaitingRoomBubbleView::sigCheckBtnClicked, &window(),
                &MeetingWindow::onWaitingRoomCheckBtnClicked);
        connect(m_waitingBubble, &WaitingRoomBubbleView::sigNeverPromptBtnClicked, &window(),
                &MeetingWindow::onWaitingRoomNeverPromptBtnClicked);
    }
    _placeWaitingRoomBubble();
}

void MeetingWaitingRoomController::_placeWaitingRoomBubble()
{
    // stackUnder() works between siblings, so the bubble has to share the strip's parent, the
    // window. This keeps the strip from covering it.
    window().notifyWidget()->stackUnder(m_waitingBubble);
    // The number comes from the reminder, which was given the new count just before, so this
    // method needs no argument.
    m_waitingBubble->setupUI(m_waitingReminder.count(), MeetingWindow::tr("人正在等候室"));
    m_waitingBubble->show();
    _moveWaitingRoomBubble();
    ui()->bottom_bar->show();
}

void MeetingWaitingRoomController::_moveWaitingRoomBubble()
{
    window().refreshOnBottomBarBubblePos(m_waitingBubble, ZkToolBarButton::ButtonHost);
}

// Null until a reminder has first been shown; afterwards the bubble may exist but be hidden.
WaitingRoomBubbleView* MeetingWaitingRoomController::waitingRoomBubble() const
{
    return m_waitingBubble;
}

void MeetingWaitingRoomController::_hideWaitingRoomBubbleView()
{
    if (m_waitingBubble)
        m_waitingBubble->hide();
}

void MeetingWaitingRoomController::onWaitingRoomCheckBtnClicked()
{
    QUrl address = window().getConfMgmtUrl();
    CompereWindow* console = window().compereWindow();
    if (!console || address.isEmpty())
        return;
    // The console opens on its waiting list; the address keeps its own query.
    QUrlQuery query(address);
    // The item is appended to what is there: a query of id=5 becomes id=5&tab=waited. Building the
    // query from the address first is what keeps id=5.
    query.addQueryItem(QStringLiteral("tab"), QStringLiteral("waited"));
    address.setQuery(query);
    const QString title = call().meetingTitle;
    console->loadCompere(title, address.toString());
}

void MeetingWaitingRoomController::onWaitingRoomNeverPromptBtnClicked()
{
    // Hiding alone would last only until the next count arrives, so the reminder is told as well.
    m_waitingReminder.setNeverPrompt();
    _hideWaitingRoomBubbleView();
}

// Content that waits for the host's broadcast.

void MeetingWaitingRoomController::showContentOnHoldBubbleView()
{
    // With the console open nothing changes, so a bubble already on screen is neither refreshed
    // nor hidden here.
    if (window().isCompereWindowVisible())
        return;
    if (!sdk()->isMeetingHost() || m_contentHold.count() == 0) {
        if (m_contentHoldBubble)
            m_contentHoldBubble->hide();
        return;
    }
    if (m_contentHoldBubble) {
        m_contentHoldBubble->reset();
    } else {
        // A child of the notice strip, not of the window like the waiting-room bubble, so its
        // position has to be given in the strip's coordinates.
        m_contentHoldBubble = new ZkMeetingBubbleView(window().notifyWidget());
        m_contentHoldBubble->setObjectName(QStringLiteral("ContentOnHoldBubble"));
        m_contentHoldBubble->setAutoHiddenTimeout(kContentBubbleMs);
        connect(m_contentHoldBubble, &ZkMeetingBubbleView::sigCheckBtnClicked, &window(),
                &MeetingWindow::onWaitingRoomCheckBtnClicked);
    }
    // The host asked not to be reminded again.
    if (m_contentHoldBubble->isPromptVisible())
        return;
    ui()->bottom_bar->show();
    // The bubble is the timer's context, so the callback is dropped if the bubble is destroyed
    // first. The count is read when the timer fires: if 2 people were waiting at the call and 3
    // are half a second later, the text says 3.
    QTimer::singleShot(kContentBubbleDelayMs, m_contentHoldBubble, [this] {
        m_contentHoldBubble->setupUi(m_contentHold.count(), MeetingWindow::tr("有%1人发起了内容共享"),
                                     MeetingWindow::tr("查看"));
        m_contentHoldBubble->show();
        // Placed after setupUi(), because the position depends on the bubble's height.
        refreshContentOnHoldBubbleViewPos(false);
        m_contentHoldBubble->raise();
    });
}

// A deferred call comes back 10 ms later with false and does the work then, using the geometry of
// that moment.
void MeetingWaitingRoomController::refreshContentOnHoldBubbleViewPos(bool deferred)
{
    if (!m_contentHoldBubble)
        return;
    if (deferred) {
        QTimer::singleShot(10, m_contentHoldBubble, [this] { refreshContentOnHoldBubbleViewPos(false); });
        return;
    }
    // Its arrow points at the host button, just above the toolbar when it shows.
    MeetingNotifyWidget* strip = window().notifyWidget();
    ZkToolBar* bar = window().toolBarController()->toolBar();
    const int arrow = int(bar->getXDependingOnArrow(ZkToolBarButton::ButtonHost));
    // The toolbar and the strip sit in different branches under the window, so the point is mapped
    // up to the window and then down into the strip.
    const QPoint barTop = strip->mapFrom(&window(), bar->mapTo(&window(), QPoint(qMax(0, arrow), 0)));
    // With a strip 600 high, a toolbar top at 540 and a bubble 80 high, the bubble's top lands at
    // 460. With the toolbar hidden the strip's lower edge is used instead, giving 520.
    int bottom = strip->height();
    if (concerns().isToolBarShown() && bar->isVisible())
        bottom = qMin(bottom, barTop.y());
    m_contentHoldBubble->move(qMax(0, barTop.x()), bottom - m_contentHoldBubble->height());
}

ZkMeetingBubbleView* MeetingWaitingRoomController::contentOnHoldBubble() const
{
    return m_contentHoldBubble;
}

ZkDialog* MeetingWaitingRoomController::contentOnHoldDialog() const
{
    return m_contentHoldDialog;
}

// Each call queues its own run with its own show value, so a quick show and hide are both carried
// out rather than merged.
void MeetingWaitingRoomController::refreshContentOnHoldDialog(bool show)
{
    QTimer::singleShot(kContentNoticeDelayMs, this, [this, show] {
        if (!show) {
            if (m_contentHoldDialog) {
                m_contentHoldDialog->hide();
                m_contentHoldDialog->deleteLater();
            }
            return;
        }
        // The earlier dialog is discarded before the new one takes its place in the member, so
        // notices do not pile up.
        if (m_contentHoldDialog)
            m_contentHoldDialog->deleteLater();
        // The host role is asked for when the delay ends, so the wording and buttons follow the
        // role held at that moment.
        const ContentOnHoldReminder::Notice notice = ContentOnHoldReminder::notice(sdk()->isMeetingHost());
        auto* dialog = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, &window());
        m_contentHoldDialog = dialog;
        dialog->setObjectName(QStringLiteral("ContentOnHoldDialog"));
        dialog->setMessage(notice.message);
        for (int i = 0; i < notice.buttons.size(); ++i) {
            const bool last = i == notice.buttons.size() - 1;
            dialog->addButton(notice.buttons.at(i), last ? ZkDialogButton::Blue : ZkDialogButton::White);
        }
        // The last button, the blue one, is the one that can open the console. With two buttons
        // its sign is 1, with a single button 0; this relies on signs following the order in which
        // the buttons were added.
        const int consoleSign = notice.buttons.size() - 1;
        // The dialog is captured itself instead of being read from the member, so a click on an
        // older dialog closes that one and not its replacement. It is deleted later because it is
        // still sending this signal.
        connect(dialog, &ZkDialog::clickedButton, this, [this, dialog, consoleSign, notice](int sign) {
            dialog->hide();
            dialog->deleteLater();
            if (notice.opensConsole && sign == consoleSign)
                window().onWaitingRoomCheckBtnClicked();
        });
        // Set before the dialog is shown, since changing the window flags of a visible widget
        // hides it.
        dialog->setWindowFlags(dialog->windowFlags() | Qt::WindowStaysOnTopHint);
        dialog->setFixedHeight(kContentNoticeHeight);
        // Modal to this window only, and answered from its buttons: no nested event loop.
        dialog->setWindowModality(Qt::WindowModal);
        dialog->showCenter(&window(), false);
        dialog->raise();
    });
}

// Records the pause in the share controller before the SDK is told to pause or resume capture.
void MeetingWaitingRoomController::onRecvPauseFlag(bool paused)
{
    concerns().share().setPausedByUser(paused);
    if (paused)
        sdk()->pauseContentCapture();
    else
        sdk()->resumeContentCapture();
}
