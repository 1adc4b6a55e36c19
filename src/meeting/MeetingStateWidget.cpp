/*
 * Runs the pages shown around a call while the meeting view itself is not up: calling, password,
 * waiting room and call center. setMeetingState is the hub: it picks the stacked page from the
 * state value, prepares that page and hides the widget for StateInMeeting. User actions leave
 * mostly as signals, while avatars, wait information and SDK replies come in through setters and
 * slots. The waiting room's mute choices live in ZkCache, not in members, and m_cccLoaded tells
 * whether the web view may be shown.
 */
#include "meeting/MeetingStateWidget.h"

#include "meeting/AvatorRotataAnimationWidget.h"
#include "meeting/CallCenterBridge.h"
#include "meeting/CallCenterWebViewDelegate.h"
#include "ui_MeetingStateWidget.h"

#include "app/ConfigurationManager.h"
#include "app/ErrorCodeHelper.h"
#include "app/UIConfig.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkCapability.h"
#include "chat/IMManager.h"
#include "chat/IMWebEnginePage.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "web/ZkWebView.h"
#include "web/ZkWebViewDataHandlerImpl.h"

#include <QDateTime>
#include <QFile>
#include <QTimer>

namespace {
// Pixel size, not point size, keeps the text in step with the px lengths of the style sheets
// whatever the screen's DPI.
QFont stateWidgetFont(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

// The name must equal the button's object name, because the rule selects by #name. One picture
// serves both the normal and the hover icon, so hovering does not change the look.
QString waitingRoomButtonStyle(const QString& name, const QString& picture)
{
    return QStringLiteral("#%1{qproperty-icon: url(%2);qproperty-hoverIcon: url(%2);background-repeat: "
                          "repeat-no-repeat;background-position: center;border: none;}")
        .arg(name, picture);
}
} // namespace

MeetingStateWidget::MeetingStateWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui::MeetingStateWidget)
{
    m_ui->setupUi(this);
    // Fault mended: topic and tip are the service's text; read as rich text
    // they would reach markup (pictures loaded from local paths included).
    m_ui->lb_meeting_topic->setTextFormat(Qt::PlainText);
    m_ui->lb_tips->setTextFormat(Qt::PlainText);
    const QString dropStyle =
        QStringLiteral("QPushButton{border-image: url(:/res/meeting/incoming_refuse_normal.png);}");
    m_ui->bt_outgoing_drop->setStyleSheet(dropStyle);
    m_ui->bt_invite_drop->setStyleSheet(dropStyle);
    m_ui->bt_invite_accept->setStyleSheet(
        QStringLiteral("QPushButton{border-image: url(:/res/meeting/incoming_accept_normal.png);}"));
    const QString pageStyle = QStringLiteral("QWidget{border: none;background-color: #FF0F121A;}");
    m_ui->page_incoming->setStyleSheet(pageStyle);
    m_ui->page_tips->setStyleSheet(pageStyle);
    const QString nameStyle = QStringLiteral("QLabel {color: rgb(255, 255, 255);}");
    m_ui->tv_outgoing_name->setStyleSheet(nameStyle);
    m_ui->tv_outgoing_name->setFont(stateWidgetFont(14));
    m_ui->tv_invite_name->setStyleSheet(nameStyle);
    m_ui->tv_invite_name->setFont(stateWidgetFont(14));
    m_ui->tv_toast_tips->setStyleSheet(QStringLiteral("QLabel {color: rgb(255, 255, 255);background-color: rgb(0, "
                                                      "0, 0);border-radius: 3px;padding: 2px 4px;}"));
    m_ui->tv_toast_tips->setFont(stateWidgetFont(12));
    m_ui->tv_pwd_conent->setStyleSheet(QStringLiteral("QLabel {color: white;}"));
    m_ui->tv_pwd_conent->setFont(stateWidgetFont(12));
    m_ui->page_passwprod->setStyleSheet(QStringLiteral("QWidget{border: none;background-color: rgb(15, 18, 26);}"));
    m_ui->et_password->setStyleSheet(QStringLiteral(
        "QLineEdit {border: 1px solid rgb(255, 255, 255);border-radius: 3px;padding: 2px 4px;color: white;}"));
    m_ui->et_password->setFont(stateWidgetFont(12));
    m_ui->tv_password_tips->setStyleSheet(QStringLiteral(
        "QLabel{ border: 1px solid rgb(0, 0, 0);border-radius: 3px;background: rgb(0, 0, 0);color: white;}"));
    m_ui->tv_password_tips->setFont(stateWidgetFont(12));
    m_ui->bt_password_confirm->setStyleSheet(QStringLiteral(
        "QPushButton{border: 1px solid #44b5ff;border-radius: 3px;background: #44b5ff;color: white; }"));
    m_ui->bt_password_confirm->setFont(stateWidgetFont(12));
    m_ui->iMButton->setStyleSheet(
        QStringLiteral("#iMButton{qproperty-icon: url(:/res/watingroom/waitingroom_message.png);background-repeat: "
                       "repeat-no-repeat;background-position: center;border: none;}"));
    const QString cccStyle = QStringLiteral("QWidget{background-image: url(:/res/meeting/CCC_background.png);}");
    m_ui->page_ccc->setStyleSheet(cccStyle);
    m_ui->widget_ccc->setStyleSheet(cccStyle);
    for (ImageButton* button : {m_ui->audioMuteButton, m_ui->videoMuteButton, m_ui->iMButton})
        button->setIconSize(QSize(51, 51));
    m_ui->bt_password_confirm->raise();
    // The tip and the confirm button take turns from here on: wherever one is shown, the other is
    // hidden. Keep that pairing when changing either.
    m_ui->tv_password_tips->hide();
    m_ui->et_password->clear();
    m_ui->bt_password_confirm->show();

    connect(m_ui->bt_invite_drop, &QPushButton::clicked, this, &MeetingStateWidget::sigInviateRefuse);
    connect(m_ui->bt_outgoing_drop, &QPushButton::clicked, this, [this] {
        // The cached conference number and timestamp go before the signal is emitted, so a
        // directly connected handler no longer finds the call that was dropped.
        ZkCache::instance()->remove(QStringList{ZkCacheKey::currentConfNumber(), ZkCacheKey::currentConfTimestamp()});
        emit sigOutgoingHangup();
    });
    connect(m_ui->bt_invite_accept, &QPushButton::clicked, this, &MeetingStateWidget::sigInviateAccept);
    connect(m_ui->bt_password_confirm, &QPushButton::clicked, this, &MeetingStateWidget::onPasswordConfim);
    connect(m_ui->et_password, &QLineEdit::returnPressed, this, &MeetingStateWidget::onPasswordConfim);
    connect(m_ui->et_password, &QLineEdit::textChanged, this, &MeetingStateWidget::onEtPasswordChanged);
    connect(m_ui->audioMuteButton, &QPushButton::clicked, this, &MeetingStateWidget::onAudioMuteButtonClicked);
    connect(m_ui->videoMuteButton, &QPushButton::clicked, this, &MeetingStateWidget::onVideoMuteButtonClicked);
    connect(m_ui->iMButton, &QPushButton::clicked, this, &MeetingStateWidget::onIMButtonClicked);
    IMManager* chat = IMManager::instance();
    connect(chat, &IMManager::sigIMPermissionDidChanged, this, &MeetingStateWidget::onIMPermissionChanged);
    connect(chat, &IMManager::sigMeetingConfigChanged, this, &MeetingStateWidget::onIMPermissionChanged);
    connect(chat, &IMManager::sigIMDidRecvChatMessage, this, &MeetingStateWidget::onRefreshUnreadBadge);

    m_ui->iv_outgoing_call->enableCircleImage();
    m_ui->incoming_avatar->enableCircleImage();
    // Stays hidden until setMeetingState reaches StateWaitingRoom.
    m_ui->bt_leave_meeting->hide();

    // Each ring is a child of its page, so it disappears with the page when the stack switches. It
    // stays hidden until its avatar reports that loading finished.
    m_outgoingRing = new AvatorRotataAnimationWidget(m_ui->page_outgoing);
    m_outgoingRing->hide();
    m_incomingRing = new AvatorRotataAnimationWidget(m_ui->page_incoming);
    m_incomingRing->hide();
    // The loaded flag is passed by reference, so _startRing sets the member itself, and
    // resizeEvent later reads it to decide whether the ring may stay visible.
    connect(m_ui->iv_outgoing_call, &ZkImageView::sigImageLoadFinished, this,
            [this] { _startRing(m_outgoingRing, m_ui->iv_outgoing_call, m_outgoingLoaded); });
    connect(m_ui->incoming_avatar, &ZkImageView::sigImageLoadFinished, this,
            [this] { _startRing(m_incomingRing, m_ui->incoming_avatar, m_incomingLoaded); });

    // Receives the answer to the request setWaitInfoMap makes when a scheduled meeting comes
    // without a time.
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigLatestMeeting, this,
            &MeetingStateWidget::onLatestMeeting);

    m_cccView = new ZkWebView(m_ui->widget_ccc);
    m_cccView->setViewDataHandler(new ZkWebViewDataHandlerImpl(this));
    // Fault mended: registered itself, the widget would publish every public
    // slot of QWidget to the page, deleteLater among them, and the meeting
    // window would go on using a deleted page stack; the bridge publishes
    // only the page's six calls.
    m_cccView->registerWebChannelObject(QStringLiteral("qtBridge"), new CallCenterBridge(this));
    m_ui->verticalLayout_ccc->addWidget(m_cccView);
    m_cccView->hideLoadingView();
    m_cccView->setPage(new IMWebEnginePage(this));
    m_cccView->hide();

    m_badge = new QLabel(m_ui->page_wait);
    m_badge->setAlignment(Qt::AlignCenter);
    // The 8px radius is half the 16 by 16 size set in _placeBadge, which makes the badge a circle;
    // change the two together.
    m_badge->setStyleSheet(QStringLiteral("QLabel{font-weight: 23; font-size: 12px; font-family: \"Microsoft YaHei\"; "
                                          "background: #FF5555; border: none; border-radius: 8px; color: white;}"));
    m_badge->hide();
    m_ui->iMButton->hide();
    // The flag is false from the start of a load to its end. setMeetingState, hideLoading and
    // showWebview test it before showing the view, so a half loaded page is not brought up by
    // them.
    connect(m_cccView, &ZkWebView::loadStarted, this, [this] { m_cccLoaded = false; });
    connect(m_cccView, &ZkWebView::loadFinished, this, [this] {
        m_cccLoaded = true;
        m_cccView->show();
    });
    // Has to come after the rings and the badge exist: it places the outgoing ring at once, and
    // making the widget visible can run showEvent, which uses both rings and the badge.
    setMeetingState(StateOutgoing);
}

