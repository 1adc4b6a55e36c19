/*
 * Shows a frameless waiting window with a turning picture. A timer started in the constructor
 * advances the angle and asks for a repaint, and paintEvent draws the picture at that angle.
 */
#include "upgrade/UpgradingDialog.h"

#include "upgrade/ZkUpgradeResources.h"
#include "ui_UpgradingDialog.h"

#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace {
const char kSpinnerImage[] = ":/res/loading2x.png";
const char kUpgradingCloseStyle[] =
    "#bt_close{background-image: url(:/res/meeting/mainCloseNormal.png);background-repeat: repeat-no-repeat;"
    "background-position: center;border:none;}"
    "#bt_close:hover{background-image: url(:/res/meeting/mainCloseHover.png);});";
// 18 degrees every 200 ms make 20 steps, so one turn takes 4 seconds.
constexpr int kSpinnerStepDegrees = 18;
constexpr int kSpinnerIntervalMs = 200;
} // namespace

UpgradingDialog::UpgradingDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::UpgradingDialog)
{
    ZkUpgradeResources::ensureLoaded();
    m_ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    m_ui->bt_close->setStyleSheet(QString::fromLatin1(kUpgradingCloseStyle));
    m_timer = new QTimer(this);
    m_timer->start(kSpinnerIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &UpgradingDialog::onTimeout);
    // Connected before reject, so the timer has stopped by the time the dialog closes.
    connect(m_ui->bt_close, &QPushButton::clicked, m_timer, &QTimer::stop);
    connect(m_ui->bt_close, &QPushButton::clicked, this, &QDialog::reject);
}

UpgradingDialog::~UpgradingDialog()
{
    delete m_ui;
}

void UpgradingDialog::onTimeout()
{
    // The remainder keeps the angle between 0 and 342: 342 + 18 gives 0 again.
    rotateAngle = (rotateAngle + kSpinnerStepDegrees) % 360;
    update();
}

void UpgradingDialog::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const QPixmap spinner(QString::fromLatin1(kSpinnerImage));
    // Filled before the painter is moved, since rect() is in window coordinates.
    painter.fillRect(rect(), QColor(255, 255, 255, 255));
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.translate(160, 80);
    // Moves the origin to the picture's centre for the turn and back afterwards; without this pair
    // the picture would swing around its top left corner at (160, 80).
    painter.translate(spinner.width() / 2, spinner.height() / 2);
    painter.rotate(rotateAngle);
    painter.translate(-(spinner.width() / 2), -(spinner.height() / 2));
    painter.drawPixmap(0, 0, spinner);
}
