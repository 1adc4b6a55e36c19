#include "home/ShareScreenPage.h"

#include "app/UILog.h"
#include "home/HomeResources.h"
#include "home/ShareScreenItemDelegate.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/widgets/ZkToast.h"

#include "ui_ShareScreenPage.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QListView>
#include <QStandardItemModel>

namespace {
const char kShareArrowDown[] = ":/res/home/ic_arrow_down.png";
const char kShareArrowDownHover[] = ":/res/home/ic_arrow_down_hover.png";
const char kShareArrowUp[] = ":/res/home/ic_arrow_up.png";
const char kShareArrowUpHover[] = ":/res/home/ic_arrow_up_hover.png";
constexpr int kMobileNumberRefused = 1008;
constexpr int kServiceNumberRefused = 1009;
constexpr int kShareListHeight = 150;
} // namespace

ShareScreenPage::ShareScreenPage(QWidget* parent)
    : BasePagerWidget(parent)
    , ui(new Ui::ShareScreenPage)
{
    HomeResources::ensureLoaded();
    qRegisterMetaType<RecentMeetingInfo>("RecentMeetingInfo");
    qRegisterMetaType<MeetingStartType>("MeetingStartType");
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_screen_share.qss")));
    ui->number_lineEdit->setPlaceholderText(tr("请输入云会议号或终端号"));

    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigCallHistory, this, &ShareScreenPage::onCallHistoryCallback);
    onCallHistoryCallback(sdk->currentCallHestoryList());
    connect(ui->number_lineEdit, &QLineEdit::textChanged, this, &ShareScreenPage::textChanged);
    if (auto* home = qobject_cast<HomeWidget*>(parent))
        connect(home, &HomeWidget::sigStackCurrentIndexChanged, this, &ShareScreenPage::homeStackCurrentIndexChanged);
    connect(ui->number_lineEdit, &QLineEdit::returnPressed, this, &ShareScreenPage::on_pushButton_clicked);
    _setArrow(false);
}

ShareScreenPage::~ShareScreenPage()
{
    delete ui;
}

QSet<QWidget*> ShareScreenPage::includeDragRegionWidgets() const
{
    return {ui->tv_title};
}

void ShareScreenPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active)
}

void ShareScreenPage::_setArrow(bool open)
{
    ui->arrow_buttton->setIcon(QLatin1String(open ? kShareArrowUp : kShareArrowDown));
    ui->arrow_buttton->setHoverIcon(QLatin1String(open ? kShareArrowUpHover : kShareArrowDownHover));
}

void ShareScreenPage::onCallHistoryCallback(const QList<ZkCallRecord>& records)
{
    UILogImpl("UI", 2, "%s %d", "onCallHistoryCallback", records.size());
    if (records.isEmpty())
        return;
    m_recentMeetings.clear();
    for (const ZkCallRecord& record : records)
        m_recentMeetings.append({record.number, record.displayName});
}

void ShareScreenPage::_appendRow(QStandardItemModel* model, const RecentMeetingInfo& entry) const
{
    auto* item = new QStandardItem;
    item->setData(QVariant::fromValue(entry), Qt::UserRole + 1);
    model->appendRow(item);
}

void ShareScreenPage::textChanged(const QString& text)
{
    m_filterText = text;
    if (!text.isEmpty()) {
        _setArrow(false);
        auto* model = new QStandardItemModel;
        UILogImpl("UI", 2, "%s %d", "textChanged", m_recentMeetings.size());
        for (const RecentMeetingInfo& entry : m_recentMeetings) {
            if (entry.number.contains(text) || entry.displayName.contains(text))
                _appendRow(model, entry);
        }
        if (model->rowCount() > 0) {
            showListView(model);
            return;
        }
        // Fault mended: an empty model was left to grow the client; it is freed.
        delete model;
    }
    hiddenListView();
}

void ShareScreenPage::on_arrow_buttton_clicked()
{
    if (m_recentView) {
        hiddenListView();
        return;
    }
    _setArrow(true);
    auto* model = new QStandardItemModel;
    UILogImpl("UI", 2, "%s %d", "on_arrow_buttton_clicked", m_recentMeetings.size());
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const QString ownNumber = sdk->meetingRoomNumber();
    _appendRow(model, {ownNumber, sdk->meetingRoomName()});
    for (const RecentMeetingInfo& entry : m_recentMeetings) {
        if (entry.number != ownNumber)
            _appendRow(model, entry);
    }
    showListView(model);
}

