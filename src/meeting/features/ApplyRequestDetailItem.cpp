/*
 * Fills one row with the decoded requester name and the local time of the request, shortening the
 * name so that the time fits beside it.
 */
#include "meeting/features/ApplyRequestDetailItem.h"

#include "app/ZkTools.h"
#include "meeting/features/ApplySpeakName.h"
#include "ui_ApplyRequestDetailItem.h"

#include <QDateTime>
#include <QFontMetrics>

ApplyRequestDetailItem::ApplyRequestDetailItem(QWidget* parent)
    : BaseWidget(parent, false, false), m_ui(new Ui::ApplyRequestDetailItem)
{
    m_ui->setupUi(this);
    m_ui->lb_name->setStyleSheet(QStringLiteral("font-size: 12px;color: #CC393946;"));
    m_ui->lb_time->setStyleSheet(QStringLiteral("font-size: 12px;color: #80393946;"));
    setStyleSheet(QStringLiteral("background-color: white;"));
}

ApplyRequestDetailItem::~ApplyRequestDetailItem()
{
    delete m_ui;
}

void ApplyRequestDetailItem::loadData(const QString& name, qint64 requestTimeMs)
{
    const QString time = QDateTime::fromMSecsSinceEpoch(requestTimeMs).toString(QStringLiteral("hh:mm"));
    const int timeWidth = ZkTools::horizontalAdvance(QFontMetrics(m_ui->lb_time->font()), time);
    const QFontMetrics nameMetrics(m_ui->lb_name->font());
    // The name gets what remains after the time and a fixed 50 pixels: a width of 380 with a time
    // of 30 leaves 300. The width is read now, so a later resize does not shorten the name again.
    m_ui->lb_name->setText(nameMetrics.elidedText(ApplySpeakName::decode(name), Qt::ElideRight, width() - timeWidth - 50));
    m_ui->lb_time->setText(time);
}
