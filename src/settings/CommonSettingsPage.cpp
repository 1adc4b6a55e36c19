/*
 * Builds the general settings page and keeps its controls in step with the local cache and the SDK
 * adaptor. The constructor fills the controls, connects them, requests the data that arrives later
 * and finally hides what the edition does not offer. From then on a user's change goes to the
 * cache or the adaptor, and the adaptor's signals bring answers back to the page's slots. Showing,
 * hiding and appearing read stored values again, so the controls follow changes made elsewhere.
 * The dialogs are held in QPointers, which lets the page close or delete them without knowing
 * whether they still exist.
 */
#include "settings/CommonSettingsPage.h"

#include "app/ConfigurationManager.h"
#include "app/UIConfig.h"
#include "app/UILog.h"
#include "app/ZkApp.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkLangEvent.h"
#include "sdk/KorvSdkAdaptor.h"
#include "settings/NetTestDTDialog.h"
#include "settings/NetTestDialog.h"
#include "settings/PassWordDialog.h"
#include "settings/SimPlePasswordDialog.h"
#include "settings/ZkSettingsResources.h"
#include "ui_CommonSettingsPage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QListView>
#include <QStyleFactory>
#include <QTimer>
#include <QWheelEvent>

namespace {
const char kCommonStyleSheet[] = ":/stylesheet/style_settings_common.qss";
// Bit of the stored sharing options that captures the computer's sound.
constexpr int kShareCaptureAudio = 1;

// The page passes itself as filter, so its eventFilter sees the selector's events first.
// Qt::TabFocus matters for that filter: neither a click nor a wheel turn gives the selector focus,
// and an unfocused selector has its wheel events held back.
void styleCombo(QComboBox* combo, QObject* filter)
{
    combo->setStyle(QStyleFactory::create(QStringLiteral("windows")));
    combo->setView(new QListView(combo));
    combo->setFocusPolicy(Qt::TabFocus);
    combo->installEventFilter(filter);
}
} // namespace

