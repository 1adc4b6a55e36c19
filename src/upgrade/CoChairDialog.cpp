/*
 * Tells the user that the co-host role was given or taken back, in a frameless window that can be
 * dragged by its surface. setIsCochair picks the wording, so it has to run before each display.
 * The mouse handlers share the last pointer position and move the window by the difference.
 */
#include "upgrade/CoChairDialog.h"

#include "upgrade/ZkUpgradeLook.h"
#include "upgrade/ZkUpgradeResources.h"
#include "ui_CoChairDialog.h"

#include <QMouseEvent>
#include <QtMath>

namespace {
const char kCoChairStyleSheet[] = ":/stylesheet/style_cochair.qss";

QPoint roundedGlobal(const QMouseEvent* event)
{
    const QPointF position = event->screenPos();
    // Rounds halves upwards, also left of or above the primary screen: 10.5 becomes 11 and -10.5
    // becomes -10.
    return QPoint(qFloor(position.x() + 0.5), qFloor(position.y() + 0.5));
}
} // namespace

CoChairDialog::CoChairDialog(QWidget* parent)
    : FramelessDialog(parent, true, false)
    , m_ui(new Ui::CoChairDialog)
{
    ZkUpgradeResources::ensureLoaded();
    m_ui->setupUi(this);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kCoChairStyleSheet)));
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(tr("联席主持人"));
    m_ui->bt_ok->setText(tr("知道了"));
    ZkUpgradeLook::addCardShadow(this, m_ui->trueWidget, "#444444", 5);
    connect(m_ui->bt_close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ui->bt_ok, &QPushButton::clicked, this, &QDialog::accept);
}

CoChairDialog::~CoChairDialog()
{
    delete m_ui;
}

void CoChairDialog::setIsCochair(bool isCochair)
{
    m_ui->lb_title->setText(tr("联席主持人"));
    m_ui->lb_detail->setText(isCochair ? tr("主持人设置您为联席主持人") : tr("主持人已收回了您的联席主持人权限"));
}

void CoChairDialog::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = roundedGlobal(event);
    m_dragX = position.x();
    m_dragY = position.y();
}

void CoChairDialog::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = roundedGlobal(event);
    // Moves by the step since the last event: from 100 to 107 shifts the window by 7. The new
    // position is then stored, or the same step would count again.
    move(x() + position.x() - m_dragX, y() + position.y() - m_dragY);
    m_dragX = position.x();
    m_dragY = position.y();
}

void CoChairDialog::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint position = roundedGlobal(event);
    move(x() + position.x() - m_dragX, y() + position.y() - m_dragY);
}

void CoChairDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts, whatever the notice said before.
        m_ui->retranslateUi(this);
        // The title label stays empty until setIsCochair fills it again.
        setWindowTitle(QString());
        m_ui->bt_close->setText(QString());
        m_ui->lb_title->clear();
    }
    QWidget::changeEvent(event);
}
