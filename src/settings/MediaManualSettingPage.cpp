/*
 * Lets the user override audio and video processing options through seven drop-down lists driven
 * by one table. Each list finds its table row by object name; a choice is stored in the cache as a
 * pair of position and type. Five options then go to the SDK at once, while capture and render
 * show a restart hint instead. On construction the stored pairs are put back into the lists and
 * the live ones sent to the SDK again. Restoring defaults moves the shown panel's lists to
 * position 0 and restarts the client.
 */
#include "settings/MediaManualSettingPage.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "settings/ZkSettingsResources.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui/framework/ZkWindowNavigator.h"
#include "ui/widgets/Ui_ZkDialog.h"
#include "ui/widgets/ZkDialog.h"
#include "ui_MediaManualSettingPage.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QStyleFactory>
#include <QTimer>

namespace {
const char kMediaManualStyleSheet[] = ":/stylesheet/style_settings_mediaManual.qss";
// Must equal the context in the QT_TRANSLATE_NOOP marks of the table, or the translations are not
// found.
const char kMediaManualContext[] = "MediaManualSettingPage";
constexpr int kMediaManualRestartDelayMs = 500;
// The longest rows, background noise and render, fill all five places; a sixth entry needs a
// larger value here.
constexpr int kMediaManualMaxEntries = 5;
// Options taking effect only when the SDK starts.
constexpr int kMediaManualCapture = 6;
constexpr int kMediaManualRender = 7;

struct MediaManualEntry
{
    // Source text: looked up in the translations when translated is set, otherwise shown as it
    // stands and then limited to Latin-1.
    const char* text;
    int type;
    bool translated;
};

// One list of the page: its option number, where its pair is stored and its
// entries; position 0 is the option's default.
struct MediaManualOption
{
    const char* list;
    int name;
    QString (*indexKey)();
    QString (*valueKey)();
    // Must match the number of entries filled in; places beyond it hold a null text.
    int count;
    MediaManualEntry entries[kMediaManualMaxEntries];
};

// The position of an entry is stored on the user's machine, so the order within a row is part of
// the saved data. Swapping two entries would make a stored position show one choice while the
// stored type still means the other.
const MediaManualOption kMediaManualOptions[] = {
    {"comboBox_AudioManual_useOsHandle",
     0,
     &ZkCacheKey::useOsHandle,
     &ZkCacheKey::useOsHandleData,
     2,
     {{QT_TRANSLATE_NOOP("MediaManualSettingPage", "关闭"), 2, true},
      {QT_TRANSLATE_NOOP("MediaManualSettingPage", "自动"), 1, true}}},
    {"comboBox_AudioManual_cleanReplyVoice",
     1,
     &ZkCacheKey::cleanReplyVoice,
     &ZkCacheKey::cleanReplyVoiceData,
     3,
     {{QT_TRANSLATE_NOOP("MediaManualSettingPage", "自动"), 0, true},
      {QT_TRANSLATE_NOOP("MediaManualSettingPage", "增强"), 6, true},
      {QT_TRANSLATE_NOOP("MediaManualSettingPage", "关闭"), 2, true}}},
    {"comboBox_AudioManual_backgroundNoise",
     2,
     &ZkCacheKey::backNoise,
     &ZkCacheKey::backNoiseData,
     5,
     {{QT_TRANSLATE_NOOP("MediaManualSettingPage", "自动"), 0, true},
      {QT_TRANSLATE_NOOP("MediaManualSettingPage", "关闭"), 2, true},
      {QT_TRANSLATE_NOOP("MediaManualSettingPage", "低"), 3, true},
      {QT_TRANSLATE_NOOP("MediaManualSettingPage", "中"), 4, true},
      {QT_TRANSLATE_NOOP("MediaManualSettingPage", "高(有键盘声，旁边说话声干扰时使用)"), 5, true}}},
    {"comboBox_VideoManual_encodeSpeed",
     4,
     &ZkCacheKey::encodeSpeed,
     &ZkCacheKey::encodeSpeedData,
     2,
     {{QT_TRANSLATE_NOOP("MediaManualSettingPage", "自动"), 0, true},
      {QT_TRANSLATE_NOOP("MediaManualSettingPage", "禁用（软编码）"), 7, true}}},
    {"comboBox_VideoManual_decodeSpeed",
     5,
     &ZkCacheKey::decodeSpeed,
     &ZkCacheKey::decodeSpeedData,
     2,
     {{QT_TRANSLATE_NOOP("MediaManualSettingPage", "自动"), 0, true},
      {QT_TRANSLATE_NOOP("MediaManualSettingPage", "禁用（软解码）"), 7, true}}},
    {"comboBox_VideoManual_capture",
     kMediaManualCapture,
     &ZkCacheKey::cpature,
     &ZkCacheKey::cpatureData,
     3,
     {{QT_TRANSLATE_NOOP("MediaManualSettingPage", "自动"), 0, true},
      {"DirectShow", 11, false},
      {"MediaFundation", 12, false}}},
    {"comboBox_VideoManual_render",
     kMediaManualRender,
     &ZkCacheKey::render,
     &ZkCacheKey::renderData,
     5,
     {{QT_TRANSLATE_NOOP("MediaManualSettingPage", "自动"), 0, true},
      {"Direct3D11", 9, false},
      {"Direct3D9", 13, false},
      {"Windows GDI", 14, false},
      {"OpenGL", 15, false}}},
};

// Returns null for a null list or an unknown name. _choose checks for that, but init, updateConfig
// and changeEvent do not, so each list in _lists() needs a row here with exactly its object name.
const MediaManualOption* mediaManualOptionOf(const QObject* list)
{
    if (!list)
        return nullptr;
    for (const MediaManualOption& option : kMediaManualOptions) {
        if (list->objectName() == QLatin1String(option.list))
            return &option;
    }
    return nullptr;
}

QString mediaManualText(const MediaManualEntry& entry)
{
    return entry.translated ? QCoreApplication::translate(kMediaManualContext, entry.text)
                            : QString::fromLatin1(entry.text);
}
} // namespace

