/*
 * Runs a drawing window that shares strokes with peers through the SDK adaptor. Local mouse
 * strokes and lines received from the adaptor are drawn straight into one off-screen image and
 * also kept as point lists. Painting copies the image to the window; after a resize or a screen
 * change it first builds a new image and replays the kept strokes into it. Clears, resizes and
 * screen changes only raise flags, which take effect in the next paintEvent. One pen serves local
 * and received strokes alike, so it is set anew before each of them is drawn.
 */
#include "annotation/whiteboard.h"

#include "annotation/PaintUtil.h"
#include "annotation/ZkAnnotationResources.h"
#include "annotation/ZkLineRecord.h"
#include "annotation/paint_toolbar_notice.h"
#include "annotation/whiteboard_tool.h"
#include "app/UILog.h"
#include "app/ZkPeerText.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "ui/framework/ImageButton.h"
#include "ui/framework/ZkHDPIScaling.h"
#include "ui/framework/ZkUiCompat.h"
#include "ui/widgets/ZkToast.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// Fills the canvas and is also the eraser's pen colour. The two must stay equal, or erased places
// would show as marks.
const QColor kBackground(235, 235, 235);

// Safe form: received points come from peers and may lie near int's limits;
// scaled past them, converting to int would be undefined, so they are clamped.
int _truncate(double value)
{
    // The cast drops the fraction toward zero: 10.9 gives 10 and -10.9 gives -10.
    return static_cast<int>(qBound(-2147483648.0, value, 2147483647.0));
}

} // namespace

// Title row and drawing area share the height 1 to 25. Of 662 pixels the title would get about 25
// by stretch alone, but the buttons' minimum height of 27 holds it higher, so code that needs the
// title's height reads it from the widget.
void Ui_whiteboard::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("whiteboard"));
    form->resize(1120, 662);
    auto* verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    title = new QWidget(form);
    title->setObjectName(QStringLiteral("title"));
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QHBoxLayout();
    left->setObjectName(QStringLiteral("horizontalLayout_2"));
    left->addStretch();
    auto* middle = new QHBoxLayout();
    middle->setObjectName(QStringLiteral("horizontalLayout_4"));
    middle->addStretch();
    label = new QLabel(title);
    label->setObjectName(QStringLiteral("label"));
    middle->addWidget(label);
    middle->addStretch();
    auto* right = new QHBoxLayout();
    right->setObjectName(QStringLiteral("horizontalLayout"));
    right->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto button = [this](const char* name) {
        auto* b = new ImageButton(title);
        b->setObjectName(QLatin1String(name));
        b->setMinimumHeight(27);
        b->setIconSize(QSize(12, 12));
        return b;
    };
    min = button("min");
    max = button("max");
    cancel = button("cancel");
    right->addWidget(min);
    right->addWidget(max);
    right->addWidget(cancel);
    // Three parts of equal stretch keep the label in the middle third while the buttons stay at
    // the right edge.
    titleLayout->addLayout(left, 1);
    titleLayout->addLayout(middle, 1);
    titleLayout->addLayout(right, 1);
    verticalLayout->addWidget(title, 1);

    paint = new QWidget(form);
    paint->setObjectName(QStringLiteral("paint"));
    // Mouse events pass through this child to the whiteboard itself, whose handlers do the
    // drawing.
    paint->setAttribute(Qt::WA_TransparentForMouseEvents);
    verticalLayout->addWidget(paint, 25);
}

