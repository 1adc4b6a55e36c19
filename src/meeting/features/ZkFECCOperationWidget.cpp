/*
 * Draws a round pad with four arrow buttons and relays camera commands while remembering the
 * movement that still needs a stop. The arrows' sigCommand and outside callers meet in
 * sendCommand(), which updates m_lastCommand and emits sigFeccOperation. A change of target and
 * hiding the pad both go through _stopRunning(), which sends the matching stop by the same path.
 */
#include "meeting/features/ZkFECCOperationWidget.h"

#include "meeting/features/ZkFECCButton.h"

#include <QPainter>

namespace {
// With 114 and 34 the centred offset is (114 - 34) / 2 = 40 and the far offset 114 - 34 - 4 = 76,
// so left sits at (4, 40) and down at (40, 76).
constexpr int kEdge = 114;
constexpr int kButton = 34;

const char* const kPadButtonStyle =
    "QPushButton{border:none;background:transparent;color:#FFFFFF;font-size:16px;}"
    "QPushButton:hover{color:#6AA6FF;}"
    "QPushButton:pressed{color:#3876FF;}"
    "QPushButton:disabled{color:rgba(255,255,255,0.25);}";
} // namespace

ZkFECCOperationWidget::ZkFECCOperationWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ZkFECCOperationWidget"));
    setFixedSize(kEdge, kEdge);
    const struct
    {
        ZkFECCButton::Direction direction;
        const char* name;
        QString glyph;
        QPoint at;
    } pads[4] = {
        {ZkFECCButton::Left, "bt_left", QStringLiteral("\u25C0"), {4, (kEdge - kButton) / 2}},
        {ZkFECCButton::Right,
         "bt_right",
         QStringLiteral("\u25B6"),
         {kEdge - kButton - 4, (kEdge - kButton) / 2}},
        {ZkFECCButton::Up, "bt_up", QStringLiteral("\u25B2"), {(kEdge - kButton) / 2, 4}},
        {ZkFECCButton::Down,
         "bt_down",
         QStringLiteral("\u25BC"),
         {(kEdge - kButton) / 2, kEdge - kButton - 4}},
    };
    for (const auto& pad : pads) {
        auto* button = new ZkFECCButton(pad.direction, this);
        button->setObjectName(QLatin1String(pad.name));
        button->setText(pad.glyph);
        button->setFixedSize(kButton, kButton);
        button->move(pad.at);
        button->setStyleSheet(QString::fromLatin1(kPadButtonStyle));
        connect(button, &ZkFECCButton::sigCommand, this, &ZkFECCOperationWidget::sendCommand);
        // The direction is the array index, so the four values must be 0 to 3. setCapability()
        // uses every slot without a null check and relies on this loop having filled them.
        m_buttons[pad.direction] = button;
    }
}

ZkFECCButton* ZkFECCOperationWidget::button(int direction) const
{
    return direction >= 0 && direction < 4 ? m_buttons[direction] : nullptr;
}

void ZkFECCOperationWidget::setCapability(int flags, int targetId)
{
    // A camera turning for the previous target must not keep turning.
    if (targetId != m_targetId)
        _stopRunning();
    m_targetId = targetId;
    const bool pan = flags & 0x2;
    const bool tilt = flags & 0x4;
    m_buttons[ZkFECCButton::Left]->setEnabled(pan);
    m_buttons[ZkFECCButton::Right]->setEnabled(pan);
    m_buttons[ZkFECCButton::Up]->setEnabled(tilt);
    m_buttons[ZkFECCButton::Down]->setEnabled(tilt);
}

void ZkFECCOperationWidget::sendCommand(int command)
{
    // Commands without a stop of their own clear the memory. It is updated before the signal, so a
    // slot that asks isMoving() gets the new state.
    m_lastCommand = ZkFECCButton::stopFor(command) < 0 ? -1 : command;
    emit sigFeccOperation(command);
}

void ZkFECCOperationWidget::_stopRunning()
{
    if (m_lastCommand < 0)
        return;
    // The stop is worked out from m_lastCommand before sendCommand() overwrites it.
    sendCommand(ZkFECCButton::stopFor(m_lastCommand));
}

void ZkFECCOperationWidget::hideEvent(QHideEvent* event)
{
    // Also reached when the parent window closes, since hiding a visible parent hides its
    // children.
    _stopRunning();
    QWidget::hideEvent(event);
}

void ZkFECCOperationWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 38));
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
    painter.setBrush(QColor(0, 0, 0, 90));
    // On a 114-pixel square rect().center() rounds down to (56, 56); the half pixel moves the hub
    // closer to the true middle at 57.
    painter.drawEllipse(rect().center() + QPointF(0.5, 0.5), 18, 18);
}
