#include "settings/ConferenceSettingsPage.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkTools.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZkMeetingRoomFields.h"
#include "settings/ZkSettingsResources.h"
#include "ui/framework/ButtonHoverWatcher.h"
#include "ui/widgets/ZkBubbleWidget.h"
#include "ui_ConferenceSettingsPage.h"
#include "sdk/KorvSdkText.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QRegularExpressionValidator>
#include <QStyleFactory>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

namespace F = ZkMeetingRoomFields;

namespace {
const char kConferenceStyleSheet[] = ":/stylesheet/style_ConferenceSettings_linux.qss";
const char kHintIcon[] = ":/res/SettingsPage/waitcomment.png";
const char kHintIconHover[] = ":/res/SettingsPage/iwaitcomment.png";
const char encryptAuto[] = "AUTO";
const char encrypt256[] = "AES256";
const char encryptSM4[] = "SM4";
constexpr int kPasswordLength = 6;
const char kScheduledLocked[] = "QCheckBox#box_onlyScheduledCall::indicator:checked{width:12px;height:12px;"
                                "image: url(:/res/select-disable1.png);}";
const char kScheduledOpen[] = "QCheckBox#box_onlyScheduledCall::indicator:checked{width:12px;height:12px;"
                              "image: url(:/res/selected.png);}";

KorvSDK::ZkString zkText(const QString& text)
{
    return KorvSDK::ZkString(text.toUtf8().constData());
}

// Check boxes written as JSON numbers 0/1 rather than booleans.
bool writtenAsNumber(const QString& name)
{
    static const QStringList numbers = {
        QStringLiteral("box_onlyMainImage"), QStringLiteral("box_multipleRecord"),
        QStringLiteral("box_separateRecordAudio"), QStringLiteral("box_allowSeparateRecord"),
        QStringLiteral("box_forceRecord")};
    return numbers.contains(name);
}
} // namespace

ConferenceSettingsPage::ConferenceSettingsPage(QWidget* parent)
    : BasePagerWidget(parent), ui(new Ui::ConferenceSettingsPage)
{
    ZkSettingsResources::ensureLoaded();
    ui->setupUi(this);
    // The recording page edits these; watermarks, callers, capacity and
    // content sharing are not offered.
    for (QWidget* hidden : {ui->widget_watermark, ui->widget_share_content, ui->widget_8, ui->record_widget,
                            ui->capacity_widget})
        hidden->hide();
    setStyleSheet(readStyleSheet(QString::fromLatin1(kConferenceStyleSheet)));
    if (!ConfigurationManager::isYolmLogin())
        ui->widget_Advance->hide();

    ready = false;
    qRegisterMetaType<KorvSDK::ZkBaseResult>("ZkBaseResult");
    qRegisterMetaType<KorvSDK::ZkMeetingCapacityInfo>("ZkMeetingCapacityInfo");
    qRegisterMetaType<KorvSDK::ZkCloudMeetingRoomResult>("ZkCloudMeetingRoomResult");
    qRegisterMetaType<KorvSDK::ZkOnlySchemeMeetingInfo>("ZkOnlySchemeMeetingInfo");

    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigMeetingRoomConfig, this, &ConferenceSettingsPage::loadConSetting);
    connect(sdk, &KorvSdkAdaptor::sigUpdateConfConfigJson, this,
            &ConferenceSettingsPage::updateConfConfigResult);
    connect(sdk, &KorvSdkAdaptor::sigGetChargeMeetingConfConfigJson, this,
            &ConferenceSettingsPage::onGetChargeMeetingConfConfig);
    connect(sdk, &KorvSdkAdaptor::sigUpdateChargeMeetingConfConfigJson, this,
            &ConferenceSettingsPage::onUpdateChargeMeetingConfConfig);
    connect(sdk, &KorvSdkAdaptor::sigGetMeetingCapacityJson, this,
            &ConferenceSettingsPage::onGetMeetingCapacity);
    for (QLineEdit* edit : {ui->le_name, ui->le_meetingPW, ui->le_controlPW}) {
        connect(edit, &QLineEdit::textChanged, this, &ConferenceSettingsPage::lineEditTextChanged);
        edit->installEventFilter(this);
    }
    for (QCheckBox* box : {ui->box_tra, ui->box_enableWaitingRoom, ui->box_watermark, ui->box_displayConfNo,
                           ui->box_addDeviceName, ui->box_inoutReminder, ui->box_onlyMainImage,
                           ui->box_allowEnterBeforePresenter, ui->box_onlyScheduledCall, ui->box_hrRecord,
                           ui->box_multipleRecord, ui->box_allowSeparateRecord, ui->box_separateRecordAudio,
                           ui->box_forceRecord, ui->cb_forceOnCamera, ui->box_invisibleWatermark,
                           ui->box_translate, ui->box_transcription})
        connect(box, &QCheckBox::stateChanged, this, &ConferenceSettingsPage::checkBoxStateChanged);
    for (QRadioButton* radio : {ui->rb_encryptAuto, ui->rb_encryptAES256, ui->rb_encryptSM4})
        connect(radio, &QAbstractButton::toggled, this, &ConferenceSettingsPage::radioStateChanged);
    connect(ui->bt_ContentUpdate, &QAbstractButton::clicked, this,
            &ConferenceSettingsPage::contentUpdateAction);

    _setupCombos();
    ui->bt_ContentUpdate->hide();
    _attachHint(ui->waitcomment_btn, &waitingRoomHint, ui->scrollAreaWidgetContents,
                QT_TR_NOOP("开启等候室之后，参会者加入会议时先进入等候室等待，需要主持人批准之后正式入会"),
                true);
    initMultiShareContentSettings();
    _attachHint(ui->onlyScheduleCall_tips_btn, &scheduledCallHint, ui->scrollAreaWidgetContents,
                QT_TR_NOOP("系统配置了会议审批功能，默认情况下云会议室必须预约且经过审批才能使用。"), true);
    ui->onlyScheduleCall_tips_btn->hide();
    ui->lb_meetingPWWarning->hide();
    ui->lb_controlPWWarning->hide();
    if (ConfigurationManager::getInstance()->isVelkiCustomized())
        ui->box_displayConfNo->hide();
}

