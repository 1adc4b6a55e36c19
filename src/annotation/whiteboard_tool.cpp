/*
 * Shows a floating tool bar and reports the user's choices as numbers through signals; it draws no
 * strokes itself. A click on a tool updates the chosen state and rebuilds the bar's style sheet,
 * while clearing goes through a confirmation notice first. Hovering over the colour button opens a
 * popup, which a timer running every second hides again after a countdown. Notice and popup are
 * created at first use, kept for later and have no parent, so the bar deletes them.
 */
#include "annotation/whiteboard_tool.h"

#include "annotation/ZkAnnotationResources.h"
#include "annotation/paint_toolbar_color.h"
#include "annotation/paint_toolbar_notice.h"
#include "ui/framework/ZkHDPIScaling.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char kRes[] = ":/res/AnnotationBoard/";

// Builds the rules for one button by its object name: the normal image, the active one on hover
// and, if asked for, the active one while pressed. For "bt_pencil" with "pencil" and
// "pencil_selected", the first rule shows pencil.png and the other two pencil_selected.png.
QString _buttonSheet(const char* name, const QString& normal, const QString& active, bool pressed = true)
{
    QString sheet = QStringLiteral("#%1{border: 0px; image: url(%2%3.png);}"
                                   "#%1:hover{border: 0px; image: url(%2%4.png);}")
                        .arg(QLatin1String(name), QLatin1String(kRes), normal, active);
    if (pressed)
        sheet += QStringLiteral("#%1:pressed{border: 0px; image: url(%2%3.png);}")
                     .arg(QLatin1String(name), QLatin1String(kRes), active);
    return sheet;
}

// The chosen tool shows its selected image in every state and a white label;
// the others their plain image with the selected one on hover, in grey.
QString _toolSheet(int chosen)
{
    // num is what sendActionNum reports, and the whiteboard uses it as the stroke width too. The
    // two names must equal the object names given in setupUi, or the rules match nothing.
    struct Tool
    {
        int num;
        const char* button;
        const char* label;
        const char* image;
    };
    const Tool tools[] = {{2, "bt_pencil", "label_pencil", "pencil"},
                          {15, "bt_markpen", "label_markpen", "highlighter"},
                          {25, "bt_eraser", "label_eraser", "eraser"}};
    QString sheet;
    for (const Tool& tool : tools) {
        const QString image = QLatin1String(tool.image);
        const QString selected = image + QLatin1String("_selected");
        const bool isChosen = tool.num == chosen;
        sheet += _buttonSheet(tool.button, isChosen ? selected : image, selected);
        sheet += QStringLiteral("#%1{color: %2; font-size: 13px;}")
                     .arg(QLatin1String(tool.label), isChosen ? QStringLiteral("white") : QStringLiteral("#999999"));
    }
    // Clearing is a single action and never stays chosen, so its rules do not depend on the chosen
    // tool.
    sheet += _buttonSheet("bt_clear", QStringLiteral("clear"), QStringLiteral("clear_selected"));
    // Blue matches the colour the whiteboard starts with. Once a colour is picked, the button gets
    // a sheet of its own, which Qt prefers to this inherited rule, so changing the tool does not
    // turn it blue again.
    sheet += _buttonSheet("bt_color", QStringLiteral("blue"), QStringLiteral("blue_selected"), false);
    sheet += _buttonSheet("bt_save", QStringLiteral("save"), QStringLiteral("save_selected"));
    sheet += QStringLiteral("#label_clear, #label_color{color: white; font-size: 13px;}");
    return sheet;
}

// The numbers are the ones whiteboard::onSendColor takes. A null result marks a number that has no
// colour.
const char* _colorImage(int num)
{
    switch (num) {
    case 1: return "black";
    case 2: return "blue";
    case 3: return "red";
    case 4: return "yellow";
    default: return nullptr;
    }
}

} // namespace