MeetingStateWidget::~MeetingStateWidget()
{
    // Deleted here while the members are still alive. Left to the QWidget destructor, the view
    // would go after them, and a load signal sent on the way could reach handlers that write to
    // m_cccLoaded.
    delete m_cccView;
    // Frees just the struct of pointers; the widgets it points to are children of this widget and
    // are deleted by QWidget.
    delete m_ui;
}

// Switches the page and does the work tied to entering a state. Calling it again with
// StatePassword is how a repeated password prompt is shown, since the second call takes a
// different path from the first.
void MeetingStateWidget::setMeetingState(MeetingState state)
{
    // The state value is used directly as the page index, so the order of the enum and of the
    // pages in the form must match. StateInMeeting has no page here; the last line hides the
    // widget instead.
    if (state >= StateOutgoing && state < StateInMeeting)
        m_ui->stackedWidget->setCurrentIndex(state);
    _placeRing(m_outgoingRing, m_ui->iv_outgoing_call);
    if (state == StatePassword) {
        m_ui->et_password->clear();
        m_ui->bt_password_confirm->setEnabled(true);
        const LoginWindowConfig* login = ConfigurationManager::getInstance()->getLoginWindowConfig();
        // In this mode a wrong password leaves the tip standing with no timer, until the user
        // types something and onEtPasswordChanged brings the confirm button back.
        if (login && login->schemeOnlyMode && UIConfig::getInstance()->isWrongPassword()) {
            m_ui->tv_password_tips->show();
            m_ui->bt_password_confirm->hide();
        } else {
            // The first prompt shows the button and no tip. It then clears the flag, so the next
            // prompt shows the tip in place of the button, and 2.5 seconds later singleShotSlot
            // swaps them back.
            m_ui->tv_password_tips->setVisible(!m_firstPasswordPrompt);
            m_ui->bt_password_confirm->setVisible(m_firstPasswordPrompt);
            m_firstPasswordPrompt = false;
            QTimer::singleShot(2500, this, &MeetingStateWidget::singleShotSlot);
        }
        // Keyboard input reaches the field only in an active window, so the window is activated
        // along with setting the focus.
        activateWindow();
        m_ui->et_password->setFocus();
    } else if (state == StateWaitingRoom) {
        m_ui->bt_leave_meeting->show();
        // The sheet is applied to the whole widget on entering the waiting room. If the resource
        // cannot be opened, the style stays empty and this widget's own sheet is cleared.
        QFile file(QStringLiteral(":/stylesheet/style_waitingroomwidget.qss"));
        QString style;
        if (file.open(QIODevice::ReadOnly))
            style = tr(file.readAll().constData());
        setStyleSheet(style);
    } else if (state == StateCallCenter && m_cccLoaded) {
        m_cccView->show();
    }
    setVisible(state != StateInMeeting);
}

