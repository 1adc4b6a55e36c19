/*
 * Lets the user open the host console for a typed, recently called or own meeting number. Call
 * records fill m_historyModel; a proxy filters them by the typed text, and the drop-down list
 * paints them through HostMeetingItem. Choosing a number leads to _requestConsole, which asks the
 * SDK for an address, and onHostMeetingUrl then opens the console window with a title from
 * _titleFor. clearData builds the list, model and proxy in the constructor, and later handlers
 * rely on them.
 */
#include "home/HostMeetingPage.h"

#include "home/HomeResources.h"
#include "home/HostMeetingItem.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/widgets/ZkToast.h"
#include "web/CompereWindow.h"

#include "ui_HostMeetingPage.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QListView>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {
constexpr int kHostListHeight = 182;
constexpr int kHostNameWidth = 410;
} // namespace

HostMeetingPage::HostMeetingPage(QWidget* parent)
    : BasePagerWidget(parent)
    , ui(new Ui::HostMeetingPage)
{
    HomeResources::ensureLoaded();
    ui->setupUi(this);
    // The room's name and number come from the service: never markup.
    ui->self_conf_name->setTextFormat(Qt::PlainText);
    ui->self_conf_num->setTextFormat(Qt::PlainText);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_conf_hostmeeting.qss")));
    clearData();
    // Qt needs the type registered to carry it through queued signal connections.
    qRegisterMetaType<KorvSDK::ZkCloudMeetingRoomResult>("ZkCloudMeetingRoomResult");

    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigCallHistory, this, &HostMeetingPage::onCallHistoryCallback);
    // The signal reports later changes only, so the list the SDK already holds is loaded here.
    onCallHistoryCallback(sdk->currentCallHestoryList());
    connect(ui->number_input, &QLineEdit::textChanged, this, &HostMeetingPage::onTextChanged);
    connect(ui->input_host_btn, &QPushButton::clicked, this, &HostMeetingPage::onHostMeeting);
    connect(ui->list_host_btn, &QPushButton::clicked, this, &HostMeetingPage::onHostMineMeeting);
    connect(sdk, &KorvSdkAdaptor::sigMeetingRoomConfig, this, &HostMeetingPage::onConfConfigJson);
    onUpdateUserProfile();
    refreshMeetingnNumber();
    _setArrow(false);
}

HostMeetingPage::~HostMeetingPage()
{
    delete ui;
    // The view goes before its delegate, which it uses but does not own. The delegate and the
    // console window were created without a parent, so they have to be deleted here.
    delete m_historyView;
    delete m_historyDelegate;
    delete compereWindow.data();
}

void HostMeetingPage::refreshMeetingnNumber()
{
    ui->self_conf_num->setText(KorvSdkAdaptor::getInstance()->meetingRoomNumber());
}

QSet<QWidget*> HostMeetingPage::includeDragRegionWidgets() const
{
    return {ui->title_label};
}

void HostMeetingPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active)
}

bool HostMeetingPage::isCompereWindowVisible()
{
    return compereWindow && compereWindow->isVisible();
}

void HostMeetingPage::hideCompereWindow()
{
    if (compereWindow)
        compereWindow->hide();
}

CompereWindow* HostMeetingPage::getCompereWindow()
{
    return compereWindow;
}

// The pointer is cleared at once although deletion waits for the event loop, so an
// openCompereWindow call in between creates a new window instead of reusing the dying one.
void HostMeetingPage::hideAndResetCompereWindow()
{
    if (!compereWindow)
        return;
    compereWindow->hide();
    compereWindow->reset();
    compereWindow->deleteLater();
    compereWindow = nullptr;
}

// Only forgets the window; hideAndResetCompereWindow is the method that schedules its deletion.
void HostMeetingPage::destroyCompereWindow()
{
    compereWindow = nullptr;
}

void HostMeetingPage::openCompereWindow(const QString& title, const QString& url)
{
    if (!compereWindow)
        compereWindow = new CompereWindow(nullptr);
    compereWindow->loadCompere(title, url);
}

