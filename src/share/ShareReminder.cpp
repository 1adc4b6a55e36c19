/*
 * Shows a count in a small rounded badge that sizes itself to the text. The style chosen at
 * construction selects the colours and font in updateEnable and the geometry in updateNumber, and
 * both can be called at any time in any order.
 */
#include "share/ShareReminder.h"

#include <QFontMetrics>
#include <QLabel>

ShareReminder::ShareReminder(QWidget* parent, int style)
    : QWidget(parent)
    , m_widget(new QWidget(this))
    , m_label(nullptr)
    , m_style(style)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ShareReminder"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedSize(100, 100);
    setWindowTitle(QStringLiteral("Form"));
    m_widget->setObjectName(QStringLiteral("widget"));
    m_widget->setGeometry(0, 0, 100, 100);
    m_label = new QLabel(m_widget);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(10, 40, 16, 12);
    m_label->setFixedHeight(12);
    m_label->setText(QStringLiteral("9"));
    m_label->setAlignment(style == 1 ? Qt::AlignCenter : Qt::AlignRight);
    // Comes last because it styles m_label, which is null until it is created above.
    updateEnable(true);
}

void ShareReminder::updateEnable(bool enabled)
{
    m_enabled = enabled;
    // Qt reads eight hex digits as alpha first, so #4CFFFFFF is white at about 30 percent opacity.
    const QString colour = enabled ? QStringLiteral("#FFFFFF") : QStringLiteral("#4CFFFFFF");
    if (m_style == 1) {
        m_widget->setStyleSheet(
            QStringLiteral("#widget{background:#EF3737;border:1px solid #EF3737;border-radius:9px;}"));
        m_label->setStyleSheet(QStringLiteral("color:%1;font:25 12px \"微软雅黑 Light\";").arg(colour));
    } else {
        m_widget->setStyleSheet(QStringLiteral("#widget{background:#00FFFFFF;border-radius:9px;}"));
        m_label->setStyleSheet(QStringLiteral("color:%1;font:25 9px \"微软雅黑 Light\";").arg(colour));
    }
}

// Zero is displayed as "0"; hiding the badge is left to the caller. Counts from 100 on become
// dots.
void ShareReminder::updateNumber(unsigned int count)
{
    const QString text = count < 100 ? QString::number(count) : tr("···");
    m_label->ensurePolished();
    const int w = m_label->fontMetrics().size(Qt::TextSingleLine, text).width();
    if (m_style == 1) {
        // At least as wide as it is high, so short text gives a circle: a 3 pixel text gives 18, a
        // 7 pixel text 21 with the label at x 6.
        const int width = qMax(w + 14, 18);
        setFixedSize(width, 18);
        m_widget->setFixedSize(width, 18);
        m_label->setGeometry((width - w - 2) / 2, 3, w + 2, 12);
    } else if (w < 13) {
        setFixedSize(18, 18);
        m_widget->setFixedSize(18, 18);
        m_label->setGeometry(3, 3, 12, 12);
    } else {
        setFixedSize(w + 12, 18);
        m_widget->setFixedSize(w + 12, 18);
        m_label->setGeometry(6, 3, w, 12);
    }
    m_label->setText(text);
}