ConferenceSettingsPage::~ConferenceSettingsPage()
{
    delete ui;
}

void ConferenceSettingsPage::initMultiShareContentSettings()
{
    const bool allowed = KorvSdkAdaptor::getInstance()->isMultiShareContentAllowed();
    ui->widget_content_live->setVisible(allowed);
    ui->lb_share->setVisible(allowed);
    ui->box_content_on_hold->hide();
    if (!allowed)
        return;
    const KorvSDK::ZkCloudMeetingRoomResult cached = KorvSdkAdaptor::getInstance()->meetingRoomConfig();
    const bool live = F::enableContentLive(cached);
    if (ui->box_content_live->isChecked() != live)
        ui->box_content_live->setChecked(live);
    if (ui->box_content_on_hold->isChecked() != F::enableContentLiveOnHold(cached))
        ui->box_content_on_hold->setChecked(F::enableContentLiveOnHold(cached));
    // The on-hold box comes and goes with the multiple-content box; keep
    // the rows below it from jumping.
    QSizePolicy policy = ui->box_content_on_hold->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    ui->box_content_on_hold->setSizePolicy(policy);
    ui->box_content_on_hold->setVisible(live);
    for (QCheckBox* box : {ui->box_content_live, ui->box_content_on_hold})
        connect(box, &QCheckBox::stateChanged, this, &ConferenceSettingsPage::checkBoxStateChanged,
                Qt::UniqueConnection);
    _attachHint(ui->bt_content_on_hold_comment, &contentOnHoldHint, this,
                QT_TR_NOOP("会议室最大允许50个成员同时发送内容"), false);
}