void MeetingStateWidget::showTips(const QString& text, bool show)
{
    if (show) {
        m_ui->tv_toast_tips->show();
        m_ui->tv_toast_tips->setText(text);
    } else {
        m_ui->tv_toast_tips->hide();
    }
}

// The ring is not started here. It waits for the image view to emit sigImageLoadFinished, which
// the constructor ties to _startRing.
void MeetingStateWidget::setOnCallingAvatar(const QString& url, const QString&)
{
    m_ui->iv_outgoing_call->setUrl(url, false, true);
}

void MeetingStateWidget::setOnCallingFailureAvatar(const QString& path)
{
    m_ui->iv_outgoing_call->setFailedPixmap(path);
}

void MeetingStateWidget::setIncomingAvatar(const QString& url, const QString&)
{
    m_ui->incoming_avatar->setUrl(url, false, true);
}

void MeetingStateWidget::setIncomingFailureAvatar(const QString& path)
{
    m_ui->incoming_avatar->setFailedPixmap(path);
}

// Ends the timed tip of a repeated prompt. The flag is already false when the timer is set, so
// this hides the tip, shows the button and enables it again.
void MeetingStateWidget::singleShotSlot()
{
    m_ui->bt_password_confirm->setEnabled(true);
    m_ui->tv_password_tips->setVisible(m_firstPasswordPrompt);
    m_ui->bt_password_confirm->setVisible(!m_firstPasswordPrompt);
}

