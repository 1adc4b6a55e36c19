/*
 * Takes a meeting link from the event bus, lets the user adjust name, camera and microphone, and
 * signs in for it. The event filter keeps a copy of the wake-up event and fills the form from it;
 * the join button reads that copy and picks the way to sign in. The SDK's answer comes back
 * through onLoginResult, which either announces success with joinWithUrlEnd or reports the
 * failure. Without the kept event no sign-in starts. Registration by phone runs in a window of its
 * own, and while that exists sign-in results are ignored here.
 */
#include "login/joinmeetingwithurl.h"

#include "app/ConfigurationManager.h"
#include "app/QtSingleApplication.h"
#include "app/UIConfig.h"
#include "app/UILog.h"
#include "app/ZkApp.h"
#include "app/ZkAwakeEvent.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkEvent.h"
#include "app/ZkEventBus.h"
#include "app/ZkResourceManager.h"
#include "app/ZkTools.h"
#include "login/LoginLinkToken.h"
#include "login/LoginMenu.h"
#include "login/LoginResources.h"
#include "proxy/ProxyDialog.h"
#include "login/RegisterWithPhone.h"
#include "login/ServerConfigDialog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/framework/ZkFeatureLibrary.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "ui/framework/ZkUiCompat.h"
#include "ui/framework/ZkWindowNavigator.h"

#include "ui_joinmeetingwithurl.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QRegExpValidator>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int kJoinByLinkAutoJoinDelayMs = 1000;
constexpr int kJoinByLinkQuitDelayMs = 500;
constexpr int kUnknownExternalIdError = 60001;
} // namespace

joinmeetingwithurl::joinmeetingwithurl(QWidget* parent, bool autoJoin)
    : BaseWidget(parent, true, true)
    , ui(new Ui::joinmeetingwithurl)
{
    LoginResources::ensureLoaded();
    ui->setupUi(this);

    // The window's position may lie on no screen, so the primary one stands in. With no screen at
    // all the geometry stays as the form set it.
    QScreen* screen = ZkUiCompat::screenAt(pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));

    if (_hiddenWindowMode() || ConfigurationManager::getInstance()->isMivoCustomized())
        ZkResourceManager::registerResource(QStringLiteral("ZaZozevuvazu.rcc"));

    // The window filters its own events, which is how eventFilter gets to see the wake-up event.
    // The filter goes in before the request so that an early delivery is not missed.
    installEventFilter(this);
    ZkEventBus::instance()->requestPending(this, {ZkEventTypeAwake});

    ZkUiCompat::setWindowFlag(this, Qt::FramelessWindowHint, true);
    setAttribute(Qt::WA_TranslucentBackground);
    for (QPushButton* flat : {ui->registerPushButton, ui->backButton}) {
        flat->setFlat(true);
        flat->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    }
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_joinMeetingWithUrl.qss")));

    ui->meetingNumberlineEdit->setPlaceholderText(tr("输入终端号/会议号"));
    // Digits only; the star also accepts an empty field, so the user can clear the number while
    // editing.
    ui->meetingNumberlineEdit->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^[0-9]*$")), ui->meetingNumberlineEdit));
    const QString hostName = ZkTools::getHostName();
    if (!hostName.isEmpty())
        ui->nameEdit->setText(hostName);
    ui->nameEdit->setPlaceholderText(tr("会议中显示的名字"));
    ui->meetingNumberlineEdit->setTextMargins(10, 0, 0, 0);
    ui->nameEdit->setTextMargins(10, 0, 0, 0);
    ui->error_label->setText(tr("无效的号码，请重新输入"));
    ui->error_label->hide();

    // An even glow round the card rather than a drop to one side: no offset, a blur of 10 pixels
    // and black at 77 of 255, about 30 percent.
    auto* shadow = new QGraphicsDropShadowEffect(ui->frame);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 0x4D));
    shadow->setBlurRadius(10);
    ui->frame->setGraphicsEffect(shadow);

    connect(ui->close_button, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->minimum_button, &QPushButton::clicked, this, &QWidget::showMinimized);
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigLoginResult, this, &joinmeetingwithurl::onLoginResult);

    // The mute flags as they were before this window changed them. The destructor puts them back
    // unless a sign-in has succeeded.
    _savedMicMuted = sdk->isMicMuted();
    _savedVideoMuted = sdk->isVideoMuted();
    // The automatic join takes the same path as a click, one second later, which leaves time for
    // the link to arrive. If it has not, the slot returns without doing anything. Since this
    // window is the timer's context, deleting it first cancels the call.
    if (autoJoin)
        QTimer::singleShot(kJoinByLinkAutoJoinDelayMs, this, &joinmeetingwithurl::on_joinMeetingButton_clicked);
    if (ZkApp::isPrivate())
        ui->registerPushButton->hide();
    initLoginMenu();
}