void ConferenceSettingsPage::_setupCombos()
{
    const KorvSDK::ZkCloudMeetingRoomResult cached = KorvSdkAdaptor::getInstance()->meetingRoomConfig();
    for (QComboBox* combo : {ui->cbb_autoMute, ui->cbb_allowCallScope}) {
        combo->setStyle(QStyleFactory::create(QStringLiteral("windows")));
        combo->setView(new QListView(combo));
        combo->setFocusPolicy(Qt::TabFocus);
        combo->installEventFilter(this);
    }
    ui->cbb_autoMute->addItems({_sIntelligentMuteStr(), _sAllMuteStr(), _sNoMuteStr()});
    ui->cbb_autoMute->setCurrentIndex(cached.autoMute);
    connect(ui->cbb_autoMute, &QComboBox::currentTextChanged, this, &ConferenceSettingsPage::onCbbSelect);

    const bool contacts = KorvSdkAdaptor::getInstance()->signedInAccount().enterprisePasswordPolicy;
    ui->cbb_allowCallScope->addItem(_sAllowAllStr());
    if (contacts)
        ui->cbb_allowCallScope->addItem(_sAllowContactsStr());
    ui->cbb_allowCallScope->addItem(_sAllowNoAnonymousStr());
    const int scope = F::allowCallScope(cached);
    int index = 0;
    if (scope != 0)
        index = contacts ? scope - 1 : (scope == 3 ? 1 : scope - 1);
    ui->cbb_allowCallScope->setCurrentIndex(index);
    connect(ui->cbb_allowCallScope, &QComboBox::currentTextChanged, this,
            &ConferenceSettingsPage::onCbbSelect);
}

void ConferenceSettingsPage::_attachHint(QAbstractButton* button, ZkBubbleWidget** bubble, QWidget* parent,
                                         const char* text, bool shiftArrow)
{
    auto enter = [this, button, bubble, parent, text, shiftArrow] {
        button->setIcon(QIcon(QString::fromLatin1(kHintIconHover)));
        if (!*bubble)
            *bubble = new ZkBubbleWidget(QString(), parent);
        (*bubble)->setText(tr(text));
        const QPoint corner = button->mapToGlobal(QPoint(0, 0));
        int x = corner.x() + button->width() / 2 - (*bubble)->width() / 2;
        const int y = corner.y() - (*bubble)->height() + 4;
        if (shiftArrow && x < 0) {
            (*bubble)->setStartPos(x);
            x = 0;
        }
        (*bubble)->show();
        (*bubble)->move(x, y);
    };
    auto leave = [button, bubble] {
        if (*bubble)
            (*bubble)->hide();
        button->setIcon(QIcon(QString::fromLatin1(kHintIcon)));
    };
    button->installEventFilter(new ButtonHoverWatcher(button, enter, leave));
}

QString ConferenceSettingsPage::_sIntelligentMuteStr() const
{
    return tr("智能静音（第6位以后的与会者自动静音）");
}

QString ConferenceSettingsPage::_sAllMuteStr() const
{
    return tr("全部静音（所有参会者入会后自动静音）");
}

QString ConferenceSettingsPage::_sNoMuteStr() const
{
    return tr("不静音");
}

QString ConferenceSettingsPage::_sAllowAllStr() const
{
    return tr("所有用户");
}

QString ConferenceSettingsPage::_sAllowContactsStr() const
{
    return tr("通讯录用户");
}

QString ConferenceSettingsPage::_sAllowNoAnonymousStr() const
{
    return tr("所有非匿名用户");
}

void ConferenceSettingsPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}

void ConferenceSettingsPage::pageWillAppear()
{
    UILogImpl("UI", 3, "%s Enter", "pageWillAppear");
    ready = false;
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->getMeetingRoomConfig();
    const QString number = korvText(room.meetingNumber);
    if (number.size() >= 4)
        sdk->getConfigForChargeMeeting(number);
}

void ConferenceSettingsPage::pageWillDisappear()
{
    updateConfConfig();
}

void ConferenceSettingsPage::loadConSetting(const KorvSDK::ZkCloudMeetingRoomResult& record)
{
    // Another settings page is current: the next visit asks again.
    if (isHidden())
        return;
    room = record;
    if (record.resultCode == 0)
        KorvSdkAdaptor::getInstance()->setMeetingRoomConfig(record);
    if (!writePending)
        reloadUI();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->getConfigForChargeMeeting(korvText(room.meetingNumber));
    sdk->getMeetingCapacity(korvText(room.meetingNumber));
}

