/*
 * Keeps a small button in the right end of a line edit and steers it by focus, text and mode. Text
 * and focus changes lead to updateCloseButton(), which in clear mode shows or hides the button and
 * adjusts the text margin. Outside clear mode that method does nothing: visibility is left to
 * setIconVisible(), and a click is passed on as actionClicked().
 */
#include "ui/widgets/BaseLineEdit.h"

#include "ui/framework/ImageButton.h"
#include "ui/widgets/ZkWidgetsResources.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QMouseEvent>
#include <QResizeEvent>

BaseLineEdit::BaseLineEdit(QWidget* parent) : QLineEdit(parent)
{
    ZkWidgetsResources::ensureLoaded();
    m_actionButton = new ImageButton(this);
    m_actionButton->setIcon(QStringLiteral(":/res/Common/line_edit_clear.png"));
    m_actionButton->setHoverIcon(QStringLiteral(":/res/Common/line_edit_clear_hover.png"));
    m_actionButton->setIconSize(m_iconSize);
    m_actionButton->setFixedSize(m_iconSize);
    // Without its own cursor the button would inherit the text cursor of the line edit.
    m_actionButton->setCursor(Qt::ArrowCursor);
    m_actionButton->hide();
    m_actionButton->setStyleSheet(QStringLiteral("background-color:%1; border:none;").arg(QStringLiteral("#F8F9FA")));

    connect(m_actionButton, &QPushButton::clicked, this, &BaseLineEdit::actionClick);
    // textChanged also fires for setText(), so changes made by code update the button too.
    connect(this, &QLineEdit::textChanged, this, &BaseLineEdit::updateCloseButton);

    m_layout = new QHBoxLayout();
    m_layout->addStretch();
    m_layout->addWidget(m_actionButton, 0);
    m_layout->setAlignment(Qt::AlignRight);
    m_layout->setContentsMargins(0, 0, m_paddingRight, 0);
    setLayout(m_layout);

    setTextMargins(0, 0, m_actionButton->width() + m_paddingRight, 0);
    m_actionButton->installEventFilter(this);
    installEventFilter(this);
    setClearButtonEnabled(false);
}

ImageButton* BaseLineEdit::actionButton()
{
    return m_actionButton;
}

void BaseLineEdit::actionClick()
{
    // In clear mode, emptying the text fires textChanged, and updateCloseButton() then hides the
    // button.
    setFocus(Qt::OtherFocusReason);
    if (m_clearMode)
        setText(QString());
    else
        emit actionClicked();
}

void BaseLineEdit::updateCloseButton(const QString& text)
{
    if (!m_clearMode)
        return;
    const bool wanted = m_focused && !text.isEmpty();
    // isVisibleTo() ignores whether the window itself is on screen, so the comparison also holds
    // before the first show.
    if (m_actionButton->isVisibleTo(this) == wanted)
        return;
    m_actionButton->setVisible(wanted);
    // With the default sizes the margin is 16 + 16 = 32 while the button shows, which keeps text
    // from running under it.
    setTextMargins(0, 0, wanted ? m_actionButton->width() + m_paddingRight : 0, 0);
}

void BaseLineEdit::updateCloseButtonState()
{
    updateCloseButton(text());
}

void BaseLineEdit::setIcon(const QString& path)
{
    m_actionButton->setIcon(path);
}

void BaseLineEdit::setHoverIcon(const QString& path)
{
    m_actionButton->setHoverIcon(path);
}

void BaseLineEdit::setIconVisible(bool visible)
{
    m_actionButton->setVisible(visible);
}

void BaseLineEdit::setIconSize(QSize size)
{
    if (size == m_iconSize)
        return;
    m_actionButton->setIconSize(size);
    m_actionButton->setFixedSize(size);
    setTextMargins(0, 0, m_actionButton->width(), 0);
}

void BaseLineEdit::setPaddingRight(int padding)
{
    m_paddingRight = padding;
    // A made-up resize event reruns resizeEvent(), which applies the new padding to both the text
    // margin and the layout. sendEvent() returns after delivery, so a local event is enough.
    QResizeEvent event(QSize(-1, -1), QSize(-1, -1));
    QApplication::sendEvent(this, &event);
}

// Hides QLineEdit's non-virtual method: a call through a QLineEdit pointer skips the style, which
// makes the selection background invisible.
void BaseLineEdit::setReadOnly(bool readOnly)
{
    QLineEdit::setReadOnly(readOnly);
    if (readOnly)
        setStyleSheet(QStringLiteral("selection-color: black;selection-background-color: transparent;"));
}

void BaseLineEdit::createDownArrowView()
{
    setReadOnly(true);
    // The constructor hid the button, and outside clear mode updateCloseButton() will not show it,
    // so the arrow is shown here explicitly.
    setIconVisible(true);
    setClearMode(false);
    setIconSize(QSize(12, 12));
    setIcon(QStringLiteral(":/res/home/ic_arrow_down.png"));
    setHoverIcon(QStringLiteral(":/res/home/ic_arrow_down_hover.png"));
}

void BaseLineEdit::numberInput(int maxLength)
{
    setMaxLength(maxLength);
    // Without a range the validator spans int, negatives included; a minus sign can be typed and
    // counts towards maxLength.
    setValidator(new QIntValidator(this));
}

bool BaseLineEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Returns focus to the field, since losing it hides the button in clear mode, even in the
    // middle of a click.
    if (watched == m_actionButton
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        setFocus(Qt::OtherFocusReason);
    return QLineEdit::eventFilter(watched, event);
}

void BaseLineEdit::mousePressEvent(QMouseEvent* event)
{
    // Emitted on the press, not the release, and before the line edit handles the event.
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLineEdit::mousePressEvent(event);
}

void BaseLineEdit::focusInEvent(QFocusEvent* event)
{
    // Set before updateCloseButton(), which reads it to decide whether the button shows.
    m_focused = true;
    QLineEdit::focusInEvent(event);
    updateCloseButton(text());
    emit focusIn();
}

void BaseLineEdit::focusOutEvent(QFocusEvent* event)
{
    m_focused = false;
    QLineEdit::focusOutEvent(event);
    if (m_clearMode)
        updateCloseButton(text());
    emit focusOut();
}

void BaseLineEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const bool buttonShown = m_focused && !text().isEmpty();
    setTextMargins(0, 0, buttonShown ? m_actionButton->width() + m_paddingRight : m_paddingRight, 0);
    m_layout->setContentsMargins(0, 0, m_paddingRight, 0);
}