joinmeetingwithurl::~joinmeetingwithurl()
{
    // Fault mended: after a sign-in for the link the meeting owns camera and
    // microphone; restoring the flags of before would switch them on under
    // the join.
    if (!_handedOver) {
        KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
        sdk->setVideoMute(_savedVideoMuted);
        sdk->setMicMute(_savedMicMuted);
    }
    ZkEventBus::instance()->unRegister(this);
    // Both this window and the proxy dialog are created without a parent, so no Qt parent would
    // delete them. The QPointer yields null if the registration window is already gone, and
    // deleting null does nothing.
    delete _registerWithPhone.data();
    delete _proxyDialog;
    delete ui;
}

// Empty until the box has changed state once. After that it holds the box's present state, so
// ticking and then clearing it gives false, not empty.
std::optional<bool> joinmeetingwithurl::muteCameraChoice() const
{
    return _cameraChosen ? std::optional<bool>(ui->camera_checkBox->isChecked()) : std::nullopt;
}

std::optional<bool> joinmeetingwithurl::muteMicChoice() const
{
    return _micChosen ? std::optional<bool>(ui->mute_checkBox->isChecked()) : std::nullopt;
}

// True if either the configuration or a running scheme sign-in asks for it. It is evaluated anew
// on each call, so the answer changes once on_backButton_clicked clears the scheme status.
bool joinmeetingwithurl::_hiddenWindowMode()
{
    return ConfigurationManager::getInstance()->getLoginWindowConfig()->schemeOnlyMode
           || KorvSdkAdaptor::getInstance()->getSDKSchemeLoginStatus();
}

// The trip through the local 8-bit encoding replaces characters which that encoding cannot hold.
// The characters : / ? = stay as they are, so "a b/c" becomes "a%20b/c".
QByteArray joinmeetingwithurl::encodedExternalName(const QString& name)
{
    const QByteArray encoded = QUrl::toPercentEncoding(QString::fromLocal8Bit(name.toLocal8Bit()), ":/?=");
    const int zero = encoded.indexOf('\0');
    return zero < 0 ? encoded : encoded.left(zero);
}

void joinmeetingwithurl::setDisplayName(const QString& name)
{
    // An empty name leaves the field alone, so the host name set by the constructor survives.
    if (!name.isEmpty())
        ui->nameEdit->setText(name);
}

bool joinmeetingwithurl::hasResiterWithPhone() const
{
    return !_registerWithPhone.isNull();
}

void joinmeetingwithurl::setResiterWithPhoneHidden(bool hidden)
{
    if (!_registerWithPhone)
        return;
    if (hidden) {
        _registerWithPhone->hide();
        return;
    }
    _registerWithPhone->show();
    _registerWithPhone->updateUI();
}

void joinmeetingwithurl::showResiterPhoneWindow()
{
    on_registerPushButton_clicked();
}

// Takes in the link. The event is observed but not consumed: the base class returns false, so the
// window still handles it afterwards.
bool joinmeetingwithurl::eventFilter(QObject* obj, QEvent* event)
{
    if (obj == this && int(event->type()) == ZkEventTypeAwake) {
        auto* awake = static_cast<ZkAwakeEvent*>(event);
        // The event belongs to its sender and may be gone after delivery, so a copy is kept. A
        // later link replaces the earlier one.
        _awakeEvent.reset(awake->copy());
        ui->meetingNumberlineEdit->setText(awake->number());
        // The link can only tick the boxes, never clear them. Ticking an unticked box emits
        // stateChanged, whose slot also mutes the device and records the choice; an already ticked
        // box emits nothing.
        if (awake->autoVideoMute())
            ui->camera_checkBox->setChecked(true);
        if (awake->autoAudioMute())
            ui->mute_checkBox->setChecked(true);
        ui->joinMeetingButton->setEnabled(!awake->number().isEmpty());
    }
    return QObject::eventFilter(obj, event);
}

void joinmeetingwithurl::paintEvent(QPaintEvent* event)
{
    // The frame paints the white card; the window itself stays transparent.
    Q_UNUSED(event);
}

void joinmeetingwithurl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The cast gives null under an application object of another class, and then no activation
    // window is set.
    if (auto* app = qobject_cast<QtSingleApplication*>(QCoreApplication::instance()))
        app->setActivationWindow(this, true);
}

