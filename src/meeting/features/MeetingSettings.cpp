/*
 * Builds the meeting's drop-down menu and turns clicks on its entries into signals. A click first
 * hides the menu, then emits the entry's signal and closes; raising the hand and remote camera
 * also flip a flag and change their own text. The buttons are made once and afterwards only shown,
 * hidden, enabled or relabelled, so the height has to be recomputed with setMeetingSettingHeight
 * when the set of shown entries changes.
 */
#include "meeting/features/MeetingSettings.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "sdk/AIFaceManager.h"
#include "sdk/KorvSdkAdaptor.h"

#include <QDateTime>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// The menu's form: eleven entries, top to bottom.
class Ui_MeetingSettings
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QToolButton* bt_face = nullptr;
    QToolButton* bt_applySpeak = nullptr;
    QToolButton* bt_aivideo = nullptr;
    QToolButton* bt_setting = nullptr;
    QToolButton* bt_keyboard = nullptr;
    QToolButton* bt_inviteurl = nullptr;
    QToolButton* bt_chat = nullptr;
    QToolButton* bt_remoteContralCamera = nullptr;
    QToolButton* bt_notice = nullptr;
    QToolButton* bt_translate = nullptr;
    QToolButton* bt_modifyName = nullptr;

    void setupUi(QWidget* menu)
    {
        menu->setObjectName(QStringLiteral("MeetingSettings"));
        menu->resize(108, 300);
        menu->setMinimumSize(108, 0);
        // Equal minimum and maximum widths pin the menu at 108 pixels; the height limits here hold
        // until setMeetingSettingHeight replaces them with a fixed one.
        menu->setMaximumSize(108, 308);
        verticalLayout = new QVBoxLayout(menu);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        // Creates one row and appends it to the layout, so the order of the calls below is the
        // order on screen. The menu is the parent and owns the buttons. The 30 pixel limit matches
        // the row height that setMeetingSettingHeight counts with.
        const auto entry = [menu, this](const char* name, const QString& text) {
            auto* button = new QToolButton(menu);
            button->setObjectName(QLatin1String(name));
            button->setText(text);
            button->setMaximumHeight(30);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            verticalLayout->addWidget(button);
            return button;
        };
        bt_face = entry("bt_face", MeetingSettings::tr("人脸识别"));
        bt_applySpeak = entry("bt_applySpeak", MeetingSettings::tr("申请发言"));
        QFont small = bt_applySpeak->font();
        small.setPointSize(10);
        bt_applySpeak->setFont(small);
        bt_aivideo = entry("bt_aivideo", MeetingSettings::tr("虚拟背景和美颜"));
        bt_setting = entry("bt_setting", MeetingSettings::tr("设置"));
        bt_keyboard = entry("bt_keyboard", MeetingSettings::tr("键盘"));
        bt_inviteurl = entry("bt_inviteurl", MeetingSettings::tr("邀请链接"));
        bt_chat = entry("bt_chat", MeetingSettings::tr("聊天"));
        bt_remoteContralCamera = entry("bt_remoteContralCamera", MeetingSettings::tr("遥控摄像头"));
        bt_notice = entry("bt_notice", MeetingSettings::tr("标注"));
        bt_translate = entry("bt_translate", MeetingSettings::tr("同声传译"));
        bt_modifyName = entry("bt_modifyName", MeetingSettings::tr("改名"));
    }
};