void ConferenceSettingsPage::reloadUI()
{
    ready = false;
    const KorvSDK::ZkCloudMeetingRoomResult cached = KorvSdkAdaptor::getInstance()->meetingRoomConfig();
    ui->le_name->setText(korvText(cached.displayName));
    ui->lb_meetingNum->setText(korvText(cached.meetingNumber));
    ui->le_meetingPW->setText(korvText(cached.password));
    ui->le_controlPW->setText(korvText(cached.meetingControlPassword));
    ui->lb_meetingPWWarning->hide();
    ui->lb_controlPWWarning->hide();
    const QRegularExpression digits(QStringLiteral("[0-9][0-9]+$"));
    ui->le_meetingPW->setValidator(new QRegularExpressionValidator(digits, this));
    ui->le_controlPW->setValidator(new QRegularExpressionValidator(digits, this));

    const QString encryption = korvText(F::mediaEncrypt(cached));
    for (QRadioButton* radio : {ui->rb_encryptAuto, ui->rb_encryptAES256, ui->rb_encryptSM4}) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
    }
    if (encryption == QLatin1String(encryptAuto))
        ui->rb_encryptAuto->setChecked(true);
    else if (encryption == QLatin1String(encrypt256))
        ui->rb_encryptAES256->setChecked(true);
    else if (encryption == QLatin1String(encryptSM4))
        ui->rb_encryptSM4->setChecked(true);
    for (QRadioButton* radio : {ui->rb_encryptAuto, ui->rb_encryptAES256, ui->rb_encryptSM4})
        radio->setAutoExclusive(true);

    ui->box_tra->hide();
    ui->cb_forceOnCamera->hide();
    const bool signOn = ConfigurationManager::isYolmLogin();
    if (signOn)
        ui->widget_Advance->setVisible(F::interpretationOffered(cached));
    ui->box_enableWaitingRoom->setChecked(F::enableWaitingRoom(cached));
    ui->box_allowEnterBeforePresenter->setChecked(F::allowEnterBeforePresenter(cached));
    ui->box_inoutReminder->setChecked(F::inoutReminder(cached));
    ui->box_displayConfNo->setChecked(F::displayConfNo(cached));

    if (signOn && firstReload) {
        // The sign-on customer's rooms start with its watermark and caller rules.
        firstReload = false;
        pending.insert(QStringLiteral("watermark"), 1);
        pending.insert(QStringLiteral("allowCallScope"), 3);
        pending.insert(QStringLiteral("hrRecord"), false);
        updateConfConfig();
    }
}

void ConferenceSettingsPage::onGetChargeMeetingConfConfig(const KorvSDK::ZkOnlySchemeMeetingInfo& info)
{
    if (info.value != 0)
        return;
    const bool scheduledOnly = QVariant(korvText(info.text2)).toBool();
    F::onlyScheduledCall(room) = scheduledOnly;
    const bool approval = QVariant(korvText(info.text3)).toBool();
    ui->onlyScheduleCall_tips_btn->setVisible(approval);
    ui->box_onlyScheduledCall->setEnabled(!approval);
    ui->box_onlyScheduledCall->setStyleSheet(
        QString::fromLatin1(approval ? kScheduledLocked : kScheduledOpen));
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    KorvSDK::ZkCloudMeetingRoomResult cached = sdk->meetingRoomConfig();
    F::onlyScheduledCall(cached) = scheduledOnly;
    sdk->setMeetingRoomConfig(cached);
    ready = false;
    ui->box_onlyScheduledCall->setChecked(scheduledOnly);
    ready = true;
}

void ConferenceSettingsPage::onGetMeetingCapacity(const KorvSDK::ZkMeetingCapacityInfo& info)
{
    if (info.resultCode != 0)
        return;
    capacity = info;
    ui->bt_ContentUpdate->setVisible(info.value != 0 && !korvText(info.text1).isEmpty());
    ui->lb_allowMaxContentNum->setText(getMeetingCapcaity());
}

QString ConferenceSettingsPage::getMeetingCapcaity() const
{
    const QString language = ZkApplicationObserver::instance()->currentLanguage();
    if (language == QLatin1String("zh_CN"))
        return korvText(capacity.text2);
    if (language == QLatin1String("zh_TW"))
        return korvText(capacity.text3);
    return korvText(capacity.text4);
}

void ConferenceSettingsPage::contentUpdateAction()
{
    const QUrl url(korvText(capacity.text1), QUrl::TolerantMode);
    // Safe form: the address comes from the service; handed to the desktop
    // whatever its scheme, it could open a local file or start a program.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    QDesktopServices::openUrl(url);
}