void joinmeetingwithurl::on_joinMeetingButton_clicked()
{
    // Every road signs in for the link's meeting: without a link there is nothing to join.
    if (!_awakeEvent)
        return;
    hide();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const ZkAwakeEvent& link = *_awakeEvent;
    const bool schemeLogin = sdk->getSDKSchemeLoginStatus();
    // First choice: a link that carries both a login path and a user token signs in with these,
    // under the name in the form. During a scheme sign-in this way is skipped even if both are
    // present.
    if (!link.loginPath().isEmpty() && !link.userToken().isEmpty() && !schemeLogin) {
        LoginLinkToken::signIn(link, ui->nameEdit->text());
        return;
    }
    // Used in hidden-window mode only, where the user had no form to type a name into: the link's
    // name, else the host name.
    const QString name = link.displayName().isEmpty() ? ZkTools::getHostName() : link.displayName();
    if (_hiddenWindowMode()) {
        if (!link.externalId().isEmpty() && !link.externalUserId().isEmpty()) {
            UILogImpl("UI", 2, "%s", "666666666666666666666666666666666666");
            // An external identity needs both a display name and a meeting number from the link.
            // If one is missing, the attempt ends as if the user had gone back. That call may free
            // the event which link refers to, so link must not be read after it.
            if (link.displayName().isEmpty() || link.number().isEmpty()) {
                on_backButton_clicked();
                return;
            }
            sdk->loginExternalAccountOld(link.externalId().toUtf8().toStdString(),
                                         link.externalUserId().toUtf8().toStdString(),
                                         encodedExternalName(name).toStdString());
            return;
        }
        _signInAnonymously(name, link.accessServer().isEmpty() ? "666666666666666666666666666666666668"
                                                               : "666666666666666666666666666666666667");
        return;
    }
    // With the form in use, the name as it stands in the field counts, even if the link brought
    // another one.
    _signInAnonymously(ui->nameEdit->text(), link.accessServer().isEmpty()
                                                 ? "6666666666666666666666666666666666610"
                                                 : "666666666666666666666666666666666669");
}

// Needs _awakeEvent to be set, which on_joinMeetingButton_clicked checks before calling. The
// switch of server has to come before the sign-in that is to use it.
void joinmeetingwithurl::_signInAnonymously(const QString& name, const char* logLine)
{
    // Without a server of its own the link joins on the cloud, never in a zone.
    if (_awakeEvent->accessServer().isEmpty() && UIConfig::getInstance()->isZoneServer())
        UIConfig::getInstance()->forceToCloudServer();
    UILogImpl("UI", 2, "%s", logLine);
    KorvSdkAdaptor::getInstance()->anomousLogin(name.toUtf8().toStdString());
}

void joinmeetingwithurl::on_backButton_clicked()
{
    close();
    UILogImpl("UI", 2, "%s", "on_backButton_clicked");
    UIConfig::getInstance()->updateRestServer();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // A scheme sign-in only loses its status here, and the link stays both in this window and on
    // the bus. Otherwise the link is dropped in both places, so it cannot be delivered again to
    // the next window that asks for it.
    if (sdk->getSDKSchemeLoginStatus()) {
        sdk->setSDKSchemeLoginStatus(false);
    } else {
        ZkEventBus::instance()->clearPendingEvent(ZkEventTypeAwake);
        _awakeEvent.reset();
    }
    emit joinWithUrlEnd(frameGeometry().topLeft(), false);
}

void joinmeetingwithurl::on_registerPushButton_clicked()
{
    hide();
    // An existing registration window is shown again with what was typed so far. The signal is
    // connected only on creation, so repeated clicks cannot make the handler run twice.
    if (_registerWithPhone) {
        _registerWithPhone->show();
        return;
    }
    _registerWithPhone = new RegisterWithPhone(nullptr, QPoint(0, 0), QString());
    _registerWithPhone->show();
    connect(_registerWithPhone, &RegisterWithPhone::gotoLogin, this, &joinmeetingwithurl::registerWithPhone_gotologin);
}

// Ends the registration. With back set, the whole window's work is over and the position and flag
// are passed on; otherwise this form reappears where the registration window stood.
void joinmeetingwithurl::registerWithPhone_gotologin(bool back, QPoint point, bool autoSchemeJoinmMeeting)
{
    if (_registerWithPhone) {
        _registerWithPhone->hide();
        // This slot runs inside a signal of that very window, so deleting it at once would pull
        // the object away from under its own call. The pointer is cleared now because a QPointer
        // turns null only on the actual deletion, and until then onLoginResult would go on
        // ignoring results.
        _registerWithPhone->deleteLater();
        _registerWithPhone = nullptr;
    }
    if (back) {
        UILogImpl("UI", 2, "%s", "registerWithPhone_gotologin");
        UIConfig::getInstance()->updateRestServer();
        emit joinWithUrlEnd(point, autoSchemeJoinmMeeting);
        return;
    }
    show();
    move(point);
}

