/*
 * Runs the join page: it fills a filterable list from the call history, keeps the camera and
 * microphone boxes in step with the stored defaults, and shows the next scheduled meeting. History
 * records go into a source model, and the view sees them through a proxy that the number field
 * filters. Typed numbers, picked rows and the scheduled meeting all leave through _emitStart.
 * Schedule events only trigger a delayed request, whose answer comes back through onLatestMeeting.
 */
#include "home/JoinMeetingPage.h"

#include "app/UILog.h"
#include "app/ZkAvatarCache.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkJoinDefaults.h"
#include "app/ZkPeerText.h"
#include "home/CallRecordItem.h"
#include "home/HomeResources.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "ui/widgets/ZkToast.h"

#include "ui_JoinMeetingPage.h"
#include "sdk/KorvSdkText.h"

#include <QDateTime>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTimer>

namespace {
constexpr int kLatestMeetingDelayMs = 3000;
const char kOwnRoomIcon[] = ":/res/home/conf_room.png";
const char kMyselfIcon[] = ":/res/home/myself.png";
constexpr int kOwnRoomDirection = 3;

// The next meeting's texts: title, number and event id are the second, fourth
// and fifth; the third holds the end time, the 64-bit value the start time.
qint64 latestEndMs(const KorvSDK::ZkTheLatestMeetingResult& result)
{
    // Text that is not a number converts to 0, the epoch itself.
    return korvText(result.text3).toLongLong();
}
} // namespace

// The order matters here. The list models must exist before the history is loaded into them, and
// the stored defaults are applied before the microphone box is connected, because
// loadAVDefaultSetting reports the microphone state to the SDK itself.
JoinMeetingPage::JoinMeetingPage(QWidget* parent)
    : BasePagerWidget(parent)
    , ui(new Ui::JoinMeetingPage)
{
    HomeResources::ensureLoaded();
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_conf_joinmeeting.qss")));
    initHistoryList();

    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // Registered so that the record list can also travel through a queued connection.
    qRegisterMetaType<QList<ZkCallRecord>>();
    connect(sdk, &KorvSdkAdaptor::sigCallHistory, this, &JoinMeetingPage::onCallHistoryCallback);
    // The signal only brings later changes, so the history already held by the SDK is loaded once
    // by hand.
    onCallHistoryCallback(sdk->currentCallHestoryList());

    ui->et_meeting_number->setText(QString());
    ui->label->setScaledContents(true);
    connect(ui->bt_join_meeting, &QPushButton::clicked, this, &JoinMeetingPage::onJoinMeetingClicked);
    connect(ui->et_meeting_number, &QLineEdit::returnPressed, this, &JoinMeetingPage::onJoinMeetingClicked);
    connect(ui->et_meeting_number, &QLineEdit::textChanged, this, &JoinMeetingPage::onMeetingNumberChanged);

    qRegisterMetaType<KorvSDK::ZkTheLatestMeetingResult>("ZkTheLatestMeetingResult");
    qRegisterMetaType<KorvSDK::ZkScheduleEvent>("ZkScheduleEvent");
    connect(sdk, &KorvSdkAdaptor::sigLatestMeeting, this, &JoinMeetingPage::onLatestMeeting);
    connect(sdk, &KorvSdkAdaptor::sigScheduledEvent, this, &JoinMeetingPage::onScheduleEvent);

    setScheduleViewVisible(false);
    loadAVDefaultSetting();

    connect(ui->cb_mic, &QCheckBox::stateChanged, this, [](int state) {
        KorvSdkAdaptor::getInstance()->setJoinMeetingAudioStatus(state == Qt::Checked);
    });
    // A finished avatar changes nothing in the model, so the list has to be told to repaint. The
    // viewport is the receiver, and the connection ends with it.
    connect(ZkAvatarCache::instance(), &ZkAvatarCache::sigAvatarCacheFinished, ui->tvw_cdr->viewport(),
            QOverload<>::of(&QWidget::update));
}

JoinMeetingPage::~JoinMeetingPage()
{
    // Frees only the struct of pointers; the widgets it names are children of the page and go with
    // it.
    delete ui;
}

