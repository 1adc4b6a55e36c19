/*
 * Shows a small framed notice with a shadow and one fixed text. The constructor does nearly all
 * the work: it builds the label inside the frame, styles both, fits the window to them and may
 * start the timer that hides it. Afterwards only the text size can be changed, and the text read
 * back.
 */
#include "meeting/features/DarkWatermarkToast.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kWatermarkAutoHideMs = 3000;
// The size is in pixels, not points: 11 gives "font-size:11px;".
QString watermarkContentStyle(int pixels)
{
    return QStringLiteral("font-size:%1px;").arg(pixels);
}
} // namespace

DarkWatermarkToast::DarkWatermarkToast(QWidget* parent, bool autoHide)
    : BaseWidget(parent, true, true)
    , m_frame(new QFrame(this))
    , m_content(new QLabel(m_frame))
{
    setObjectName(QStringLiteral("DarkWatermarkToast"));
    setWindowTitle(QStringLiteral("Form"));
    auto* outer = new QVBoxLayout(this);
    // Room for the frame's shadow.
    outer->setContentsMargins(5, 5, 5, 5);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setMinimumWidth(254);
    auto* row = new QHBoxLayout(m_frame);
    row->setContentsMargins(12, 8, 12, 8);
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setAlignment(Qt::AlignCenter);
    m_content->setTextFormat(Qt::PlainText);
    m_content->setText(tr("本次会议已开启隐形水印，请勿截屏和翻拍会议画面"));
    m_content->setStyleSheet(watermarkContentStyle(11));
    row->addWidget(m_content);
    outer->addWidget(m_frame);
    auto* shadow = new QGraphicsDropShadowEffect(m_frame);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 0x4D));
    shadow->setBlurRadius(5);
    m_frame->setGraphicsEffect(shadow);
    const QString sheet = readStyleSheet(QStringLiteral(":/stylesheet/style_dark_watermark_taost.qss"));
    setStyleSheet(sheet);
    setAttribute(Qt::WA_TranslucentBackground);
    // A disabled widget disables its children too, so neither the frame nor the label reacts to
    // mouse or keys.
    setEnabled(false);
    // Comes after the text, margins and style sheets, since all of them decide the size.
    adjustSize();
    if (autoHide)
        QTimer::singleShot(kWatermarkAutoHideMs, this, &QWidget::hide);
}

// Replaces the label's own sheet as a whole, so any other rule put on the label would be lost
// here. The window is then fitted to the new text size.
void DarkWatermarkToast::setContentTextSize(int pixels)
{
    m_content->setStyleSheet(watermarkContentStyle(pixels));
    adjustSize();
}

QString DarkWatermarkToast::content() const
{
    return m_content->text();
}