MeetingSettings::MeetingSettings(QWidget* parent) : BaseWidget(parent, true, true), m_ui(new Ui_MeetingSettings)
{
    UILogImpl("UI", 2, "%s this = %p", "MeetingSettings", static_cast<void*>(this));
    m_ui->setupUi(this);
    // Lets a QWidget subclass paint the background its style sheet asks for.
    setAttribute(Qt::WA_StyledBackground);
    const QString sheet = readStyleSheet(QStringLiteral(":/stylesheet/style_meeting_settings.qss"));
    setStyleSheet(sheet);
    m_ui->bt_aivideo->show();
    m_ui->bt_face->hide();

    // Every entry but rename hides the menu first; its own action follows.
    const QList<QToolButton*> hiding{m_ui->bt_face,     m_ui->bt_applySpeak, m_ui->bt_aivideo,
                                     m_ui->bt_setting,  m_ui->bt_keyboard,   m_ui->bt_inviteurl,
                                     m_ui->bt_chat,     m_ui->bt_remoteContralCamera,
                                     m_ui->bt_notice,   m_ui->bt_translate};
    for (QToolButton* entry : hiding)
        connect(entry, &QToolButton::clicked, this, &QWidget::hide);
    // Serves the entries that do nothing but emit a signal without arguments. Slots run in the
    // order they were connected, so the hide connected above comes before the signal, and a
    // handler that opens a window does not find the menu in front of it. Raising the hand and
    // remote camera have state to update and get their own handlers.
    const auto emitting = [this](QToolButton* entry, void (MeetingSettings::*signal)()) {
        connect(entry, &QToolButton::clicked, this, [this, signal] {
            emit(this->*signal)();
            close();
        });
    };
    emitting(m_ui->bt_face, &MeetingSettings::pushFaceOptions);
    emitting(m_ui->bt_aivideo, &MeetingSettings::popAiVideoWidget);
    emitting(m_ui->bt_setting, &MeetingSettings::pushAudioSet);
    emitting(m_ui->bt_keyboard, &MeetingSettings::pushkeyboard);
    emitting(m_ui->bt_inviteurl, &MeetingSettings::pushInviteLink);
    emitting(m_ui->bt_chat, &MeetingSettings::pushChat);
    emitting(m_ui->bt_notice, &MeetingSettings::pushAnnotation);
    emitting(m_ui->bt_translate, &MeetingSettings::pushTranslate);
    emitting(m_ui->bt_modifyName, &MeetingSettings::sigShowModifyDialog);
    connect(m_ui->bt_applySpeak, &QToolButton::clicked, this, [this] {
        ApplySpeakDetails();
        close();
    });
    connect(m_ui->bt_remoteContralCamera, &QToolButton::clicked, this, &MeetingSettings::_onRemoteCamera);

    m_imTag = new QLabel(m_ui->bt_chat);
    m_imTag->setObjectName(QStringLiteral("imTag"));
    m_imTag->setAlignment(Qt::AlignCenter);
    m_imTag->setStyleSheet(QStringLiteral("background-color: rgba(239, 55, 55, 1); color: white;border-radius: 8px;"));
    // The badge is a child of the chat button, so its position is relative to that button. At a
    // width of 108 it starts at 54 + 20 = 74, and its widest form of 26 pixels ends at 100, still
    // inside the row. Vertically, a 30 pixel button gives 29 / 2 - 8 = 6.
    m_imTag->setGeometry(int(width() * 0.5 + 20), (m_ui->bt_chat->height() - 1) / 2 - 8, 16, 16);
    m_imTag->hide();

    // Face recognition is never offered here, whatever the permission says.
    connect(AIFaceManager::instance(), &AIFaceManager::sigFaceAuthChanged, this, [this] { m_ui->bt_face->hide(); });

    // These entries start hidden. What remains is virtual background, settings, chat and,
    // depending on the login, translation: three or four rows.
    for (QToolButton* entry : {m_ui->bt_remoteContralCamera, m_ui->bt_notice, m_ui->bt_face, m_ui->bt_modifyName,
                               m_ui->bt_keyboard, m_ui->bt_inviteurl, m_ui->bt_applySpeak})
        entry->hide();
    m_ui->bt_aivideo->setText(QStringLiteral("虚拟背景"));
    if (!ConfigurationManager::isYolmLogin())
        m_ui->bt_translate->hide();
}

MeetingSettings::~MeetingSettings()
{
    UILogImpl("UI", 2, "%s this = %p", "~MeetingSettings", static_cast<void*>(this));
    // Frees just the struct of pointers; the buttons are children of this widget and go with it.
    delete m_ui;
}

// Maps an entry type to its button, which stays owned by the menu. A value outside the enum gives
// null, and openSettingButton and closeSettingButton use the result unchecked, so they must be
// given a listed type.
QToolButton* MeetingSettings::button(buttontype type) const
{
    switch (type) {
    case Setting:
        return m_ui->bt_setting;
    case Keyboard:
        return m_ui->bt_keyboard;
    case InviteUrl:
        return m_ui->bt_inviteurl;
    case Chat:
        return m_ui->bt_chat;
    case RemoteCamera:
        return m_ui->bt_remoteContralCamera;
    case Notice:
        return m_ui->bt_notice;
    case Face:
        return m_ui->bt_face;
    case Translate:
        return m_ui->bt_translate;
    case ModifyName:
        return m_ui->bt_modifyName;
    case ApplySpeak:
        return m_ui->bt_applySpeak;
    case AiVideo:
        return m_ui->bt_aivideo;
    }
    return nullptr;
}

// Makes an entry usable again. Apart from virtual background, which is shown, this only enables
// the button: an entry hidden by the constructor stays hidden. The raise-hand entry is left as it
// is, here and in closeSettingButton.
void MeetingSettings::openSettingButton(buttontype type)
{
    switch (type) {
    case ApplySpeak:
        break;
    case AiVideo:
        m_ui->bt_aivideo->show();
        break;
    default:
        button(type)->setEnabled(true);
        break;
    }
}

