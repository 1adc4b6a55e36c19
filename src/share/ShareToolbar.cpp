/*
 * Runs the toolbar shown over a shared screen and turns clicks into eventReport values. Seven
 * buttons sit in slots 0 to 6, are found by object name and change through _applyType. An info
 * strip, m_info, is either a child of the bar or a window of its own that is moved along with it.
 * m_shown and a single-shot timer drive visibility: leaving the bar starts the timer, which ends
 * in _hidden, while entering the bar or moving over the strip stops it and calls _show. An
 * application-wide event filter, installed while the bar is shown, watches the strip.
 */
#include "share/ShareToolbar.h"

#include "app/UILog.h"
#include "app/ZkResourceManager.h"
#include "app/ZkSystemInfo.h"
#include "sdk/KorvSdkAdaptor.h"
#include "share/ShareMessageBox.h"
#include "share/ShareToolbarButton.h"
#include "share/ShareToolbarInfoWidget.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui/framework/ImageButton.h"
#include "ui/framework/ZkHDPIScaling.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
// 94 is the 10 px top margin plus the 84 px that _show gives the container; 56 is the button row
// alone, for when the strip is its own window.
const int kEmbeddedHeight = 94;
const int kSeparateHeight = 56;
// Height left at the screen edge after collapsing, so that the pointer has something to return to.
const int kCollapsedHandle = 8;

bool isKylin()
{
    const int os = ZkSystemInfo::systemOS();
    return os == 0 || os == 1;
}

// Null and hidden widgets contain nothing, so callers may pass a popup that has not been made yet.
bool containsGlobal(const QWidget* widget, const QPoint& global)
{
    return widget && widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(global));
}
} // namespace

void Ui_ShareToolbar::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ShareToolbar"));
    form->resize(484, kEmbeddedHeight);
    form->setMouseTracking(true);
    form->setWindowTitle(QCoreApplication::translate("ShareToolbar", "Form"));
    verticalLayout_2 = new QVBoxLayout(form);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    contentWidget = new QWidget(form);
    contentWidget->setObjectName(QStringLiteral("contentWidget"));
    contentWidget->setMaximumHeight(kEmbeddedHeight);
    contentWidget->setMouseTracking(true);
    horizontalLayout_2 = new QHBoxLayout(contentWidget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 10, 0, 0);

    shareToolbarContainer = new QWidget(contentWidget);
    shareToolbarContainer->setObjectName(QStringLiteral("shareToolbarContainer"));
    shareToolbarContainer->setMouseTracking(true);
    verticalLayout = new QVBoxLayout(shareToolbarContainer);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    shareToolbarOptionContainer = new QWidget(shareToolbarContainer);
    shareToolbarOptionContainer->setObjectName(QStringLiteral("shareToolbarOptionContainer"));
    shareToolbarOptionContainer->setMinimumSize(0, 56);
    shareToolbarOptionContainer->setMaximumSize(16777215, 56);
    shareToolbarOptionContainer->setCursor(Qt::ArrowCursor);
    shareToolbarContentHorizontalLayout = new QHBoxLayout(shareToolbarOptionContainer);
    shareToolbarContentHorizontalLayout->setObjectName(QStringLiteral("shareToolbarContentHorizontalLayout"));
    shareToolbarContentHorizontalLayout->setSpacing(0);
    shareToolbarContentHorizontalLayout->setContentsMargins(0, 0, 0, 0);

    toolbarButtonWidget = new QWidget(shareToolbarOptionContainer);
    toolbarButtonWidget->setObjectName(QStringLiteral("toolbarButtonWidget"));
    horizontalLayout = new QHBoxLayout(toolbarButtonWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(16);
    horizontalLayout->setContentsMargins(24, 0, 24, 0);
    // The slot number goes into the object name, and both buttonAt and the constructor depend on
    // it: one looks buttons up by it, the other derives the type from it.
    for (int slot = 0; slot < 7; ++slot) {
        auto* button = new ShareToolbarButton(toolbarButtonWidget);
        button->setObjectName(QStringLiteral("toolbarButton_%1").arg(slot));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        button->setMinimumSize(slot == 5 ? 56 : 44, 56);
        button->setMaximumHeight(56);
        button->setCursor(Qt::ArrowCursor);
        const QSize iconSize = slot == 5 ? QSize(30, 25) : (slot == 6 ? QSize(20, 24) : QSize(30, 23));
        button->setProperty("iconSize", iconSize);
        horizontalLayout->addWidget(button);
        toolbarButtons[slot] = button;
    }
    shareToolbarContentHorizontalLayout->addWidget(toolbarButtonWidget);

    collapseWidget = new QWidget(shareToolbarOptionContainer);
    collapseWidget->setObjectName(QStringLiteral("collapseWidget"));
    collapseWidget->setFixedSize(20, 56);
    collapseWidgetHorizontalLayout = new QHBoxLayout(collapseWidget);
    collapseWidgetHorizontalLayout->setObjectName(QStringLiteral("collapseWidgetHorizontalLayout"));
    collapseWidgetHorizontalLayout->setSpacing(0);
    collapseWidgetHorizontalLayout->setContentsMargins(0, 0, 0, 0);
    collapseBtn = new ImageButton(collapseWidget);
    collapseBtn->setObjectName(QStringLiteral("collapseBtn"));
    collapseBtn->setFixedSize(20, 56);
    collapseBtn->setCursor(Qt::PointingHandCursor);
    collapseBtn->setIconSize(QSize(12, 12));
    collapseWidgetHorizontalLayout->addWidget(collapseBtn);
    shareToolbarContentHorizontalLayout->addWidget(collapseWidget);
    verticalLayout->addWidget(shareToolbarOptionContainer);

    shareToolbarInfoContainer = new QWidget(shareToolbarContainer);
    shareToolbarInfoContainer->setObjectName(QStringLiteral("shareToolbarInfoContainer"));
    shareToolbarInfoContainer->setMouseTracking(true);
    horizontalLayout_3 = new QHBoxLayout(shareToolbarInfoContainer);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(shareToolbarInfoContainer, 0, Qt::AlignHCenter);

    horizontalLayout_2->addWidget(shareToolbarContainer, 8, Qt::AlignHCenter);
    verticalLayout_2->addWidget(contentWidget, 0, Qt::AlignHCenter);
    // Sets a text on all seven buttons, so it has to come after the loop that makes them.
    retranslateUi(form);
    // This is what ties on_collapseBtn_pressed to the button. The link is by name: renaming either
    // one breaks it without a compile error.
    QMetaObject::connectSlotsByName(form);
}