void MeetingStateWidget::onEtPasswordChanged(const QString& text)
{
    // Clearing the field, as setMeetingState does, also emits textChanged; returning here keeps
    // that from counting as typing and removing the tip.
    if (text.isEmpty())
        return;
    m_ui->tv_password_tips->hide();
    m_ui->bt_password_confirm->show();
}

// Reached from both the button and the Enter key. The button stays disabled after the password is
// sent, until the next password prompt or a pending singleShotSlot enables it.
void MeetingStateWidget::onPasswordConfim()
{
    if (m_ui->stackedWidget->currentIndex() != StatePassword)
        return;
    m_ui->bt_password_confirm->setEnabled(false);
    emit sigPasswordConfirm(m_ui->et_password->text());
}

// The constructor has no connect for this slot. Its name follows Qt's on_object_signal pattern,
// which the generated setupUi connects by name, so renaming the slot or the button breaks the
// link.
void MeetingStateWidget::on_bt_leave_meeting_clicked()
{
    emit sigLeaveMeeting();
}

// Lays the ring around the avatar with a 5 pixel margin: an avatar of 100 by 100 at (40, 30) gets
// a ring of 110 by 110 at (35, 25). The ring's parent must be an ancestor of the avatar, as mapTo
// requires.
void MeetingStateWidget::_placeRing(AvatorRotataAnimationWidget* ring, QWidget* avatar)
{
    const QPoint pos = avatar->mapTo(ring->parentWidget(), QPoint(0, 0));
    ring->move(pos - QPoint(5, 5));
    ring->resize(avatar->width() + 10, avatar->height() + 10);
}

