/*
 * Shows one message in a translucent frameless dialog and paints a soft shadow around its body.
 * paintEvent() draws one ring for each alpha that shadowRingAlphas() returns, moving outwards from
 * the body.
 */
#include "proxy/ProxyAlert.h"

#include "proxy/ZkProxyResources.h"
#include "ui_ProxyAlert.h"

#include <QPainter>
#include <QtMath>

namespace {
const char kProxyAlertStyleSheet[] = ":/stylesheet/ProxyAlert.qss";
constexpr int kShadowWidth = 4;
constexpr qreal kRingRadius = 4.0;
} // namespace

ProxyAlert::ProxyAlert(QWidget* parent) : FramelessDialog(parent, false, false), ui(new Ui::ProxyAlert)
{
    // Kept ahead of reading the style sheet, which comes from a ":/" resource path.
    ZkProxyResources::ensureLoaded();
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(readStyleSheet(QString::fromLatin1(kProxyAlertStyleSheet)));
    connect(ui->closeBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->okBtn, &QPushButton::clicked, this, &QDialog::accept);
}

ProxyAlert::~ProxyAlert()
{
    delete ui;
}

void ProxyAlert::setMessage(const QString& message)
{
    ui->msgLabel->setText(message);
}

QVector<int> ProxyAlert::shadowRingAlphas()
{
    // Fades outwards: each ring is lighter than the one inside it, and the
    // series stops before a ring would vanish.
    QVector<int> alphas;
    int alpha = 100;
    for (int inset = kShadowWidth; inset > 0 && alpha > 0; --inset) {
        alphas.append(alpha);
        // The values are 100, 50, 30 and 14 for insets 4, 3, 2 and 1. For example, after inset 3
        // it is 100 - floor(50 * sqrt(2)) = 100 - 70 = 30.
        alpha = 100 - int(qFloor(50 * qSqrt(qreal(kShadowWidth + 1 - inset))));
    }
    return alphas;
}

void ProxyAlert::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::transparent);
    const QVector<int> alphas = shadowRingAlphas();
    for (int i = 0; i < alphas.size(); ++i) {
        // Index 0 is the innermost ring. At inset 4 the rectangle is 8 pixels smaller than the
        // widget in both directions, at inset 1 only 2.
        const int inset = kShadowWidth - i;
        painter.setPen(QColor(0, 0, 0, alphas.at(i)));
        painter.drawRoundedRect(QRectF(inset, inset, width() - 2 * inset, height() - 2 * inset), kRingRadius,
                                kRingRadius);
    }
    painter.end();
    FramelessDialog::paintEvent(event);
}
