/*
 * Draws the notices, page buttons, share panel and in/out reminder laid over a meeting view.
 * m_notices holds one widget per NotifyType: addNotify and changeNotifyStyle build it through
 * _addItem, _relayout puts it into the notice layout, updateNotify edits it in place and _dropItem
 * takes it out. Each of the two recording notices has a one-second timer, started by addNotify and
 * stopped by removeNotify, whose ticks count the time and rewrite the notice through updateNotify.
 * Clicks only leave as signals; turning the page or sharing is up to the receivers.
 */
#include "meeting/MeetingNotifyWidget.h"

#include "meeting/InoutReminderView.h"
#include "ui_MeetingNotifyWidget.h"

#include "app/ZkResourceManager.h"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QtMath>

namespace {
constexpr int kNotifyMaxItems = 9;
const char kNotifyLabelTitle[] = "labelTitle";
const char kNotifyButtonTitle[] = "buttonTitle";
const char kNotifyIconName[] = "iconName";
const QString kNotifyRedPoint = QStringLiteral(":res/Common/redpoint.png");

QString nextPageStyle(int paddingTop)
{
    return QStringLiteral("QToolButton{background: #CC000000;border-radius: 3px;color: rgba(255, 255, 255, 0.8);"
                          "font-size: 12px;qproperty-icon: url(:/res/meeting/turning_page_next.png);"
                          "qproperty-iconSize: 24px 24px;padding-top: %1px;}"
                          "QToolButton:hover{background: #CC3876FF;}")
        .arg(paddingTop);
}
} // namespace

MeetingNotifyWidget::MeetingNotifyWidget(QWidget* parent, bool pageButtonsLocked)
    : QWidget(parent)
    , m_ui(new Ui::MeetingNotifyWidget)
    , m_pageButtonsLocked(pageButtonsLocked)
{
    m_ui->setupUi(this);
    ZkResourceManager::registerResource(QStringLiteral("ZaZozevuvazu.rcc"));
    setAttribute(Qt::WA_TranslucentBackground);
    // A plain QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    QFile style(QStringLiteral(":/stylesheet/style_meeting_notification.qss"));
    if (style.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(style.readAll()));
    m_ui->bt_pre_home->hide();
    // Twelve pixels scaled by the screen's ratio at construction: a ratio of 1.5 gives 18.
    const int iconSide = qRound(12 * devicePixelRatioF());
    m_ui->bt_next_page->setIconSize(QSize(iconSide, iconSide));
    m_ui->bt_pre_page->setIconSize(QSize(iconSide, iconSide));
    m_ui->bt_next_page->setStyleSheet(nextPageStyle(5));
    connect(m_ui->bt_next_page, &QToolButton::clicked, this, &MeetingNotifyWidget::sigNextPageClicked);
    connect(m_ui->bt_pre_page, &QToolButton::clicked, this, &MeetingNotifyWidget::sigPrePageClicked);
    connect(m_ui->bt_pre_home, &QToolButton::clicked, this, &MeetingNotifyWidget::sigPreHomeClicked);
    connect(m_ui->share_button, &QPushButton::clicked, this, &MeetingNotifyWidget::sigContentShareClicked);
    // The background belongs to this widget and sits in no layout, so resizeEvent has to size it
    // and keep it behind the other children.
    m_shareBackground = new QLabel(this);
    m_shareBackground->setPixmap(QPixmap(QStringLiteral(":/res/meeting/layout_item_background.png")));
    m_shareBackground->setScaledContents(true);
    m_shareBackground->lower();
    m_shareBackground->hide();
    m_ui->status_label->hide();
    m_ui->share_button->hide();
    m_localTimer = new QTimer(this);
    m_localTimer->setInterval(1000);
    connect(m_localTimer, &QTimer::timeout, this, &MeetingNotifyWidget::onLocalRecordTimerEvent);
    m_cloudTimer = new QTimer(this);
    m_cloudTimer->setInterval(1000);
    connect(m_cloudTimer, &QTimer::timeout, this, &MeetingNotifyWidget::onCloudRecordTimerEvent);
}

MeetingNotifyWidget::~MeetingNotifyWidget()
{
    // Setting an invalid QVariant removes the dynamic property, so the parent does not keep it
    // after this widget is gone.
    if (QWidget* parent = parentWidget())
        parent->setProperty("zk.video.proxy.widget", QVariant());
    delete m_ui;
}

