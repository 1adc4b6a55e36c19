/*
 * Runs the tool bar around two pieces of state, the current tool and the current colour. A click
 * on a tool goes through _clickTool, which restyles the old and new buttons and emits the choice;
 * hovering over the colour button opens a picker, whose number onRecvColorFlag turns into a colour
 * and emits. Clearing first hands out the mouse tool and waits for a confirmation window, whose
 * answer brings the current tool back. The picker and that window have no parent, so this code has
 * to hide and delete them itself.
 */
#include "annotation/Annotation_ToolBar.h"

#include "annotation/ZkAnnotationResources.h"
#include "annotation/ZkDarkPanel.h"
#include "annotation/paint_toolbar_color.h"
#include "annotation/paint_toolbar_notice.h"
#include "ui/framework/ImageButton.h"
#include "ui/framework/ZkHDPIScaling.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indexed by AnnotationAction, so the order must follow the enumeration from mouse, 0, to eraser,
// 3.
const char* const kToolImages[] = {"mouse", "pencil", "highlighter", "eraser"};
// Indexed by AnnotationColor, red 0 to yellow 3.
const char* const kColorImages[] = {"red", "black", "blue", "yellow"};

QString _threeState(const QString& normal, const QString& active)
{
    return QStringLiteral("QToolButton{border: 0px; image: url(:/res/AnnotationBoard/%1.png);}"
                          "QToolButton:hover{border: 0px; image: url(:/res/AnnotationBoard/%2.png);}"
                          "QToolButton:pressed{border: 0px; image: url(:/res/AnnotationBoard/%2.png);}")
        .arg(normal, active);
}

} // namespace

void Ui_Annotation_ToolBar::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("Annotation_ToolBar"));
    form->resize(432, 78);
    form->setMinimumSize(432, 78);
    auto* row = new QHBoxLayout(form);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    // Takes the label and button pointers by reference, so each call fills two members of this
    // structure.
    auto column = [form, row](const char* labelName, const char* buttonName, QLabel*& label, QToolButton*& button) {
        auto* layout = new QVBoxLayout();
        layout->setSpacing(0);
        label = new QLabel(form);
        label->setObjectName(QLatin1String(labelName));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        button = new QToolButton(form);
        button->setObjectName(QLatin1String(buttonName));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(label, 1);
        layout->addWidget(button, 2);
        // Seven columns of stretch 2 plus the spacer and the close column at 1 each make 16
        // shares: at 432 pixels that is nominally 54 for a tool column and 27 for the close
        // column.
        row->addLayout(layout, 2);
    };
    column("lb_mouse", "bt_mouse", lb_mouse, bt_mouse);
    column("lb_pencil", "bt_pencil", lb_pencil, bt_pencil);
    column("lb_markPen", "bt_markPen", lb_markPen, bt_markPen);
    column("lb_eraser", "bt_eraser", lb_eraser, bt_eraser);
    column("lb_clean", "bt_clean", lb_clean, bt_clean);
    column("lb_color", "bt_color", lb_color, bt_color);
    column("lb_save", "bt_save", lb_save, bt_save);
    row->addStretch(1);
    auto* closeColumn = new QVBoxLayout();
    auto* closeRow = new QHBoxLayout();
    closeRow->addStretch();
    bt_close = new ImageButton(form);
    bt_close->setObjectName(QStringLiteral("bt_close"));
    bt_close->setFixedHeight(24);
    bt_close->setIconSize(QSize(12, 12));
    closeRow->addWidget(bt_close);
    closeColumn->addLayout(closeRow);
    closeColumn->addStretch();
    row->addLayout(closeColumn, 1);
    // Makes Qt deliver the HoverMove events on which eventFilter opens the colour picker.
    bt_color->setAttribute(Qt::WA_Hover, true);
    retranslateUi(form);
}