void Ui_whiteboard_tool::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("whiteboard_tool"));
    form->resize(320, 76);
    auto* row = new QHBoxLayout(form);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(20, 0, 20, 1);
    // Builds one column, the label above its button with heights 1 to 2, and fills the members
    // through the reference parameters.
    auto column = [form, row](const char* labelName, const char* buttonName, QLabel*& label, QToolButton*& button) {
        auto* layout = new QVBoxLayout();
        label = new QLabel(form);
        label->setObjectName(QLatin1String(labelName));
        label->setAlignment(Qt::AlignCenter);
        button = new QToolButton(form);
        button->setObjectName(QLatin1String(buttonName));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(label, 1);
        layout->addWidget(button, 2);
        row->addLayout(layout);
    };
    column("label_pencil", "bt_pencil", label_pencil, bt_pencil);
    column("label_markpen", "bt_markpen", label_markpen, bt_markpen);
    column("label_eraser", "bt_eraser", label_eraser, bt_eraser);
    column("label_clear", "bt_clear", label_clear, bt_clear);
    column("label_color", "bt_color", label_color, bt_color);
    column("lb_save", "bt_save", lb_save, bt_save);
    // The sheet built by _toolSheet has no rule for this label, so it carries its own.
    lb_save->setStyleSheet(QStringLiteral("color: white; font: 13px \"Microsoft YaHei\";"));
    retranslateUi(form);
}

void Ui_whiteboard_tool::retranslateUi(QWidget* form)
{
    Q_UNUSED(form)
    label_pencil->setText(QCoreApplication::translate("whiteboard_tool", "铅笔"));
    label_markpen->setText(QCoreApplication::translate("whiteboard_tool", "荧光笔"));
    label_eraser->setText(QCoreApplication::translate("whiteboard_tool", "擦除"));
    label_clear->setText(QCoreApplication::translate("whiteboard_tool", "清除"));
    label_color->setText(QCoreApplication::translate("whiteboard_tool", "颜色"));
    lb_save->setText(QCoreApplication::translate("whiteboard_tool", "保存"));
}

whiteboard_tool::whiteboard_tool(QWidget* parent)
    : BaseFramelessWidget(parent)
    , ui(new Ui_whiteboard_tool)
    , m_hideTimer(new QTimer(this))
{
    ZkAnnotationResources::ensureLoaded();
    ui->setupUi(this);
    connect(m_hideTimer, &QTimer::timeout, this, &whiteboard_tool::onTimerEvent);
    // Runs for the bar's whole life; a tick does nothing while the countdown is 0.
    m_hideTimer->start(1000);
    // The tool rules come after those from the file, so they win where both are equally specific.
    // 2 marks the pencil, which is also the whiteboard's first tool.
    setStyleSheet(tr(readStyleSheet(QStringLiteral(":/stylesheet/style_whiteboard_tool.qss")).toUtf8().constData()) +
                  _toolSheet(2));
    setFramelessAttribute(ZkFL::Resizable, false);
    setFramelessAttribute(ZkFL::Effect, false);
    // The bar serves as its own title bar, and the buttons are registered as exceptions to it.
    setTitleBar(this);
    for (QWidget* button : {static_cast<QWidget*>(ui->bt_pencil), static_cast<QWidget*>(ui->bt_markpen),
                            static_cast<QWidget*>(ui->bt_eraser), static_cast<QWidget*>(ui->bt_clear),
                            static_cast<QWidget*>(ui->bt_color)})
        addExcludeItem(button);
    // Without this attribute the button gets no hover events, and the filter could not open the
    // popup.
    ui->bt_color->setAttribute(Qt::WA_Hover, true);
    ui->bt_color->installEventFilter(this);
    connect(ui->bt_pencil, &QToolButton::clicked, this, [this] { _choose(2); });
    connect(ui->bt_markpen, &QToolButton::clicked, this, [this] { _choose(15); });
    connect(ui->bt_eraser, &QToolButton::clicked, this, [this] { _choose(25); });
    connect(ui->bt_clear, &QToolButton::clicked, this, &whiteboard_tool::_onClear);
    ui->bt_save->hide();
    ui->lb_save->hide();
}

whiteboard_tool::~whiteboard_tool()
{
    delete m_clearNotice;
    delete m_colorPopup;
    delete ui;
}

void whiteboard_tool::hideColorToolbar()
{
    if (m_colorPopup)
        m_colorPopup->hide();
}

// Takes the numbers that sendActionNum reports, with 0 for the clear button; any other gives null.
QToolButton* whiteboard_tool::toolButton(int num) const
{
    switch (num) {
    case 2: return ui->bt_pencil;
    case 15: return ui->bt_markpen;
    case 25: return ui->bt_eraser;
    case 0: return ui->bt_clear;
    default: return nullptr;
    }
}

QToolButton* whiteboard_tool::colorButton() const
{
    return ui->bt_color;
}

QWidget* whiteboard_tool::saveButton() const
{
    return ui->bt_save;
}