void Ui_ShareToolbar::retranslateUi(QWidget*)
{
    // The order is the slot order. The macro only marks the texts for extraction; the lookup
    // happens in the loop, so a call after a language change sets them anew.
    const char* const texts[7] = {QT_TRANSLATE_NOOP("ShareToolbar", "更多"), QT_TRANSLATE_NOOP("ShareToolbar", "标注"),
                                  QT_TRANSLATE_NOOP("ShareToolbar", "参会者"),
                                  QT_TRANSLATE_NOOP("ShareToolbar", "新的共享"),
                                  QT_TRANSLATE_NOOP("ShareToolbar", "开始录制"),
                                  QT_TRANSLATE_NOOP("ShareToolbar", "开启摄像头"),
                                  QT_TRANSLATE_NOOP("ShareToolbar", "静音")};
    for (int slot = 0; slot < 7; ++slot)
        toolbarButtons[slot]->setProperty("text", QApplication::translate("ShareToolbar", texts[slot]));
}

ShareToolbar::ShareToolbar(QWidget* parent, QString sharedScreenName, annotationPauseState pauseState,
                           bool recording)
    : QWidget(parent)
    , m_ui(new Ui_ShareToolbar)
{
    registerShareToolbarTypes();
    m_ui->setupUi(this);
    ZkResourceManager::registerResource(QStringLiteral("ZkShareToolbar.rcc"));
    setWindowFlags(Qt::SubWindow | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint
                   | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint);
    // Set before _moveHCenter, which looks the screen up by this name.
    m_screenName = sharedScreenName;
    // Picks one of two builds, which placement, showing, collapsing, effectiveArea and the
    // destructor all branch on: strip inside the bar, or strip as a separate window.
    m_stripEmbedded = ZkHDPIScaling::isWidgetCompositionEnabled();
    m_ui->contentWidget->setStyleSheet(AutoResizeHandler::readStyleSheet(QStringLiteral(":/qss/style_shareToolbar.qss")));
    _moveHCenter();

    if (m_stripEmbedded) {
        setAttribute(Qt::WA_TranslucentBackground);
        m_info = new ShareToolbarInfoWidget(this);
        m_ui->shareToolbarInfoContainer->setVisible(true);
        m_ui->horizontalLayout_3->addWidget(m_info);
    } else {
        // Without the strip inside, the bar drops its top margin and shrinks to the button row.
        // The strip is made without a parent, so the destructor has to delete it.
        m_ui->horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
        resize(width(), kSeparateHeight);
        m_ui->shareToolbarOptionContainer->setStyleSheet(QStringLiteral("border-radius:0px"));
        m_ui->shareToolbarInfoContainer->hide();
        m_info = new ShareToolbarInfoWidget(nullptr);
        m_info->showAnchor(this);
    }

    // The countdown starts at once, so a bar that the pointer never enters collapses by itself.
    _startAutoHide();

    const bool kylin = isKylin();
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    for (ShareToolbarButton* button : m_ui->toolbarButtonWidget->findChildren<ShareToolbarButton*>()) {
        const QString name = button->objectName();
        // The type is the bit of the slot number: toolbarButton_5 gives 1 << 5, which is 32.
        // enableWithType does the reverse.
        const auto type = STBType(1 << name.mid(name.lastIndexOf(QLatin1Char('_')) + 1).toInt());
        // These types start hidden; setRecordBtnVisible can bring the record button back.
        if (type == STBTypeMore || type == STBTypeAnnotate || type == STBTypeShare || type == STBTypeRecord
            || type == STBTypeRaiseHand)
            button->hide();
        else if (button->isHidden())
            button->show();
        // For camera and microphone state 1 means off; for recording it means that one is running.
        if (type == STBTypeCamera) {
            const bool closed = adaptor->isCameraClosed();
            button->buttonWithType(type, closed ? 1 : 0);
            button->setEvent(closed ? STBEventPressed : STBEventNormal, false);
        } else if (type == STBTypeMicrophone) {
            const bool muted = adaptor->isMicMuted();
            button->buttonWithType(type, muted ? 1 : 0);
            button->setEvent(muted ? STBEventPressed : STBEventNormal, false);
        } else if (type == STBTypeRecord) {
            button->buttonWithType(type, recording ? 1 : 0);
            button->setEvent(recording ? STBEventPressed : STBEventNormal, false);
        } else {
            button->buttonWithType(type, 0);
            button->setEvent(STBEventNormal, false);
        }
        connect(button, &ShareToolbarButton::click, this, &ShareToolbar::_onButtonClick);
        if (kylin)
            button->setFixedWidth(44);
    }

    // The four values combine two separate choices: pause button shown or hidden, decided here,
    // and annotation button kept or hidden, decided further down.
    if (pauseState == annotationPauseShown || pauseState == annotationPauseShownNoAnnotate) {
        m_info->addPauseDelegate(this);
        m_info->updatePauseBtnOperationType(OperationPause);
        // A click reports the event and updates the strip at once. Within this class the button's
        // own operation is switched by pauseShare and resumeShare.
        connect(m_info, &ShareToolbarInfoWidget::pauseBtnClicked, this, [this](OperationType type) {
            if (type == OperationPause) {
                emit eventReport(ShareEventPause);
                m_info->updateShareStateChanged(true);
            } else {
                emit eventReport(ShareEventResume);
                m_info->updateShareStateChanged(false);
            }
        });
    } else if (pauseState == annotationPauseHidden || pauseState == annotationPauseHiddenNoAnnotate) {
        m_info->hidePauseBtn(true);
        const QString corner = ZkHDPIScaling::isWMCompositionEnable()
                                   ? QStringLiteral("\nborder-bottom-left-radius: 3px;")
                                   : QStringLiteral("\nborder-bottom-left-radius: 0px;");
        m_info->setStyleSheet(m_info->styleSheet() + corner);
    }
    if (pauseState == annotationPauseShownNoAnnotate || pauseState == annotationPauseHiddenNoAnnotate) {
        m_ui->toolbarButtons[1]->hide();
    }

    m_info->updateStopBtnOperationType(OperationStop);
    connect(m_info, &ShareToolbarInfoWidget::stopBtnClicked, this, [this](OperationType) {
        UILogImpl("UI", 2, "%s shareToolBar stop", __FUNCTION__);
        emit eventReport(ShareEventStop);
    });

    updateNetworkLevel(4);
    // Full heights, taken before anything has collapsed. The animations count from them and
    // restore them, so a later measurement could record a collapsed bar.
    m_barHeight = height();
    m_stripHeight = m_info->height();

    m_messageBox = new ShareMessageBox(nullptr);
    m_messageBox->hide();

    // A child of the button row but in no layout, so updateWaitingRoomNumber has to place it by
    // hand.
    m_waitingBadge = new QLabel(m_ui->shareToolbarOptionContainer);
    m_waitingBadge->setObjectName(QStringLiteral("waitingRoomBadge"));
    m_waitingBadge->setAlignment(Qt::AlignCenter);
    m_waitingBadge->setStyleSheet(QStringLiteral("background-color: rgba(239, 55, 55, 1); color: white; "
                                                 "border-radius: 9px; font-weight: 500; font-size: 12px;"));
    m_waitingBadge->hide();
}

