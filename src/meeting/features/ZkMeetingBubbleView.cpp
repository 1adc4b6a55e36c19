/*
 * Builds and runs a speech bubble with a message, two text buttons, a close cross and an arrow at
 * its bottom edge. The caller passes the message through the view's setupUi(), which stores it for
 * _refresh() to lay out now and again on showing, when the label's width is known. show() starts
 * the optional hide timer. Button clicks close the bubble and then emit a signal, while a timeout
 * closes it silently.
 */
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

// Holds only pointers. The widgets are children of the bubble, which deletes them, so deleting
// this object frees none of them.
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
        // The 8 pixels left free at the bottom are the strip in which paintEvent() draws the
        // arrow.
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
        btn_never_prompt->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        horizontalLayout_2->addWidget(btn_never_prompt, 0, Qt::AlignVCenter);
        btn_view = new QPushButton(ZkMeetingBubbleView::tr("查看等候室"), widget_container);
        btn_view->setObjectName(QStringLiteral("btn_view"));
        btn_view->setFont(ten);
        btn_view->setMinimumSize(52, 16);
        btn_view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        horizontalLayout_2->addWidget(btn_view, 0, Qt::AlignVCenter);
        verticalLayout->addLayout(horizontalLayout_2, 2);
        // Connects the on_<object name>_clicked slots of the bubble by the names set above, so it
        // must come after all of them. Renaming a widget breaks its slot without a compile error,
        // and a further connect() would run the slot twice.
        QMetaObject::connectSlotsByName(bubble);
    }
};

ZkMeetingBubbleView::ZkMeetingBubbleView(QWidget* parent) : QWidget(parent), m_ui(new Ui_ZkMeetingBubbleView)
{
    m_ui->setupUi(this);
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &ZkMeetingBubbleView::onTimeout);
    // Done before the first show, because changing the flags of a visible widget hides it.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(kMinimumWidth, kMinimumHeight);
    const QString sheet = AutoResizeHandler::readStyleSheet(QStringLiteral(":/stylesheet/style_zkmeetingbubbleview.qss"));
    setStyleSheet(sheet);
    setAttribute(Qt::WA_TranslucentBackground);
}

ZkMeetingBubbleView::~ZkMeetingBubbleView()
{
    delete m_ui;
}

// Keeps the raw text with its %1, so that _refresh() can be run again for another label width.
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
    // Wrapping comes before the count is put in, so the markup of the font tag is not measured as
    // if it were visible text.
    ZkTools::textWrapContent(wrapped, m_ui->lb_tips->fontMetrics(), textWidth);
    // Rich text treats a newline as a plain space, so the breaks have to become tags.
    wrapped.replace(QLatin1String("\n"), QLatin1String("<br/>"));
    m_ui->lb_tips->setTextFormat(Qt::RichText);
    // A count of 3 and the text "%1 waiting" give a blue 3 followed by " waiting". Text without %1
    // is used as it is, since arg() would log a warning.
    m_ui->lb_tips->setText(wrapped.contains(QLatin1String("%1")) ? wrapped.arg(countText) : wrapped);
    m_ui->btn_view->setText(m_buttonText);
}

// QWidget::show() is not virtual: a call through a QWidget pointer, or setVisible(true), shows the
// bubble without starting the timer. Calling this again starts the full delay afresh; a delay of
// zero or less, as by default, means no automatic closing.
void ZkMeetingBubbleView::show()
{
    QWidget::show();
    if (m_autoHideMs > 0)
        m_hideTimer->start(m_autoHideMs);
}

// close() does not pass through this method, so it leaves the timer as it is.
void ZkMeetingBubbleView::hide()
{
    QWidget::hide();
    reset();
}

// The sum of 22.5 is the middle of the arrow's base, which runs from 15 to 30. A target at 100
// puts the left edge at 77.5.
double ZkMeetingBubbleView::translateX(double targetX)
{
    // The arrow's tip sits 22 pixels from the bubble's left edge.
    return targetX - 15 - 7.5;
}

// x() is relative to the widget's parent, so the result is in that parent's coordinates. A widget
// at 200 with width 50 has its centre at 225 and gives 202.5.
double ZkMeetingBubbleView::getXDependingOnArrow(const QWidget* widget)
{
    return translateX(widget->x() + widget->width() / 2.0);
}

void ZkMeetingBubbleView::reset() const
{
    if (m_hideTimer->isActive())
        m_hideTimer->stop();
}

void ZkMeetingBubbleView::on_btn_never_prompt_clicked()
{
    // Stays set for the life of the object; show() does not consult it.
    m_neverRemind = true;
    close();
    // The signal comes last, when the bubble is already closed, and no member is used after it.
    emit sigNeverPromptBtnClicked();
}

void ZkMeetingBubbleView::on_btn_view_clicked()
{
    close();
    emit sigCheckBtnClicked();
}

void ZkMeetingBubbleView::on_wrb_btn_close_clicked()
{
    close();
    emit sigCloseBtnClicked();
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
    // At a height of 80 with the container at 72, the triangle runs from (15, 72) through the tip
    // (22, 80) to (30, 72). The rest of the strip stays transparent.
    const QPointF arrow[3] = {QPointF(15, h), QPointF(22, height()), QPointF(30, h)};
    painter.drawPolygon(arrow, 3);
}