CommonSettingsPage::CommonSettingsPage(QWidget* parent)
    : BasePagerWidget(parent), ui(new Ui::CommonSettingsPage)
{
    // Comes ahead of readStyleSheet, which is given a path inside Qt's resource system.
    ZkSettingsResources::ensureLoaded();
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kCommonStyleSheet)));

    // Queued signals, such as those crossing threads, need argument types known to Qt's meta-type
    // system, so these are registered before the connections below are made.
    qRegisterMetaType<KorvSDK::ZkUserProfileType>("ZkUserProfileType");
    qRegisterMetaType<KorvSDK::ZkNetTestResult>("ZkNetTestResult");
    qRegisterMetaType<KorvSDK::ZkRouteListResult>("ZkRouteListResult");
    qRegisterMetaType<KorvSDK::ZkBaseResult>("ZkBaseResult");
    qRegisterMetaType<KorvSDK::ZkUpdateProfileResult>("ZkUpdateProfileResult");
    qRegisterMetaType<KorvSDK::ZkClientConfigResult>("ZkClientConfigResult");

    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    ui->error_label->hide();
    ui->et_name->setText(sdk->getUserName());
    // Fault mended: left empty until the client configuration comes, a name the
    // service refuses before then would set the user's name to nothing, the
    // name every meeting is joined with.
    confirmedName = sdk->getUserName();
    refreshHost();
    ui->lb_name_error->hide();

    // setupUi has already connected the on_cb_..._stateChanged slots by object name. A setChecked
    // that changes a box therefore runs its slot, which writes back the value just read. Renaming
    // such a box or slot breaks the link without a compile error. A key not stored yet counts as
    // true here.
    ui->cb_enter_sound->setChecked(ZkCache::instance()->getBool(ZkCacheKey::enterSound(), true));

    refreshEmailStatus();
    loadAutoLoginFromDB();
    loadPasswordType();
    loadLang();
    handleContentEnhance();
    slotHideFinishedLabel();

    toolbarAlwaysShown = ZkCache::instance()->getBool(ZkCacheKey::alwaysShowToolbar(), false);
    ui->cb_alwaysShowToolbar->setChecked(toolbarAlwaysShown);

    // These three switches come from the adaptor's device configuration and not from the cache;
    // their slots write to the same place.
    const KorvSDK::ZkDeviceConfigResult device = sdk->getDeviceConfig();
    ui->cb_no_disturb_in_call->setChecked(device.noDisturbInCall);
    ui->cb_hostMeeting_noDisturb->setChecked(device.noDisturbInHosting);
    ui->cb_recall->setChecked(device.callRecovery);

    // Being a child of the page, the timer is destroyed with it. Single-shot, it ends a name lock
    // once for each start in _nameRefused.
    nameChangeTimer = new QTimer(this);
    nameChangeTimer->setSingleShot(true);
    // Together with kMinimumNameLength this limits a name sent from the field to between 2 and 40
    // UTF-16 units.
    ui->et_name->setMaxLength(40);

    connect(ui->et_name, &QLineEdit::editingFinished, this, &CommonSettingsPage::onNameEditingFinished);
    connect(ui->et_name, &QLineEdit::textEdited, this, &CommonSettingsPage::onNametextEdited);
    connect(ui->bt_change_email, &QPushButton::clicked, this, &CommonSettingsPage::onEmailClicked);
    connect(ui->bt_change_host, &QPushButton::clicked, this, &CommonSettingsPage::onChangeHostClicked);
    connect(ui->bt_reset_host, &QPushButton::clicked, this, &CommonSettingsPage::onResetHostClicked);
    connect(ui->bt_set_proxy, &QPushButton::clicked, this, &CommonSettingsPage::onSetProxyClicked);
    connect(ui->bt_net_test, &QPushButton::clicked, this, &CommonSettingsPage::onNetTestClicked);
    connect(ui->cb_auto_login, &QCheckBox::clicked, this, &CommonSettingsPage::updateAutoLoginToDB);
    connect(ui->bt_logout, &QPushButton::clicked, this, &CommonSettingsPage::onLogoutClicked);
    connect(ui->bt_change_pwd, &QPushButton::clicked, this, &CommonSettingsPage::onPasswordClicked);
    connect(nameChangeTimer, &QTimer::timeout, this, &CommonSettingsPage::onChangeNameTimeout);
    connect(sdk, &KorvSdkAdaptor::sigValidateMailSuccess, this, &CommonSettingsPage::onValidateMailSuccess);
    connect(sdk, &KorvSdkAdaptor::sigNetTestJson, this, &CommonSettingsPage::onNetTestCallback);
    connect(sdk, &KorvSdkAdaptor::sigUserNameChanged, this, [this] { refreshName(); });
    connect(sdk, &KorvSdkAdaptor::sigUpdateProfileResult, this, &CommonSettingsPage::onUpdateProfileResult);
    connect(sdk, &KorvSdkAdaptor::sigGetRouteListResult, this, &CommonSettingsPage::onRouteListRecvdata);
    connect(sdk, &KorvSdkAdaptor::sigSaveRouteCodeResult, this, &CommonSettingsPage::onSaveRouteRecvdata);
    connect(sdk, &KorvSdkAdaptor::sigDeleteRouteCodeResult, this, &CommonSettingsPage::onDeleteRouteRecvdata);
    connect(sdk, &KorvSdkAdaptor::sigUDefaultServerConfigResult, this,
            &CommonSettingsPage::onDefaultServerConfigRecvdata);
    connect(sdk, &KorvSdkAdaptor::sigUserServerConfigResult, this,
            &CommonSettingsPage::onUserServerConfigRecvdata);
    // The route and server configuration signals have to be connected before this call sends the
    // requests, or an answer given at once would find no slot.
    loadRoute();

    // Only the user's clicks store the sharing switches; refreshing them stores nothing.
    connect(ui->cb_share_capture_audio, &QCheckBox::clicked, this, [](bool checked) {
        ZkCache* cache = ZkCache::instance();
        int stored = cache->getInt32(ZkCacheKey::shareContentOptions(), 0);
        // Only this one bit changes, so other sharing options in the same number survive: 6
        // becomes 7 when checked, and 7 becomes 6 when unchecked.
        stored = checked ? (stored | kShareCaptureAudio) : (stored & ~kShareCaptureAudio);
        cache->set(stored, ZkCacheKey::shareContentOptions());
    });
    connect(ui->cb_share_show_name, &QCheckBox::clicked, this,
            [](bool checked) { ZkCache::instance()->set(checked ? 1 : 0, ZkCacheKey::shareShowUserName()); });
    refreshShareCaptureAudio();
    refreshShareShowUserName();
    // The signed-in account's value serves until the service answers. The signal is connected
    // before getEnterpriseConfig is called, so that even an immediate answer replaces it.
    enterpriseAccount = sdk->signedInAccount().enterprisePasswordPolicy;
    connect(sdk, &KorvSdkAdaptor::sigGetEnterpriseConfigResponse, this,
            [this](bool enterprise) { enterpriseAccount = enterprise; });
    sdk->getEnterpriseConfig(sdk->signedInAccount().account.toUtf8().constData());

    _applyEditionRules();
}