ShareToolbar::~ShareToolbar()
{
    // Still set when the bar is destroyed while visible: the hide done by the base destructor no
    // longer reaches this class's hideEvent.
    if (m_filterInstalled)
        qApp->removeEventFilter(this);
    if (m_autoHide)
        m_autoHide->stop();
    // Popup and message box have no parent, so they are deleted here; a separate strip is too,
    // while an embedded one goes with the bar's children.
    delete m_more;
    delete m_messageBox;
    if (!m_stripEmbedded)
        delete m_info;
    delete m_ui;
}

// Gives null for a slot without a button, which callers test for.
ShareToolbarButton* ShareToolbar::buttonAt(int slot) const
{
    return findChild<ShareToolbarButton*>(QStringLiteral("toolbarButton_%1").arg(slot));
}

bool ShareToolbar::isAutoHideRunning() const
{
    return m_autoHide && m_autoHide->isActive();
}

// The pointer is neither owned nor copied: the provider must outlive the toolbar or be cleared
// with null, which the users of it allow for.
void ShareToolbar::meetingInfoProvider(ShareToolbarMeetingInfoProvider* provider)
{
    m_provider = provider;
}

void ShareToolbar::setRecordBtnVisible(bool visible)
{
    if (ShareToolbarButton* record = buttonAt(4))
        record->setVisible(visible);
    // While this is false updateRecordState leaves the button alone.
    m_recordAllowed = visible;
    if (!visible && isKylin()) {
        setFixedWidth(380);
        m_ui->shareToolbarContainer->setFixedWidth(380);
        m_info->setInfoContainerMargin(0, 18);
    }
}