void ConferenceSettingsPage::checkBoxStateChanged(int state)
{
    if (!ready)
        return;
    auto* box = qobject_cast<QCheckBox*>(sender());
    if (!box)
        return;
    const bool value = state != Qt::Unchecked;
    const QString name = box->objectName();
    const QVariant written = writtenAsNumber(name) ? QVariant(value ? 1 : 0) : QVariant(value);
    struct Binding
    {
        const char* object;
        const char* key;
        bool* flag;
        int* number;
    };
    const Binding bindings[] = {
        {"box_hrRecord", "hrRecord", &F::hrRecord(room), nullptr},
        {"box_onlyMainImage", "onlyMainImage", nullptr, &F::onlyMainImage(room)},
        {"box_addDeviceName", "addDeviceName", &F::addDeviceName(room), nullptr},
        {"box_multipleRecord", "multipleRecord", nullptr, &F::multipleRecord(room)},
        {"box_separateRecordAudio", "separateRecordAudio", &F::separateRecordAudio(room), nullptr},
        {"box_allowSeparateRecord", "allowSeparateRecord", &F::allowSeparateRecord(room), nullptr},
        {"box_forceRecord", "forceRecord", &F::forceRecord(room), nullptr},
        {"box_inoutReminder", "inoutReminder", &F::inoutReminder(room), nullptr},
        {"box_translate", "translate", &F::translate(room), nullptr},
        {"box_displayConfNo", "displayConfNo", &F::displayConfNo(room), nullptr},
        {"box_enableWaitingRoom", "enableWaitingRoom", &F::enableWaitingRoom(room), nullptr},
        {"box_allowEnterBeforePresenter", "allowEnterBeforePresenter", &F::allowEnterBeforePresenter(room),
         nullptr},
        {"box_content_live", "enableContentLive", &F::enableContentLive(room), nullptr},
        {"box_content_on_hold", "enableContentLiveOnHold", &F::enableContentLiveOnHold(room), nullptr},
        {"cb_forceOnCamera", "forceVideoOn", &F::forceVideoOn(room), nullptr},
        {"box_onlyScheduledCall", "onlyScheduledCall", &F::onlyScheduledCall(room), nullptr},
        {"box_tra", "subtitle", &F::subtitle(room), nullptr},
        {"box_transcription", "transcription", &F::transcription(room), nullptr},
    };
    if (name == QLatin1String("box_watermark") || name == QLatin1String("box_invisibleWatermark")) {
        const int mode =
            (ui->box_watermark->isChecked() ? 1 : 0) + (ui->box_invisibleWatermark->isChecked() ? 2 : 0);
        F::watermark(room) = mode;
        pending.insert(QStringLiteral("watermark"), mode);
    } else {
        for (const Binding& binding : bindings) {
            if (name != QLatin1String(binding.object))
                continue;
            if (binding.flag)
                *binding.flag = value;
            else
                *binding.number = value ? 1 : 0;
            pending.insert(QLatin1String(binding.key), written);
        }
    }
    // Separate audio and separate recordings exclude each other.
    if (value && name == QLatin1String("box_separateRecordAudio") && ui->box_allowSeparateRecord->isChecked())
        ui->box_allowSeparateRecord->setChecked(false);
    if (value && name == QLatin1String("box_allowSeparateRecord") && ui->box_separateRecordAudio->isChecked())
        ui->box_separateRecordAudio->setChecked(false);
    if (name == QLatin1String("box_content_live")) {
        ui->box_content_on_hold->setVisible(value);
        if (!value)
            ui->box_content_on_hold->setChecked(false);
    }
    if (name == QLatin1String("box_onlyScheduledCall")) {
        updateOnlyScheduleCallConfig();
        return;
    }
    createUpdateConfTimer();
}

void ConferenceSettingsPage::onCbbSelect(const QString& text)
{
    if (!ready)
        return;
    auto* combo = qobject_cast<QComboBox*>(sender());
    if (combo == ui->cbb_autoMute) {
        const QStringList texts = {_sIntelligentMuteStr(), _sAllMuteStr(), _sNoMuteStr()};
        const int mode = texts.indexOf(text);
        if (mode >= 0) {
            if (room.autoMute == mode) {
                pending.remove(QStringLiteral("autoMute"));
            } else {
                room.autoMute = mode;
                pending.insert(QStringLiteral("autoMute"), mode);
            }
        }
    } else if (combo == ui->cbb_allowCallScope) {
        const QStringList texts = {_sAllowAllStr(), _sAllowContactsStr(), _sAllowNoAnonymousStr()};
        const int scope = texts.indexOf(text) + 1;
        if (scope > 0) {
            if (F::allowCallScope(room) == scope) {
                pending.remove(QStringLiteral("allowCallScope"));
            } else {
                F::allowCallScope(room) = scope;
                pending.insert(QStringLiteral("allowCallScope"), scope);
            }
        }
    }
    createUpdateConfTimer();
}