QWidget* MeetingNotifyWidget::getNoticeWidget() const
{
    return m_ui->wgt_notice;
}

// Default text or icon path for a type, used by _addItem where the caller gave none. A key that is
// neither the label's nor the button's counts as the icon's. Types without a case, such as
// NotifyCommonHint, come out empty and get their text through updateNotify.
QString MeetingNotifyWidget::_displayInfo(NotifyType type, const char* key) const
{
    const QLatin1String which(key);
    const bool label = which == QLatin1String(kNotifyLabelTitle);
    const bool button = which == QLatin1String(kNotifyButtonTitle);
    switch (type) {
    case NotifyLocalRecord:
        return label ? tr("本地录制 00:00:00") : button ? QString() : kNotifyRedPoint;
    case NotifyCloudRecord:
        return label ? tr("云端录制 ") : button ? QString() : kNotifyRedPoint;
    case NotifyMainVenue:
        return label ? tr("主会场模式") : QString();
    case NotifyMuteSpeaker:
        return label ? tr("您已被主持人禁止收听")
                     : button ? QString() : QStringLiteral(":res/meeting/volume_mute_speaker.png");
    case NotifyScreenLocked:
        return label ? tr("主屏已锁定") : button ? tr(" 解锁 ") : QString();
    default:
        return QString();
    }
}

void MeetingNotifyWidget::addNotify(NotifyType type)
{
    // A type that is already showing is left alone, so a repeated call neither resets its text nor
    // restarts its timer.
    if (m_notices.contains(type))
        return;
    switch (type) {
    case NotifyLocalRecord:
    case NotifyCloudRecord:
    case NotifyMuteSpeaker:
        _addItem(type, NotifyStyleIcon);
        break;
    case NotifyCommonHint:
    case NotifyApplySpeak:
    case NotifyScreenLocked:
        _addItem(type, NotifyStyleButton);
        break;
    case NotifyMainVenue:
        _addItem(type, NotifyStyleText);
        break;
    default:
        return;
    }
    if (type == NotifyLocalRecord)
        m_localTimer->start();
    else if (type == NotifyCloudRecord)
        m_cloudTimer->start();
}