// Slot and type are separate arguments because a slot can change its role: slot 2 is host or
// participants, slot 6 microphone or raised hand.
void ShareToolbar::_applyType(int slot, STBType type, STBState state, STBEvent event)
{
    ShareToolbarButton* button = buttonAt(slot);
    if (!button)
        return;
    button->buttonWithType(type, state);
    button->setEvent(event, false);
}

void ShareToolbar::updateRecordState(bool recording)
{
    if (m_recordAllowed)
        _applyType(4, STBTypeRecord, recording ? 1 : 0, STBEventNormal);
}

// The state is the reverse of the argument, as 1 stands for off; updateMicState follows the same
// rule.
void ShareToolbar::updateCameraState(bool on)
{
    _applyType(5, STBTypeCamera, on ? 0 : 1, STBEventNormal);
}

void ShareToolbar::updateMicState(bool on)
{
    _applyType(6, STBTypeMicrophone, on ? 0 : 1, on ? STBEventNormal : STBEventPressed);
}

// Turns the microphone slot into the raised-hand button with the force state as its state, which a
// click then adds to the reported event. updateMicState turns it back.
void ShareToolbar::forceMute(MicForceState state)
{
    _applyType(6, STBTypeRaiseHand, state, STBEventNormal);
}

void ShareToolbar::updateParticipantsNumber(unsigned int count, bool host)
{
    if (ShareToolbarButton* button = buttonAt(2))
        button->updateParticipantsNumber(count);
    _applyType(2, host ? STBTypeHost : STBTypeParticipants, 0, STBEventNormal);
}

void ShareToolbar::updateHostBtn(bool host)
{
    _applyType(2, host ? STBTypeHost : STBTypeParticipants, 0, STBEventNormal);
}

// Finds the slot whose bit equals the type, so 32 gives slot 5. A value that is not a single bit
// from 1 to 64 finds none and changes nothing. The button keeps its state; only the event differs.
void ShareToolbar::enableWithType(STBType type, bool enabled)
{
    int slot = -1;
    for (int n = 0; n <= 6; ++n) {
        if (int(type) == (1 << n))
            slot = n;
    }
    ShareToolbarButton* button = slot < 0 ? nullptr : buttonAt(slot);
    if (!button)
        return;
    _applyType(slot, type, button->buttonState(), enabled ? STBEventNormal : STBEventDisabled);
}