MediaManualSettingPage::MediaManualSettingPage(QWidget* parent)
    : QWidget(parent), ui(new Ui::MediaManualSettingPage)
{
    ZkSettingsResources::ensureLoaded();
    qRegisterMetaType<KorvSDK::ZkMediaManualItem>("ZkMediaManualItem");
    ui->setupUi(this);
    setStyleSheet(AutoResizeHandler::readStyleSheet(QString::fromLatin1(kMediaManualStyleSheet)));
    // These are watched through eventFilter, which handles their mouse presses for the page.
    for (QWidget* watched : {static_cast<QWidget*>(ui->bt_AudioManual_back),
                             static_cast<QWidget*>(ui->label_AudioManual_notice_click),
                             static_cast<QWidget*>(ui->label_rebot), static_cast<QWidget*>(ui->label_rebot_2)})
        watched->installEventFilter(this);
    // The entries must be in place before updateConfig selects a position, since a combo box
    // cannot select an entry it does not have yet.
    init();
    for (QComboBox* list : _lists())
        connect(list, QOverload<int>::of(&QComboBox::activated), this, &MediaManualSettingPage::onComboActivated);
    // The lists show what is stored and the SDK gets the live options again,
    // so that what the page shows is what the engine uses.
    updateConfig();
}

MediaManualSettingPage::~MediaManualSettingPage()
{
    delete ui;
}

ZkDialog* MediaManualSettingPage::restoreDialog() const
{
    return m_restoreDialog.data();
}

QList<QComboBox*> MediaManualSettingPage::_lists() const
{
    return {ui->comboBox_AudioManual_useOsHandle,   ui->comboBox_AudioManual_cleanReplyVoice,
            ui->comboBox_AudioManual_backgroundNoise, ui->comboBox_VideoManual_encodeSpeed,
            ui->comboBox_VideoManual_decodeSpeed,   ui->comboBox_VideoManual_capture,
            ui->comboBox_VideoManual_render};
}