// Builds the widget for one notice and records it under its type. Empty arguments are filled from
// _displayInfo. The caller makes sure the type is not in m_notices yet, because insert would
// replace the entry and leave the former widget in the layout.
void MeetingNotifyWidget::_addItem(NotifyType type, NotifyStyle style, QString label, QString button, QString icon)
{
    if (m_notices.size() >= kNotifyMaxItems)
        return;
    if (label.isEmpty())
        label = _displayInfo(type, kNotifyLabelTitle);
    if (button.isEmpty())
        button = _displayInfo(type, kNotifyButtonTitle);
    if (icon.isEmpty())
        icon = _displayInfo(type, kNotifyIconName);
    auto* item = new QWidget(this);
    auto* layout = new QHBoxLayout(item);
    layout->setContentsMargins(6, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignVCenter);
    if (style == NotifyStyleText) {
        auto* text = new QLabel(label, item);
        // Fault mended: a notice's label takes names and texts from the service
        // (a speaking request's name), which a label left to guess read as markup.
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        text->setStyleSheet(QStringLiteral(
            "QLabel{ background:rgba(0, 0, 0, 0.6);border-radius: 3px; color: white;font-size: 14px; padding: 9px;}"));
        layout->addWidget(text);
    } else if (style == NotifyStyleButton) {
        auto* background = new QWidget(item);
        background->setObjectName(QStringLiteral("notifyBackground"));
        background->setStyleSheet(QStringLiteral("QWidget{background:#99000000;border-radius: 3px;}"));
        auto* inner = new QHBoxLayout(background);
        inner->setAlignment(Qt::AlignVCenter);
        inner->setContentsMargins(12, 6, 12, 6);
        inner->setSpacing(12);
        auto* text = new QLabel(label, background);
        text->setObjectName(QStringLiteral("notifyTextLabel"));
        // Fault mended: outside text in a notice was read as markup (see the text look).
        text->setTextFormat(Qt::PlainText);
        text->setAttribute(Qt::WA_TranslucentBackground);
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        text->setStyleSheet(QStringLiteral("QLabel{color: white;font-size: 14px;}"));
        auto* action = new QToolButton(background);
        action->setObjectName(QStringLiteral("notifyTextButton"));
        action->setFixedSize(56, 20);
        action->setText(button);
        action->setStyleSheet(QStringLiteral(
            "QToolButton{background: rgba(56, 118, 255, 1);border-radius: 3px;color: white;font-size: 12px;}"));
        action->adjustSize();
        // The type is captured by value, so one signal serves the buttons of all notices and tells
        // the receiver which one was clicked.
        connect(action, &QToolButton::clicked, this, [this, type] { emit sigNotifyBtnClicked(type); });
        inner->addWidget(text);
        inner->addWidget(action);
        layout->addWidget(background);
    } else if (style == NotifyStyleIcon) {
        auto* background = new QWidget(item);
        background->setObjectName(QStringLiteral("notifyBackground"));
        // The id selector limits the rounded background to this widget; a plain QWidget selector
        // would match the children as well.
        background->setStyleSheet(QStringLiteral("#notifyBackground{background:#99000000;border-radius: 3px;}"));
        auto* inner = new QHBoxLayout(background);
        inner->setAlignment(Qt::AlignVCenter);
        inner->setContentsMargins(12, 6, 12, 6);
        inner->setSpacing(5);
        // A tool button serves as the picture, with no click connected. updateNotify looks for a
        // QToolButton, so this is also what the recording timers blink.
        auto* iconButton = new QToolButton(background);
        iconButton->setStyleSheet(QStringLiteral("QToolButton{border:0px;}"));
        iconButton->setIcon(QIcon(icon));
        // The recording dot has a fixed size, so the text beside it stays in place while the icon
        // blinks.
        if (type == NotifyLocalRecord || type == NotifyCloudRecord)
            iconButton->setFixedSize(8, 8);
        auto* text = new QLabel(label, background);
        // Fault mended: outside text in a notice was read as markup (see the text look).
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        text->setStyleSheet(QStringLiteral("QLabel{border-radius: 3px;color: white;font-size: 14px;}"));
        inner->addWidget(iconButton);
        inner->addWidget(text);
        layout->addWidget(background);
    } else {
        // An unknown style leaves no trace: the half-built widget goes before it reaches
        // m_notices.
        delete item;
        return;
    }
    layout->addStretch();
    // The entry must be in the map before _relayout, which finds new widgets by walking m_notices.
    m_notices.insert(type, item);
    _relayout();
}

// Adds only the widgets the layout does not hold yet. Notices already shown keep their places, and
// a new one goes to the end.
void MeetingNotifyWidget::_relayout()
{
    for (auto it = m_notices.constBegin(); it != m_notices.constEnd(); ++it) {
        if (m_ui->noticeLayout->indexOf(it.value()) < 0) {
            m_ui->noticeLayout->addWidget(it.value());
            it.value()->show();
        }
    }
}

void MeetingNotifyWidget::_dropItem(NotifyType type)
{
    // take gives null for a type that is not showing, so dropping it twice does no harm.
    QWidget* item = m_notices.take(type);
    if (item) {
        item->setParent(nullptr);
        item->hide();
        m_ui->noticeLayout->removeWidget(item);
        // Deletion waits for the event loop, because the call may come from a click on this
        // notice's own button, whose signal is still being delivered.
        item->deleteLater();
    }
    _relayout();
}

// Besides dropping the notice, this stops its timer and sets the count back, so the next recording
// starts from 00:00:00. changeNotifyStyle calls _dropItem directly instead, which lets a running
// count go on.
void MeetingNotifyWidget::removeNotify(NotifyType type)
{
    _dropItem(type);
    if (type == NotifyLocalRecord) {
        m_localTimer->stop();
        m_localTime = QTime(0, 0, 0);
    } else if (type == NotifyCloudRecord) {
        m_cloudTimer->stop();
        m_cloudTime = QTime(0, 0, 0);
    }
}

// Empty arguments mean "leave as it is", and a type that is not showing is ignored. The label and
// button are found by class, not by name, so this works for each style; a text notice has no
// button and ends after its label.
void MeetingNotifyWidget::updateNotify(NotifyType type, const QString& label, const QString& buttonText,
                                       const QString& iconPath)
{
    QWidget* item = m_notices.value(type);
    if (!item)
        return;
    if (!label.isEmpty()) {
        if (auto* text = item->findChild<QLabel*>())
            text->setText(label);
    }
    auto* button = item->findChild<QToolButton*>();
    if (!button)
        return;
    if (!buttonText.isEmpty())
        button->setText(buttonText);
    if (!iconPath.isEmpty())
        button->setIcon(QIcon(iconPath));
}