void ShareToolbar::updateWaitingRoomNumber(unsigned int count)
{
    // Settles the layout first, since the badge is placed from the participants button's position.
    adjustSize();
    // Stored before the early return for zero, because showEvent calls this again with the last
    // count.
    m_waitingCount = count;
    if (count == 0) {
        m_waitingBadge->hide();
        return;
    }
    // 999 is shown as it is, 1000 becomes "999+".
    const QString text = count > 999 ? QStringLiteral("999+") : QString::number(count);
    m_waitingBadge->setStyleSheet(QStringLiteral(
        "background-color: rgba(239, 55, 55, 1); color: white; border-radius: 7px; font-weight: 500;"
        "font-family: \"Microsoft YaHei\"; font-size: 10px;"));
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setWeight(0);
    font.setPixelSize(10);
    const int w = QFontMetrics(font).horizontalAdvance(text);
    // Text width plus 4, but at least the height of 14, so short counts give a circle with the 7
    // px radius: a 6 px text stays at 14, a 22 px text gives 26.
    m_waitingBadge->setFixedSize(qMax(w + 4, 14), 14);
    if (ShareToolbarButton* participants = buttonAt(2))
        m_waitingBadge->move(participants->mapTo(m_ui->shareToolbarOptionContainer, QPoint(0, 0)).x() + 37, 7);
    m_waitingBadge->setText(text);
    m_waitingBadge->show();
    m_waitingBadge->raise();
}

void ShareToolbar::updateNetworkLevel(NetworkLevel level)
{
    // The level is part of the file name, so level 4 loads contentbar_net_4.png and a new level
    // needs a picture of its own.
    m_info->updateNetworkLevel(QStringLiteral(":/icons/contentbar_net_%1.png").arg(level));
}

void ShareToolbar::updateMeetingNumber(QString number)
{
    m_meetingNumber = number;
    m_info->updateMeetingNumber(number);
}

void ShareToolbar::updateShareScreenName(const QString& name)
{
    // An unchanged name does not move the bar.
    if (name == m_screenName)
        return;
    m_screenName = name;
    _moveHCenter();
}

void ShareToolbar::updatePeak(float peak)
{
    // An embedded container sits at 10 when out and above the edge when collapsed, so this holds
    // only while it is out. In the separate build it sits at 0 and the branch is skipped.
    if (m_ui->shareToolbarContainer->y() > 0) {
        _setShown(true);
        _startAutoHide();
    }
    if (m_shown) {
        if (ShareToolbarButton* mic = buttonAt(6))
            mic->updatePeak(peak);
    }
}

// From now on the button offers resume. The bar stays for a second with the new state showing,
// then collapses whether or not the pointer is on it.
void ShareToolbar::pauseShare()
{
    m_info->updatePauseBtnOperationType(OperationResume);
    m_info->updateShareStateChanged(true);
    QTimer::singleShot(1000, this, &ShareToolbar::_hidden);
}

void ShareToolbar::resumeShare()
{
    m_info->updatePauseBtnOperationType(OperationPause);
    m_info->updateShareStateChanged(false);
    QTimer::singleShot(1000, this, &ShareToolbar::_hidden);
}

// While on, the event filter swallows moves and presses over the strip, so they neither bring the
// bar out nor reach the strip's buttons. Switching it off only clears the flag; the next move or
// enter shows the bar.
void ShareToolbar::transparentInputMouseEvent(bool on)
{
    m_passThrough = on;
    if (on) {
        _stopAutoHide();
        _hidden();
    }
}

ShareMoreWidget* ShareToolbar::_moreWidget()
{
    if (!m_more) {
        m_more = new ShareMoreWidget(nullptr);
        // The option number is reported as the event number unchanged, so the two enumerations
        // must agree in their values.
        connect(m_more, &ShareMoreWidget::click, this,
                [this](ShareMoreOption option) { emit eventReport(ShareEvent(int(option))); });
    }
    return m_more;
}

void ShareToolbar::enableIM(bool enabled)
{
    _moreWidget()->setEnable(ShareMoreChat, enabled);
}