// Kept apart from the layout so that changeEvent can run it again when the language changes;
// setupUi calls it last because the labels must exist.
void Ui_Annotation_ToolBar::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("Annotation_ToolBar", "Form"));
    lb_mouse->setText(QCoreApplication::translate("Annotation_ToolBar", "鼠标"));
    lb_pencil->setText(QCoreApplication::translate("Annotation_ToolBar", "铅笔"));
    lb_markPen->setText(QCoreApplication::translate("Annotation_ToolBar", "荧光笔"));
    lb_eraser->setText(QCoreApplication::translate("Annotation_ToolBar", "擦除"));
    lb_clean->setText(QCoreApplication::translate("Annotation_ToolBar", "清除"));
    lb_color->setText(QCoreApplication::translate("Annotation_ToolBar", "颜色"));
    lb_save->setText(QCoreApplication::translate("Annotation_ToolBar", "保存"));
}

Annotation_ToolBar::Annotation_ToolBar(QWidget* parent)
    : BaseFramelessWidget(parent)
    , ui(new Ui_Annotation_ToolBar)
    , m_tick(new QTimer(this))
{
    // Comes first because the style sheet and button images used below are read from these
    // embedded resources.
    ZkAnnotationResources::ensureLoaded();
    registerAnnotationMetaTypes();
    ui->setupUi(this);
    ui->bt_color->installEventFilter(this);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::BypassWindowManagerHint | Qt::WindowStaysOnTopHint);
    setFramelessAttribute(ZkFL::Resizable, false);
    setFramelessAttribute(ZkFL::Effect, false);
    setAttribute(Qt::WA_TranslucentBackground);
    setFramelessStyleSheet(QStringLiteral(":/stylesheet/style_annotation_toolbar.qss"));
    setTitleBar(this, true);
    // Relies on the four tools having consecutive values. Only the initial tool, the pencil,
    // starts out selected, and no signal is emitted for it.
    for (int tool = AnnotationMouse; tool <= AnnotationEraser; ++tool) {
        changeClickState(tool, tool == m_current);
        connect(toolButton(tool), &QToolButton::clicked, this, [this, tool] { _clickTool(tool); });
    }
    ui->bt_color->setStyleSheet(_threeState(QStringLiteral("red"), QStringLiteral("red_selected")));
    connect(ui->bt_clean, &QToolButton::clicked, this, &Annotation_ToolBar::_onClean);
    connect(ui->bt_save, &QToolButton::clicked, this, [this] { emit sigAnnotationAction(AnnotationSave); });
    connect(ui->bt_close, &QPushButton::clicked, this, [this] {
        if (m_colorPicker)
            m_colorPicker->hide();
        // The bar does not hide itself here; that is left to the receiver of the signal.
        emit sigAnnotationAction(AnnotationClose);
    });
    connect(m_tick, &QTimer::timeout, this, &Annotation_ToolBar::onTimerEvent);
    // Ticks for the bar's whole life; a tick changes nothing while m_countdown is 0.
    m_tick->start(1000);
}

// Both pop-up windows are created without a parent, so Qt does not delete them with the bar. A
// window that is already gone leaves a null QPointer, and deleting null does nothing.
Annotation_ToolBar::~Annotation_ToolBar()
{
    if (m_clearNotice && !m_clearNotice->isHidden())
        m_clearNotice->close();
    delete m_clearNotice;
    delete m_colorPicker;
    delete ui;
}

// Lets a listener that missed the signals read the current choice without causing an emission.
void Annotation_ToolBar::updateActionColor(AnnotationAction& action, AnnotationColor& color) const
{
    action = AnnotationAction(m_current);
    color = AnnotationColor(m_color);
}

// Emits pencil and red even if they were already current, so listeners are brought back in step.
// It bypasses the one-second lock of _clickTool.
void Annotation_ToolBar::resumeAnnotationAction()
{
    changeClickState(m_current, false);
    m_previous = m_current;
    m_current = AnnotationPencil;
    changeClickState(m_current, true);
    emit sigAnnotationAction(AnnotationPencil);
    m_color = AnnotationRed;
    // In the picker's numbering 3 is red; the call also restyles the colour button and emits the
    // colour.
    onRecvColorFlag(3);
}

QToolButton* Annotation_ToolBar::toolButton(int action) const
{
    switch (action) {
    case AnnotationMouse: return ui->bt_mouse;
    case AnnotationPencil: return ui->bt_pencil;
    case AnnotationHighlighter: return ui->bt_markPen;
    case AnnotationEraser: return ui->bt_eraser;
    default: return nullptr;
    }
}

