/*
 * Sizes, styles and places a toast box and keeps it in position. show() and showCustomToast()
 * measure the text at 12 px, wrap it if it is too wide, fix the box size, set the label and move
 * the box; then _watchAndShow() installs an event filter and shows it. From then on a move of the
 * watched widget leads through eventFilter() back to _place(), with the position taken from
 * m_position.
 */
#include "ui/widgets/ZkToastDialog.h"

#include "app/ZkTools.h"
#include "ui/framework/ZkFramelessHelper.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

constexpr int kFontPixelSize = 12;
constexpr int kHorizontalPadding = 40;
// Matches the 9 px layout margins above and below the label.
constexpr int kVerticalPadding = 18;
constexpr int kCustomHeight = 32;
constexpr int kIconExtraWidth = 32;

// Codes of ZkFramelessHelper::moveToFrameLessWidgetPosition.
constexpr int kHelperTop = 0;
// Bottom and centre are 1 and 2 here but 2 and 1 in m_position; _place() translates.
constexpr int kHelperBottom = 1;
constexpr int kHelperCentre = 2;

QFont toastFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(kFontPixelSize);
    return font;
}

// Adds a full line spacing between lines on top of their heights: two lines with height 15 and
// spacing 16 give 30 + 16 + 18 = 64.
int wrappedHeight(const QFontMetrics& metrics, int lines)
{
    return lines * metrics.height() + (lines - 1) * metrics.lineSpacing() + kVerticalPadding;
}

} // namespace

ZkToastDialog::ZkToastDialog(QWidget* parent, const QString& labelStyle, bool hasIcon) : QWidget(parent)
{
    Q_UNUSED(hasIcon)
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setMaximumWidth(kMaximumWidth);
    setMinimumSize(0, 0);
    setMaximumHeight(QWIDGETSIZE_MAX);

    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    // Toasts carry server messages and names: shown as they are, never as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setStyleSheet(labelStyle.isEmpty()
                               ? QStringLiteral("color: white; background: transparent; font: 400 %1px;")
                                     .arg(kFontPixelSize)
                               : labelStyle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 9, 0, 9);
    layout->addWidget(m_label, 1, Qt::AlignCenter);
}

// The signal goes out first, while the dialog's own members still exist, as
// ZkToast::_onToastDestroyed() calls back into it.
ZkToastDialog::~ZkToastDialog()
{
    emit dialogDestory();
    if (QWidget* watched = _watchedWidget())
        watched->removeEventFilter(this);
}

// A parent of 400 gives 340, one of 420 or more gives 380. show() adds 40 of padding, so its
// wrapped box is then 380 or 420 wide.
int ZkToastDialog::availableTextWidth(int parentWidth)
{
    return parentWidth < kMaximumWidth ? parentWidth - 60 : kMaximumWidth - 40;
}

void ZkToastDialog::show(int level, const QString& text)
{
    // Stored for eventFilter(), which centres the toast again after a move.
    m_position = 1;
    if (level != 1 && level != 2)
        setStyleSheet(QStringLiteral("QWidget { background-color: #99000000; border: 1px;border-radius: 3px; }"));

    const QFont font = toastFont(m_label->font());
    m_label->setFont(font);
    const QFontMetrics metrics(font);
    const int available = availableTextWidth(parentWidget() ? parentWidget()->width() : kMaximumWidth);
    const int advance = ZkTools::horizontalAdvance(metrics, text);
    QString shown = text;
    if (advance > available) {
        const int lines = ZkTools::textWrapContent(shown, metrics, available);
        setFixedSize(available + kHorizontalPadding, wrappedHeight(metrics, lines));
    } else {
        // A text 100 wide with height 15 and spacing 16 gets a box of 140 by 49.
        setFixedSize(advance + kHorizontalPadding, metrics.height() + metrics.lineSpacing() + kVerticalPadding);
        m_label->setFixedWidth(advance);
    }
    m_label->setText(shown);
    ZkFramelessHelper::moveToFrameLessCenter(this, parentWidget());
    _watchAndShow();
}

void ZkToastDialog::showCustomToast(const QString& text, int position, const QString& textColor,
                                    const QString& backgroundColor, bool fitText, const QString& icon,
                                    const QPoint& point)
{
    m_position = position;
    const QFont font = toastFont(m_label->font());
    m_label->setFont(font);
    const QFontMetrics metrics(font);
    const int advance = ZkTools::horizontalAdvance(metrics, text);
    // With fitText the limit is 40 above the text's own width, so such a text never wraps and the
    // box grows with it: without an icon, 600 gives 640.
    const int wrapWidth = fitText ? advance + kHorizontalPadding
                                  : availableTextWidth(parentWidget() ? parentWidget()->width() : kMaximumWidth);
    const int iconWidth = icon.isEmpty() ? 0 : kIconExtraWidth;
    QString shown = text;
    if (advance > wrapWidth) {
        const int lines = ZkTools::textWrapContent(shown, metrics, wrapWidth);
        setFixedSize(wrapWidth + 50 + iconWidth, lines <= 1 ? kCustomHeight : wrappedHeight(metrics, lines));
    } else {
        // A text 100 wide with an icon gives 100 + 40 + 32 = 172 by 32.
        setFixedSize(advance + kHorizontalPadding + iconWidth, kCustomHeight);
        m_label->setFixedWidth(advance);
    }
    m_label->setStyleSheet(QStringLiteral("QLabel{background-color:%1;color:%2;font-size: 12px}")
                               .arg(backgroundColor, textColor));
    m_label->setText(shown);
    _place(m_position, point);
    _watchAndShow();
}

void ZkToastDialog::_place(int position, const QPoint& point)
{
    QWidget* parent = parentWidget();
    switch (position) {
    case 0:
        ZkFramelessHelper::moveToFrameLessWidgetPosition(this, parent, kHelperTop);
        break;
    case 1:
        ZkFramelessHelper::moveToFrameLessWidgetPosition(this, parent, kHelperCentre);
        break;
    case 2:
        ZkFramelessHelper::moveToFrameLessWidgetPosition(this, parent, kHelperBottom);
        break;
    default:
        // The point is relative to the parent, as the toast is a child widget.
        move(point);
        break;
    }
}

void ZkToastDialog::_watchAndShow()
{
    m_watched = _watchedWidget();
    if (m_watched)
        m_watched->installEventFilter(this);
    // Qualified, since the show(int, QString) of this class hides the base class's show().
    QWidget::show();
}

// Prefers the active window; the parent serves only when no window of the application is active.
QWidget* ZkToastDialog::_watchedWidget() const
{
    QWidget* active = QApplication::activeWindow();
    return active ? active : parentWidget();
}

bool ZkToastDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && event->type() == QEvent::Move) {
        // A point-placed toast is re-centred.
        _place((m_position == 0 || m_position == 2) ? m_position : 1, QPoint());
    }
    return QWidget::eventFilter(watched, event);
}

void ZkToastDialog::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass with its own meta-object paints its style sheet background only when it
    // draws this primitive itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