void ShareScreenPage::showListView(QStandardItemModel* model)
{
    if (!m_recentView) {
        m_recentView = new QListView(this);
        m_recentView->setStyleSheet(QStringLiteral("QListView{border:none}"));
        m_recentView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* shadow = new QGraphicsDropShadowEffect(m_recentView);
        shadow->setOffset(0, 0);
        shadow->setColor(QColor(QStringLiteral("#4D000000")));
        shadow->setBlurRadius(10);
        m_recentView->setGraphicsEffect(shadow);
        auto* delegate = new ShareScreenA::MuItemDelegate(this);
        m_recentView->setItemDelegate(delegate);
        m_recentView->viewport()->setAttribute(Qt::WA_Hover);
        m_recentView->viewport()->setCursor(Qt::PointingHandCursor);
        const QPoint corner = ui->frame->mapTo(this, QPoint(0, 0)) + QPoint(0, ui->frame->height() + 4);
        m_recentView->setGeometry(QRect(corner, QSize(ui->frame->width(), delegate->scaleValue(kShareListHeight))));
        m_recentView->show();
        connect(m_recentView, &QListView::clicked, this, &ShareScreenPage::listViewClick);
    }
    // Fault mended: a model is built at every keystroke; left without an owner
    // none was ever freed and the client grew for as long as it ran. The page
    // owns the shown one and lets the one it replaces go.
    QAbstractItemModel* previous = m_recentView->model();
    model->setParent(this);
    m_recentView->setModel(model);
    if (previous && previous->parent() == this)
        previous->deleteLater();
}

void ShareScreenPage::hiddenListView()
{
    _setArrow(false);
    if (!m_recentView)
        return;
    m_recentView->hide();
    m_recentView->deleteLater();
    m_recentView = nullptr;
}

void ShareScreenPage::listViewClick(const QModelIndex& index)
{
    const RecentMeetingInfo entry = index.data(Qt::UserRole + 1).value<RecentMeetingInfo>();
    ui->number_lineEdit->setText(entry.number);
    ui->number_lineEdit->setFocus(Qt::OtherFocusReason);
    hiddenListView();
}

void ShareScreenPage::on_pushButton_clicked()
{
    const QString number = ui->number_lineEdit->text();
    if (number.isEmpty()) {
        ZkToast::instance()->show(this, tr("请输入云会议号或终端号"), ZkToast::Info, QString());
        return;
    }
    emit sigMeetingStart(number, MeetingStartTypeStart);
    ui->number_lineEdit->clear();
    _listen(true);
}

void ShareScreenPage::_listen(bool on)
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    m_listening = on;
    if (on)
        connect(sdk, &KorvSdkAdaptor::sigCallError, this, &ShareScreenPage::onCallError);
    else
        disconnect(sdk, &KorvSdkAdaptor::sigCallError, this, &ShareScreenPage::onCallError);
}

void ShareScreenPage::onCallError(int error)
{
    if (error == kMobileNumberRefused) {
        emit sigMeetingStart(QString(), MeetingStartTypeRefused);
        ZkToast::instance()->show(this, tr("暂不支持与手机号共享桌面,请重新输入云会议室号或终端号"), ZkToast::Info,
                                  QString());
    } else if (error == kServiceNumberRefused) {
        emit sigMeetingStart(QString(), MeetingStartTypeRefused);
        ZkToast::instance()->show(this, tr("暂不支持与特服号共享桌面，请重新输入云会议号或终端号"), ZkToast::Info,
                                  QString());
    }
    _listen(false);
}

void ShareScreenPage::homeStackCurrentIndexChanged(int outStackIndex, int confStackIndex)
{
    if (outStackIndex == 0 && confStackIndex == 1)
        return;
    ui->number_lineEdit->clear();
    hiddenListView();
}

void ShareScreenPage::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    hiddenListView();
}

void ShareScreenPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        if (ui->number_lineEdit->text().isEmpty())
            ui->number_lineEdit->setPlaceholderText(tr("请输入云会议号或终端号"));
    }
    QWidget::changeEvent(event);
}