// The notice is built again from the defaults and moves to the end of the layout. Text set earlier
// through updateNotify is lost until the next update; for a recording that is the next tick.
void MeetingNotifyWidget::changeNotifyStyle(NotifyType type, NotifyStyle style)
{
    _dropItem(type);
    if (style == NotifyStyleButton || style == NotifyStyleIcon || style == NotifyStyleText)
        _addItem(type, style);
}

void MeetingNotifyWidget::onNotificationChanged(NotifyMode mode, bool on, const QString&)
{
    switch (mode) {
    case NotifyModeNextPage:
        if (m_ui->bt_next_page->isVisible() != on)
            m_ui->bt_next_page->setVisible(on);
        break;
    case NotifyModePrePage:
        if (m_ui->bt_pre_page->isVisible() != on)
            m_ui->bt_pre_page->setVisible(on);
        break;
    case NotifyModeInOutReminder:
        // This mode can only hide the reminder, whatever the flag says; showing it goes through
        // onInOutReminder.
        if (m_reminder && m_reminder->isVisible())
            m_reminder->hide();
        break;
    case NotifyModeMainVenue:
        if (on)
            addNotify(NotifyMainVenue);
        else
            removeNotify(NotifyMainVenue);
        break;
    default:
        break;
    }
}

void MeetingNotifyWidget::reset()
{
    for (QWidget* item : qAsConst(m_notices)) {
        item->setParent(nullptr);
        item->hide();
        m_ui->noticeLayout->removeWidget(item);
        item->deleteLater();
    }
    m_notices.clear();
    m_ui->bt_next_page->hide();
    m_ui->bt_pre_page->hide();
    m_ui->bt_pre_home->hide();
    if (m_reminder) {
        m_reminder->hide();
        m_ui->verticalLayout_4->removeWidget(m_reminder);
        m_reminder->deleteLater();
        // With the pointer cleared, the next onInOutReminder builds a new view instead of using
        // the one awaiting deletion.
        m_reminder = nullptr;
    }
}

void MeetingNotifyWidget::onInOutReminder(const QString& name, const QString& kind)
{
    if (!m_reminder) {
        m_reminder = new InoutReminderView(this);
        m_ui->verticalLayout_4->addWidget(m_reminder);
    }
    m_reminder->loadInoutData(name, kind);
    // A newly created view counts as hidden too, so the first call also shows and refreshes it.
    // While it is showing, only its data is loaded.
    if (m_reminder->isHidden()) {
        m_reminder->show();
        m_reminder->refreshReminder();
    }
}

void MeetingNotifyWidget::onRecordStateChanged(const KorvSDK::ZkCloudRecordState& state)
{
    const int value = int(state);
    // States 1, 2 and 4 keep the cloud notice, and any other removes it and resets its count.
    // Going from 1 to 2 changes nothing at once: the title follows m_cloudState at the next tick.
    if (value == 1 || value == 2 || value == 4)
        addNotify(NotifyCloudRecord);
    else
        removeNotify(NotifyCloudRecord);
    m_cloudState = value;
}

void MeetingNotifyWidget::onLocalRecordTimerEvent()
{
    // Counts ticks rather than reading a clock, and QTime wraps from 23:59:59 to 00:00:00.
    m_localTime = m_localTime.addSecs(1);
    const QString title = QStringLiteral("%1 %2").arg(tr("本地录制"), m_localTime.toString(QStringLiteral("hh:mm:ss")));
    // Even seconds show the red point and odd ones a blank: 00:00:01 is blank, 00:00:02 red. The
    // blank is a space because updateNotify skips an empty path and would leave the red point on.
    updateNotify(NotifyLocalRecord, title, QString(),
                 m_localTime.second() % 2 == 0 ? kNotifyRedPoint : QStringLiteral(" "));
}