// Builds the list on the first call and returns the same one afterwards. The early return also
// keeps the signals from being connected twice.
QListView* HostMeetingPage::listView()
{
    if (m_historyView)
        return m_historyView;
    m_historyView = new QListView(this);
    m_historyView->setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_host_listview.qss")));
    m_historyView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_historyDelegate = new HostMeetingItem(nullptr);
    m_historyView->setItemDelegate(m_historyDelegate);
    m_historyView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_historyView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hover tracking makes the viewport repaint under the mouse, which the delegate needs for its
    // hover background.
    m_historyView->viewport()->setAttribute(Qt::WA_Hover);
    auto* shadow = new QGraphicsDropShadowEffect(m_historyView);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(20);
    shadow->setColor(QColor(0, 0, 0, 66));
    m_historyView->setGraphicsEffect(shadow);
    m_historyView->hide();
    ui->historyBtn->setChecked(false);
    connect(m_historyView, &QListView::clicked, this, &HostMeetingPage::onListViewDidClicked);
    connect(ui->historyBtn, &QPushButton::clicked, this, &HostMeetingPage::setListViewVisible);
    return m_historyView;
}

// The model and proxy are created once and then only emptied. The filter is reset too, so a new
// set of records starts unfiltered.
void HostMeetingPage::clearData()
{
    if (!m_historyModel)
        m_historyModel = new QStandardItemModel(this);
    if (!m_historyProxy) {
        QListView* view = listView();
        m_historyProxy = new QSortFilterProxyModel(view);
        m_historyProxy->setSourceModel(m_historyModel);
        view->setModel(m_historyProxy);
    }
    m_historyProxy->setFilterRegExp(QString());
    m_historyModel->clear();
}

void HostMeetingPage::onCallHistoryCallback(const QList<ZkCallRecord>& records)
{
    clearData();
    for (const ZkCallRecord& record : records) {
        // The proxy filters on this display text, so joining name and number lets typed text match
        // either. Ann with 123 becomes Ann123, which both nn and 12 find.
        auto* item = new QStandardItem(record.displayName + record.number);
        // The delegate, onListViewDidClicked and _titleFor read the record back under this role.
        item->setData(QVariant::fromValue(record), Qt::UserRole + 1);
        m_historyModel->appendRow(item);
    }
}

void HostMeetingPage::_setArrow(bool open)
{
    ui->historyBtn->setIcon(QStringLiteral(":/res/home/ic_arrow_%1.png").arg(QLatin1String(open ? "up" : "down")));
    ui->historyBtn->setHoverIcon(
        QStringLiteral(":/res/home/ic_arrow_%1_hover.png").arg(QLatin1String(open ? "up" : "down")));
}

// Called by the history button and by code alike, so the button state is aligned first. setChecked
// does not emit clicked, so this does not call itself again.
void HostMeetingPage::setListViewVisible(bool visible)
{
    if (ui->historyBtn->isChecked() != visible)
        ui->historyBtn->setChecked(visible);
    QListView* view = listView();
    if (view->isVisible() == visible)
        return;
    if (visible && m_historyProxy->rowCount() > 0) {
        const QSize size(ui->inputView->width(), kHostListHeight);
        view->setMaximumSize(size);
        view->resize(size);
        // The list is a child of the page, hence the mapping to page coordinates. With an input 40
        // high it starts 43 below the input's top, a gap of 3.
        view->move(ui->inputView->mapTo(this, QPoint(0, ui->inputView->height() + 3)));
        view->show();
        _setArrow(true);
        return;
    }
    view->hide();
    _setArrow(false);
}

void HostMeetingPage::onTextChanged(const QString& arg)
{
    if (!m_historyProxy)
        return;
    const int rowsBefore = m_historyProxy->rowCount();
    // The delegate gets the text before the filter changes, so rows repainted by the filter
    // already use the new highlight.
    m_historyDelegate->searchText(arg);
    m_historyProxy->setFilterRegExp(arg);
    setListViewVisible(m_historyProxy->rowCount() > 0);
    // If 1 and then 12 match the same rows, the filter changes nothing visible, so the repaint
    // that moves the highlight is requested here.
    if (m_historyProxy->rowCount() == rowsBefore)
        m_historyView->viewport()->update();
}

