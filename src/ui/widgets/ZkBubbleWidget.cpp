/*
 * Draws a hint bubble from two layers: a styled frame with the text, and behind it a painted box
 * with an arrow in the strip below the frame. setText recomputes the size at once, and the arrow
 * is worked out from the current size at each paint, so it follows the text. Each show also puts a
 * fresh shadow on the widget.
 */
#include "ui/widgets/ZkBubbleWidget.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The frame's and the label's style sheets repeat this colour; change all of them together or the
// arrow will stand out from the box.
const char kBackground[] = "#FAFBFD";

QString labelStyle(int pixelSize)
{
    return QStringLiteral("#text_label{background-color:#FAFBFD;border:none;color: rgba(0, 0, 0, 0.6);font: 23 %1px;}")
        .arg(pixelSize);
}

} // namespace

ZkBubbleWidget::ZkBubbleWidget(QString text, QWidget* parent, bool arrowOnTop) : QWidget(parent)
{
    Q_UNUSED(text)
    Q_UNUSED(arrowOnTop)
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZkBubbleWidget"));
    resize(257, 114);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWindowTitle(tr("Form"));

    m_grid = new QGridLayout(this);
    m_grid->setObjectName(QStringLiteral("gridLayout"));
    m_grid->setSpacing(0);
    // The bottom margin holds the arrow.
    m_grid->setContentsMargins(4, 4, 4, 15);
    // The bubble takes its size from the content, so the resize above does not last.
    m_grid->setSizeConstraint(QLayout::SetFixedSize);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("content_frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_grid->addWidget(m_frame, 0, 0);
    m_frameLayout = new QVBoxLayout(m_frame);
    m_frameLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_frameLayout->setSpacing(0);
    m_frameLayout->setContentsMargins(14, 13, 14, 13);
    m_label = new QLabel(m_frame);
    m_label->setObjectName(QStringLiteral("text_label"));
    m_label->setWordWrap(true);
    m_label->setText(tr("会议中共享内容以独立窗口弹出"));
    m_frameLayout->addWidget(m_label);

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_frame->setStyleSheet(QStringLiteral("#content_frame{background-color:#FAFBFD;border:none;border-radius: 5px;}"));
    m_label->setStyleSheet(labelStyle(12));
}

void ZkBubbleWidget::setText(QString text)
{
    m_label->setText(text);
    // The label's new size hint reaches the fixed-size layout only once the
    // layouts between them have been told; do it now rather than at the next show.
    m_frame->updateGeometry();
    m_grid->invalidate();
    m_grid->activate();
    adjustSize();
}

void ZkBubbleWidget::setSingleLine(bool singleLine)
{
    m_singleLine = singleLine;
    if (singleLine)
        m_frameLayout->setContentsMargins(7, 6, 7, 6);
    else
        m_frameLayout->setContentsMargins(14, 13, 14, 13);
    // Without wrapping the label asks for the width of its whole text.
    m_label->setWordWrap(!singleLine);
    m_label->setStyleSheet(labelStyle(singleLine ? 11 : 12));
}

// Centres the arrow under the bubble, moved right by m_startPos. For a width of 257 and a start of
// 0, x is 128 - 7 = 121, which puts the corners at 121, 128 and 136. The tip lies 10 px below the
// frame, inside the 15 px bottom margin.
QPolygon ZkBubbleWidget::arrowPolygon() const
{
    const int x = width() / 2 + m_startPos - 7;
    const int bottom = m_frame->geometry().top() + m_frame->height();
    return QPolygon({QPoint(x, bottom), QPoint(x + 7, bottom + kArrowHeight), QPoint(x + kArrowWidth, bottom)});
}

void ZkBubbleWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QLatin1String(kBackground)));
    QPainterPath path;
    // The box ends 15 px above the widget's bottom, where the frame ends and the arrow begins: at
    // a height of 114 that is 25 + 74 = 99.
    path.addRoundedRect(QRectF(15, 25, width() - 30, height() - 40), 5, 5);
    path.addPolygon(QPolygonF(arrowPolygon()));
    path.closeSubpath();
    // Merges box and arrow into one outline, so they are filled as a single shape.
    painter.drawPath(path.simplified());
}

void ZkBubbleWidget::showEvent(QShowEvent* event)
{
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 0);
    // An alpha of 0x4D is 77 of 255, about 30 percent black.
    shadow->setColor(QColor(0, 0, 0, 0x4D));
    shadow->setBlurRadius(15);
    // Replaces, and deletes, the previous show's shadow.
    setGraphicsEffect(shadow);
    QWidget::showEvent(event);
}