// The order matters: setupUi creates the widgets that the later steps use, and init comes last
// because it places the tool bar by the title and label and connects it to a whiteboard that is
// otherwise ready.
whiteboard::whiteboard(const QString& title, QWidget* parent)
    : BaseFramelessWidget(parent)
    , ui(new Ui_whiteboard)
    , m_adaptor(KorvSdkAdaptor::getInstance())
{
    ZkAnnotationResources::ensureLoaded();
    ui->setupUi(this);
    setWindowTitle(title);
    QScreen* screen = ZkUiCompat::screenAt(pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        // Centres the window by its own size. On an available area of 1920 by 1040 at the origin,
        // a window of 1120 by 662 lands at (400, 189).
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    setTitleBar(ui->title, true);
    setBackgroundColor(kBackground);
    setFramelessAttribute(ZkFL::Resizable, false);
    setAttribute(Qt::WA_TranslucentBackground, false);
    enableShadowEffect(false);
    // Done before the connections, because a signal queued between threads can only carry argument
    // types that Qt's meta-object system knows.
    KorvSdkMetaTypes::registerAll();
    connect(m_adaptor, &KorvSdkAdaptor::sigWhiteboardReceiveLine, this, &whiteboard::onWhiteboardRecvLine);
    connect(m_adaptor, &KorvSdkAdaptor::sigWhiteboardClean, this, &whiteboard::onWhiteboardClean);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_whiteboard.qss")));
    m_pen.setCapStyle(Qt::RoundCap);
    m_pen.setJoinStyle(Qt::RoundJoin);
    changePenColor(m_action, m_color);
    // Hover events arrive without a pressed button. The event filter needs them to know when the
    // pointer is over the title.
    ui->title->setAttribute(Qt::WA_Hover, true);
    ui->title->installEventFilter(this);
    // A sharer's display name is shown as it is, never as markup.
    ui->label->setTextFormat(Qt::PlainText);
    ui->label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui->label->setText(QStringLiteral("kestro"));
    // The tool bar is a separate top-level window and would stay on the desktop, so it is hidden
    // by hand. paintEvent shows it again once the window is no longer minimised.
    connect(ui->min, &QPushButton::clicked, this, [this] {
        showMinimized();
        if (m_toolBar)
            m_toolBar->hide();
    });
    connect(ui->max, &QPushButton::clicked, this, &whiteboard::_toggleMaximized);
    connect(ui->cancel, &QPushButton::clicked, this, &whiteboard::onCloseWhiteboard);
    _updateMaxIcon();
    const QStringList downloads = QStandardPaths::standardLocations(QStandardPaths::DownloadLocation);
    m_saveFolder = downloads.isEmpty() ? QString() : downloads.first();
    _applyToolCursor();
    init();
}

// The notice and the tool bar have no parent widget, so they are released here. The notice goes
// through deleteLater because its own closeWhiteboard signal may be what led to this destructor,
// and a sender must outlive its emission.
whiteboard::~whiteboard()
{
    if (m_closeNotice)
        m_closeNotice->deleteLater();
    delete m_toolBar;
    delete ui;
}

void whiteboard::changeTitleName(QString name)
{
    // Safe form: the sharer's name stands in an isolate, so that a right-to-left
    // name cannot reorder the words after it.
    ui->label->setText(ZkPeerText::isolate(name) + QLatin1Char(' ') + tr("正在分享白板"));
}

// Only stores the choice. onCloseWhiteboard hands it to the notice each time it opens, so a notice
// already on screen does not change.
void whiteboard::setWhiteboardEnabled(bool enabled)
{
    m_mayClose = enabled;
}

// Keeps the folder with a trailing backslash. mkdir creates one level only, so the parent folder
// has to exist already.
void whiteboard::setSavePicturePath(const QString& path)
{
    m_saveFolder = path;
    if (!m_saveFolder.endsWith(QLatin1Char('\\')))
        m_saveFolder += QLatin1Char('\\');
    if (!QDir(m_saveFolder).exists())
        QDir().mkdir(m_saveFolder);
}

QString whiteboard::titleText() const
{
    return ui->label->text();
}

// The extra pixel on the left belongs to the 2 that initImage takes off the width, leaving one
// free on either side. With no margins and a title 27 high the result is (1, 27).
QPoint whiteboard::canvasOrigin() const
{
    const QMargins margins = contentsMargins();
    return QPoint(margins.left() + 1, ui->title->height() + margins.top());
}

void whiteboard::init()
{
    QScreen* screen = ZkUiCompat::screenAt(mapToGlobal(QPoint(0, 0)));
    // The ratio must be known before initImage, which sizes the canvas in device pixels with it.
    m_ratio = screen ? screen->devicePixelRatio() : devicePixelRatioF();
    initImage();
    m_toolBar = new whiteboard_tool(nullptr);
    connect(m_toolBar, &whiteboard_tool::sendActionNum, this, &whiteboard::onSendAction);
    connect(m_toolBar, &whiteboard_tool::sendColorNum, this, &whiteboard::onSendColor);
    connect(m_toolBar, &whiteboard_tool::sigSavePicture, this, &whiteboard::onSavePicture);
    const QPoint titleAt = ui->title->mapToGlobal(QPoint(0, 0));
    const QPoint labelAt = ui->label->mapToGlobal(QPoint(0, 0));
    // Centres the bar under the title: for a window 1120 wide and a bar 320 wide it starts 560 -
    // 160 = 400 pixels from the title's left edge.
    m_toolBar->move(titleAt.x() + width() / 2 - m_toolBar->width() / 2, labelAt.y() + ui->label->height() + 60);
    if (ZkHDPIScaling::isWidgetCompositionEnabled())
        m_toolBar->setAttribute(Qt::WA_TranslucentBackground);
    // Changing the window flags hides a widget in Qt, so show has to come after this call.
    m_toolBar->setWindowFlags(Qt::SubWindow | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                              Qt::WindowStaysOnTopHint);
    m_toolBar->show();
}

// Replaces the canvas with an empty one, so a caller that wants to keep the strokes must replay
// them. The image is sized in device pixels: a content area of 1120 by 662 with a title 27 high at
// ratio 1.5 gives 1677 by 949. Setting the ratio on the image lets painters go on working in
// logical units. At least one pixel is kept each way, because a painter cannot open on a null
// image.
void whiteboard::initImage()
{
    const int w = static_cast<int>((contentWidth() - 2) * m_ratio);
    const int h = static_cast<int>((contentHeight() - ui->title->height() - 2) * m_ratio);
    m_canvas = QImage(qMax(1, w), qMax(1, h), QImage::Format_ARGB32);
    m_canvas.setDevicePixelRatio(m_ratio);
    m_canvas.fill(kBackground);
}

// The stroke lists are emptied together with the image; otherwise the next resize would replay the
// cleared strokes. A stroke still being drawn is dropped as well.
void whiteboard::reset()
{
    initImage();
    m_current = ZkUI::UILine();
    m_current.color.clear();
    m_localLines.clear();
    m_recvLines.clear();
}

// The request travels as a line record through the same adaptor call that carries real strokes.
void whiteboard::getAllLines()
{
    UILogImpl("UI", 2, "%s [PAINT] getAllLines", "whiteboard");
    const ZkLineRecord record = ZkLineRecord::requestAll();
    m_adaptor->sendWhiteboardLine(record.line());
}

// The eraser has no colour of its own and is sent as the fully transparent mark that
// changePenColor recognises. Other colours get an opaque alpha at the end, so "#2081bf" leaves as
// "#2081bfff".
void whiteboard::sendLineToSDK(ZkUI::UILine line)
{
    const QByteArray color =
        line.width == 25 ? QByteArrayLiteral("#00000000") : line.color.toUtf8() + QByteArrayLiteral("ff");
    const ZkLineRecord record(line, size(), color, line.width);
    m_adaptor->sendWhiteboardLine(record.line());
}

// Sets the shared pen. The width counts device pixels while the canvas is painted in logical
// units, hence the division: 15 at ratio 1.5 becomes a pen of 10, which covers 15 device pixels. A
// line of width 25 erases whatever colour it carries.
void whiteboard::changePenColor(int width, const QString& color)
{
    m_pen.setWidthF(width / m_ratio);
    if (color.contains(QLatin1String("#00000000")) || width == 25) {
        m_pen.setColor(kBackground);
        return;
    }
    // Received colours end in their alpha, whereas QColor reads eight digits as alpha first. Only
    // "#rrggbb" is therefore parsed and the alpha is set by hand.
    QColor c(color.left(7));
    c.setAlpha(255);
    m_pen.setColor(c);
}

// Asks first and closes nothing itself: only the notice's closeWhiteboard signal leads on to
// onClose. The notice is made once and reused, so it is connected once.
void whiteboard::onCloseWhiteboard()
{
    UILogImpl("UI", 2, "%s ", "onCloseWhiteboard");
    if (!m_closeNotice) {
        m_closeNotice = new paint_toolbar_notice(1, nullptr);
        m_closeNotice->setWindowModality(Qt::ApplicationModal);
        m_closeNotice->setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                                      Qt::WindowStaysOnTopHint);
        m_closeNotice->setMoveToCenterWhenVisible(true);
        connect(m_closeNotice, &paint_toolbar_notice::closeWhiteboard, this, &whiteboard::onClose);
    }
    m_closeNotice->setWhiteboardEnabled(m_mayClose);
    m_closeNotice->show();
}

