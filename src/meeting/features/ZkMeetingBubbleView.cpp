#include "meeting/features/ZkMeetingBubbleView.h"

#include "app/ZkTools.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui/framework/ImageButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char* const kBubbleStyle = "#widget_container{background:#FFFFFF;border-radius:4px;}"
                           "#lb_tips{color:#333333;}"
                           "#btn_never_prompt{border:none;color:#999999;}"
                           "#btn_view{border:1px solid #3876FF;border-radius:3px;color:#3876FF;}"
                           "#wrb_btn_close{border:none;}";
} // namespace

class Ui_ZkMeetingBubbleView
{
public:
    QWidget* widget_container = nullptr;
    QLabel* lb_tips = nullptr;
    ImageButton* wrb_btn_close = nullptr;
    QPushButton* btn_never_prompt = nullptr;
    QPushButton* btn_view = nullptr;

    void setupUi(QWidget* bubble)
    {
        bubble->setObjectName(QStringLiteral("ZkMeetingBubbleView"));
        bubble->setWindowTitle(QStringLiteral("Form"));
        auto* gridLayout = new QGridLayout(bubble);
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 8);
        widget_container = new QWidget(bubble);
        widget_container->setObjectName(QStringLiteral("widget_container"));
        widget_container->setMinimumWidth(40);
        gridLayout->addWidget(widget_container, 0, 0);
        auto* verticalLayout = new QVBoxLayout(widget_container);
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 8, 0, 0);

        auto* horizontalLayout = new QHBoxLayout;
        horizontalLayout->setSpacing(10);
        horizontalLayout->setContentsMargins(8, 0, 8, -1);
        QFont twelve = bubble->font();
        twelve.setPointSize(12);
        lb_tips = new QLabel(ZkMeetingBubbleView::tr("人在等候室"), widget_container);
        lb_tips->setObjectName(QStringLiteral("lb_tips"));
        lb_tips->setFont(twelve);
        horizontalLayout->addWidget(lb_tips, 1);
        wrb_btn_close = new ImageButton(widget_container);
        wrb_btn_close->setObjectName(QStringLiteral("wrb_btn_close"));
        wrb_btn_close->setFixedSize(12, 12);
        wrb_btn_close->setIconSize(QSize(8, 8));
        horizontalLayout->addWidget(wrb_btn_close, 0, Qt::AlignTop);
        verticalLayout->addLayout(horizontalLayout, 1);

        auto* horizontalLayout_2 = new QHBoxLayout;
        horizontalLayout_2->setSpacing(8);
        horizontalLayout_2->setContentsMargins(0, -1, 8, -1);
        horizontalLayout_2->addStretch();
        QFont ten = bubble->font();
        ten.setPointSize(10);
        btn_never_prompt = new QPushButton(ZkMeetingBubbleView::tr("不再提醒"), widget_container);
        btn_never_prompt->setObjectName(QStringLiteral("btn_never_prompt"));
        btn_never_prompt->setFont(ten);
        btn_never_prompt->setMinimumHeight(12);
        horizontalLayout_2->addWidget(btn_never_prompt, 0, Qt::AlignVCenter);
        btn_view = new QPushButton(ZkMeetingBubbleView::tr("查看等候室"), widget_container);
        btn_view->setObjectName(QStringLiteral("btn_view"));
        btn_view->setFont(ten);
        btn_view->setMinimumSize(52, 16);
        horizontalLayout_2->addWidget(btn_view, 0, Qt::AlignVCenter);
        verticalLayout->addLayout(horizontalLayout_2, 2);
    }
};

ZkMeetingBubbleView::ZkMeetingBubbleView(QWidget* parent) : QWidget(parent), m_ui(new Ui_ZkMeetingBubbleView)
{
    m_ui->setupUi(this);
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &ZkMeetingBubbleView::onTimeout);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(kMinimumWidth, kMinimumHeight);
    const QString sheet = AutoResizeHandler::readStyleSheet(QStringLiteral(":/stylesheet/style_zkmeetingbubbleview.qss"));
    setStyleSheet(sheet.isEmpty() ? QString::fromLatin1(kBubbleStyle) : sheet);
    // Without the pack's sheet the cross takes the dark close image of the
    // notice centre: an image button draws its text in white,
    // which left the cross invisible on the white bubble.
    if (sheet.isEmpty())
        m_ui->wrb_btn_close->setIcon(QStringLiteral(":/res/home/home_close.png"));
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_ui->btn_never_prompt, &QPushButton::clicked, this, [this] {
        m_neverRemind = true;
        close();
        emit sigNeverPromptBtnClicked();
    });
    connect(m_ui->btn_view, &QPushButton::clicked, this, [this] {
        close();
        emit sigCheckBtnClicked();
    });
    connect(m_ui->wrb_btn_close, &QPushButton::clicked, this, [this] {
        close();
        emit sigCloseBtnClicked();
    });
}

ZkMeetingBubbleView::~ZkMeetingBubbleView()
{
    delete m_ui;
}

void ZkMeetingBubbleView::setupUi(int count, const QString& text, const QString& buttonText)
{
    m_count = count;
    m_text = text;
    m_buttonText = buttonText;
    _refresh();
}

void ZkMeetingBubbleView::_refresh()
{
    const QString countText = QStringLiteral("<font color=#3876FF>%1</font>").arg(m_count);
    QString wrapped = m_text;
    const int textWidth = m_ui->lb_tips->width();
    ZkTools::textWrapContent(wrapped, m_ui->lb_tips->fontMetrics(), textWidth);
    wrapped.replace(QLatin1String("\n"), QLatin1String("<br/>"));
    m_ui->lb_tips->setTextFormat(Qt::RichText);
    m_ui->lb_tips->setText(wrapped.contains(QLatin1String("%1")) ? wrapped.arg(countText) : wrapped);
    m_ui->btn_view->setText(m_buttonText);
}

QString ZkMeetingBubbleView::tipsText() const
{
    return m_ui->lb_tips->text();
}

void ZkMeetingBubbleView::show()
{
    QWidget::show();
    if (m_autoHideMs > 0)
        m_hideTimer->start(m_autoHideMs);
}

void ZkMeetingBubbleView::hide()
{
    QWidget::hide();
    reset();
}

void ZkMeetingBubbleView::reset() const
{
    if (m_hideTimer->isActive())
        m_hideTimer->stop();
}

void ZkMeetingBubbleView::onTimeout()
{
    close();
}

void ZkMeetingBubbleView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The label has its final width only once shown.
    if (!m_text.isEmpty())
        _refresh();
}

void ZkMeetingBubbleView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const int h = m_ui->widget_container->height();
    const QPointF arrow[3] = {QPointF(15, h), QPointF(22, height()), QPointF(30, h)};
    painter.drawPolygon(arrow, 3);
}