// Falls back to toolButton, so one lookup covers the tools, clear and save; AnnotationClose gives
// null.
QToolButton* Annotation_ToolBar::commandButton(int action) const
{
    switch (action) {
    case AnnotationCleanAll: return ui->bt_clean;
    case AnnotationSave: return ui->bt_save;
    default: return toolButton(action);
    }
}

QToolButton* Annotation_ToolBar::colorButton() const
{
    return ui->bt_color;
}

void Annotation_ToolBar::onTimerEvent()
{
    // The picker goes on the third tick after the last hover: 3, 2, 1, 0. As the timer runs
    // freely, that is between two and three seconds.
    if (m_countdown > 0 && --m_countdown == 0 && m_colorPicker)
        m_colorPicker->hide();
}

void Annotation_ToolBar::onRecvColorFlag(int num)
{
    // The picker counts from 1 in its own order, so 1 is black, 2 blue, 3 red and 4 yellow; the
    // entry at 0 is only a filler. A number outside 1 to 4 keeps the colour but still emits it.
    const int colors[] = {-1, AnnotationBlack, AnnotationBlue, AnnotationRed, AnnotationYellow};
    if (num >= 1 && num <= 4) {
        m_color = colors[num];
        const QString image = QLatin1String(kColorImages[m_color]);
        ui->bt_color->setStyleSheet(_threeState(image, image + QLatin1String("_selected")));
    }
    emit sigAnnotationColor(AnnotationColor(m_color));
}

bool Annotation_ToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->bt_color) {
        if (event->type() == QEvent::HoverMove) {
            // Each move over the button restarts the countdown, so the picker stays open while the
            // pointer keeps moving there.
            if (m_inMeeting)
                _showColorPicker();
            return true;
        }
        // The tool bar is being hidden: an open clear confirmation goes with it.
        if (event->type() == QEvent::Hide && m_clearNotice && !m_clearNotice->isHidden()) {
            paint_toolbar_notice* notice = m_clearNotice;
            m_clearNotice = nullptr;
            // Keeps the close from reaching the handlers connected in _onClean, which would emit
            // the current tool again.
            notice->blockSignals(true);
            notice->close();
            notice->deleteLater();
            return true;
        }
    }
    return BaseFramelessWidget::eventFilter(watched, event);
}

void Annotation_ToolBar::mouseMoveEvent(QMouseEvent* event)
{
    // Goes straight to QWidget, passing over the base class's own handling of mouse moves.
    QWidget::mouseMoveEvent(event);
}

void Annotation_ToolBar::paintEvent(QPaintEvent* event)
{
    ZkDarkPanel::paint(this, ZkHDPIScaling::isWidgetCompositionEnabled());
    QWidget::paintEvent(event);
}

void Annotation_ToolBar::moveEvent(QMoveEvent* event)
{
    BaseFramelessWidget::moveEvent(event);
    // The picker is a separate window placed in screen coordinates and would not follow the bar.
    if (m_colorPicker)
        m_colorPicker->hide();
}

void Annotation_ToolBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    BaseFramelessWidget::changeEvent(event);
}

void Annotation_ToolBar::resumeAnnotationMouse()
{
    // No signal is repeated when the mouse is already current, unlike in resumeAnnotationAction.
    if (m_current == AnnotationMouse)
        return;
    changeClickState(m_current, false);
    m_previous = m_current;
    m_current = AnnotationMouse;
    changeClickState(m_current, true);
    emit sigAnnotationAction(AnnotationMouse);
}

void Annotation_ToolBar::setMeetingState(bool inMeeting)
{
    m_inMeeting = inMeeting;
    for (int action = AnnotationMouse; action <= AnnotationEraser; ++action)
        toolButton(action)->setEnabled(inMeeting);
    // The close button is not in this list, so it still works outside a meeting.
    for (QToolButton* button : {ui->bt_clean, ui->bt_color, ui->bt_save})
        button->setEnabled(inMeeting);
    if (inMeeting)
        return;
    if (m_colorPicker)
        m_colorPicker->hide();
    m_countdown = 0;
    // Nothing is left to clear: the confirmation goes without an answer.
    if (m_clearNotice) {
        paint_toolbar_notice* notice = m_clearNotice;
        m_clearNotice = nullptr;
        notice->blockSignals(true);
        notice->close();
        notice->deleteLater();
    }
}

