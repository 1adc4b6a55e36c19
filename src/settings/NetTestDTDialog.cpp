/*
 * Shows the detailed figures of one network test, with one set of labels for receiving and one for
 * sending. setNetTestResult passes each raw double through figure(), which turns it into a short
 * text with a unit; the bandwidth cells get a fixed text. The dialog keeps no copy of the numbers,
 * so after the call they exist here only as label text.
 */
#include "settings/NetTestDTDialog.h"

#include "settings/ZkSettingsResources.h"
#include "ui_NetTestDTDialog.h"

#include <cmath>
#include <limits>

namespace {
const char kNetTestDetailStyleSheet[] = ":/stylesheet/style_nettestdt.qss";
// The test result carries no bandwidth: its cells show this fixed text.
const char kBandwidth[] = "2048K";
const char kNoFigure[] = "--";

QString figure(double value, const QString& unit)
{
    // Safe form: a NaN or out-of-range double from the SDK has no int value and
    // converting it is undefined behaviour, so such a figure is shown as "--".
    if (!std::isfinite(value) || std::trunc(value) > double(std::numeric_limits<int>::max()) ||
        std::trunc(value) < double(std::numeric_limits<int>::min()))
        return QLatin1String(kNoFigure);
    return QString::number(int(value)) + unit;
}
} // namespace

NetTestDTDialog::NetTestDTDialog(QWidget* parent)
    : FramelessDialog(parent, true, false), ui(new Ui::NetTestDTDialog)
{
    ZkSettingsResources::ensureLoaded();
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowTitle(tr("查看详情"));
    setStyleSheet(readStyleSheet(QString::fromLatin1(kNetTestDetailStyleSheet)));
    setAttribute(Qt::WA_TranslucentBackground);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::close);
}

NetTestDTDialog::~NetTestDTDialog()
{
    delete ui;
}

// With eight doubles in a row the compiler can't catch two that are swapped. They arrive paired by
// measure, receive before send, while the labels are filled by direction; those ending in _2
// belong to sending.
void NetTestDTDialog::setNetTestResult(double receiveJitter, double sendJitter, double receiveLoss,
                                       double sendLoss, double receiveDisorder, double sendDisorder,
                                       double receiveRtt, double sendRtt)
{
    const QString percent = QStringLiteral("%");
    const QString ms = QStringLiteral("ms");
    // The per mille sign. The disorder value is shown with it as it comes, without scaling.
    const QString perMille = QString(QChar(0x2030));
    ui->lb_bw->setText(QLatin1String(kBandwidth));
    ui->lb_Net->setText(figure(receiveLoss, percent));
    ui->lb_Dih->setText(figure(receiveJitter, ms));
    ui->lb_Time->setText(figure(receiveRtt, ms));
    ui->lb_out->setText(figure(receiveDisorder, perMille));
    ui->lb_bw_2->setText(QLatin1String(kBandwidth));
    ui->lb_Net_2->setText(figure(sendLoss, percent));
    ui->lb_Dih_2->setText(figure(sendJitter, ms));
    ui->lb_Time_2->setText(figure(sendRtt, ms));
    ui->lb_out_2->setText(figure(sendDisorder, perMille));
}

// Mouse moves end here: the base class handler is not called.
void NetTestDTDialog::mouseMoveEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
}

void NetTestDTDialog::showEvent(QShowEvent* event)
{
    FramelessDialog::showEvent(event);
}

void NetTestDTDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    FramelessDialog::changeEvent(event);
}
