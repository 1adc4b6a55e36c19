/*
 * Shows and changes the cloud recording options of a meeting room. pageWillAppear asks the SDK
 * adaptor for the configuration; the answer is stored in roomConfig and in the adaptor, and
 * reloadUI fills the boxes from the adaptor's copy. A box the user changes updates roomConfig and
 * pendingConfigs, which updateConfConfig sends as JSON. When the change is accepted, roomConfig
 * becomes the adaptor's copy; when it is refused, the boxes are filled from that copy again.
 * configLoaded separates the user's changes from those made by the code.
 */
#include "settings/RecordSettingsPage.h"

#include "app/ConfigurationManager.h"
#include "app/UILog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/RecordManager.h"
#include "sdk/ZkMeetingRoomFields.h"
#include "settings/ZkSettingsResources.h"
#include "ui_RecordSettingsPage.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {
const char kRecordStyleSheet[] = ":/stylesheet/style_recordSettingsPage.qss";
const char kRecordBoxPrefix[] = "box_";

// Options the service takes as JSON booleans; the others are numbers 0 or 1.
bool recordOptionIsBoolean(const QString& key)
{
    return key == QLatin1String("hrRecord") || key == QLatin1String("addDeviceName") ||
           key == QLatin1String("transcription");
}

// The type matters in the JSON: a ticked "transcription" is sent as true, a ticked "forceRecord"
// as 1.
QVariant recordOptionValue(const QString& key, bool ticked)
{
    return recordOptionIsBoolean(key) ? QVariant(ticked) : QVariant(ticked ? 1 : 0);
}
} // namespace

RecordSettingsPage::RecordSettingsPage(QWidget* parent) : BasePagerWidget(parent), ui(new Ui::RecordSettingsPage)
{
    ZkSettingsResources::ensureLoaded();
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kRecordStyleSheet)));
    ui->lineEdit_localRecordSaveAddress->setText(RecordManager::instance()->getRecordingsFilePath());
    // Without focus the path can't be typed; it changes through the folder chooser.
    ui->lineEdit_localRecordSaveAddress->setFocusPolicy(Qt::NoFocus);
    ui->radioButton_localRecord_onlyMainImage->hide();
    ui->radioButton_localRecordAllowMultiRecord->hide();
    ui->radioButton_localRecord_allRecord->setChecked(true);
    // Makes the type known by this name, which Qt needs to carry it in a queued signal.
    qRegisterMetaType<KorvSDK::ZkCloudMeetingRoomResult>("ZkCloudMeetingRoomResult");
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigMeetingRoomConfig, this, &RecordSettingsPage::loadConSetting);
    connect(sdk, &KorvSdkAdaptor::sigUpdateConfConfigJson, this, &RecordSettingsPage::updateConfConfigResult);
    for (QCheckBox* box : {ui->box_hrRecord, ui->box_onlyMainImage, ui->box_addDeviceName, ui->box_multipleRecord,
                           ui->box_separateRecordAudio, ui->box_allowSeparateRecord, ui->box_forceRecord,
                           ui->box_transcription})
        connect(box, &QCheckBox::stateChanged, this, &RecordSettingsPage::checkBoxStateChanged);
    // Local recording is not offered from this page.
    ui->widget_localRecord->hide();
    if (ConfigurationManager::isYolmLogin())
        ui->box_hrRecord->hide();
}

RecordSettingsPage::~RecordSettingsPage()
{
    delete ui;
}

void RecordSettingsPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active)
}

// Until reloadUI runs, box changes are ignored. If the request fails, loadConSetting returns early
// and the boxes stay in that state.
void RecordSettingsPage::pageWillAppear()
{
    UILogImpl("UI", 2, "%s Enter", __func__);
    configLoaded = false;
    KorvSdkAdaptor::getInstance()->getMeetingRoomConfig();
}

// Sends what is still waiting. Each box change already sends at once, so this normally finds an
// empty map and does nothing.
void RecordSettingsPage::pageWillDisappear()
{
    updateConfConfig();
}