void joinmeetingwithurl::onLoginResult(KorvSDK::ZkLoginState state, int error, const KorvSDK::ZkAccountInfo& info)
{
    Q_UNUSED(info);
    // While the registration window exists, even hidden, sign-in results are not treated as
    // answers to the link.
    if (_registerWithPhone)
        return;
    if (state == KorvSDK::ZkLoginStateLoggedIn) {
        // Set before the signal: if a receiver deletes this window, the destructor must already
        // see that the devices are no longer its to restore.
        _handedOver = true;
        emit joinWithUrlEnd(frameGeometry().topLeft(), true);
        return;
    }
    // Intermediate states say nothing final, so only logged in and logged out are acted on.
    if (state != KorvSDK::ZkLoginStateLoggedOut)
        return;
    if (_hiddenWindowMode()) {
        const QPointer<joinmeetingwithurl> self(this);
        _execFailureNotice(error == kUnknownExternalIdError ? tr("externalId参数错误，请检查是否正确！")
                                                            : tr("参数错误，请检查是否正确！"));
        // Fault mended: the notice's own event loop may have seen this window
        // closed and deleted; going on would act on a freed window.
        if (!self)
            return;
        // A scheme sign-in goes back to the caller through the signal. In the configured hidden
        // mode there is no window to return to, so the application quits half a second later.
        if (KorvSdkAdaptor::getInstance()->getSDKSchemeLoginStatus())
            on_backButton_clicked();
        else
            QTimer::singleShot(kJoinByLinkQuitDelayMs, qApp, &QCoreApplication::quit);
        return;
    }
    // This edition explains the failure in a notice and leaves the form hidden, whatever the error
    // number.
    if (ConfigurationManager::getInstance()->isMivoCustomized()) {
        _execFailureNotice(QStringList{tr("【 启动异常，请确认以下内容】"), tr("1、安全工作台网络是否正常。"),
                                       tr("2、安全工作台和视频会议插件是否最新版本。"),
                                       tr("如以上都正常，请通过澄e讯联系管理员：视频会议运维1")}
                               .join(QLatin1Char('\n')));
        return;
    }
    // The join button hid the form, so it is brought back for another try. A logout with error 0
    // shows no message and also removes one left from an earlier attempt.
    show();
    ui->error_label->setVisible(error != 0);
}

void joinmeetingwithurl::_execFailureNotice(const QString& text)
{
    // The in-meeting features' one-button notice, from their library, loaded for it.
    using Factory = QWidget* (*)(const QString& text);
    // The cast is unchecked: the library's function must have exactly the Factory signature, and
    // the compiler cannot notice a difference.
    const auto createNotice =
        reinterpret_cast<Factory>(ZkFeatureLibrary::resolve("libzk_features.so", "zkCreateStartupNotice"));
    // The notice is owned here and deleted when the function returns, after exec has ended. The
    // cast below relies on the widget being a QDialog.
    const std::unique_ptr<QWidget> notice(createNotice(text));
    notice->setWindowFlags(Qt::SubWindow | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint
                           | Qt::WindowStaysOnTopHint);
    ZkFramelessHelper::moveToFrameLessCenter(notice.get(), nullptr);
    static_cast<QDialog*>(notice.get())->exec();
}

void joinmeetingwithurl::on_camera_checkBox_stateChanged(int state)
{
    // Changes made by the link pass through here too, so they count as a choice just like a click.
    _cameraChosen = true;
    KorvSdkAdaptor::getInstance()->setVideoMute(state == Qt::Checked);
}

void joinmeetingwithurl::on_mute_checkBox_stateChanged(int state)
{
    _micChosen = true;
    KorvSdkAdaptor::getInstance()->setMicMute(state == Qt::Checked);
}

void joinmeetingwithurl::initLoginMenu()
{
    // On a repeated call the old menu is cut off first, so that during its wait for deletion it
    // can neither be opened from the button nor trigger an action here.
    if (_loginMenu) {
        disconnect(_loginMenu, nullptr, this, nullptr);
        ui->more_button->setMenu(nullptr);
        _loginMenu->deleteLater();
    }
    _loginMenu = new LoginMenu(this, ui->more_button);
    ui->more_button->setMenu(_loginMenu->getMenu());
    connect(_loginMenu, &LoginMenu::sigSetServerActionTriggered, this, &joinmeetingwithurl::onActionServerConfig);
    connect(_loginMenu, &LoginMenu::sigSetProxyActionTriggered, this, &joinmeetingwithurl::onActionProxy);
    connect(_loginMenu, &LoginMenu::sigAboutActionTriggered, this, &joinmeetingwithurl::onActionAbout);
}

void joinmeetingwithurl::onActionAbout()
{
    ZkWindowNavigator::instance()->showAbout();
}

void joinmeetingwithurl::onActionServerConfig()
{
    ServerConfigDialog::execForCompanionWindow();
}

void joinmeetingwithurl::onActionProxy()
{
    // The dialog outlives exec and is kept until the next opening or the destructor, so at most
    // one exists.
    delete _proxyDialog;
    _proxyDialog = new ProxyDialog(nullptr);
    _proxyDialog->exec();
}