// The signal comes last, since a listener may delete this whiteboard; no member may be touched
// after it.
void whiteboard::onClose()
{
    m_adaptor->stopWhiteboard();
    emit closewhiteboard();
}

void whiteboard::onWhiteboardRecvLine(const ZkUI::UILine& received)
{
    // Lines that come before the first request for all strokes are dropped. Having seen one also
    // makes the first line accepted later wait with its repaint.
    if (m_firstShow) {
        m_repaintNow = false;
        return;
    }
    ZkUI::UILine line = received;
    // In Qt a pen of width 0 still draws a thin cosmetic line, so such lines are dropped before
    // they are stored.
    if (line.width < 1)
        return;
    // Turns the shared 0..1000 units into this window's: at a width of 1120 the factor is 1.12, so
    // 500 stands for 560.
    line.mapping(static_cast<float>(width()) / 1000.0f, static_cast<float>(height()) / 1000.0f);
    // Stored after the mapping, so that a replay only has to apply the change in canvas size.
    // Pieces with the same line id gather in one list.
    m_recvLines[line.lineId].append(line);

    QPainter painter(&m_canvas);
    changePenColor(line.width, line.color);
    painter.setPen(m_pen);
    painter.setRenderHint(QPainter::Antialiasing);
    // A line may come in several pieces. The point kept for its id is where the next piece takes
    // up, and (-1, -1) stands for an id with no earlier piece.
    const QPoint start = m_lastPoints.value(line.lineId, QPoint(-1, -1));
    m_lastPoints[line.lineId] = ZkUI::PaintUtil::paint(painter, line, start);
    painter.end();
    // Puts the local tool back into the shared pen, which pen() hands out.
    changePenColor(m_action, m_color);

    if (m_repaintNow) {
        update();
    } else {
        // Lines arriving within this half second go into the canvas without asking for an
        // immediate repaint, so a burst appears together. Passing this as context cancels the
        // timer if the whiteboard is destroyed.
        QTimer::singleShot(500, this, [this] {
            update();
            m_repaintNow = true;
        });
    }
}