void HostMeetingPage::onListViewDidClicked(const QModelIndex& index)
{
    // The record is copied out first, because setText runs onTextChanged, which refilters the
    // proxy and can make the index stale.
    const ZkCallRecord record = index.data(Qt::UserRole + 1).value<ZkCallRecord>();
    ui->number_input->setText(record.number);
    // onTextChanged may just have narrowed and reopened the list, so the filter is cleared and the
    // list closed after setText, not before.
    m_historyProxy->setFilterRegExp(QString());
    setListViewVisible(false);
}

void HostMeetingPage::onHostMeeting()
{
    const QString number = ui->number_input->text();
    if (number.isEmpty())
        return;
    _requestConsole(number);
}

void HostMeetingPage::onHostMineMeeting()
{
    _requestConsole(KorvSdkAdaptor::getInstance()->meetingRoomNumber());
}

// The connection lasts for one answer: onHostMeetingUrl removes it, so later emissions are ignored
// until the next request. The number is kept for the title, as the signal brings only the address.
void HostMeetingPage::_requestConsole(const QString& number)
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    m_pendingNumber = number;
    connect(sdk, &KorvSdkAdaptor::sigHostMeetingUrl, this, &HostMeetingPage::onHostMeetingUrl);
    sdk->getHostMeetingUrl(number);
}

// The own room is recognised by its number in the address or by the requested number. A room Daily
// with number 9001 gives Daily(9001), while a number without a call record gives just (9002). The
// two-argument arg fills both places in one pass, so a percent sign in a name is not expanded.
QString HostMeetingPage::_titleFor(const QString& number, const QString& url) const
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    const QString pattern = QStringLiteral("%1(%2)");
    if (url.contains(sdk->meetingRoomNumber()) || number == sdk->meetingRoomNumber())
        return pattern.arg(sdk->meetingRoomName(), sdk->meetingRoomNumber());
    // A typed number takes the name of its call record, when it has one.
    for (int row = 0; row < m_historyModel->rowCount(); ++row) {
        // Reads the source model, not the proxy, so records hidden by the filter are found too.
        // The first match wins.
        const ZkCallRecord record = m_historyModel->item(row)->data(Qt::UserRole + 1).value<ZkCallRecord>();
        if (record.number == number)
            return pattern.arg(record.displayName, record.number);
    }
    return pattern.arg(QString(), number);
}

void HostMeetingPage::onHostMeetingUrl(const QString& url)
{
    disconnect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigHostMeetingUrl, this,
               &HostMeetingPage::onHostMeetingUrl);
    const QString number = m_pendingNumber;
    m_pendingNumber.clear();
    // An empty address means the number was not accepted; the user is told and no window opens.
    if (url.isEmpty()) {
        ZkToast::instance()->show(this, tr("云会议号输入有误，请核对后重新输入"), ZkToast::Info, QString());
        return;
    }
    openCompereWindow(_titleFor(number, url), url);
}

void HostMeetingPage::onUpdateUserProfile()
{
    const QString name = KorvSdkAdaptor::getInstance()->meetingRoomName();
    // Shortened to 410 pixels as measured in the label's own font.
    ui->self_conf_name->setText(ui->self_conf_name->fontMetrics().elidedText(name, Qt::ElideRight, kHostNameWidth));
}

void HostMeetingPage::onConfConfigJson(const KorvSDK::ZkCloudMeetingRoomResult& result)
{
    Q_UNUSED(result)
    onUpdateUserProfile();
}

void HostMeetingPage::showEvent(QShowEvent* event)
{
    BasePagerWidget::showEvent(event);
    setListViewVisible(false);
    // Read again each time the page appears, so a changed room number is picked up.
    refreshMeetingnNumber();
}

void HostMeetingPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Clearing the field can run onTextChanged, which opens the list when there are records, so
    // closing it must come last.
    ui->number_input->clear();
    m_historyProxy->setFilterRegExp(QString());
    setListViewVisible(false);
}

void HostMeetingPage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setListViewVisible(false);
}

void HostMeetingPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        const QString name = ui->self_conf_name->text();
        const QString number = ui->self_conf_num->text();
        // retranslateUi may put the form's own texts back into the labels, so the room's name and
        // number are saved before and restored after it.
        ui->retranslateUi(this);
        ui->self_conf_name->setText(name);
        ui->self_conf_num->setText(number);
    }
    QWidget::changeEvent(event);
}