void MediaManualSettingPage::init()
{
    for (QComboBox* list : _lists()) {
        const MediaManualOption* option = mediaManualOptionOf(list);
        // The popup and the style keep the page's look on every desktop style.
        list->setStyle(QStyleFactory::create(QStringLiteral("windows")));
        list->setView(new QListView(list));
        for (int i = 0; i < option->count; ++i) {
            // The item travels with the entry as its data, so _choose can read option and type
            // from the list without going back to the table.
            KorvSDK::ZkMediaManualItem item;
            item.name = option->name;
            item.type = option->entries[i].type;
            list->addItem(mediaManualText(option->entries[i]), QVariant::fromValue(item));
        }
    }
}

void MediaManualSettingPage::updateConfig()
{
    ZkCache* cache = ZkCache::instance();
    QVector<KorvSDK::ZkMediaManualItem> live;
    for (QComboBox* list : _lists()) {
        const MediaManualOption* option = mediaManualOptionOf(list);
        // Moving the list from code does not emit activated, so showing the stored choice does not
        // write it back or call the SDK.
        list->setCurrentIndex(cache->getInt32(option->indexKey(), 0));
        // These two are read only when the SDK starts, so just the other five are sent, together
        // in one call.
        if (option->name == kMediaManualCapture || option->name == kMediaManualRender)
            continue;
        KorvSDK::ZkMediaManualItem item;
        item.name = option->name;
        // With nothing stored the type comes from entry 0, matching the position 0 shown above.
        // For useOsHandle that is 2, not 0, so a plain zero would be wrong.
        item.type = cache->getInt32(option->valueKey(), option->entries[0].type);
        live.append(item);
    }
    KorvSdkAdaptor::getInstance()->setManualMedia(live);
}

void MediaManualSettingPage::onComboActivated(int index)
{
    // Works only as a slot, because the list comes from sender(). Called directly, it passes null
    // on and _choose returns without storing anything.
    _choose(qobject_cast<QComboBox*>(sender()), index);
}

void MediaManualSettingPage::_choose(QComboBox* list, int index)
{
    const MediaManualOption* option = mediaManualOptionOf(list);
    if (!option)
        return;
    const QVariant data = list->itemData(index);
    ZkCache* cache = ZkCache::instance();
    // Both halves are stored before the cases part, so options that wait for a restart are kept
    // too. Picking "DirectShow" stores position 1 and type 11 and only shows the hint; picking the
    // third noise entry stores 2 and 3 and also sends name 2, type 3 to the SDK.
    cache->set(index, option->indexKey());
    const bool isItem = data.canConvert<KorvSDK::ZkMediaManualItem>();
    const KorvSDK::ZkMediaManualItem item = data.value<KorvSDK::ZkMediaManualItem>();
    // An entry without an item stores type 0 and stops further down, before the SDK is called.
    cache->set(isItem ? int(item.type) : 0, option->valueKey());
    if (option->name == kMediaManualCapture) {
        ui->label_6->show();
        ui->label_rebot->show();
        return;
    }
    if (option->name == kMediaManualRender) {
        ui->label_8->show();
        ui->label_rebot_2->show();
        return;
    }
    if (!isItem)
        return;
    UILogImpl("UI", 2, "(ManualMedia) user choose item name:%d type:%d", int(item.name), int(item.type));
    KorvSdkAdaptor::getInstance()->setManualMedia({item});
}

void MediaManualSettingPage::setCurrentStackWidget(ZkMediaManualType type)
{
    // Kept because _applyNotice picks its texts by it and _restoreDefaults the lists it resets.
    m_type = type;
    // Restart hints from an earlier visit are taken down here; a new capture or render choice
    // brings them back.
    for (QWidget* hint : {ui->label_6, ui->label_rebot, ui->label_8, ui->label_rebot_2})
        hint->hide();
    if (type == ZkMediaManualAudio)
        ui->stackedWidget->setCurrentWidget(ui->page_Audio);
    else if (type == ZkMediaManualVideo)
        ui->stackedWidget->setCurrentWidget(ui->page_Video);
    _applyNotice();
}