CommonSettingsPage::~CommonSettingsPage()
{
    // This frees only the form object with its pointers; the widgets are children of the page and
    // go with the QWidget base.
    delete ui;
    // The network test dialogs are created with the window as parent. If the window has destroyed
    // them first, the QPointers are null and nothing is deleted twice.
    delete netTestDetailDialog;
    delete netTestDialog;
    delete emailNoticeDialog;
    delete simplePasswordDialog;
    delete strongPasswordDialog;
}

// Meant to run once, at the end of the constructor: it removes layout items for good, and a second
// run could reach for a layout already deleted. Hidden controls have been filled and connected all
// the same, so code that uses cob_route or cob_lang still finds them working.
void CommonSettingsPage::_applyEditionRules()
{
    const ConfigurationManager* profile = ConfigurationManager::getInstance();
    if (ZkApp::isPrivate(false)) {
        ui->bt_change_email->hide();
        ui->et_email->setEnabled(false);
        ui->lb_emailNote->hide();
    }
    // Offered by the service's other clients only.
    for (QWidget* hidden :
         {static_cast<QWidget*>(ui->widget_email), static_cast<QWidget*>(ui->widget_share),
          static_cast<QWidget*>(ui->cb_share_echo_local_content), static_cast<QWidget*>(ui->face_view),
          static_cast<QWidget*>(ui->tv_title_call), static_cast<QWidget*>(ui->cb_no_disturb_in_call),
          static_cast<QWidget*>(ui->cb_recall), static_cast<QWidget*>(ui->cb_hostMeeting_noDisturb),
          static_cast<QWidget*>(ui->cb_enter_sound), static_cast<QWidget*>(ui->cb_alwaysShowToolbar),
          static_cast<QWidget*>(ui->label_3), static_cast<QWidget*>(ui->widget_3),
          static_cast<QWidget*>(ui->bt_set_proxy), static_cast<QWidget*>(ui->label_2),
          static_cast<QWidget*>(ui->cob_route), static_cast<QWidget*>(ui->cob_lang),
          static_cast<QWidget*>(ui->tv_title_lang)})
        hidden->hide();
    // The Mivo edition wins over the other two conditions: with Yolm login and Mivo both true, the
    // network test stays visible.
    if ((ConfigurationManager::isYolmLogin() || profile->isVelkiCustomized()) &&
        !profile->isMivoCustomized()) {
        ui->bt_net_test->hide();
        ui->tv_title_net->hide();
        // Its spacer alone would keep an empty row open between the sections.
        ui->horizontalLayout_6->deleteLater();
    }
    if (profile->isVelkiCustomized() || profile->isMivoCustomized()) {
        for (QWidget* server :
             {static_cast<QWidget*>(ui->tv_title_host), static_cast<QWidget*>(ui->tv_content_host),
              static_cast<QWidget*>(ui->error_label), static_cast<QWidget*>(ui->fl_host),
              static_cast<QWidget*>(ui->fl_http_port), static_cast<QWidget*>(ui->fl_https_port),
              static_cast<QWidget*>(ui->bt_change_host), static_cast<QWidget*>(ui->bt_reset_host),
              static_cast<QWidget*>(ui->cb_auto_login)})
            server->hide();
        // Without its buttons the row's spacer would leave a blank line.
        ui->horizontalLayout_8->removeItem(ui->horizontalSpacer_host);
        // After removeItem the layout no longer owns the spacer, and a QSpacerItem has no QObject
        // parent to free it, so it is deleted here. The pointer is cleared because the form stays
        // reachable through form().
        delete ui->horizontalSpacer_host;
        ui->horizontalSpacer_host = nullptr;
    }
    if (profile->isMivoCustomized())
        ui->bt_logout->setText(QStringLiteral("退出应用"));
    ui->bt_change_pwd->setVisible(profile->getCommonConfig()->changePasswordEnabled);
}