void Annotation_ToolBar::_clickTool(int tool)
{
    if (!m_clickable)
        return;
    // One lock serves all four tools: after an accepted click further tool clicks are dropped for
    // a second, even if that click chose the tool already current.
    m_clickable = false;
    QTimer::singleShot(1000, this, [this] { m_clickable = true; });
    if (tool == m_current)
        return;
    m_previous = m_current;
    changeClickState(m_previous, false);
    // Updated before the signal, so a slot that calls updateActionColor sees the new tool.
    m_current = tool;
    changeClickState(m_current, true);
    emit sigAnnotationAction(AnnotationAction(tool));
}

void Annotation_ToolBar::changeClickState(int tool, bool selected)
{
    QToolButton* button = toolButton(tool);
    // Also guards the array lookups below, since toolButton gives null for values other than 0 to
    // 3.
    if (!button)
        return;
    const QString image = QLatin1String(kToolImages[tool]);
    const QString active = image + QLatin1String("_selected");
    button->setStyleSheet(_threeState(selected ? active : image, active));
    QLabel* labels[] = {ui->lb_mouse, ui->lb_pencil, ui->lb_markPen, ui->lb_eraser};
    labels[tool]->setStyleSheet(selected ? QStringLiteral("QLabel{color:#87BEFF; font-size: 13px;}")
                                         : QStringLiteral("QLabel{color:white; font-size: 13px;}"));
}

void Annotation_ToolBar::_onClean()
{
    // Sends the mouse tool without touching m_current, which both handlers below need in order to
    // restore the user's tool.
    emit sigAnnotationAction(AnnotationMouse);
    auto* notice = new paint_toolbar_notice(3, nullptr);
    notice->setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    m_clearNotice = notice;
    connect(notice, &paint_toolbar_notice::clearAnnotation, this, [this](bool confirmed) {
        // The tool is restored whether or not the clearing was confirmed, and before the clean
        // command goes out.
        emit sigAnnotationAction(AnnotationAction(m_current));
        if (confirmed)
            emit sigAnnotationAction(AnnotationCleanAll);
        _dropClearNotice(1000);
    });
    connect(notice, &paint_toolbar_notice::sigClosed, this, [this] {
        emit sigAnnotationAction(AnnotationAction(m_current));
        _dropClearNotice(1000);
    });
    notice->show();
}

void Annotation_ToolBar::_dropClearNotice(int delayMs)
{
    // A local QPointer is captured because the window may be deleted by another path before the
    // delay ends.
    QPointer<paint_toolbar_notice> notice = m_clearNotice;
    if (!notice)
        return;
    QTimer::singleShot(delayMs, this, [this, notice] {
        if (!notice)
            return;
        // By then m_clearNotice may point to a newer confirmation, which must not be forgotten.
        if (m_clearNotice == notice)
            m_clearNotice = nullptr;
        notice->deleteLater();
    });
}

void Annotation_ToolBar::_showColorPicker()
{
    m_countdown = 3;
    const QPoint corner = ui->bt_color->mapToGlobal(QPoint(0, 0));
    // One button width to the left and 5 pixels below: a button 50 by 52 at (500, 50) puts the
    // picker at (450, 107).
    const QPoint at(corner.x() - ui->bt_color->width(), corner.y() + ui->bt_color->height() + 5);
    // Created on the first hover and then reused, so flags and connection are set only once.
    if (!m_colorPicker) {
        m_colorPicker = new paint_toolbar_color(nullptr);
        if (ZkHDPIScaling::isWidgetCompositionEnabled())
            m_colorPicker->setAttribute(Qt::WA_TranslucentBackground);
        m_colorPicker->setWindowFlags(Qt::SubWindow | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint |
                                      Qt::WindowStaysOnTopHint);
        connect(m_colorPicker, &paint_toolbar_color::sendColorNum, this, &Annotation_ToolBar::onRecvColorFlag);
    }
    m_colorPicker->move(at);
    m_colorPicker->show();
}