void MeetingNotifyWidget::onCloudRecordTimerEvent()
{
    m_cloudTime = m_cloudTime.addSecs(1);
    QString title = tr("云端录制 ");
    // Only state 1 shows the running time; 2 and 4 put a fixed word in its place, while the icon
    // goes on blinking.
    if (m_cloudState == 1)
        title += m_cloudTime.toString(QStringLiteral("hh:mm:ss"));
    else if (m_cloudState == 2)
        title += tr("暂停中");
    else if (m_cloudState == 4)
        title += tr("录制中");
    updateNotify(NotifyCloudRecord, title, QString(),
                 m_cloudTime.second() % 2 == 0 ? kNotifyRedPoint : QStringLiteral(" "));
}

void MeetingNotifyWidget::onPreButton(bool show)
{
    // The lock only refuses to show the button; a request to hide it still goes through.
    // onNextButton keeps the same rule.
    if (show && m_pageButtonsLocked)
        return;
    m_ui->bt_pre_page->setVisible(show);
}

void MeetingNotifyWidget::onNextButton(bool show)
{
    if (show && m_pageButtonsLocked)
        return;
    m_ui->bt_next_page->setVisible(show);
}

void MeetingNotifyWidget::setNextButtontype(Qt::ToolButtonStyle style)
{
    m_ui->bt_next_page->setToolButtonStyle(style);
    // Text under the icon needs a taller button, 68 pixels with a top padding of 14; other styles
    // get 48 and 5.
    const bool tall = style == Qt::ToolButtonTextUnderIcon;
    m_ui->bt_next_page->setFixedSize(52, tall ? 68 : 48);
    m_ui->bt_next_page->setStyleSheet(nextPageStyle(tall ? 14 : 5));
}

void MeetingNotifyWidget::setNextButtonText(const QString& text)
{
    m_ui->bt_next_page->setText(text);
}

void MeetingNotifyWidget::setPreHomeButton(bool shown)
{
    m_ui->bt_pre_home->setVisible(shown);
}

// Switches the share panel between its stop look and its start look, where the status label is
// visible as well. Each call shows the button and background again, but while m_locked is set the
// panel stays as it is.
void MeetingNotifyWidget::setShareStatus(bool sharing)
{
    if (m_locked)
        return;
    m_ui->share_button->show();
    m_shareBackground->show();
    if (sharing) {
        m_ui->share_button->setText(tr("结束共享"));
        m_ui->share_button->setStyleSheet(
            QStringLiteral("QPushButton{background-color: #FF6666; border-radius: 3px;color: #FFFFFF;}"));
        m_ui->status_label->hide();
    } else {
        m_ui->share_button->setText(tr("开始共享"));
        m_ui->share_button->setStyleSheet(
            QStringLiteral("QPushButton{background-color: #44B5FF; border-radius: 3px;color: #FFFFFF;}"));
        m_ui->status_label->show();
        m_ui->status_label->setStyleSheet(QStringLiteral("QLabel{font-size: 20px;color: #FFFFFF;line-height: 32px;}"));
    }
}

void MeetingNotifyWidget::updateContentAndWhiteboardState(bool contentDisabled, bool whiteboardDisabled)
{
    m_contentDisabled = contentDisabled;
    m_whiteboardDisabled = whiteboardDisabled;
    // The button is disabled only when both ways of sharing are. With just one disabled it stays
    // enabled and goes back to the start look through setShareStatus(false).
    const bool both = contentDisabled && whiteboardDisabled;
    if (both)
        m_ui->share_button->setStyleSheet(
            QStringLiteral("QPushButton{background-color: rgb(199, 218, 255); border-radius: 3px;color: #FFFFFF;}"));
    else
        setShareStatus(false);
    m_ui->share_button->setEnabled(!both);
}

void MeetingNotifyWidget::setContentShareHidden(bool hidden)
{
    // The background is a child of this widget, not of contentShare_widget, so it has to be hidden
    // separately.
    m_shareBackground->setHidden(hidden);
    m_ui->contentShare_widget->setHidden(hidden);
}

void MeetingNotifyWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_shareBackground->setGeometry(rect());
    m_shareBackground->lower();
}

void MeetingNotifyWidget::closeEvent(QCloseEvent* event)
{
    // m_closed stays true until the next showEvent; merely hiding the widget does not set it.
    m_closed = true;
    QWidget::closeEvent(event);
}

void MeetingNotifyWidget::showEvent(QShowEvent* event)
{
    m_closed = false;
    QWidget::showEvent(event);
}