void MediaManualSettingPage::_applyNotice()
{
    if (m_type == ZkMediaManualAudio) {
        ui->label_AudioManual_notice->setText(tr("通常无需设置，系统自动为您选择最合适的方案。如果您不了解操作的后果，"
                                                 "请勿随意修改配置，出现音频问题时，请在"));
        ui->label_AudioManual_notice_2->setText(tr("专业人员的帮助下进行音频配置。如果您不小心进行了修改，您还可一键"));
    } else if (m_type == ZkMediaManualVideo) {
        ui->label_AudioManual_notice->setText(tr("通常无需设置，系统自动为您选择最合适的方案。如果您不了解操作的后果，"
                                                 "请勿随意修改配置，出现视频问题时，请在"));
        ui->label_AudioManual_notice_2->setText(tr("专业人员的帮助下进行视频频配置。如果您不小心进行了修改，您还可一键"));
    }
}

bool MediaManualSettingPage::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first, so the cast is reached only for a real mouse event.
    if (event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QWidget::eventFilter(watched, event);
    if (watched == ui->bt_AudioManual_back) {
        // The signal names the panel visible now, read from the stacked widget and not from
        // m_type.
        const QString page = ui->stackedWidget->currentWidget()->objectName();
        if (page == QLatin1String("page_Audio"))
            emit mediaManualBack(ZkMediaManualAudio);
        else if (page == QLatin1String("page_Video"))
            emit mediaManualBack(ZkMediaManualVideo);
        return true;
    }
    if (watched == ui->label_AudioManual_notice_click)
        _openRestoreConfirmation();
    else if (watched == ui->label_rebot || watched == ui->label_rebot_2)
        ZkWindowNavigator::instance()->restartClient();
    // The press still reaches the label; only the back button above swallows it.
    return false;
}

void MediaManualSettingPage::_openRestoreConfirmation()
{
    ZkDialog* dialog = new ZkDialog(ZkDialog::ContentMessage, ZkDialog::BottomButtons, nullptr);
    dialog->form()->titleBar->hide();
    m_restoreDialog = dialog;
    dialog->setMessage(tr("确认要恢复默认配置吗?确定后客户端将重启"));
    dialog->addButton(tr("取消"), ZkDialogButton::White);
    dialog->addButton(tr("确定"), ZkDialogButton::Blue);
    // Button 1 is the confirming one, added second. Either button closes the dialog, and the
    // defaults are applied before that.
    connect(dialog, &ZkDialog::clickedButton, this, [this, dialog](int sign) {
        if (sign == 1)
            _restoreDefaults();
        dialog->close();
    });
    dialog->showCenter(QApplication::activeWindow(), false);
}

void MediaManualSettingPage::_restoreDefaults()
{
    // The lists are normally connected to activated alone, which setCurrentIndex does not emit.
    // This extra connection lets the moves below pass through _choose, which stores each default
    // and sends the live ones to the SDK.
    for (QComboBox* list : _lists())
        connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &MediaManualSettingPage::onComboActivated);
    // Only the panel on show is reset: restoring on the audio page leaves the video choices as
    // they are.
    QList<QComboBox*> panel;
    if (m_type == ZkMediaManualAudio)
        panel = {ui->comboBox_AudioManual_useOsHandle, ui->comboBox_AudioManual_cleanReplyVoice,
                 ui->comboBox_AudioManual_backgroundNoise};
    else if (m_type == ZkMediaManualVideo)
        panel = {ui->comboBox_VideoManual_encodeSpeed, ui->comboBox_VideoManual_decodeSpeed,
                 ui->comboBox_VideoManual_capture, ui->comboBox_VideoManual_render};
    // A list that moves to position 0 takes its default through currentIndexChanged;
    // one already there emits nothing and keeps its stored pair.
    for (QComboBox* list : panel)
        list->setCurrentIndex(0);
    // The moves above have already stored their values, as the slots run directly inside
    // setCurrentIndex. The restart is dropped if the page is destroyed within the half second.
    QTimer::singleShot(kMediaManualRestartDelayMs, this, [] { ZkWindowNavigator::instance()->restartClient(); });
}

void MediaManualSettingPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // retranslateUi knows only the form's own texts, while these entries were added in init.
        // Changing the text in place keeps the selected position and the item behind each entry.
        for (QComboBox* list : _lists()) {
            const MediaManualOption* option = mediaManualOptionOf(list);
            for (int i = 0; i < option->count && i < list->count(); ++i)
                list->setItemText(i, mediaManualText(option->entries[i]));
        }
    }
    QWidget::changeEvent(event);
}