void ShareToolbar::setMoreBtnVisible(ShareMoreOption option, bool visible)
{
    _moreWidget()->setVisible(option, visible);
}

void ShareToolbar::updateIMNumber(unsigned int count)
{
    if (ShareToolbarButton* more = buttonAt(0))
        more->updateNumber(count);
    _moreWidget()->updateMessageNumber(count);
}

void ShareToolbar::setupRecordingSelectionMenuStates(ShareRecordingStates states)
{
    // States that arrive before there is a menu are parked in m_pendingStates. With a menu they go
    // straight in, and the parked ones are cleared so that old states cannot return.
    if (m_recordingMenu) {
        m_recordingMenu->setupRecordingState(states);
        m_pendingStates = {};
        return;
    }
    m_pendingStates = states;
}

// The area in the bar's own coordinates. A separate strip hangs directly below, so its height is
// added: a 484x56 bar with a 28 px strip gives 484x84.
QRect ShareToolbar::effectiveArea() const
{
    if (m_stripEmbedded)
        return m_ui->contentWidget->geometry();
    return QRect(0, 0, width(), height() + m_info->height());
}

void ShareToolbar::screenDisplayChanged()
{
    // The next show or change of screen name places the toolbar again.
}

// Refuses only when the provider says that the shared application is minimised; without a provider
// the answer is yes.
bool ShareToolbar::didShareOperationButtonShouldBeClicked()
{
    return !(m_provider && m_provider->isSharedAppIconic());
}

void ShareToolbar::on_collapseBtn_pressed()
{
    _hidden();
}

void ShareToolbar::_startAutoHide()
{
    if (!m_autoHide) {
        m_autoHide = new QTimer(this);
        m_autoHide->setSingleShot(true);
        m_autoHide->setInterval(kAutoHideMs);
        connect(m_autoHide, &QTimer::timeout, this, &ShareToolbar::_hidden);
    }
    // A running countdown is left alone, so repeated calls, as from updatePeak, cannot put off the
    // collapse.
    if (!m_autoHide->isActive())
        m_autoHide->start();
}

void ShareToolbar::_stopAutoHide()
{
    if (m_autoHide)
        m_autoHide->stop();
}

void ShareToolbar::_setShown(bool shown)
{
    m_shown = shown;
}

// Falls back to the primary screen when no screen has the name, for instance after it was
// unplugged. The result can still be null when there are no screens.
QScreen* ShareToolbar::_sharedScreen() const
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == m_screenName)
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

void ShareToolbar::_moveHCenter()
{
    QScreen* screen = _sharedScreen();
    if (!screen)
        return;
    m_screen = screen;
    const QRect available = screen->availableGeometry();
    // Centres the bar on the usable area: a 484 px bar on a 1920 px screen goes to 718, or to 2638
    // if that screen starts at 1920.
    const int x = available.left() + available.width() / 2 - width() / 2;
    // An embedded bar already has 10 px of margin inside, so its window touches the top; a
    // separate one is moved down by the same amount.
    const int y = available.top() + (m_stripEmbedded ? 0 : 10);
    move(x, y);
}

void ShareToolbar::_show()
{
    QWidget* bar = m_ui->shareToolbarContainer;
    if (m_stripEmbedded) {
        // No animation here: the container moves back below the margin at full height, and the bar
        // counts as shown at once.
        bar->setGeometry(bar->x(), 10, bar->width(), 84);
        _setShown(true);
        return;
    }
    if (!m_showAnimation) {
        m_showAnimation = new QVariantAnimation(this);
        m_showAnimation->setDuration(125);
        m_showAnimation->setEasingCurve(QEasingCurve::Linear);
        // The value runs from minus the bar height up to 0. With a 56 px bar and the screen's top
        // at 0, the height grows from 0 to 56 while the strip slides from 10 to 66, staying at the
        // bar's lower edge.
        connect(m_showAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            const int v = value.toInt();
            m_ui->shareToolbarContainer->setFixedHeight(m_barHeight + v);
            setFixedHeight(m_barHeight + v);
            // Read from a property on each step, because the lambda is connected once while the
            // shared screen can change between runs.
            const int top = m_showAnimation->property("screenTop").toInt();
            m_info->move(m_info->x(), top + 10 + m_barHeight + v);
            m_info->setFixedHeight(m_stripHeight);
        });
        connect(m_showAnimation, &QVariantAnimation::finished, this, [this] { _setShown(true); });
    }
    // m_shown is set only when the animation ends, so the running state is tested too; otherwise
    // each mouse move over the strip would start it again.
    if (m_shown || m_showAnimation->state() == QAbstractAnimation::Running)
        return;
    QScreen* screen = _sharedScreen();
    m_showAnimation->setProperty("screenTop", screen ? screen->geometry().top() : 0);
    m_showAnimation->setStartValue(-m_barHeight);
    m_showAnimation->setEndValue(0);
    m_showAnimation->start();
}