void CommonSettingsPage::forbidChangeName(bool forbid)
{
    ui->et_name->setEnabled(!forbid);
}

bool CommonSettingsPage::isNameChangeForbidden() const
{
    // There is no separate flag: the answer is also true while the field is locked after a refused
    // name.
    return !ui->et_name->isEnabled();
}

void CommonSettingsPage::commonSettingViewAppear()
{
    // Takes up what may have changed in the account record or the cache while the page was out of
    // view.
    refreshEmailStatus();
    refreshShareCaptureAudio();
    refreshShareShowUserName();
}

void CommonSettingsPage::commonSettingViewDisappear()
{
    refreshEmailStatus();
}

void CommonSettingsPage::closeReady()
{
    // The QPointer is null if no such dialog was opened or if it has been destroyed since, so both
    // cases are skipped.
    if (simplePasswordDialog)
        simplePasswordDialog->close();
    if (strongPasswordDialog)
        strongPasswordDialog->close();
}

void CommonSettingsPage::showChangePwdDialog()
{
    onPasswordClicked();
}

void CommonSettingsPage::onPasswordClicked()
{
    QWidget* host = QApplication::activeWindow();
    // Only a HomeWidget may carry the dialog; with any other active window, or none, it is placed
    // without a host. The class is matched by its name as a string, so renaming it would not be
    // noticed at compile time.
    if (host && !host->inherits("HomeWidget"))
        host = nullptr;
    ZkPasswordChangeDialog* dialog = nullptr;
    // The flag is read at each click, so an enterprise answer that arrives late still decides
    // which dialog the next click opens.
    if (enterpriseAccount) {
        strongPasswordDialog = new PassWordDialog(nullptr);
        dialog = strongPasswordDialog;
    } else {
        simplePasswordDialog = new SimPlePasswordDialog(nullptr);
        dialog = simplePasswordDialog;
    }
    // One signal is connected straight to the other, so the page passes account and password on
    // without keeping them.
    connect(dialog, &ZkPasswordChangeDialog::sigPasswordChanged, this, &CommonSettingsPage::sigPasswordChanged);
    dialog->setContainerWidget(host);
    dialog->center(host);
    dialog->show();
}

void CommonSettingsPage::onSaveRouteRecvdata(int code)
{
    Q_UNUSED(code)
}

void CommonSettingsPage::onDeleteRouteRecvdata(int code)
{
    Q_UNUSED(code)
}

void CommonSettingsPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}

void CommonSettingsPage::loadAutoLoginFromDB()
{
    ui->cb_auto_login->setChecked(ZkCache::instance()->getString(ZkCacheKey::autoLoginStatus()) ==
                                  QLatin1String("TRUE"));
}

// Loads nothing itself: it connects the client configuration signal to its slot. It belongs in the
// constructor alone, as a second call would make the slot run twice for each signal.
void CommonSettingsPage::loadPasswordType()
{
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigClientConfigResult, this,
            &CommonSettingsPage::onClientConfigCallback);
}

void CommonSettingsPage::handleContentEnhance()
{
    // Content enhancement is not offered by this client.
    ui->cb_share_enhance->hide();
}

void CommonSettingsPage::updateAutoLoginToDB()
{
    // Readers compare with "TRUE" only; "FLASE" is what this page has always stored.
    ZkCache::instance()->set(ui->cb_auto_login->isChecked() ? "TRUE" : "FLASE",
                             ZkCacheKey::autoLoginStatus());
}

void CommonSettingsPage::refreshShareCaptureAudio()
{
    const int options = ZkCache::instance()->getInt32(ZkCacheKey::shareContentOptions(), 0);
    // Tests the lowest bit alone: stored options of 3 check the box, while 2 leaves it unchecked.
    ui->cb_share_capture_audio->setChecked(options & kShareCaptureAudio);
}

void CommonSettingsPage::refreshShareShowUserName()
{
    const bool signOn = ConfigurationManager::isYolmLogin();
    ui->cb_share_show_name->setVisible(signOn);
    if (!signOn)
        return;
    // A missing key counts as 1, so names are shown until the user has switched them off.
    ui->cb_share_show_name->setChecked(ZkCache::instance()->getInt32(ZkCacheKey::shareShowUserName(), 1) !=
                                       0);
}