void JoinMeetingPage::initHistoryList()
{
    historyModel = new QStandardItemModel(ui->tvw_cdr);
    historyProxy = new QSortFilterProxyModel(ui->tvw_cdr);
    historyProxy->setSourceModel(historyModel);
    auto* delegate = new CallRecordItem(ui->tvw_cdr);
    ui->tvw_cdr->setModel(historyProxy);
    ui->tvw_cdr->setItemDelegate(delegate);
    // Makes Qt repaint the viewport when the mouse enters or leaves it.
    ui->tvw_cdr->viewport()->setAttribute(Qt::WA_Hover);
    connect(delegate, &CallRecordItem::callButtonClicked, this, &JoinMeetingPage::onItemDoubleClicked);
    connect(delegate, &CallRecordItem::itemClicked, this, &JoinMeetingPage::onItemClicked);
}

CallRecordItem* JoinMeetingPage::_listDelegate() const
{
    // Gives null if the view ever carries another kind of delegate, so callers have to check the
    // result.
    return qobject_cast<CallRecordItem*>(ui->tvw_cdr->itemDelegate());
}

bool JoinMeetingPage::isMuteCamera() const
{
    // A checked box means the camera is off; cb_mic follows the same sense, checked for muted.
    return ui->cb_camera->isChecked();
}

bool JoinMeetingPage::isMuteAudio() const
{
    return ui->cb_mic->isChecked();
}

void JoinMeetingPage::loadAVDefaultSetting()
{
    const bool camera = ZkJoinDefaults::cameraOff(true);
    ui->cb_camera->setCheckState(camera ? Qt::Checked : Qt::Unchecked);
    const bool mic = ZkJoinDefaults::micMuted(true);
    ui->cb_mic->setCheckState(mic ? Qt::Checked : Qt::Unchecked);
    // Sent directly because stateChanged stays silent when the box already has this state, and is
    // not yet connected during construction.
    KorvSdkAdaptor::getInstance()->setJoinMeetingAudioStatus(mic);
}

void JoinMeetingPage::clearMeetingNumber()
{
    // Clearing a filled field emits textChanged, so the list filter is lifted as well.
    ui->et_meeting_number->clear();
}

QSet<QWidget*> JoinMeetingPage::includeDragRegionWidgets() const
{
    return {ui->tv_title};
}

void JoinMeetingPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active);
}

// Rebuilds the list from scratch. Records keep their order, except that the user's own room goes
// to the top and appears once, with its last record. With R as the own number, the records A, R1,
// B, R2 end up as R2, A, B.
void JoinMeetingPage::onCallHistoryCallback(const QList<ZkCallRecord>& records)
{
    clearCDRModel();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const QString ownNumber = sdk->meetingRoomNumber();
    for (const ZkCallRecord& record : records) {
        ZkAvatarCache::instance()->cacheFromAvatarURL(record.avatarUrl);
        if (record.number == ownNumber) {
            removeFromMode(record.number);
            addToCDRModel(AddToHead, record);
        } else {
            addToCDRModel(AddToTail, record);
        }
    }
}

void JoinMeetingPage::clearCDRModel()
{
    // The filter goes together with the rows, so a fresh history starts out fully shown.
    historyModel->clear();
    historyProxy->setFilterRegExp(QString());
}

// Searches the source model, so a row hidden by the filter is found too. Only the first match is
// removed, and the loop ends there because the later rows have moved up by one.
void JoinMeetingPage::removeFromMode(const QString& number)
{
    for (int row = 0; row < historyModel->rowCount(); ++row) {
        const ZkCallRecord record = CallRecordItem::recordOf(historyModel->index(row, 0));
        if (record.number == number) {
            historyModel->removeRow(row);
            return;
        }
    }
}

void JoinMeetingPage::addToCDRModel(int placement, const ZkCallRecord& record)
{
    // Only the three placements 0 to 2 are accepted; with another value the record is not added.
    if (placement < AddToTail || placement > AddToSecond)
        return;
    // The proxy filters on the item's text, so joining name and number lets the user search by
    // either.
    auto* item = new QStandardItem(record.displayName + record.number);
    item->setData(QVariant::fromValue(record), CallRecordItem::RecordRole);
    // Otherwise a double click could open an editor on the row's text.
    item->setEditable(false);
    if (placement == AddToTail) {
        historyModel->appendRow(item);
        return;
    }
    // Fault mended: row 1 of an empty list does not exist; the model would
    // refuse the item and the record would be lost (and the item leaked).
    historyModel->insertRow(placement == AddToHead ? 0 : qMin(1, historyModel->rowCount()), item);
}