void whiteboard::onWhiteboardClean()
{
    m_clean = true;
    update();
}

// 0 is a command, not a tool, so the chosen tool stays as it was. The local canvas is not cleared
// here but when the adaptor signals onWhiteboardClean. Any other number is both the tool and its
// stroke width.
void whiteboard::onSendAction(int num)
{
    if (num == 0) {
        m_adaptor->cleanWhiteboard();
        return;
    }
    m_action = num;
    _applyToolCursor();
    changePenColor(m_action, m_color);
}

// An unknown number keeps the present colour. With the eraser active the new colour is stored, but
// the pen stays the background's until another tool is chosen.
void whiteboard::onSendColor(int num)
{
    switch (num) {
    case 1: m_color = QStringLiteral("#181818"); break;
    case 2: m_color = QStringLiteral("#2081bf"); break;
    case 3: m_color = QStringLiteral("#ff6666"); break;
    case 4: m_color = QStringLiteral("#ffc766"); break;
    default: break;
    }
    changePenColor(m_action, m_color);
}

void whiteboard::onSavePicture()
{
    // exec runs a nested event loop in which paintEvent can still be called; this flag keeps it
    // from bringing the tool bar back over the dialog. Strokes received meanwhile are in the saved
    // picture, as the canvas is read after the dialog ends.
    m_saving = true;
    if (m_toolBar) {
        m_toolBar->hideColorToolbar();
        m_toolBar->hide();
    }
    QPointer<whiteboard> self(this);
    QPointer<QFileDialog> dialog = new QFileDialog(this, tr("另存为"), m_saveFolder, QStringLiteral("*.png"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog && !dialog->selectedFiles().isEmpty();
    // Fault mended: the meeting window may delete the whiteboard, and the
    // dialog with it, while the dialog runs; touching it then used freed memory.
    if (!self)
        return;
    if (accepted && !m_canvas.save(dialog->selectedFiles().first(), "PNG")) {
        // Fault mended: a picture that was not written would be taken as saved: it is told.
        ZkToast::instance()->show(this, tr("白板图片保存失败"));
    }
    // The dialog is a child of the window and would otherwise stay alive until the whiteboard
    // goes, one more for each save.
    if (dialog)
        dialog->deleteLater();
    if (m_toolBar)
        m_toolBar->show();
    m_saving = false;
}

// Keeps m_overTitle in step with the pointer; the mouse handlers read it to tell title actions
// from drawing. Events are passed on, so the title still handles its own.
bool whiteboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->title) {
        if (event->type() == QEvent::HoverMove) {
            m_overTitle = true;
            setCursor(Qt::ArrowCursor);
        } else if (event->type() == QEvent::HoverLeave) {
            m_overTitle = false;
            _applyToolCursor();
        }
    }
    return BaseFramelessWidget::eventFilter(watched, event);
}

