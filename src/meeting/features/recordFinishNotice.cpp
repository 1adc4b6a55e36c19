/*
 * Paints a white rounded strip with one line of text and hides it three seconds after it appears.
 */
#include "meeting/features/recordFinishNotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

recordFinishNotice::recordFinishNotice(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("recordFinishNotice"));
    setWindowTitle(QStringLiteral("Form"));
    resize(522, 66);
    auto* row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(20, 8, 20, 8);
    m_label->setObjectName(QStringLiteral("label_description"));
    QFont font = m_label->font();
    font.setPointSize(12);
    m_label->setFont(font);
    m_label->setAlignment(Qt::AlignCenter);
    // Plain text keeps a description that contains tags from being read as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(tr("录制完成，录制视频已保存到云会议室管理员的文件夹中"));
    row->addWidget(m_label);
    setStyleSheet(QStringLiteral("#label_description{font-size: 12px; font-weight: 400; color: rgba(57, 57, 70, 0.8);}"));
}

void recordFinishNotice::setDescription(const QString& text)
{
    m_label->setText(text);
    // Fits the widget to the new text, replacing the initial 522 by 66.
    adjustSize();
}

void recordFinishNotice::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // With this widget as the context object, the pending call is dropped if the notice is
    // destroyed first.
    QTimer::singleShot(3000, Qt::CoarseTimer, this, &QWidget::hide);
}

void recordFinishNotice::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::transparent);
    // One pixel less each way keeps the outline inside the widget.
    painter.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), 3, 3);
    // The painter is ended before the base class handles the event, so two painters are never
    // active on the widget.
    painter.end();
    QWidget::paintEvent(event);
}