void MeetingStateWidget::_startRing(AvatorRotataAnimationWidget* ring, QWidget* avatar, bool& loaded)
{
    loaded = true;
    _placeRing(ring, avatar);
    ring->show();
    ring->startCircle();
}

void MeetingStateWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _placeRing(m_outgoingRing, m_ui->iv_outgoing_call);
    _placeRing(m_incomingRing, m_ui->incoming_avatar);
    if (!m_outgoingLoaded)
        m_outgoingRing->hide();
    if (!m_incomingLoaded)
        m_incomingRing->hide();
    _placeBadge();
    _refreshUnreadNumber();
}

// The layout and the chat permission may have changed while the widget was hidden, so both are
// brought up to date before it appears.
void MeetingStateWidget::showEvent(QShowEvent* event)
{
    _placeRing(m_outgoingRing, m_ui->iv_outgoing_call);
    _placeRing(m_incomingRing, m_ui->incoming_avatar);
    _placeBadge();
    onIMPermissionChanged();
    _refreshUnreadNumber();
    QWidget::showEvent(event);
}

void MeetingStateWidget::_placeBadge()
{
    if (!m_badge)
        return;
    // Flush with the chat button's top-right corner.
    m_badge->setFixedSize(16, 16);
    // Mapped to page_wait because the badge is its child, however deep the button sits in the
    // layout. A button 51 wide at (200, 300) puts the badge at (235, 300).
    const QPoint corner = m_ui->iMButton->mapTo(m_ui->page_wait, QPoint(0, 0));
    m_badge->move(corner.x() + m_ui->iMButton->width() - 16, corner.y());
}

// Two conditions must hold for the chat button: the waiting room chat capability, then the
// permission to write to the host. When either fails, the badge is hidden too, so it does not hang
// there without its button.
void MeetingStateWidget::onIMPermissionChanged()
{
    if (!ZkCapability::instance()->checkCapabilityState(KorvSDK::ZkAbilityWaitingRoomChat)) {
        m_ui->iMButton->hide();
        m_badge->hide();
        return;
    }
    const bool offered = IMManager::enableWaiterChatToHost();
    m_ui->iMButton->setHidden(!offered);
    if (!offered)
        m_badge->hide();
}

void MeetingStateWidget::onIMButtonClicked()
{
    IMManager* chat = IMManager::instance();
    if (chat->getDisplayState() != IMDisplayShown)
        chat->show();
    else
        chat->hide();
    _refreshUnreadNumber();
}

// Messages that arrive while the chat window is shown are skipped, as the user already has them in
// view.
void MeetingStateWidget::onRefreshUnreadBadge()
{
    if (ZkCapability::instance()->checkCapabilityState(KorvSDK::ZkAbilityWaitingRoomChat)
        && IMManager::instance()->getDisplayState() != IMDisplayShown)
        _refreshUnreadNumber();
}

void MeetingStateWidget::_refreshUnreadNumber()
{
    // The waiting room's badge carries no number.
}

// Writes the cache first, then the picture. The cache holds the one copy of the state that a click
// reads and inverts, so changes should go through this setter to keep picture and value in step.
void MeetingStateWidget::_setAudioMuteButtonState(bool mute)
{
    ZkCache::instance()->set(mute, ZkCacheKey::audioMuteForWaitingRoom());
    m_ui->audioMuteButton->setStyleSheet(waitingRoomButtonStyle(
        QStringLiteral("audioMuteButton"), mute ? QStringLiteral(":/res/watingroom/waitingroom_audio_mute_check.png")
                                                : QStringLiteral(":/res/watingroom/waitingroom_audio_mute.png")));
}

