/*
 * Builds a row of buttons in a left and a right group, asking a delegate for each button's type,
 * look and state, and passing clicks back to it. reload() rebuilds the whole row; its overloads
 * refresh one button in place, found by index or by type. Under the auto-hide policy a polling
 * timer watches the cursor and starts a one-shot timer that hides the bar. Showing and hiding go
 * through _setHide(), which also tells the delegate.
 */
#include "meeting/ZkToolBar.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QTimer>

namespace {
// Compares in screen coordinates and counts both far edges as inside: a left edge of 100 and a
// width of 400 accept x from 100 to 500. A null widget contains nothing.
bool toolBarContains(const QWidget* widget, const QPoint& global)
{
    if (!widget)
        return false;
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    return global.x() >= topLeft.x() && global.x() <= topLeft.x() + widget->width() && global.y() >= topLeft.y() &&
           global.y() <= topLeft.y() + widget->height();
}
} // namespace

ZkToolBar::ZkToolBar(QWidget* parent, ZkToolBarDelegate* delegate)
    : QWidget(parent)
    , m_delegate(delegate)
    , m_watched(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZkToolBar"));
    resize(400, 92);
    setWindowTitle(tr("Form"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(16, 7, 16, 7);
    m_layout->setSpacing(0);
    // Both calls can reach the delegate, so it must be ready to answer before this constructor
    // returns.
    reload();
    reloadAutoHidden();
    setAttribute(Qt::WA_MouseTracking);
}

void ZkToolBar::reload()
{
    if (!m_delegate)
        return;
    // Deletes the old buttons at once, so button pointers kept from before a full reload are
    // invalid. The stretch item has no widget and only the item itself is freed.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            m_layout->removeWidget(widget);
            widget->setParent(nullptr);
            delete widget;
        }
        delete item;
    }
    m_left.clear();
    m_right.clear();
    m_types.clear();
    const int leftCount = m_delegate->numerOfBarBottom(ZkToolBarPositionLeft);
    const int rightCount = m_delegate->numerOfBarBottom(ZkToolBarPositionRight);
    _buildGroup(ZkToolBarPositionLeft, leftCount, m_left);
    // The stretch takes up the spare width and pushes the right group to the far edge.
    m_layout->addStretch();
    _buildGroup(ZkToolBarPositionRight, rightCount, m_right);
    adjustSize();
}

void ZkToolBar::_buildGroup(ZkToolBarPosition position, int count, QVector<ZkToolBarButton*>& buttons)
{
    for (int i = 0; i < count; ++i) {
        const ZkToolBarButton::ZkToolBarButtonType type = m_delegate->barBottomBarButtonType(i, position);
        auto* button = new ZkToolBarButton(this);
        button->setFixedSize(50, 41);
        buttons.append(button);
        // Must come before _apply(), which reads the type back from the button.
        button->setButtonType(type);
        // A type used twice keeps its last place, and the right group is built after the left, so
        // reload(type) then reaches only that later button.
        m_types.insert(type, qMakePair(position, i));
        _apply(button, i, position);
        connect(button, &QPushButton::clicked, this, [this, i, position, type] {
            if (m_delegate)
                m_delegate->barBottomButtonClicked(i, position, type);
        });
        m_layout->addWidget(button, 0, Qt::AlignVCenter);
    }
}

// Does not check m_delegate itself; its callers run only after reload() has. Colours and icons are
// set just for the button's present state, so a button first built disabled gets its normal and
// hover look when a later reload finds it enabled.
void ZkToolBar::_apply(ZkToolBarButton* button, int index, ZkToolBarPosition position)
{
    const ZkToolBarButton::ZkToolBarButtonType type = button->buttonType();
    const QString title = m_delegate->barBottomTitle(index, position, type);
    const QColor color = m_delegate->barBottomTitleColor(index, position, type);
    const QColor hoverColor = m_delegate->barBottomTitleHoverColor(index, position, type);
    const QColor disabledColor = m_delegate->barBottomTitleDisabledColor(index, position, type);
    const QString icon = m_delegate->barBottomIcon(index, position, type);
    const QString hoverIcon = m_delegate->barBottomHoverIcon(index, position, type);
    const QString disabledIcon = m_delegate->barBottomDisabledIcon(index, position, type);
    const bool hidden = m_delegate->barBottomButtonHidden(index, position, type);
    const bool enabled = m_delegate->barBottomButtonEnabled(index, position, type);
    const int number = m_delegate->barBottomButtonCornerNumber(index, position, type);
    const ZkToolBarButton::ZkToolBarButtonCornType kind = m_delegate->barBottomButtonCornerType(index, position, type);

    button->setHidden(hidden);
    button->setText(title);
    button->showNum(number, kind);
    button->setEnabled(enabled);
    QColor numberColor = color;
    if (enabled) {
        button->setTextColor(color, ZkToolBarButton::StatusNormal);
        button->setTextColor(hoverColor, ZkToolBarButton::StatusHover);
        button->setIcon(icon, ZkToolBarButton::StatusNormal);
        button->setIcon(hoverIcon, ZkToolBarButton::StatusHover);
    } else {
        button->setTextColor(disabledColor, ZkToolBarButton::StatusDisabled);
        button->setIcon(disabledIcon, ZkToolBarButton::StatusDisabled);
        // The corner number follows the title's colour, also when the button is disabled.
        numberColor = disabledColor;
    }
    button->setNumTextColor(numberColor, kind == ZkToolBarButton::CornBadge);
}

