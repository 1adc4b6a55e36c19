/*
 * Keeps the pending requests in a map keyed by participant and redraws the whole list from it
 * after every update. updateApplyData() changes the map, then _rebuild() sorts the requests,
 * creates the rows and takes the title from the earliest one. clearData() empties the map and the
 * rows without a rebuild, so the title stays until the next update.
 */
#include "meeting/features/ApplyRequesetDetailDialog.h"

#include "meeting/features/ApplyRequestDetailItem.h"
#include "meeting/features/ApplySpeakName.h"
#include "ui_ApplyRequesetDetailDialog.h"

#include <QListWidgetItem>
#include <algorithm>

namespace {
// Request times are decimal milliseconds; a text that is no number counts as 0.
qint64 requestMs(const ApplySpeakInfo& info)
{
    bool ok = false;
    const qint64 ms = info.requestTime.toLongLong(&ok, 10);
    return ok ? ms : 0;
}
} // namespace

ApplyRequesetDetailDialog::ApplyRequesetDetailDialog(QWidget* parent)
    : FramelessDialog(parent, true, false), m_ui(new Ui::ApplyRequesetDetailDialog)
{
    m_ui->setupUi(this);
    setWindowTitle(tr("青禾畅联"));
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_applyRequestDetail.qss")));
    connect(m_ui->bt_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->bt_min, &QPushButton::clicked, this, &ApplyRequesetDetailDialog::showMinimized);
}

ApplyRequesetDetailDialog::~ApplyRequesetDetailDialog()
{
    delete m_ui;
}

void ApplyRequesetDetailDialog::updateApplyData(const ApplySpeakInfo& info)
{
    if (info.kind == QLatin1String("requestSpeak")) {
        // insert() replaces the participant's earlier request, so asking twice still gives one
        // row, with the newer time.
        m_requests.insert(info.participantId, info);
    } else {
        m_requests.remove(info.participantId);
        // Withdrawing the last request hides the dialog; adding one does not show it, which is
        // left to the caller.
        if (m_requests.isEmpty())
            hide();
    }
    _rebuild();
}

QList<ApplySpeakInfo> ApplyRequesetDetailDialog::sortedRequests(const QMap<QString, ApplySpeakInfo>& requests)
{
    // The times compared as text: millisecond times all have thirteen digits.
    QList<ApplySpeakInfo> list = requests.values();
    // values() comes in participant order and the sort is stable, so requests with equal times
    // keep that order.
    std::stable_sort(list.begin(), list.end(), [](const ApplySpeakInfo& a, const ApplySpeakInfo& b) {
        return a.requestTime < b.requestTime;
    });
    return list;
}

void ApplyRequesetDetailDialog::_rebuild()
{
    m_ui->listWidget->clear();
    m_title.clear();
    const QList<ApplySpeakInfo> list = sortedRequests(m_requests);
    for (int i = 0; i < list.size(); ++i) {
        const ApplySpeakInfo& info = list.at(i);
        auto* item = new QListWidgetItem(m_ui->listWidget);
        item->setSizeHint(QSize(380, 40));
        auto* row = new ApplyRequestDetailItem(m_ui->listWidget);
        row->loadData(info.name, requestMs(info));
        row->show();
        // The list takes ownership of the row widget here.
        m_ui->listWidget->setItemWidget(item, row);
        if (i == 0)
            m_title = ApplySpeakName::decode(info.name);
    }
}

void ApplyRequesetDetailDialog::clearData()
{
    m_requests.clear();
    m_ui->listWidget->clear();
}