void RecordSettingsPage::loadConSetting(const KorvSDK::ZkCloudMeetingRoomResult& result)
{
    if (result.resultCode != 0)
        return;
    roomConfig = result;
    // Must come before reloadUI, which reads the adaptor's copy and not roomConfig.
    KorvSdkAdaptor::getInstance()->setMeetingRoomConfig(result);
    reloadUI();
}

// Serves both a fresh load and the return to the confirmed state after a refusal. setChecked emits
// stateChanged at once, so without the cleared flag each box that differs would be sent back to
// the service as a user's change. Hidden boxes get their value too.
void RecordSettingsPage::reloadUI()
{
    namespace F = ZkMeetingRoomFields;
    // Box changes made here are not the user's.
    configLoaded = false;
    const KorvSDK::ZkCloudMeetingRoomResult cached = KorvSdkAdaptor::getInstance()->meetingRoomConfig();
    ui->box_multipleRecord->setVisible(F::multipleRecordOffered(cached));
    ui->box_separateRecordAudio->setVisible(F::separateRecordAudioOffered(cached));
    ui->box_allowSeparateRecord->setVisible(F::allowSeparateRecordOffered(cached));
    ui->box_forceRecord->setVisible(F::forceRecordOffered(cached));
    ui->box_hrRecord->setChecked(F::hrRecord(cached));
    ui->box_hrRecord->setVisible(!ConfigurationManager::isYolmLogin() &&
                                 KorvSdkAdaptor::getInstance()->isHdCloudRecordAllowed());
    ui->box_onlyMainImage->setChecked(F::onlyMainImage(cached) != 0);
    ui->box_addDeviceName->setChecked(F::addDeviceName(cached));
    ui->box_multipleRecord->setChecked(F::multipleRecord(cached) != 0);
    ui->box_separateRecordAudio->setChecked(F::separateRecordAudio(cached));
    ui->box_allowSeparateRecord->setChecked(F::allowSeparateRecord(cached));
    ui->box_forceRecord->setChecked(F::forceRecord(cached));
    ui->box_transcription->setVisible(F::transcriptionOffered(cached));
    ui->box_transcription->setChecked(F::transcription(cached));
    // Drops unsent changes, since the boxes now show the stored state; only then are changes
    // accepted again.
    pendingConfigs.clear();
    configLoaded = true;
}

// Writes one option into the given configuration; an unknown key changes nothing. The kinds here
// are not those of the JSON: separateRecordAudio is set from a bool here but sent as 0 or 1. A new
// option needs a branch here and, if the service takes it as a boolean, an entry in
// recordOptionIsBoolean.
void RecordSettingsPage::_apply(KorvSDK::ZkCloudMeetingRoomResult& room, const QString& key, bool ticked)
{
    namespace F = ZkMeetingRoomFields;
    if (key == QLatin1String("hrRecord"))
        F::hrRecord(room) = ticked;
    else if (key == QLatin1String("onlyMainImage"))
        F::onlyMainImage(room) = ticked ? 1 : 0;
    else if (key == QLatin1String("addDeviceName"))
        F::addDeviceName(room) = ticked;
    else if (key == QLatin1String("multipleRecord"))
        F::multipleRecord(room) = ticked ? 1 : 0;
    else if (key == QLatin1String("separateRecordAudio"))
        F::separateRecordAudio(room) = ticked;
    else if (key == QLatin1String("allowSeparateRecord"))
        F::allowSeparateRecord(room) = ticked;
    else if (key == QLatin1String("forceRecord"))
        F::forceRecord(room) = ticked;
    else if (key == QLatin1String("transcription"))
        F::transcription(room) = ticked;
}