void ShareToolbar::_hidden()
{
    QWidget* bar = m_ui->shareToolbarContainer;
    if (m_stripEmbedded) {
        const int h = bar->height();
        // Moves the container up until 8 px are left: with a height of 84 it goes to -76.
        bar->setGeometry(bar->x(), kCollapsedHandle - h, bar->width(), 84);
        _setShown(false);
        // Fault mended: a pointer that comes back within the 100 ms brings the
        // bar out with painting on; switched off then, the bar would stay
        // frozen in its collapsed picture while the pointer is over it.
        QTimer::singleShot(100, this, [this] {
            if (!m_shown)
                setUpdatesEnabled(false);
        });
    } else {
        if (!m_hideAnimation) {
            m_hideAnimation = new QVariantAnimation(this);
            m_hideAnimation->setDuration(200);
            m_hideAnimation->setEasingCurve(QEasingCurve::Linear);
            connect(m_hideAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
                const int v = value.toInt();
                m_ui->shareToolbarContainer->setFixedHeight(v);
                setFixedHeight(v);
                const int top = m_hideAnimation->property("screenTop").toInt();
                // The strip rises with the shrinking bar. Once it has reached the top of the
                // screen it stays there.
                m_info->move(m_info->x(), m_info->y() > top ? top + v : top);
            });
            connect(m_hideAnimation, &QVariantAnimation::finished, this, [this] {
                _setShown(false);
                // Shrinks the strip to an 8 px handle at the screen edge. Moving over it reaches
                // the event filter, which calls _show, and that animation restores m_stripHeight.
                m_info->setFixedHeight(kCollapsedHandle);
            });
        }
        // A bar that is already collapsed or collapsing does not start again; the popups below are
        // hidden in any case, as what they hang from is gone.
        if (m_shown && m_hideAnimation->state() != QAbstractAnimation::Running) {
            QScreen* screen = _sharedScreen();
            m_hideAnimation->setProperty("screenTop", screen ? screen->geometry().top() : 0);
            m_hideAnimation->setStartValue(m_barHeight);
            m_hideAnimation->setEndValue(0);
            m_hideAnimation->start();
        }
    }
    _hidePopups();
}

// Hides without deleting, so the popup and the message box can be used again until the destructor.
void ShareToolbar::_hidePopups()
{
    if (m_more && m_more->isVisible())
        m_more->hide();
    if (m_messageBox && m_messageBox->isVisible())
        m_messageBox->hide();
    if (m_recordingMenu)
        m_recordingMenu->hide();
}

void ShareToolbar::_onButtonClick(STBType type, STBState state)
{
    if (type >= STBTypeRaiseHand) {
        // The force state is added to the base number, so state 3 is reported as STBTypeRaiseHand
        // plus 3. The event numbers have to follow that order.
        emit eventReport(ShareEvent(STBTypeRaiseHand + state));
    } else if (type == STBTypeRecord) {
        ShareToolbarButton* record = buttonAt(4);
        emit eventReport(record && record->buttonState() == 1 ? ShareEventStartRecord : ShareEventStopRecord);
    } else if (type == STBTypeCamera || type == STBTypeMicrophone) {
        // Each of these buttons owns two neighbouring event numbers: for the camera, bit 5, state
        // 1 reports 32 and state 0 reports 33.
        emit eventReport(ShareEvent(state == 1 ? int(type) : int(type) + 1));
    } else if (type == STBTypeMore) {
        ShareToolbarButton* more = buttonAt(0);
        ShareMoreWidget* popup = _moreWidget();
        const QPoint g = more->mapToGlobal(QPoint(0, 0));
        // Centres a popup wider than the button under it: widths 44 and 160 differ by 116, so it
        // starts 58 px left of the button, and 5 px below the row.
        popup->showWithAnchor(QPoint(g.x() - std::abs(more->width() - popup->width()) / 2,
                                     g.y() + m_ui->shareToolbarOptionContainer->height() + 5));
    } else {
        emit eventReport(ShareEvent(int(type)));
    }
    // Given the focus so that a later loss of activation can close it in eventFilter.
    if (m_more && m_more->isVisible())
        m_more->activateWindow();
}