void ConferenceSettingsPage::lineEditTextChanged(const QString& text)
{
    if (!ready)
        return;
    const KorvSDK::ZkCloudMeetingRoomResult cached = KorvSdkAdaptor::getInstance()->meetingRoomConfig();
    const QObject* edit = sender();
    if (edit == ui->le_name) {
        const QString key = QStringLiteral("displayName");
        if (text != korvText(room.displayName) && !text.isEmpty()) {
            pending.insert(key, text);
            room.displayName = zkText(text);
        } else if (pending.contains(key)) {
            pending.remove(key);
            room.displayName = cached.displayName;
        }
    } else if (edit == ui->le_meetingPW) {
        const QString key = QStringLiteral("password");
        if (text != korvText(room.password)) {
            pending.insert(key, text);
            room.password = zkText(text);
        } else if (pending.contains(key)) {
            pending.remove(key);
            room.password = cached.password;
        }
        // Only no password or six digits may be written.
        if (!text.isEmpty() && text.size() != kPasswordLength) {
            pending.remove(key);
            room.password = cached.password;
        }
    } else if (edit == ui->le_controlPW) {
        const QString key = QStringLiteral("meetingControlPassword");
        if (text != korvText(room.meetingControlPassword) && !text.isEmpty()) {
            pending.insert(key, text);
            room.meetingControlPassword = zkText(text);
        } else if (text == korvText(room.meetingControlPassword) && pending.contains(key)) {
            pending.remove(key);
            room.meetingControlPassword = cached.meetingControlPassword;
        }
        // The host password is required and has six digits.
        if (text.size() != kPasswordLength) {
            pending.remove(key);
            room.meetingControlPassword = cached.meetingControlPassword;
        }
    }
}

void ConferenceSettingsPage::radioStateChanged(bool checked)
{
    Q_UNUSED(checked)
    if (!ready)
        return;
    const QObject* radio = sender();
    const char* constant = radio == ui->rb_encryptSM4      ? encryptSM4
                           : radio == ui->rb_encryptAES256 ? encrypt256
                                                           : encryptAuto;
    const QString key = QStringLiteral("mediaEncrypt");
    if (korvText(F::mediaEncrypt(room)) != QLatin1String(constant)) {
        F::mediaEncrypt(room) = KorvSDK::ZkString(constant);
        pending.insert(key, QString::fromLatin1(constant));
    } else {
        pending.remove(key);
    }
    createUpdateConfTimer();
}

void ConferenceSettingsPage::createUpdateConfTimer()
{
    if (writePending)
        return;
    writePending = true;
    QTimer::singleShot(kWriteDelayMs, Qt::CoarseTimer, this, [this] {
        updateConfConfig();
        writePending = false;
    });
}

QString ConferenceSettingsPage::configurationText(const QMap<QString, QVariant>& changes)
{
    QVariantMap map;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        map.insert(it.key(), it.value());
    // Fault mended: stripping every blank from the indented text also takes them
    // out of the values and saves a room name of two words as one, the name the
    // user chose corrupted. Compact output has no blanks elsewhere; the keys come
    // out in ascending order.
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}

void ConferenceSettingsPage::updateConfConfig()
{
    if (pending.isEmpty())
        return;
    // The text holds passwords: it is never logged.
    KorvSdkAdaptor::getInstance()->updateConfConfig(configurationText(pending), korvText(F::roomId(room)));
    ++m_writesInFlight;
    pending.clear();
}

void ConferenceSettingsPage::updateOnlyScheduleCallConfig()
{
    if (pending.isEmpty())
        return;
    KorvSdkAdaptor::getInstance()->updateConfigForChargeMeeting(configurationText(pending),
                                                                korvText(room.meetingNumber));
    pending.remove(QStringLiteral("onlyScheduledCall"));
}