// Also asks for the next meeting, whose answer arrives later in onLatestMeeting. If the history
// has a record of this number, that record is moved to the top with the own-room marks; otherwise
// a record is built from the account's room data.
void JoinMeetingPage::userMeetingNumber(const QString& number)
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->requestingTheLatestMeetingInterFace();
    const QList<ZkCallRecord> history = sdk->currentCallHestoryList();
    // The record is taken by value because its direction and icon are changed for display, while
    // the history list stays as it was.
    for (ZkCallRecord record : history) {
        if (record.number != number)
            continue;
        removeFromMode(record.number);
        record.direction = kOwnRoomDirection;
        record.directionIcon = QImage(QLatin1String(kMyselfIcon));
        addToCDRModel(AddToHead, record);
        return;
    }
    ZkCallRecord own;
    const QString roomName = sdk->meetingRoomName();
    // A room without a name is shown under the account's display name.
    own.displayName = roomName.isEmpty() ? sdk->signedInAccount().displayName : roomName;
    own.number = sdk->meetingRoomNumber();
    own.direction = kOwnRoomDirection;
    own.kind = QStringLiteral("CONFERENCE");
    own.timeText = QTime::currentTime().toString(QStringLiteral("hh:mm"));
    own.isOwnRoom = true;
    own.kindIcon = QImage(QLatin1String(kOwnRoomIcon));
    own.directionIcon = QImage(QLatin1String(kMyselfIcon));
    // Removing the old row first keeps the room from being listed twice.
    removeFromMode(own.number);
    addToCDRModel(AddToHead, own);
}

void JoinMeetingPage::onMeetingNumberChanged(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The row count before filtering tells whether the filter changed the list. If "13" and "138"
    // match the same two rows, the proxy has nothing to report, yet the delegate has a new search
    // text, so the repaint is forced.
    const int rowsBefore = historyProxy->rowCount();
    if (CallRecordItem* delegate = _listDelegate())
        delegate->searchText(trimmed);
    historyProxy->setFilterRegExp(trimmed);
    if (historyProxy->rowCount() == rowsBefore)
        ui->tvw_cdr->viewport()->update();
}

void JoinMeetingPage::onItemClicked(const QModelIndex& index)
{
    currentRecord = CallRecordItem::recordOf(index);
    // Without the blocker the new text would run onMeetingNumberChanged and filter the list down
    // to the row just picked. As listeners to textChanged are skipped as well, the close button is
    // updated by a direct call.
    const QSignalBlocker blocker(ui->et_meeting_number);
    ui->et_meeting_number->setText(currentRecord.number);
    ui->et_meeting_number->updateCloseButtonState();
}

// Bound to the delegate's call button: it starts the meeting at once and leaves the number field
// untouched.
void JoinMeetingPage::onItemDoubleClicked(const QModelIndex& index)
{
    currentRecord = CallRecordItem::recordOf(index);
    _emitStart(currentRecord.number, QString(), currentRecord.displayName);
}

void JoinMeetingPage::onJoinMeetingClicked()
{
    const QString number = ui->et_meeting_number->text();
    // Both the button and the Return key lead here, so an empty field is answered with a hint.
    if (number.isEmpty()) {
        ZkToast::instance()->show(this, tr("请输入云会议号或终端号"), ZkToast::Info);
        return;
    }
    _emitStart(number, QString(), currentRecord.displayName);
}

void JoinMeetingPage::_emitStart(const QString& number, const QString& scheduleEventId, const QString& displayName)
{
    // The meeting window takes this page's choices, not the stored defaults.
    ZkCache::instance()->set(false, ZkCacheKey::useMicCameraMuteDefault());
    // Emitted after the flag is set, because a directly connected receiver runs inside this call
    // and must already find it.
    emit sigMeetingStart(number, scheduleEventId, displayName);
}

