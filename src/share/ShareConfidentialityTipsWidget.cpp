/*
 * Shows a modal warning about screen sharing whose confirm button works only after a countdown. A
 * one-second timer drives _onTick(), which lowers the count, renews the button text and, at zero,
 * switches to the full-strength style. Clicks before that are ignored; afterwards they emit
 * confirm().
 */
#include "share/ShareConfidentialityTipsWidget.h"

#include "ui_ShareConfidentialityTipsWidget.h"

#include <QGraphicsDropShadowEffect>
#include <QTimer>

ShareConfidentialityTipsWidget::ShareConfidentialityTipsWidget(QWidget* parent, QWidget* anchor)
    : FramelessDialog(parent, true, false)
    , m_ui(new Ui::ShareConfidentialityTipsWidget)
{
    m_ui->setupUi(this);
    // It stays where it is placed here: showing it centres nothing.
    setMoveToCenterWhenVisible(false);
    _disableConfirmQss();
    const QRect area = anchor->geometry();
    // Centres the dialog on the anchor, 30 px below its top. For an anchor from 0 to 1919 and a
    // dialog 400 wide, x is 959 - 200 = 759.
    move(int((area.left() + area.right()) / 2 - width() / 2.0), area.top() + 30);
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(m_ui->containerWidget);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, int(0.24 * 255)));
    shadow->setBlurRadius(8);
    m_ui->containerWidget->setGraphicsEffect(shadow);
    m_ui->contentLabel->setText(
        QStringLiteral("<font color = #cc393946 >%1</font>")
            .arg(tr("青禾畅联提醒您，请不要在“共享屏幕”的情况下，进行涉及财务转账的操作。"))
        + QStringLiteral("<font color = #ff6666 >%1</font>")
              .arg(tr("警惕不法分子仿冒公检法、校园借贷和客服等使用“共享屏幕”功能进行诈骗。")));
    // Shows the starting count at once, as the first tick comes a second later.
    _refreshConfirmBtn();
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &ShareConfidentialityTipsWidget::_onTick);
    m_timer->start(1000);
}

ShareConfidentialityTipsWidget::~ShareConfidentialityTipsWidget()
{
    delete m_ui;
}

void ShareConfidentialityTipsWidget::showEvent(QShowEvent*)
{
    // Stays where the constructor placed it: no centring, no dimming.
}

void ShareConfidentialityTipsWidget::_onTick()
{
    --m_countdown;
    // Tests for exactly zero, so the count has to start above it.
    if (m_countdown == 0) {
        _enableConfirmQss();
        m_timer->stop();
        // Deletion is deferred because this slot runs inside the timer's own signal.
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    _refreshConfirmBtn();
}

void ShareConfidentialityTipsWidget::_refreshConfirmBtn()
{
    m_ui->confirmBtn->setText(m_countdown > 0 ? tr("知道了(%1s)").arg(m_countdown) : tr("知道了"));
}

// Connected by its name through setupUi(), so renaming the slot or the button breaks the link.
void ShareConfidentialityTipsWidget::on_confirmBtn_clicked()
{
    if (m_countdown == 0)
        emit confirm();
}

void ShareConfidentialityTipsWidget::_disableConfirmQss()
{
    _applyQss(QStringLiteral("rgba(105, 174, 255, 0.3), stop:1 rgba(56, 118, 255, 0.3)"));
}

void ShareConfidentialityTipsWidget::_enableConfirmQss()
{
    _applyQss(QStringLiteral("rgba(105, 174, 255, 1), stop:1 rgba(56, 118, 255, 1)"));
}

void ShareConfidentialityTipsWidget::_applyQss(const QString& gradientStops)
{
    QString sheet = readStyleSheet(QStringLiteral(":/stylesheet/style_ShareConfidentialityTipsWidget.qss"));
    // The marker stands inside the style sheet's gradient; the two callers differ only in alpha,
    // 0.3 or 1.
    sheet.replace(QStringLiteral("##<qlineargradient>##"), gradientStops);
    setStyleSheet(sheet);
}