// Takes an entry out of use: rename and virtual background disappear, while the others stay in
// place greyed out.
void MeetingSettings::closeSettingButton(buttontype type)
{
    switch (type) {
    case ModifyName:
        m_ui->bt_modifyName->hide();
        break;
    case ApplySpeak:
        break;
    case AiVideo:
        m_ui->bt_aivideo->hide();
        break;
    case RemoteCamera:
        m_ui->bt_remoteContralCamera->setEnabled(false);
        m_ui->bt_remoteContralCamera->setText(tr("遥控摄像头"));
        break;
    default:
        button(type)->setEnabled(false);
        break;
    }
}

// Acts on the translation entry alone and ignores other types. The login check repeats the
// constructor's, so the entry cannot be brought up this way for a login that does not have it.
void MeetingSettings::setShowButton(buttontype type)
{
    if (type == Translate && ConfigurationManager::isYolmLogin())
        m_ui->bt_translate->show();
}

void MeetingSettings::setHiddenButton(buttontype type)
{
    if (type == Translate && ConfigurationManager::isYolmLogin())
        m_ui->bt_translate->hide();
}

// Puts the remote-camera entry back to its idle state without emitting anything, so the next click
// counts as entering the mode again.
void MeetingSettings::changeCameraTitle()
{
    m_remoteCameraMode = false;
    m_ui->bt_remoteContralCamera->setText(tr("遥控摄像头"));
}

void MeetingSettings::_onRemoteCamera()
{
    // The flag flips before the text is chosen, so the text names what the next click will do: the
    // first click sets it to true and the entry then offers to leave the mode. The signal carries
    // no state.
    m_remoteCameraMode = !m_remoteCameraMode;
    m_ui->bt_remoteContralCamera->setText(m_remoteCameraMode ? tr("退出遥控模式") : tr("遥控摄像头"));
    emit pushRemoteCamera();
    close();
}

// Sets the badge's text and size but not its visibility, which setIMTagVisible controls; a count
// of 0 is written as "0". For example, 7 gives a 16 pixel circle, 42 a 26 pixel pill, and 100 the
// same pill with three dots.
void MeetingSettings::refreshIMTag(int count)
{
    QFont font = m_imTag->font();
    font.setPixelSize(12);
    m_imTag->setFont(font);
    if (count > 99) {
        m_imTag->setText(QStringLiteral("\u00B7\u00B7\u00B7"));
        m_imTag->resize(26, 16);
        return;
    }
    m_imTag->setText(QString::number(count));
    m_imTag->resize(count > 9 ? 26 : 16, 16);
}

void MeetingSettings::setIMTagVisible(bool visible)
{
    m_imTag->setVisible(visible);
}

void MeetingSettings::updateName(const QString& name)
{
    m_name = name;
}

// Sets what the next request will say, true to ask for the floor and false to withdraw. The
// entry's text is not touched until ApplySpeakDetails runs.
void MeetingSettings::setApplySpeak(bool apply)
{
    m_applySpeak = apply;
}

// Sends the raise-hand request or its withdrawal, then flips the flag for the next call. Starting
// from true, the first call sends apply = true, changes the text to the cancel wording and leaves
// false behind; the second withdraws and restores both.
void MeetingSettings::ApplySpeakDetails()
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const QByteArray uri = sdk->getCallUri().toUtf8();
    // A name given through updateName wins; the account's display name stands in while none is
    // set.
    const QString name = m_name.isEmpty() ? sdk->signedInAccount().displayName : m_name;
    m_ui->bt_applySpeak->setText(m_applySpeak ? tr("取消申请发言") : tr("申请发言"));
    // Kept in a named variable, like the URI above, because the record is filled from constData
    // pointers that are valid only while the byte arrays live.
    const QByteArray encodedName = name.toUtf8().toBase64();
    KorvSDK::ZkApplySpeaking record;
    record.callUri = uri.constData();
    record.apply = m_applySpeak;
    record.name = encodedName.constData();
    // Whole seconds scaled to milliseconds, so the last three digits are always zero.
    record.timeMs = quint64(QDateTime::currentSecsSinceEpoch()) * 1000;
    sdk->applySpeaking(record);
    // Emitted before the flip, so listeners receive the value that was just sent.
    emit sigSendApplySpeakingRequest(m_applySpeak);
    m_applySpeak = !m_applySpeak;
}

void MeetingSettings::setMeetingSettingHeight()
{
    int shown = 0;
    // isHidden tells whether the entry itself was hidden, whereas isVisible would also be false
    // for all of them while the menu is closed. The count therefore works before the menu is
    // shown; four entries give 120 pixels.
    for (QToolButton* entry : findChildren<QToolButton*>())
        if (!entry->isHidden())
            ++shown;
    setFixedHeight(30 * shown);
}

void MeetingSettings::showEvent(QShowEvent* event)
{
    // Restores the fixed state of these two entries on each show, whatever was done to them in
    // between.
    m_ui->bt_aivideo->show();
    m_ui->bt_face->hide();
    BaseWidget::showEvent(event);
}