void RecordSettingsPage::checkBoxStateChanged(int state)
{
    // sender() is null when this is called directly and not through a signal; the box could then
    // not be told.
    if (!configLoaded || !sender())
        return;
    const QString name = sender()->objectName();
    if (!name.startsWith(QLatin1String(kRecordBoxPrefix)))
        return;
    // The key sent to the service is the box's object name without the prefix: "box_hrRecord"
    // gives "hrRecord". Renaming a box in the form therefore changes the key.
    const QString key = name.mid(int(qstrlen(kRecordBoxPrefix)));
    const bool ticked = state != Qt::Unchecked;
    _apply(roomConfig, key, ticked);
    pendingConfigs.insert(key, recordOptionValue(key, ticked));
    // Separate audio and separate recording exclude each other; the untick
    // below comes back here for the other box and sends both keys at once.
    if (ticked && key == QLatin1String("separateRecordAudio")) {
        // With allowSeparateRecord ticked before, ticking separateRecordAudio sends
        // {"allowSeparateRecord":0,"separateRecordAudio":1} from the nested call, which also
        // empties the map, so this call returns. With the other box already clear no signal comes,
        // and the same text is sent at the end of this call.
        pendingConfigs.insert(QStringLiteral("allowSeparateRecord"), 0);
        if (ui->box_allowSeparateRecord->isChecked()) {
            ui->box_allowSeparateRecord->setChecked(false);
            return;
        }
    } else if (ticked && key == QLatin1String("allowSeparateRecord")) {
        pendingConfigs.insert(QStringLiteral("separateRecordAudio"), 0);
        if (ui->box_separateRecordAudio->isChecked()) {
            ui->box_separateRecordAudio->setChecked(false);
            return;
        }
    }
    updateConfConfig();
}

void RecordSettingsPage::updateConfConfig()
{
    if (pendingConfigs.isEmpty())
        return;
    QVariantMap map;
    for (auto it = pendingConfigs.cbegin(); it != pendingConfigs.cend(); ++it)
        map.insert(it.key(), it.value());
    // Keys come out in ascending order, without blanks or line feeds.
    const QString json =
        QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
    // Emptied before the call, so an answer or a further change starts from a clean map and
    // nothing is sent twice.
    pendingConfigs.clear();
    // The room's id comes from roomConfig, so a configuration must have been loaded first.
    KorvSdkAdaptor::getInstance()->updateConfConfig(json,
                                                    QString::fromUtf8(ZkMeetingRoomFields::roomId(roomConfig).c_str()));
}

// An answer that arrives once the page is hidden is dropped as well; the next pageWillAppear
// fetches the configuration anew.
void RecordSettingsPage::updateConfConfigResult(int code)
{
    // The meeting-room page's updates are answered through the same signal.
    if (!isVisible())
        return;
    if (code == 0) {
        KorvSdkAdaptor::getInstance()->setMeetingRoomConfig(roomConfig);
        return;
    }
    // The adaptor's copy is written by this page only after a load or an accepted change, so it
    // doesn't hold the refused one.
    reloadUI();
}

void RecordSettingsPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

// Connected by its name when setupUi runs, as is the slot below; renaming the slot or its button
// breaks the link without a compile error.
void RecordSettingsPage::on_btn_localRecord_modifySaveAddress_clicked()
{
    RecordManager* recorder = RecordManager::instance();
    const QString folder = QFileDialog::getExistingDirectory(this, QString(), recorder->getRecordingsFilePath(),
                                                             QFileDialog::ShowDirsOnly);
    // An empty path means the user cancelled; the old folder stays.
    if (folder.isEmpty())
        return;
    ui->lineEdit_localRecordSaveAddress->setText(folder);
    recorder->setRecordingsFilePath(folder);
}

void RecordSettingsPage::on_btn_localRecord_openSaveAddress_clicked()
{
    // fromLocalFile turns the path into a proper file URL, which a plain string with blanks or a
    // drive letter would not be.
    const bool opened =
        QDesktopServices::openUrl(QUrl::fromLocalFile(RecordManager::instance()->getRecordingsFilePath()));
    UILogImpl("UI", 2, "%s ok:%d", __func__, opened ? 1 : 0);
}