// With the countdown at 3, the popup goes on the third tick. The timer is not restarted by
// hovering, so that is between two and three seconds after the last hover.
void whiteboard_tool::onTimerEvent()
{
    if (m_countdown > 0 && --m_countdown == 0)
        hideColorToolbar();
}

// An unknown number is dropped before anything is reported. For 3 the button then shows red.png,
// and red_selected.png on hover and when pressed.
void whiteboard_tool::onRecvColorNum(int num)
{
    const char* image = _colorImage(num);
    if (!image)
        return;
    emit sendColorNum(num);
    const QString name = QLatin1String(image);
    ui->bt_color->setStyleSheet(QStringLiteral("QToolButton{border: 0px; image: url(%1%2.png);}"
                                               "QToolButton:hover{border: 0px; image: url(%1%2_selected.png);}"
                                               "QToolButton:pressed{border: 0px; image: url(%1%2_selected.png);}")
                                    .arg(QLatin1String(kRes), name));
}

// Reached only through the notice's clearDraw signal. The whiteboard reads 0 as a request to
// clear.
void whiteboard_tool::onRecvClear()
{
    emit sendActionNum(0);
}

bool whiteboard_tool::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->bt_color) {
        if (event->type() == QEvent::HoverMove) {
            // Each movement over the button sets the countdown back to 3, so the popup stays while
            // the pointer keeps moving there.
            _showColorPopup();
            return true;
        }
        // The popup is placed by the button's position and would no longer line up once the button
        // has moved.
        if (event->type() == QEvent::Move)
            hideColorToolbar();
    }
    return BaseFramelessWidget::eventFilter(watched, event);
}

void whiteboard_tool::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor dark(36, 41, 54);
    painter.setBrush(dark);
    // Rounded corners need a translucent window, or their outside would show. Without composition
    // the whole rectangle is filled, with the pen in the same colour.
    if (ZkHDPIScaling::isWidgetCompositionEnabled()) {
        painter.setPen(Qt::transparent);
        painter.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), 5, 5);
    } else {
        painter.setPen(dark);
        painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
    }
    painter.end();
    QWidget::paintEvent(event);
}

// Choosing the current tool again does nothing, so no signal is repeated. Otherwise exactly one of
// the three flags is true afterwards; a number other than 2 or 15 counts as the eraser.
void whiteboard_tool::_choose(int num)
{
    bool& chosen = num == 2 ? m_pencil : num == 15 ? m_markpen : m_eraser;
    if (chosen)
        return;
    m_pencil = num == 2;
    m_markpen = num == 15;
    m_eraser = num == 25;
    emit sendActionNum(num);
    setStyleSheet(_toolSheet(num));
}

// Nothing is cleared until the notice confirms, and the chosen tool stays as it is. Connecting
// only at creation keeps one confirmation from being reported several times.
void whiteboard_tool::_onClear()
{
    if (!m_clearNotice) {
        m_clearNotice = new paint_toolbar_notice(2, nullptr);
        m_clearNotice->setWindowModality(Qt::ApplicationModal);
        m_clearNotice->setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                                      Qt::WindowStaysOnTopHint);
        connect(m_clearNotice, &paint_toolbar_notice::clearDraw, this, &whiteboard_tool::onRecvClear);
    }
    m_clearNotice->show();
}

void whiteboard_tool::_showColorPopup()
{
    m_countdown = 3;
    const QPoint corner = ui->bt_color->mapToGlobal(QPoint(0, 0));
    // The popup starts one button width to the left and 5 pixels below: a button of 40 by 40 at
    // (500, 300) puts it at (460, 345).
    const QPoint at(corner.x() - ui->bt_color->width(), corner.y() + ui->bt_color->height() + 5);
    if (!m_colorPopup) {
        m_colorPopup = new paint_toolbar_color(nullptr);
        m_colorPopup->move(at);
        if (ZkHDPIScaling::isWidgetCompositionEnabled())
            m_colorPopup->setAttribute(Qt::WA_TranslucentBackground);
        // Setting the flags hides the widget, so show follows. This branch runs once, which also
        // keeps the connection below single.
        m_colorPopup->setWindowFlags(Qt::SubWindow | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                                     Qt::WindowStaysOnTopHint);
        m_colorPopup->show();
        connect(m_colorPopup, &paint_toolbar_color::sendColorNum, this, &whiteboard_tool::onRecvColorNum);
        return;
    }
    // The bar may have been dragged since the last time, so the kept popup is placed anew before
    // it is shown.
    m_colorPopup->move(at);
    m_colorPopup->show();
}