// Colour and width are fixed here for the whole stroke, so a change of tool counts from the next
// press. Nothing is drawn yet; the first segment comes with the first move that is long enough.
void whiteboard::mousePressEvent(QMouseEvent* event)
{
    if (m_overTitle || event->button() != Qt::LeftButton) {
        BaseFramelessWidget::mousePressEvent(event);
        return;
    }
    if (m_toolBar)
        m_toolBar->hideColorToolbar();
    m_pressing = true;
    m_current.type = 1;
    m_current.color = m_color;
    m_current.width = m_action;
    m_current.points.append(_canvasPoint(event->localPos()));
}

void whiteboard::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressing || m_overTitle) {
        BaseFramelessWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint point = _canvasPoint(event->localPos());
    if (!m_current.points.isEmpty()) {
        const QPoint last = m_current.points.last();
        // Thins out the points. The distance is taken from the last kept point, so slow movement
        // still adds up: after (100, 100), (110, 105) is skipped but (111, 105) is kept.
        if (qAbs(point.x() - last.x()) <= 10 && qAbs(point.y() - last.y()) <= 10)
            return;
        // Only the new segment is drawn, on top of what the canvas already holds.
        QPainter painter(&m_canvas);
        changePenColor(m_current.width, m_current.color);
        painter.setPen(m_pen);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawLine(last, point);
    }
    m_current.points.append(point);
    update();
}

void whiteboard::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressing) {
        BaseFramelessWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressing = false;
    // The end point is kept however close it is to the last one, so a click without movement
    // yields a stroke of two points. The stroke is sent whole, once it has ended.
    m_current.points.append(_canvasPoint(event->localPos()));
    m_current.isEnd = true;
    m_localLines.append(m_current);
    sendLineToSDK(m_current);
    m_current = ZkUI::UILine();
    m_current.color.clear();
    update();
}

void whiteboard::paintEvent(QPaintEvent* event)
{
    BaseFramelessWidget::paintEvent(event);
    // Fault mended: a paint of the minimised window brought the tool bar back
    // alone over the desktop, above every window.
    if (m_toolBar && m_toolBar->isHidden() && !m_saving && !isMinimized())
        m_toolBar->show();
    // A clear takes precedence over a rebuild and falls through to the drawing below, which then
    // shows the empty canvas.
    if (m_clean) {
        m_clean = false;
        reset();
    } else if (m_resized || m_screenChanged) {
        const QSizeF before = m_reference;
        initImage();
        const QSizeF now = QSizeF(m_canvas.size()) / m_ratio;
        double sx = 1.0;
        double sy = 1.0;
        // Points are in logical units, so a new screen ratio changes only the image's resolution
        // and both factors stay 1.
        if (m_screenChanged) {
            m_screenChanged = false;
            UILogImpl("UI", 2, "screenChanged");
        } else if (!isMoving()) {
            // If the canvas grows from 1000 to 1500 wide, sx is 1.5 and a point at x 200 moves to
            // 300.
            sx = now.width() / before.width();
            sy = now.height() / before.height();
            UILogImpl("UI", 2, "sizeChanged");
        }
        m_resized = false;
        // Fault mended: the reference is in canvas units, the points' own units:
        // a reference in window or device pixels scaled every stroke by the
        // window to canvas ratio at the first resize (strokes redrawn out of place).
        m_reference = now;
        redrawLocalLines(sx, sy);
        redrawRecvLines(sx, sy);
        // The flags are down by now, so the paint requested here draws the canvas instead of
        // rebuilding it again.
        update();
        return;
    }
    QPainter painter(this);
    painter.drawImage(canvasOrigin(), m_canvas);
}