void MeetingStateWidget::_setVideoMuteButtonState(bool mute)
{
    ZkCache::instance()->set(mute, ZkCacheKey::videoMuteForWaitingRoom());
    m_ui->videoMuteButton->setStyleSheet(waitingRoomButtonStyle(
        QStringLiteral("videoMuteButton"), mute ? QStringLiteral(":/res/watingroom/waitingroom_video_mute_check.png")
                                                : QStringLiteral(":/res/watingroom/watingroom_video_mute.png")));
}

void MeetingStateWidget::onAudioMuteButtonClicked()
{
    _setAudioMuteButtonState(!ZkCache::instance()->getBool(ZkCacheKey::audioMuteForWaitingRoom(), false));
}

void MeetingStateWidget::onVideoMuteButtonClicked()
{
    _setVideoMuteButtonState(!ZkCache::instance()->getBool(ZkCacheKey::videoMuteForWaitingRoom(), false));
}

// Gives the two mute buttons their first pictures, which the constructor does not set. Values
// missing from the cache count as not muted, and the setters write them back.
void MeetingStateWidget::configWithCallInfo()
{
    ZkCache* cache = ZkCache::instance();
    _setVideoMuteButtonState(cache->getBool(ZkCacheKey::videoMuteForWaitingRoom(), false));
    _setAudioMuteButtonState(cache->getBool(ZkCacheKey::audioMuteForWaitingRoom(), false));
}

// Turns video on and locks the button so that the user cannot mute it. Passing false changes
// nothing, so it does not unlock a button locked earlier.
void MeetingStateWidget::setForceVideoOn(bool force)
{
    if (!force)
        return;
    _setVideoMuteButtonState(false);
    m_ui->videoMuteButton->setEnabled(false);
}

void MeetingStateWidget::setMicMute(bool mute)
{
    _setAudioMuteButtonState(mute);
}

void MeetingStateWidget::setVideoMute(bool mute)
{
    _setVideoMuteButtonState(mute);
}

// Fills the waiting room from a map in which keys may be missing. An empty map changes nothing,
// and an empty title or tip keeps the text already shown, so partial updates are possible. The
// time row is the exception: it is hidden when the Time key is absent.
void MeetingStateWidget::setWaitInfoMap(const QMap<QString, QVariant>& info, bool contentOnly)
{
    if (info.isEmpty())
        return;
    m_ui->audioMuteButton->setHidden(contentOnly);
    m_ui->videoMuteButton->setHidden(contentOnly);
    m_ui->iMButton->setHidden(!IMManager::enableWaiterChatToHost());
    m_ui->wgt_time->setVisible(info.contains(QStringLiteral("Time")));
    const QString title = info.value(QStringLiteral("Title")).toString();
    if (!title.isEmpty())
        m_ui->lb_meeting_topic->setText(title);
    QString tip = info.value(QStringLiteral("Tip")).toString();
    if (!tip.isEmpty()) {
        // A tip containing SIG, in capitals and at any position, is taken for an error code and
        // replaced by its description.
        if (tip.contains(QLatin1String("SIG")))
            tip = ErrorCodeHelper::instance()->description(tip);
        m_ui->lb_tips->setText(tip);
    }
    // A Time key with an empty value still shows the row. If a scheduledEventId came with it, the
    // SDK is asked for the time, and onLatestMeeting fills the label when the answer arrives.
    if (info.contains(QStringLiteral("Time"))) {
        const QString time = info.value(QStringLiteral("Time")).toString();
        if (!time.isEmpty())
            m_ui->lb_meeting_time->setText(time);
        else if (!info.value(QStringLiteral("scheduledEventId")).toString().isEmpty())
            KorvSdkAdaptor::getInstance()->requestingTheLatestMeetingInterFace();
    }
    // The topic set from Title above is provisional here: the lookup's reply goes to
    // onMeetingRoomInfoForInstant, which overwrites it.
    if (info.contains(QStringLiteral("MeetingId"))) {
        const QString meetingId = info.value(QStringLiteral("MeetingId")).toString();
        const QString number = info.value(QStringLiteral("MeetingNumber")).toString();
        connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigMeetingRoomInfoForInstant, this,
                &MeetingStateWidget::onMeetingRoomInfoForInstant);
        KorvSdkAdaptor::getInstance()->getMeetingRoomInfoForInstant(number, meetingId, QString());
    }
}