// The event's content does not matter; it only means that the next meeting may have changed.
// Events at 0, 1 and 2 seconds lead to one request at 3 seconds, and an event at 4 seconds leads
// to another at 7.
void JoinMeetingPage::onScheduleEvent(KorvSDK::ZkScheduleEvent event, bool live)
{
    Q_UNUSED(event);
    Q_UNUSED(live);
    UILogImpl("UI", 2, "%s", "onScheduleEvent");
    if (latestRequestPending)
        return;
    UILogImpl("UI", 2, "%s requestingTheLatestMeetingInterFace", "onScheduleEvent");
    latestRequestPending = true;
    // A burst of schedule changes costs one request.
    QTimer::singleShot(kLatestMeetingDelayMs, Qt::CoarseTimer, this, [this] {
        // Cleared before the request goes out, so an event arriving from now on schedules a new
        // one. The timer is bound to the page and does not fire once the page is gone.
        latestRequestPending = false;
        KorvSdkAdaptor::getInstance()->requestingTheLatestMeetingInterFace();
        UILogImpl("UI", 2, "%s recovery state", "onScheduleEvent");
    });
}

void JoinMeetingPage::onLatestMeeting(const KorvSDK::ZkTheLatestMeetingResult& resp)
{
    // Kept whole so that changeEvent can fill the labels again after a language change.
    latestMeeting = resp;
    const QString title = korvText(resp.text2);
    // A failed request and an answer without a title both count as no meeting, and the panel is
    // hidden.
    if (resp.resultCode != 0 || title.isEmpty()) {
        setScheduleViewVisible(false);
        return;
    }
    // Number and event id are kept for the enter button, which passes both on.
    latestMeetingNumber = korvText(resp.text4);
    latestScheduleEventId = korvText(resp.text5);
    ui->confNameLabel->setText(ZkPeerText::name(title));
    ui->confDuringLabel->setText(_getDisplayDuring(resp.value, latestEndMs(resp)));
    setScheduleViewVisible(true);
}

// The days are compared by calendar date, not by 24 hours: a meeting from 23:30 to 00:30 ends in
// "~ 00:30+1", while one from 09:00 to 10:00 ends in "~ 10:00".
QString JoinMeetingPage::_getDisplayDuring(qint64 startMs, qint64 endMs)
{
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(startMs);
    const QDateTime end = QDateTime::fromMSecsSinceEpoch(endMs);
    const QString first = start.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const QString second = end.toString(QStringLiteral("HH:mm"));
    if (start.daysTo(end) > 0)
        return QStringLiteral("%1 ~ %2+1").arg(first, second);
    return QStringLiteral("%1 ~ %2").arg(first, second);
}

// Connected through its name by setupUi, so the slot and the button have to be renamed together.
void JoinMeetingPage::on_confEnterBtn_clicked()
{
    if (latestMeetingNumber.isEmpty())
        return;
    _emitStart(latestMeetingNumber, latestScheduleEventId, QString());
}

void JoinMeetingPage::setScheduleViewVisible(bool visible)
{
    ui->scheduleView->setVisible(visible);
}

// The defaults are saved before a number is looked for, so they are kept even if no meeting
// starts. A typed number wins over the last picked row.
void JoinMeetingPage::onAVDefaultSettingDidChanged(bool saveToDB)
{
    if (saveToDB) {
        ZkJoinDefaults::instance()->setCameraOff(ui->cb_camera->isChecked());
        ZkJoinDefaults::instance()->setMicMuted(ui->cb_mic->isChecked());
    }
    QString number = ui->et_meeting_number->text();
    if (number.isEmpty())
        number = currentRecord.number;
    if (number.isEmpty()) {
        ZkToast::instance()->show(this, tr("请输入云会议号或终端号"), ZkToast::Info);
        return;
    }
    _emitStart(number, QString(), QString());
}

void JoinMeetingPage::onAudioDefaultDidChanged(bool isAudioMute)
{
    // A changed box also passes the new state to the SDK through the connection made in the
    // constructor.
    ui->cb_mic->setCheckState(isAudioMute ? Qt::Checked : Qt::Unchecked);
}

void JoinMeetingPage::onVideoDefaultDidChanged(bool isVideoMute)
{
    ui->cb_camera->setCheckState(isVideoMute ? Qt::Checked : Qt::Unchecked);
}

void JoinMeetingPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        if (latestMeeting.resultCode == 0) {
            // onLatestMeeting assigns its argument to latestMeeting, so it gets a copy instead of
            // a reference to that same member. The refill is needed because retranslateUi puts the
            // form's own texts back.
            const KorvSDK::ZkTheLatestMeetingResult copy = latestMeeting;
            onLatestMeeting(copy);
        }
    }
    BasePagerWidget::changeEvent(event);
}