// The rebuild is left to paintEvent, so several resizes before one paint cost a single replay.
void whiteboard::resizeEvent(QResizeEvent* event)
{
    BaseFramelessWidget::resizeEvent(event);
    m_resized = true;
}


void whiteboard::closeEvent(QCloseEvent* event)
{
    // Only closing for everybody ends a whiteboard.
    event->ignore();
}

void whiteboard::showEvent(QShowEvent* event)
{
    BaseFramelessWidget::showEvent(event);
    if (!m_firstShow)
        return;
    // Fault mended: in canvas units, as at every resize (see paintEvent).
    m_reference = QSizeF(m_canvas.size()) / m_ratio;
    // Receiving starts only here, a second after the first show, together with the request for the
    // strokes drawn so far.
    QTimer::singleShot(1000, this, [this] {
        getAllLines();
        m_firstShow = false;
    });
}

// The window state can also change without the title button, so the icon is refreshed here too.
void whiteboard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange)
        _updateMaxIcon();
    BaseFramelessWidget::changeEvent(event);
}

// The ratio is stored before the repaint because initImage reads it there. Without a screen the
// old ratio stays in use.
void whiteboard::onScreenChanged(const QScreen* screen)
{
    if (screen)
        m_ratio = screen->devicePixelRatio();
    m_screenChanged = true;
    update();
    BaseFramelessWidget::onScreenChanged(screen);
}

// The painter is closed on return; this must happen before redrawRecvLines opens its own, as an
// image takes only one active painter.
void whiteboard::redrawLocalLines(double sx, double sy)
{
    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    for (ZkUI::UILine& line : m_localLines)
        _drawStored(painter, line, sx, sy);
}

void whiteboard::redrawRecvLines(double sx, double sy)
{
    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto it = m_recvLines.begin(); it != m_recvLines.end(); ++it) {
        for (ZkUI::UILine& line : it.value())
            _drawStored(painter, line, sx, sy);
    }
    // Both replays leave the pen as their last stroke set it, so the local tool is restored after
    // the second.
    changePenColor(m_action, m_color);
}

// Rewrites the stored points in place, so each stroke must pass through exactly once per change of
// size; a second pass would scale it twice. Strokes of type 0 are rescaled but not drawn.
void whiteboard::_drawStored(QPainter& painter, ZkUI::UILine& line, double sx, double sy)
{
    for (QPoint& point : line.points)
        point = QPoint(_truncate(point.x() * sx), _truncate(point.y() * sy));
    if (line.type == 0 || line.points.isEmpty())
        return;
    changePenColor(line.width, line.color);
    painter.setPen(m_pen);
    // A line from a point to itself with the pen's round cap leaves a dot.
    if (line.points.size() == 1) {
        painter.drawLine(line.points.first(), line.points.first());
        return;
    }
    for (int i = 0; i + 1 < line.points.size(); ++i)
        painter.drawLine(line.points.at(i), line.points.at(i + 1));
}

// Takes window coordinates to canvas ones: with no margins and a title 27 high, (300, 127) becomes
// (300, 100). The result is not clamped, so a drag beyond the canvas can give negative values.
QPoint whiteboard::_canvasPoint(const QPointF& local) const
{
    const QMargins margins = contentsMargins();
    return QPoint(qRound(local.x()) - margins.left(), qRound(local.y()) - ui->title->height() - margins.top());
}

void whiteboard::_toggleMaximized()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
    _updateMaxIcon();
    m_resized = true;
    update();
}

void whiteboard::_applyToolCursor()
{
    const bool eraser = m_action == 25;
    QPixmap image(eraser ? QStringLiteral(":/res/AnnotationBoard/mouseeraser.png")
                         : QStringLiteral(":/res/AnnotationBoard/mousepen.png"));
    image = eraser ? image.scaled(20, 20) : image.scaled(20, 20, Qt::KeepAspectRatio);
    // The eraser acts at the centre of its 20 by 20 image, the pen at the image's top left corner.
    setCursor(eraser ? QCursor(image, 10, 10) : QCursor(image, 0, 0));
}

void whiteboard::_updateMaxIcon()
{
    ui->max->setIcon(isMaximized() ? QStringLiteral(":/res/meeting/ic_meeting_over.png")
                                   : QStringLiteral(":/res/meeting/meeting_max.png"));
}