// A failed result leaves the label as it was.
void MeetingStateWidget::onLatestMeeting(const KorvSDK::ZkTheLatestMeetingResult& result)
{
    if (result.resultCode != 0)
        return;
    // The value is in milliseconds and is cut to whole seconds: 90061500 becomes 90061, which
    // reads 1970-01-02 01:01 in UTC. The label itself uses local time.
    const qint64 seconds = qint64(double(result.value) / 1000.0);
    m_ui->lb_meeting_time->setText(
        QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}

void MeetingStateWidget::onMeetingRoomInfoForInstant(const KorvSDK::ZkMeetingRoomInfoForInstant& info)
{
    // Entry 10 must exist in the array. It carries the topic as Base64 of UTF-8 text, so SGk=
    // shows as Hi.
    const QByteArray raw(info.texts[10].c_str());
    const QByteArray decoded = QByteArray::fromBase64(raw);
    m_ui->lb_meeting_topic->setText(decoded.isNull() ? QString::fromUtf8(raw) : QString::fromUtf8(decoded));
}

void MeetingStateWidget::showLoading()
{
    // A second request keeps the ring already turning.
    if (!m_loading)
        m_loading = new AvatorRotataAnimationWidget(this);
    // Centers the 50 by 50 ring: in a widget of 800 by 600 it lands at (375, 275). The place is
    // worked out on each call, and resizeEvent does not move it.
    m_loading->setGeometry(width() / 2 - 25, height() / 2 - 25, 50, 50);
    m_loading->show();
    m_loading->raise();
    m_loading->startCircle();
}

void MeetingStateWidget::hideLoading()
{
    KorvSdkAdaptor::getInstance()->log(QStringLiteral("MEthod is %1").arg(QStringLiteral("hideLoading")));
    if (m_loading) {
        m_loading->stopCircel();
        // deleteLater keeps the ring valid until control is back in the event loop. The pointer is
        // cleared at once, so a showLoading that follows builds a new ring and a second
        // hideLoading finds nothing to stop.
        m_loading->deleteLater();
        m_loading = nullptr;
    }
    if (m_cccLoaded)
        m_cccView->show();
}

// The view appears only if its page has finished loading, but the delegate, when there is one, is
// told either way.
void MeetingStateWidget::showWebview()
{
    KorvSdkAdaptor::getInstance()->log(QStringLiteral("MEthod is %1").arg(QStringLiteral("showWebview")));
    if (m_cccLoaded)
        m_cccView->show();
    if (m_cccDelegate)
        m_cccDelegate->showWebView();
}

void MeetingStateWidget::hideWebview()
{
    KorvSdkAdaptor::getInstance()->log(QStringLiteral("MEthod is %1").arg(QStringLiteral("hideWebview")));
    if (m_cccView)
        m_cccView->hide();
    if (m_cccDelegate)
        m_cccDelegate->hideWebView();
}

void MeetingStateWidget::destroy()
{
    // The delegate is checked when the second has passed, not when the timer is set, so one
    // removed in between is not called. With this widget as context, the timer is dropped if the
    // widget is deleted first.
    QTimer::singleShot(1000, this, [this] {
        KorvSdkAdaptor::getInstance()->log(QStringLiteral("MEthod is %1").arg(QStringLiteral("operator()")));
        if (m_cccDelegate)
            m_cccDelegate->destoryCallCenterView();
    });
}

void MeetingStateWidget::webLog(const QString&)
{
    KorvSdkAdaptor::getInstance()->log(QStringLiteral("MEthod is %1").arg(QStringLiteral("webLog")));
}

// Does not show the view itself: loadStarted clears m_cccLoaded, and loadFinished sets it and
// brings the view up.
void MeetingStateWidget::loadCCCUrl(const QString& url)
{
    m_cccView->load(QUrl(url));
}