// The index counts within its own group, and one out of range is ignored. The button object stays,
// so its click connection does too.
void ZkToolBar::reload(int index, ZkToolBarPosition position)
{
    if (!m_delegate)
        return;
    const QVector<ZkToolBarButton*>* buttons = nullptr;
    if (position == ZkToolBarPositionLeft)
        buttons = &m_left;
    else if (position == ZkToolBarPositionRight)
        buttons = &m_right;
    if (!buttons || index < 0 || index >= buttons->size())
        return;
    _apply(buttons->at(index), index, position);
}

void ZkToolBar::reload(ZkToolBarButton::ZkToolBarButtonType type)
{
    const auto found = m_types.constFind(type);
    // The map holds position first and index second, the reverse of the parameters here. An
    // unknown type does nothing.
    if (found != m_types.constEnd())
        reload(found->second, found->first);
}

void ZkToolBar::setBackGroundColor(const QColor& color)
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, color);
    setPalette(palette);
    // Without auto-fill the palette's Window brush would not be painted for a plain child widget.
    setAutoFillBackground(true);
}

void ZkToolBar::setButtonSpace(int space)
{
    m_layout->setSpacing(space);
}

void ZkToolBar::setHiddenPolicy(ZkToolBarHidenPolicy policy)
{
    m_policy = policy;
    reloadAutoHidden();
}

// Takes the member by reference so that it becomes null, which mouseMoveTimeOut() reads as no
// countdown running. deleteLater() is needed because autoHiddenTimerTimeOut() drops the hide timer
// from within that timer's own signal.
void ZkToolBar::_dropTimer(QTimer*& timer)
{
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
    timer = nullptr;
}

// Drops both timers first, so repeated calls never leave two pollers running. The bar is shown
// whatever the policy, and under auto-hide the next polls decide when it goes.
void ZkToolBar::reloadAutoHidden()
{
    _dropTimer(m_pollTimer);
    _dropTimer(m_hideTimer);
    if (m_policy == ZkToolBarAutoHide) {
        m_pollTimer = new QTimer(this);
        m_pollTimer->setInterval(300);
        connect(m_pollTimer, &QTimer::timeout, this, &ZkToolBar::mouseMoveTimeOut);
        m_pollTimer->start();
    }
    _setHide(false);
}

void ZkToolBar::setMeetingSettingShow(bool shown)
{
    m_meetingSettingShown = shown;
}

float ZkToolBar::getXDependingOnArrow(ZkToolBarButton::ZkToolBarButtonType type) const
{
    const auto found = m_types.constFind(type);
    if (found == m_types.constEnd() || found->first != ZkToolBarPositionLeft)
        return 0;
    // value() gives null for an index outside the vector, where at() would assert.
    const ZkToolBarButton* button = m_left.value(found->second);
    if (!button)
        return 0;
    // Sets the result 21 pixels left of the button's middle, in the tool bar's coordinates: x 16
    // and width 50 give 16 + 25 - 21 = 20.
    return float(button->x() + button->width() * 0.5 - 15 - 6);
}

// A move inside the watched widget cancels the countdown and shows the bar. Otherwise a countdown
// starts unless the cursor is over the bar or one is running already, so later polls do not
// prolong it. With a move seen at 0 ms and the cursor then at rest off the bar, the poll at 300 ms
// starts the timer and the bar hides at about 3300 ms.
void ZkToolBar::mouseMoveTimeOut()
{
    const QPoint pos = QCursor::pos();
    if (pos != m_lastPos) {
        m_lastPos = pos;
        if (toolBarContains(m_watched, pos)) {
            _dropTimer(m_hideTimer);
            _setHide(false);
            return;
        }
    }
    if (toolBarContains(this, pos) || m_hideTimer || m_policy != ZkToolBarAutoHide)
        return;
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(3000);
    connect(m_hideTimer, &QTimer::timeout, this, &ZkToolBar::autoHiddenTimerTimeOut);
    m_hideTimer->start();
}

// While the meeting setting is shown the bar stays, but the timer is dropped all the same, so that
// a later poll can start a new countdown.
void ZkToolBar::autoHiddenTimerTimeOut()
{
    if (!m_meetingSettingShown)
        _setHide(true);
    _dropTimer(m_hideTimer);
}

void ZkToolBar::_setHide(bool hide)
{
    setVisible(!hide);
    bool report = m_hidden != hide;
    if (!report) {
        // The bar's own state may be unchanged while its parent's parent differs: if that holder
        // is hidden and the bar is asked to show, the delegate is told again.
        const QWidget* holder = parentWidget() ? parentWidget()->parentWidget() : nullptr;
        report = holder && holder->isHidden() != hide;
    }
    if (!report)
        return;
    // Stored before the delegate is called, so a call back into _setHide() from there compares
    // with the new state.
    m_hidden = hide;
    if (m_delegate)
        m_delegate->barBottomVisable(!hide);
}
