/*
 * Draws a small white speech bubble with an arrow on its top edge and one centred line of text.
 * updateMessage measures the text and fixes the widths of the label and the window from it, moveTo
 * places the window and shows it, and paintEvent fills the outline at whatever width was last set.
 */
#include "share/ShareMessageBox.h"

#include "app/ZkTools.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

ShareMessageBox::ShareMessageBox(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_layout(new QVBoxLayout)
{
    setWindowFlags(windowFlags() | Qt::SubWindow | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint
                   | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setObjectName(QStringLiteral("messageLabel"));
    m_label->setStyleSheet(QStringLiteral("color:#393946;\nfont: 25 12px;"));
    QFont font = m_label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    m_label->setFont(font);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setScaledContents(true);
    m_label->setFixedHeight(18);
    // Safe form: the encryption tip carries the SDK's name for the method,
    // outside text that must not reach markup.
    m_label->setTextFormat(Qt::PlainText);
    // The top margin of 12 covers the 6 pixel arrow and 6 pixels of padding; 12 + 18 for the label
    // + 4 below gives the fixed height of 34.
    m_layout->setContentsMargins(8, 12, 8, 4);
    m_layout->addWidget(m_label);
    setLayout(m_layout);
    setFixedHeight(34);
}

ShareMessageBox::~ShareMessageBox() = default;

QString ShareMessageBox::message() const
{
    return m_label->text();
}

void ShareMessageBox::updateMessage(QString text)
{
    // Polishing applies the style sheet's font first, so the text is measured in the font it is
    // drawn with.
    m_label->ensurePolished();
    const int w = ZkTools::horizontalAdvance(m_label->fontMetrics(), text);
    m_label->setFixedWidth(w);
    // The extra 16 pixels are the layout's side margins, 8 each: a 60 pixel text gives a 76 pixel
    // window.
    setFixedWidth(w + 16);
    m_label->setText(text);
    update();
}

void ShareMessageBox::moveTo(QPoint point)
{
    move(point);
    show();
}

void ShareMessageBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#FFFFFF")));
    QPainterPath path;
    path.addRoundedRect(QRectF(0, m_arrowHeight, width(), height() - m_arrowHeight), 3, 3, Qt::AbsoluteSize);
    QPolygonF arrow;
    // With the default members the tip lies at (13, 0) and the base runs from x 10 to 16 at y 6,
    // along the body's top edge.
    arrow << QPointF(m_arrowLeft, m_arrowHeight) << QPointF(m_arrowLeft + m_arrowWidth / 2, 0)
          << QPointF(m_arrowLeft + m_arrowWidth, m_arrowHeight);
    path.addPolygon(arrow);
    path.closeSubpath();
    painter.fillPath(path, painter.brush());
}
