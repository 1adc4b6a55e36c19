/*
 * Shows a small floating window with a direction pad and two zoom buttons, and turns presses into
 * command numbers. A press on any of these buttons passes through the pad's sendCommand(), comes
 * out as the pad's sigFeccOperation and leaves the dialog as sigFeccOperationCallback.
 * setCapability() sets the target, decides which controls can be used, and opens or closes the
 * window. The command carries no target, so a receiver has to read targetId() or targetUri() while
 * it handles the signal.
 */
#include "meeting/features/ZkFECCDialog.h"

#include "meeting/features/ZkFECCButton.h"
#include "meeting/features/ZkFECCOperationWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The selectors match the object names set in the constructor, so a renamed widget loses its look.
// The radius of 15px makes the 30 by 30 zoom buttons round.
const char* const kFeccStyle =
    "#lb_title{color:#FFFFFF;font-size:13px;}"
    "#lb_note{color:rgba(255,255,255,0.7);font-size:11px;}"
    "#bt_close{border:none;background:transparent;color:rgba(255,255,255,0.8);font-size:14px;}"
    "#bt_close:hover{color:#FFFFFF;}"
    "#bt_zoomIn,#bt_zoomOut{border:1px solid rgba(255,255,255,0.4);border-radius:15px;background:transparent;"
    "color:#FFFFFF;font-size:18px;}"
    "#bt_zoomIn:hover,#bt_zoomOut:hover{border-color:#6AA6FF;color:#6AA6FF;}"
    "#bt_zoomIn:pressed,#bt_zoomOut:pressed{border-color:#3876FF;color:#3876FF;}";
} // namespace

ZkFECCDialog::ZkFECCDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZkFECCDialog"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(280, 240);
    setWindowTitle(tr("遥控摄像头"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 8, 8, 12);
    column->setSpacing(6);
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(tr("遥控摄像头"), this);
    title->setObjectName(QStringLiteral("lb_title"));
    titleRow->addWidget(title);
    titleRow->addStretch();
    // This local hides QWidget::close() for the rest of the constructor. Its click only emits
    // closeRemoteCamera; the window stays open until something else closes it.
    auto* close = new QPushButton(QStringLiteral("\u2715"), this);
    close->setObjectName(QStringLiteral("bt_close"));
    close->setFixedSize(24, 24);
    titleRow->addWidget(close);
    column->addLayout(titleRow);

    auto* padRow = new QHBoxLayout;
    padRow->setSpacing(16);
    padRow->addStretch();
    m_zoomIn = new ZkFECCButton(ZkFECCButton::ZoomIn, this);
    m_zoomIn->setObjectName(QStringLiteral("bt_zoomIn"));
    m_zoomIn->setText(QStringLiteral("+"));
    m_zoomIn->setFixedSize(30, 30);
    padRow->addWidget(m_zoomIn);
    m_pad = new ZkFECCOperationWidget(this);
    padRow->addWidget(m_pad);
    m_zoomOut = new ZkFECCButton(ZkFECCButton::ZoomOut, this);
    m_zoomOut->setObjectName(QStringLiteral("bt_zoomOut"));
    m_zoomOut->setText(QStringLiteral("\u2212"));
    m_zoomOut->setFixedSize(30, 30);
    padRow->addWidget(m_zoomOut);
    padRow->addStretch();
    column->addLayout(padRow);

    auto* note =
        new QLabel(tr("默认控制当前大窗口中的参会终端摄像头；或者双击视频窗口，全屏后再进行遥控"), this);
    note->setObjectName(QStringLiteral("lb_note"));
    note->setWordWrap(true);
    column->addWidget(note);
    setStyleSheet(QString::fromLatin1(kFeccStyle));

    // The zoom buttons go through the pad, which keeps track of what still moves.
    connect(m_zoomIn, &ZkFECCButton::sigCommand, m_pad, &ZkFECCOperationWidget::sendCommand);
    connect(m_zoomOut, &ZkFECCButton::sigCommand, m_pad, &ZkFECCOperationWidget::sendCommand);
    connect(m_pad, &ZkFECCOperationWidget::sigFeccOperation, this, &ZkFECCDialog::sigFeccOperationCallback);
    connect(close, &QPushButton::clicked, this, &ZkFECCDialog::closeRemoteCamera);
}

void ZkFECCDialog::setCapability(int flags, int targetId, const QString& uri)
{
    // The pad stops a movement meant for the previous target before it changes.
    m_pad->setCapability(flags, targetId);
    // Set after the pad has sent its stop, so that a slot reading targetId() during that signal
    // still gets the previous target.
    m_targetId = targetId;
    m_uri = uri;
    // Flags of 0x12 (pan and zoom) show both zoom buttons, while 0x6 (pan and tilt) leaves the pad
    // alone in its row.
    const bool zoom = flags & 0x10;
    m_zoomIn->setVisible(zoom);
    m_zoomOut->setVisible(zoom);
    // Closing a visible dialog hides the pad as well, whose hideEvent() then stops a movement
    // still running for the same target.
    if (flags <= 0)
        close();
    else
        show();
}

void ZkFECCDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Opaque: without a compositor a translucent dialog shows black.
    painter.setPen(QColor(70, 75, 86));
    painter.setBrush(QColor(30, 33, 40));
    // A one-pixel pen draws the right and bottom lines just past the given size, so 280 by 240 is
    // drawn as 279 by 239 to keep the border inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