void CommonSettingsPage::on_cb_alwaysShowToolbar_stateChanged(int state)
{
    toolbarAlwaysShown = state != Qt::Unchecked;
    ZkCache::instance()->set(toolbarAlwaysShown, ZkCacheKey::alwaysShowToolbar());
}

void CommonSettingsPage::on_cb_enter_sound_stateChanged(int state)
{
    ZkCache::instance()->set(state == Qt::Checked, ZkCacheKey::enterSound());
}

// This switch and the two after it hand their state to the adaptor and leave the cache alone.
void CommonSettingsPage::on_cb_no_disturb_in_call_stateChanged(int state)
{
    KorvSdkAdaptor::getInstance()->setNoDisturbInCall(state == Qt::Checked);
}

void CommonSettingsPage::on_cb_hostMeeting_noDisturb_stateChanged(int state)
{
    KorvSdkAdaptor::getInstance()->setNoDisturbInHosting(state == Qt::Checked);
}

void CommonSettingsPage::on_cb_recall_stateChanged(int state)
{
    KorvSdkAdaptor::getInstance()->setEnableCallRecovery(state == Qt::Checked);
}

void CommonSettingsPage::loadLang()
{
    styleCombo(ui->cob_lang, this);
    ZkApplicationObserver* observer = ZkApplicationObserver::instance();
    const QMap<QString, QString> languages = observer->supportedLanguages();
    // Index 0, the first language in the map's key order, remains selected if the current language
    // is not among the supported ones.
    int current = 0;
    for (auto it = languages.cbegin(); it != languages.cend(); ++it) {
        ui->cob_lang->addItem(it.value(), it.key());
        UILogImpl("UI", 3, "%s, supported lang: %s", "loadLang", qPrintable(it.key()));
        // The entry was appended just above, so its index is the count less one: the third
        // language gives 3 - 1 = 2.
        if (it.key() == observer->currentLanguage())
            current = ui->cob_lang->count() - 1;
    }
    UILogImpl("UI", 3, "%s, locale init index:%d, %s", "loadLang", current,
              qPrintable(observer->currentLanguage()));
    ui->cob_lang->setCurrentIndex(current);
    // Connected only after the list is filled and the index set; otherwise building the list would
    // itself post language events.
    connect(ui->cob_lang, &QComboBox::currentTextChanged, this, &CommonSettingsPage::onSelectLange);
}

void CommonSettingsPage::onSelectLange(const QString& text)
{
    // The visible label is not needed, since loadLang stored the locale code as each entry's data.
    Q_UNUSED(text)
    const QString code = ui->cob_lang->currentData().toString();
    UILogImpl("UI", 3, "locale loaded lang：%s", qPrintable(code));
    if (code != ZkApplicationObserver::instance()->currentLanguage())
        KorvSdkAdaptor::getInstance()->callHistory();
    // postEvent takes ownership of the event, so it must be created with new and not deleted here.
    // Delivery waits for the event loop, after the selector has finished its own signal.
    QCoreApplication::postEvent(QCoreApplication::instance(), new ZkLangEvent(code));
}

bool CommonSettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    // A wheel over a closed selector scrolls the page rather than changing the choice.
    if (event->type() == QEvent::Wheel) {
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (combo && !combo->hasFocus())
            return true;
    }
    // False lets the watched object handle the event as usual, which includes a wheel turn over a
    // selector that has focus.
    return false;
}

void CommonSettingsPage::showEvent(QShowEvent* event)
{
    Q_UNUSED(event)
    ui->cb_dual_window->setChecked(ZkCache::instance()->getBool(ZkCacheKey::dualWindow(), false));
    // Read at each showing, so that a toolbar setting changed elsewhere since construction is
    // picked up.
    toolbarAlwaysShown = ZkCache::instance()->getBool(ZkCacheKey::alwaysShowToolbar(), false);
    ui->cb_alwaysShowToolbar->setChecked(toolbarAlwaysShown);
}

void CommonSettingsPage::hideEvent(QHideEvent* event)
{
    // Puts the stored address and ports back, so that edits typed but never applied are gone when
    // the page is shown again.
    refreshHost();
    BasePagerWidget::hideEvent(event);
}

void CommonSettingsPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi writes the form's own texts again, so the route entries and the e-mail
        // status, which are set in code, have to be renewed after it.
        ui->retranslateUi(this);
        resetRouteItemText();
        refreshEmailStatus();
    }
    BasePagerWidget::changeEvent(event);
}
