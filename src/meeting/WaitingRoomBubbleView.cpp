/*
 * Builds a small bubble in code, with a number, a text, a close cross and two buttons above a
 * painted arrow. A separate layout class creates the widgets, and the bubble reaches them through
 * m_ui. setupUI() fills in number and text; each button closes the bubble and emits its own
 * signal, leaving the reaction to whoever is connected. translateX() and paintEvent() both hold
 * the arrow's measures, so a change to the arrow has to be made in both.
 */
#include "meeting/WaitingRoomBubbleView.h"

#include "ui/framework/ImageButton.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// Holds plain pointers: the widgets have the bubble or its container as parent, so Qt destroys
// them, and deleting this object frees none of them.
class Ui_WaitingRoomBubbleView
{
public:
    QWidget* widget_container = nullptr;
    QLabel* lb_num = nullptr;
    QLabel* lb_tips = nullptr;
    ImageButton* wrb_btn_close = nullptr;
    QPushButton* btn_never_prompt = nullptr;
    QPushButton* btn_view = nullptr;

    void setupUi(QWidget* bubble)
    {
        bubble->setObjectName(QStringLiteral("WaitingRoomBubbleView"));
        bubble->resize(160, 76);
        bubble->setWindowTitle(QStringLiteral("Form"));
        auto* gridLayout = new QGridLayout(bubble);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(0);
        // The bottom 8 pixels hold the painted arrow.
        gridLayout->setContentsMargins(0, 0, 0, 8);
        widget_container = new QWidget(bubble);
        widget_container->setObjectName(QStringLiteral("widget_container"));
        widget_container->setMinimumWidth(40);
        gridLayout->addWidget(widget_container, 0, 0);
        auto* verticalLayout = new QVBoxLayout(widget_container);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);

        QFont twelve = bubble->font();
        twelve.setPointSize(12);
        auto* horizontalLayout = new QHBoxLayout;
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(3);
        horizontalLayout->setContentsMargins(12, 0, 8, -1);
        lb_num = new QLabel(widget_container);
        lb_num->setObjectName(QStringLiteral("lb_num"));
        lb_num->setFont(twelve);
        // Keeps the number at the width of its text, so the spare room goes to the label beside
        // it.
        lb_num->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        // Stands here until setupUI() puts in the real count.
        lb_num->setText(QStringLiteral("5"));
        horizontalLayout->addWidget(lb_num);
        lb_tips = new QLabel(widget_container);
        lb_tips->setObjectName(QStringLiteral("lb_tips"));
        lb_tips->setFont(twelve);
        // The text can come from setupUI()'s caller; in plain format markup characters show as
        // they are.
        lb_tips->setTextFormat(Qt::PlainText);
        horizontalLayout->addWidget(lb_tips);
        wrb_btn_close = new ImageButton(widget_container);
        wrb_btn_close->setObjectName(QStringLiteral("wrb_btn_close"));
        wrb_btn_close->setFixedSize(12, 12);
        wrb_btn_close->setIconSize(QSize(8, 8));
        horizontalLayout->addWidget(wrb_btn_close);
        // Stretch 1 here and 2 for the button row share the spare height one to two.
        verticalLayout->addLayout(horizontalLayout, 1);

        QFont ten = bubble->font();
        ten.setPointSize(10);
        auto* horizontalLayout_2 = new QHBoxLayout;
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setSpacing(6);
        horizontalLayout_2->setContentsMargins(22, -1, 12, -1);
        btn_never_prompt = new QPushButton(widget_container);
        btn_never_prompt->setObjectName(QStringLiteral("btn_never_prompt"));
        btn_never_prompt->setFont(ten);
        horizontalLayout_2->addWidget(btn_never_prompt);
        btn_view = new QPushButton(widget_container);
        btn_view->setObjectName(QStringLiteral("btn_view"));
        btn_view->setFont(ten);
        btn_view->setFixedHeight(20);
        btn_view->setMaximumWidth(60);
        horizontalLayout_2->addWidget(btn_view);
        verticalLayout->addLayout(horizontalLayout_2, 2);
        retranslateUi();
    }

    // Uses the bubble's tr(), since this class is no QObject and the strings are looked up under
    // the bubble's context. A later call would put the default wording back over a text given to
    // setupUI().
    void retranslateUi()
    {
        lb_tips->setText(WaitingRoomBubbleView::tr("人在等候室"));
        btn_never_prompt->setText(WaitingRoomBubbleView::tr("不再提醒"));
        btn_view->setText(WaitingRoomBubbleView::tr("查看等候室"));
    }
};

WaitingRoomBubbleView::WaitingRoomBubbleView(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui_WaitingRoomBubbleView)
{
    m_ui->setupUi(this);
    resize(160, 76);
    QFile sheet(QStringLiteral(":/stylesheet/style_waitingroombubbleview.qss"));
    // A sheet that cannot be opened leaves the bubble without a style of its own.
    setStyleSheet(sheet.open(QIODevice::ReadOnly) ? tr(sheet.readAll().constData()) : QString());
    // As a window of its own, the bubble stays see-through where nothing is painted, such as on
    // both sides of the arrow.
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_ui->btn_never_prompt, &QPushButton::clicked, this, [this] {
        // Closing first means that a directly connected slot finds the bubble already hidden; the
        // other two buttons keep the same order.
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

WaitingRoomBubbleView::~WaitingRoomBubbleView()
{
    delete m_ui;
}

void WaitingRoomBubbleView::setupUI(int count, const QString& text)
{
    m_ui->lb_num->setText(QString::number(count));
    m_ui->lb_tips->setText(text);
}

// Takes off the 15 pixels to the arrow's left corner and half of its 15-pixel base: a target of
// 200 gives 177.5. The result is in the coordinates targetX uses.
float WaitingRoomBubbleView::translateX(float targetX) const
{
    // The arrow's tip sits 22 pixels from the bubble's left edge.
    return targetX - 15 - 7.5f;
}

// Aims at the widget's middle. x() is relative to the widget's parent, so the result is too: x 100
// and width 50 give 125, then 102.5.
float WaitingRoomBubbleView::getXDependingOnArrow(const QWidget* widget) const
{
    return translateX(widget->x() + widget->width() / 2.0f);
}

void WaitingRoomBubbleView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The container ends where the layout's bottom margin begins, so the triangle fills that
    // margin: at a bubble height of 76 its base lies at 68 and its tip at 76.
    const int h = m_ui->widget_container->height();
    const QPointF arrow[3] = {QPointF(15, h), QPointF(22, height()), QPointF(30, h)};
    painter.drawPolygon(arrow, 3);
}