bool ShareToolbar::_isOverStrip() const
{
    // Asks for the live cursor position, as the filter sees events of any object and their own
    // coordinates would be relative to that object.
    return containsGlobal(m_info, QCursor::pos());
}

// Does two jobs: over the network or security label it shows a message box below the label, and it
// decides whether the countdown runs. For a collapsed bar the first part is skipped and the move
// goes straight to _show.
void ShareToolbar::_onMouseMoveInBarInfoWidget()
{
    if (m_shown) {
        const QPoint pos = QCursor::pos();
        QLabel* anchor = nullptr;
        // Starts from the current message, so without a provider the box keeps its text.
        QString text = m_messageBox->message();
        if (containsGlobal(m_info->networkInfoLevel(), pos)) {
            anchor = m_info->networkInfoLevel();
            if (m_provider)
                text = m_provider->toolbarNetworkInfo();
        } else if (containsGlobal(m_info->securityInfoLabel(), pos)) {
            anchor = m_info->securityInfoLabel();
            if (m_provider)
                text = m_provider->toolbarEncryptInfo();
        }
        if (anchor) {
            m_messageBox->updateMessage(text);
            const QPoint g = anchor->mapToGlobal(QPoint(0, 0));
            m_messageBox->moveTo(QPoint(g.x() - anchor->width() / 2, g.y() + anchor->height()));
        } else {
            m_messageBox->hide();
        }
        // A pointer outside bar, popup and strip starts the countdown and returns, so the lines
        // below, which keep the bar out, are not reached.
        if (!containsGlobal(m_ui->contentWidget, pos) && !containsGlobal(m_more, pos) && !containsGlobal(m_info, pos)) {
            _startAutoHide();
            return;
        }
    }
    _stopAutoHide();
    _show();
}

// Installed on the application, so it runs for the events of all its objects; returning true stops
// an event from being delivered at all, and is done only over the strip in pass-through mode.
bool ShareToolbar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActivationChange:
        // The popup closes once neither it nor the bar is active and the pointer is over neither
        // of them.
        if (m_more && m_more->isVisible() && !isActiveWindow() && !m_more->isActiveWindow() && !underMouse()
            && !m_more->underMouse())
            m_more->hide();
        break;
    case QEvent::MouseMove:
        if (_isOverStrip()) {
            if (m_passThrough)
                return true;
            _onMouseMoveInBarInfoWidget();
        }
        break;
    case QEvent::MouseButtonPress:
        if (m_passThrough && _isOverStrip())
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ShareToolbar::mousePressEvent(QMouseEvent* event)
{
    if (m_more && m_more->isVisible())
        m_more->hide();
    QWidget::mousePressEvent(event);
}

void ShareToolbar::enterEvent(QEvent*)
{
    // Painting comes first: _hidden turns it off for an embedded bar, which would otherwise slide
    // out without being redrawn.
    setUpdatesEnabled(true);
    _stopAutoHide();
    _show();
    emit eventReport(ShareEventEnterToolbar);
}

void ShareToolbar::leaveEvent(QEvent*)
{
    // Only starts the countdown, so coming back before it ends keeps the bar out.
    _startAutoHide();
    emit eventReport(ShareEventLeaveToolbar);
}

void ShareToolbar::showEvent(QShowEvent* event)
{
    if (!m_filterInstalled) {
        qApp->installEventFilter(this);
        m_filterInstalled = true;
    }
    // The width has to be final before _moveHCenter, which centres by it.
    resize(m_ui->contentWidget->width(), m_barHeight);
    _moveHCenter();
    // Fault mended: an embedded strip is a child of the bar: placed by global
    // coordinates it would leave the toolbar, and pause and stop with it.
    if (!m_stripEmbedded && !ZkHDPIScaling::isWidgetCompositionEnabled())
        m_info->showAnchor(this);
    // Repeated with the stored count because the badge's place depends on the layout at the time
    // of showing.
    updateWaitingRoomNumber(m_waitingCount);
    QWidget::showEvent(event);
}

void ShareToolbar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hidden bar has no need to see the application's events; the next showEvent installs the
    // filter again.
    if (m_filterInstalled) {
        qApp->removeEventFilter(this);
        m_filterInstalled = false;
    }
}