void ConferenceSettingsPage::updateConfConfigResult(int code)
{
    // Fault mended: the recording page's writes are answered through the same
    // signal; taken as this page's, a room copy never loaded (or loaded long
    // ago) would overwrite the cached room, its number and passwords wiped.
    if (m_writesInFlight == 0)
        return;
    --m_writesInFlight;
    if (code == 0) {
        KorvSdkAdaptor::getInstance()->setMeetingRoomConfig(room);
        return;
    }
    if (isVisible())
        reloadUI();
}

void ConferenceSettingsPage::onUpdateChargeMeetingConfConfig(const KorvSDK::ZkBaseResult& result)
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    KorvSDK::ZkCloudMeetingRoomResult cached = sdk->meetingRoomConfig();
    if (result.resultCode == 0) {
        F::onlyScheduledCall(cached) = F::onlyScheduledCall(room);
        sdk->setMeetingRoomConfig(cached);
        return;
    }
    ready = false;
    F::onlyScheduledCall(room) = F::onlyScheduledCall(cached);
    ui->box_onlyScheduledCall->setChecked(F::onlyScheduledCall(cached));
    ready = true;
}

bool ConferenceSettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        _warnOfPassword(watched);
        if (watched == ui->le_name || watched == ui->le_meetingPW || watched == ui->le_controlPW ||
            watched == ui->cbb_autoMute || watched == ui->cbb_allowCallScope)
            createUpdateConfTimer();
    } else if (event->type() == QEvent::Wheel) {
        auto* combo = qobject_cast<QComboBox*>(watched);
        // The page scrolls instead; the closed combo box keeps its choice.
        if (combo && !combo->hasFocus()) {
            event->ignore();
            return true;
        }
    }
    return BasePagerWidget::eventFilter(watched, event);
}

bool ConferenceSettingsPage::_warnOfPassword(QObject* edit)
{
    if (edit == ui->le_meetingPW) {
        const int length = ui->le_meetingPW->text().size();
        const bool acceptable = length == 0 || length == kPasswordLength;
        ui->lb_meetingPWWarning->setVisible(!acceptable);
        return acceptable;
    }
    if (edit == ui->le_controlPW) {
        const QString text = ui->le_controlPW->text();
        const bool acceptable = text.size() == kPasswordLength;
        ui->lb_controlPWWarning->setVisible(!acceptable);
        ui->lb_controlPWWarning->setText(text.isEmpty() ? tr("主持密码不能为空") : tr("仅支持6位数字密码"));
        return acceptable;
    }
    return false;
}

void ConferenceSettingsPage::showEvent(QShowEvent* event)
{
    BasePagerWidget::showEvent(event);
    const QFontMetrics metrics(ui->bt_ContentUpdate->font());
    ui->bt_ContentUpdate->setFixedWidth(ZkTools::horizontalAdvance(metrics, ui->bt_ContentUpdate->text()) +
                                        metrics.lineSpacing());
}

void ConferenceSettingsPage::hideEvent(QHideEvent* event)
{
    updateConfConfig();
    BasePagerWidget::hideEvent(event);
}

void ConferenceSettingsPage::_retranslateCombos()
{
    const QStringList mutes = {_sIntelligentMuteStr(), _sAllMuteStr(), _sNoMuteStr()};
    for (int i = 0; i < mutes.size() && i < ui->cbb_autoMute->count(); ++i)
        ui->cbb_autoMute->setItemText(i, mutes.at(i));
    const QStringList scopes =
        ui->cbb_allowCallScope->count() == 2
            ? QStringList{_sAllowAllStr(), _sAllowNoAnonymousStr()}
            : QStringList{_sAllowAllStr(), _sAllowContactsStr(), _sAllowNoAnonymousStr()};
    for (int i = 0; i < scopes.size() && i < ui->cbb_allowCallScope->count(); ++i)
        ui->cbb_allowCallScope->setItemText(i, scopes.at(i));
}

void ConferenceSettingsPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Fault mended: renaming the current item raises a text change that the
        // handler takes for the user's choice of the mode the room copy already
        // holds, and drops the mute mode the user chose that is not written yet.
        const bool wasReady = ready;
        ready = false;
        ui->retranslateUi(this);
        _retranslateCombos();
        ui->lb_allowMaxContentNum->setText(getMeetingCapcaity());
        ready = wasReady;
    }
}
