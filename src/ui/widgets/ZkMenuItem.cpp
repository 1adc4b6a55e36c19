/*
 * Builds a menu row in code and switches its look between the records given to the constructor.
 * Each record is filed in m_contents under its index, and _showState() looks up the wanted state
 * there and applies it to the icon, title and spacer. Hover, leave and setSelected() go straight
 * to _showState(), while presses on the row or on its title meet in _select(), which also emits
 * the payload.
 */
#include "ui/widgets/ZkMenuItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

ZkMenuItem::ZkMenuItem(QVector<ZkMenuItemContent> contents) : QWidget(nullptr)
{
    setObjectName(QStringLiteral("ZkMenuItem"));
    resize(116, 20);
    setMinimumWidth(116);
    setMaximumWidth(131);
    setMouseTracking(true);
    setWindowTitle(tr("Form"));
    setStyleSheet(QStringLiteral("QPushButton{\nborder:none\n}\n"));

    m_outerLayout = new QHBoxLayout(this);
    m_outerLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_outerLayout->setSpacing(0);
    m_outerLayout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("widget"));
    row->setMouseTracking(true);
    m_outerLayout->addWidget(row);

    m_innerLayout = new QHBoxLayout(row);
    m_innerLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_innerLayout->setSpacing(0);
    m_innerLayout->setContentsMargins(0, 0, 0, 0);
    m_innerLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_icon = new QLabel(row);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setFixedSize(16, 16);
    m_icon->setScaledContents(true);
    m_innerLayout->addWidget(m_icon);
    m_middleSpacer = new QSpacerItem(12, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_innerLayout->addItem(m_middleSpacer);
    m_title = new QPushButton(row);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_innerLayout->addWidget(m_title);
    m_innerLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Connects on_title_pressed() to pressed() of the child named title, so it has to follow the
    // creation and naming of that button.
    QMetaObject::connectSlotsByName(this);

    // Only the first record's payload is used, and first() needs a non-empty list.
    m_payload = contents.first().payload;
    for (int state = 0; state < contents.size(); ++state)
        m_contents.insert(state, contents.at(state));
    _showState(ZkMenuItemNormal);
}

void ZkMenuItem::setSelected(bool selected)
{
    _showState(selected ? ZkMenuItemSelected : ZkMenuItemNormal);
}

// Vertical margins go to the outer layout and horizontal ones to the inner layout.
void ZkMenuItem::setMargin(int top, int right, int bottom, int left)
{
    m_outerLayout->setContentsMargins(0, top, 0, bottom);
    m_innerLayout->setContentsMargins(left, 0, right, 0);
    adjustSize();
}

void ZkMenuItem::setSpace(int space)
{
    m_middleSpacer->changeSize(space, m_middleSpacer->sizeHint().height(), QSizePolicy::Fixed,
                               QSizePolicy::Expanding);
    // A spacer's new size takes effect only once its layout is invalidated.
    m_innerLayout->invalidate();
    adjustSize();
}

void ZkMenuItem::setIconSize(int width, int height)
{
    m_icon->setFixedSize(width, height);
    // Rescales the pixmap on show; the next _showState() with an icon loads its file anew at this
    // size.
    const QPixmap current = m_icon->pixmap(Qt::ReturnByValue);
    if (!current.isNull())
        m_icon->setPixmap(current.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    adjustSize();
}

void ZkMenuItem::_showState(int state)
{
    const auto found = m_contents.constFind(state);
    // A state with no record changes nothing, m_currentState included: with two records,
    // setSelected(true) leaves the row as it was.
    if (found == m_contents.constEnd())
        return;
    const ZkMenuItemContent& content = found.value();
    if (!content.icon.isEmpty()) {
        m_icon->setPixmap(
            QPixmap(content.icon).scaled(m_icon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        // Without an icon the title moves to the left edge.
        m_icon->hide();
        m_middleSpacer->changeSize(0, m_middleSpacer->sizeHint().height(), QSizePolicy::Expanding,
                                   QSizePolicy::Expanding);
        m_innerLayout->invalidate();
    }
    m_title->setStyleSheet(QStringLiteral("font-size:12px;color: %1;").arg(content.textColor));
    if (!content.text.isEmpty())
        m_title->setText(content.text);
    m_currentState = state;
}

void ZkMenuItem::_select()
{
    // The look changes before the signal goes out, so slots see the row as it is after the press.
    _showState(ZkMenuItemSelected);
    emit pressed(m_payload);
}

// A selected row keeps its look when the pointer enters or leaves.
void ZkMenuItem::enterEvent(QEvent* event)
{
    Q_UNUSED(event)
    if (m_currentState != ZkMenuItemSelected)
        _showState(ZkMenuItemHover);
}

void ZkMenuItem::leaveEvent(QEvent* event)
{
    Q_UNUSED(event)
    if (m_currentState != ZkMenuItemSelected)
        _showState(ZkMenuItemNormal);
}

// Takes presses outside the title, with whatever mouse button; the icon and the row widget let
// theirs through to here.
void ZkMenuItem::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    _select();
}

// With this as the timer's context, the delayed call is dropped if the row is destroyed first.
void ZkMenuItem::on_title_pressed()
{
    // The title button owns this press; act once it has been handled.
    QTimer::singleShot(0, this, &ZkMenuItem::_select);
}
