/*
 * Draws annotation strokes on a widget laid over shared content, and passes strokes made over
 * someone else's content to the SDK. Toolbar signals choose tool and colour; mouse events collect
 * points in m_current, which on release joins m_lines and is taken out again about a second later.
 * m_isLocalShare splits the behaviour: over one's own screen received lines are drawn and own
 * strokes are not sent, while over another's content it is the reverse. paintEvent() redraws
 * everything from m_lines and m_current, so a change to either needs an update() to show.
 */
#include "annotation/Annotation.h"

#include "annotation/Annotation_ToolBar.h"
#include "annotation/PaintUtil.h"
#include "annotation/ZkLineRecord.h"
#include "sdk/KorvSdkAdaptor.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

Annotation::Annotation(Annotation_ToolBar* toolbar, bool isLocalShare, QWidget* parent, QPoint zoomOrigin)
    : QWidget(parent)
    , m_toolBar(toolbar)
    , m_isLocalShare(isLocalShare)
    , m_adaptor(KorvSdkAdaptor::getInstance())
    , m_zoomOrigin(zoomOrigin)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Annotation"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    // Types carried by signals must be registered before a queued connection can deliver them, so
    // this comes ahead of the connects.
    registerAnnotationMetaTypes();
    if (m_toolBar) {
        connect(m_toolBar, &Annotation_ToolBar::sigAnnotationAction, this, &Annotation::recvAction);
        connect(m_toolBar, &Annotation_ToolBar::sigAnnotationColor, this, &Annotation::recvColor);
    }
    connect(m_adaptor, &KorvSdkAdaptor::sigAnnotationReceiveLine, this, &Annotation::onAnnotationRecvLine);
    connect(m_adaptor, &KorvSdkAdaptor::sigAnnotationClean, this, &Annotation::onAnnotationClean);
    connect(m_adaptor, &KorvSdkAdaptor::sigAnnotationLineRecvFeedback, this,
            &Annotation::onAnnotationLineRecvFeedback);
    m_pen = QPen(QColor(255, 102, 102), 3, Qt::SolidLine);
}

// Fits the layer to the picture inside its cell and centres it. Content of 2100 x 900 in a cell of
// 800 x 600 has ratio 2.33, above 16:9, so the height becomes 900 / 2.625 = 342 and the layer sits
// 129 down. Content of 1000 x 1000 gives a 600 wide layer, 100 from the left. Content of exactly
// 16:9 takes the whole cell.
void Annotation::setContentGeometry(const QSize& cell, const QSize& content)
{
    const float W = cell.width();
    const float H = cell.height();
    const float cw = content.width();
    const float ch = content.height();
    const double r = double(content.width()) / double(content.height());
    const double wide = 16.0 / 9.0;
    float lw = W;
    float lh = H;
    if (r > wide) {
        lh = W < cw ? ch / (cw / W) : float(W / r);
    } else if (r < wide) {
        lw = H < ch ? cw / (ch / H) : float(H * r);
    }
    // sendLineToSDK() uses this offset again, so it has to match where the layer really is.
    m_offset = QPoint(qRound((W - lw) * 0.5), qRound((H - lh) * 0.5));
    move(m_offset);
    setFixedSize(int(lw), int(lh));
}

void Annotation::setRect(QRect view, QRect content)
{
    m_viewRect = view;
    m_contentRect = content;
    // With an empty rectangle m_penScale keeps its last value, which avoids a division by zero
    // here.
    if (content.height() < 1 || view.height() == 0)
        return;
    const int cr = content.width() / content.height();
    const int vr = view.width() / view.height();
    m_penScale = cr > vr ? float(content.width()) / float(view.width())
                         : float(content.height()) / float(view.height());
}

void Annotation::setVideoCellContentInfo(QString& sourceId, bool filterBySource, bool)
{
    m_sourceId = sourceId;
    m_filterBySource = filterBySource;
    // Pencil and red hold when there is no toolbar to ask.
    AnnotationAction action = AnnotationPencil;
    AnnotationColor color = AnnotationRed;
    if (m_toolBar)
        m_toolBar->updateActionColor(action, color);
    recvColor(color);
    // Only the range from mouse to eraser names tools; the later values are commands such as
    // cleaning or saving. For one of those the current tool stays, and the signal below reports
    // that tool instead.
    if (action >= AnnotationMouse && action <= AnnotationEraser)
        _applyTool(action);
    emit sigAnnotationRecvContentAction(action > AnnotationEraser ? AnnotationAction(m_tool) : action);
}

void Annotation::setShareItemFocusContentInfo()
{
    // Must be set before the call below, because _applyTool() copies it into m_penWidth when the
    // eraser is picked.
    m_eraserWidth = 25.0f;
    QString noSource;
    setVideoCellContentInfo(noSource, false, false);
}

void Annotation::setAnnotationOn(bool on)
{
    m_annotationOn = on;
    // paintEvent() decides by this flag, and by m_saving, whether to lay down the fill that
    // catches the pointer.
    update();
}

void Annotation::setSaving(bool saving)
{
    m_saving = saving;
    update();
}

void Annotation::isToolbarHide(bool hide)
{
    if (m_toolBar)
        m_toolBar->setVisible(!hide);
}

void Annotation::recvAction(AnnotationAction action)
{
    if (action >= AnnotationMouse && action <= AnnotationEraser) {
        _applyTool(action);
    } else if (action == AnnotationCleanAll) {
        m_adaptor->cleanAnnotation();
        // Over someone else's content the own strokes stay in m_lines until their timers remove
        // them, and no signal is emitted for this action.
        if (!m_isLocalShare) {
            update();
            return;
        }
        m_lines.clear();
        _repaintAfterClean();
        // The signal follows a second later over one's own screen, whereas the other actions
        // report at once.
        QTimer::singleShot(1000, this, [this] { emit sigAnnotationRecvContentAction(AnnotationCleanAll); });
        return;
    } else if (action == AnnotationClose) {
        isToolbarHide(true);
    } else if (action == AnnotationSave) {
        m_saving = true;
    }
    emit sigAnnotationRecvContentAction(action);
}

void Annotation::recvColor(AnnotationColor color)
{
    // A colour without a text leaves the previous one in use.
    const QString text = annotationColorText(color);
    if (!text.isEmpty())
        m_colorText = text;
}

void Annotation::onAnnotationRecvLine(const ZkUI::UILine& line)
{
    // The filter applies only when setVideoCellContentInfo() asked for it; otherwise lines of any
    // source pass.
    if (m_filterBySource && line.sourceId != m_sourceId)
        return;
    // Received lines are not drawn on a layer over someone else's content;
    // over one's own screen they are, so the picture sent carries them.
    if (!m_isLocalShare)
        return;
    ZkUI::UILine mapped = line;
    // The factors are pixels per thousandth of the layer: 1.92 and 1.08 on a layer of 1920 x 1080.
    // They are fixed on arrival, so lines already in the list do not follow a later resize.
    mapped.mapping(float(width()) / 1000.0f, float(height()) / 1000.0f);
    m_lines.append(mapped);
    update();
}

void Annotation::onAnnotationClean()
{
    if (!m_isLocalShare)
        return;
    m_lines.clear();
    _repaintAfterClean();
}

void Annotation::_repaintAfterClean()
{
    // Cleans that come within a second of the last repaint made here ask for no further one; the
    // list is already empty by then and the next paint shows it so.
    if (m_cleanRepaint.isValid() && m_cleanRepaint.elapsed() < 1000)
        return;
    m_cleanRepaint.restart();
    update();
}

void Annotation::onAnnotationLineRecvFeedback(std::string uuid)
{
    Q_UNUSED(uuid)
}

void Annotation::timedelayClearList()
{
    m_lines.clear();
    update();
}

// While the layer is shown, its parent gets no mouse presses, releases or moves, so drawing does
// not also operate what lies beneath. Activating the window brings the layer back to the front.
bool Annotation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return true;
        case QEvent::WindowActivate:
            raise();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Annotation::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_tool < AnnotationPencil || m_tool > AnnotationEraser)
        return;
    // No point is stored yet: the first move adds one, or the release does for a plain click. The
    // points are not cleared here either; that relies on mouseReleaseEvent() having reset
    // m_current.
    m_pressed = true;
    m_current.type = m_tool;
    m_current.color = m_colorText;
    m_current.isEnd = false;
    m_current.width = int(m_penWidth);
}

void Annotation::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    const QPoint point(qRound(event->localPos().x()), qRound(event->localPos().y()));
    if (!m_current.points.isEmpty()) {
        const QPoint last = m_current.points.last();
        // Thins out the stroke: after a stored point (100, 100) a move to (110, 108) is dropped,
        // while (111, 100) is kept, as more than 10 pixels on one axis is enough.
        if (qAbs(point.x() - last.x()) <= 10 && qAbs(point.y() - last.y()) <= 10)
            return;
    }
    m_current.points.append(posHandle(point));
    update();
}

void Annotation::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    m_current.isEnd = true;
    // Added without the distance test, so the stroke ends where the button was let go.
    m_current.points.append(posHandle(QPoint(qRound(event->localPos().x()), qRound(event->localPos().y()))));
    m_lines.append(m_current);
    if (!m_isLocalShare)
        sendLineToSDK(m_current);
    // Empties the points for the next press and keeps paintEvent() from drawing the finished
    // stroke a second time.
    m_current = ZkUI::UILine();
    m_current.color.clear();
    QTimer::singleShot(1000, this, &Annotation::removeLastLocalDrawedLine);
    update();
}

void Annotation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The nearly clear fill is what takes the pointer; over one's own screen
    // only while a pen is in hand, so a save grabs the screen unveiled.
    const bool drawing = m_tool >= AnnotationPencil && m_tool <= AnnotationEraser;
    if (!m_isLocalShare || (drawing && m_annotationOn && !m_saving))
        painter.fillRect(rect(), QColor(0, 0, 0, 1));
    // Finished lines come first, so the stroke in progress lies on top of them.
    paintLines(painter, m_lines);
    if (m_current.type != 0 && preparePainter(painter, m_current)) {
        const QVector<QPoint>& points = m_current.points;
        // One point has no segment to draw; a line from the point to itself shows as a dot through
        // the round cap.
        if (points.size() == 1) {
            painter.drawLine(points.first(), points.first());
        } else {
            for (int i = 0; i + 1 < points.size(); ++i)
                painter.drawLine(points.at(i), points.at(i + 1));
        }
    }
}

void Annotation::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QWidget* parent = parentWidget()) {
        parent->installEventFilter(this);
        // Remembered so that hideEvent() takes the filter off the same object, even if the layer
        // has been given another parent meanwhile.
        m_filteredParent = parent;
    }
}

void Annotation::hideEvent(QHideEvent* event)
{
    if (m_filteredParent) {
        m_filteredParent->removeEventFilter(this);
        m_filteredParent = nullptr;
    }
    QWidget::hideEvent(event);
}

void Annotation::sendLineToSDK(ZkUI::UILine& stroke)
{
    // Works on a copy, since the shift below is meant for the receiver and not for the stroke
    // drawn here.
    ZkUI::UILine copy = stroke;
    // Only a layer that starts before the zoom origin is shifted: offset 10 and origin 40 add 30
    // to each x, offset 50 adds nothing.
    const int dx = m_offset.x() < m_zoomOrigin.x() ? m_zoomOrigin.x() - m_offset.x() : 0;
    const int dy = m_offset.y() < m_zoomOrigin.y() ? m_zoomOrigin.y() - m_offset.y() : 0;
    for (QPoint& point : copy.points)
        point += QPoint(dx, dy);
    // What is sent does not use the stroke's own width: 3 for the pencil, 18 for the highlighter,
    // 30 for the eraser. The colour gets an opaque alpha at its end, so "#ff6666" goes out as
    // "#ff6666ff"; the eraser keeps the fully clear one.
    int width = 0;
    QByteArray color = QByteArrayLiteral("#00000000");
    if (copy.type == AnnotationPencil || copy.type == AnnotationHighlighter) {
        width = copy.type == AnnotationPencil ? 3 : 18;
        color = copy.color.toUtf8() + QByteArrayLiteral("ff");
    } else if (copy.type == AnnotationEraser) {
        width = 30;
    }
    copy.isEnd = true;
    ZkLineRecord record(copy, size(), color, width);
    record.setSourceId(m_sourceId);
    m_adaptor->sendAnnotationLine(record.line());
}

void Annotation::removeLastLocalDrawedLine()
{
    if (m_lines.isEmpty())
        return;
    // Timers fire in the order the strokes were finished, so the oldest entry goes first. Over
    // someone else's content the list holds own strokes only: two finished at 0 and 400 ms go at
    // about 1000 and 1400 ms.
    m_lines.removeFirst();
    update();
}

// A long line may arrive in pieces with the same lineId. The point that paint() returns for one
// piece is kept in m_joinPoints and becomes the start of the next, which closes the gap between
// them; (-1, -1) means there is nothing to join to.
void Annotation::paintLines(QPainter& painter, const QVector<ZkUI::UILine>& lines)
{
    int previousTag = -1;
    bool broken = false;
    for (const ZkUI::UILine& line : lines) {
        // A change of tag breaks the join. With pieces A (tag 1), B (tag 2), A (tag 2), the flag
        // is raised at B and the second A starts afresh; that clears the flag, so a further A with
        // tag 2 joins again.
        if (previousTag != -1 && previousTag != line.tag)
            broken = true;
        previousTag = line.tag;
        if (!preparePainter(painter, line))
            continue;
        QPoint start(-1, -1);
        auto joined = m_joinPoints.constFind(line.lineId);
        if (joined != m_joinPoints.constEnd()) {
            if (!broken)
                start = joined.value();
            broken = false;
        }
        m_joinPoints[line.lineId] = ZkUI::PaintUtil::paint(painter, line, start);
    }
    // The next paint goes through the whole list again, so end points left over would tie a line's
    // first piece to its old end.
    m_joinPoints.clear();
}

bool Annotation::preparePainter(QPainter& painter, const ZkUI::UILine& line)
{
    // A false return means there is nothing to draw. Eraser strokes count only over one's own
    // screen, where there are received lines to rub out.
    if (line.type == 0 || line.points.isEmpty() || (line.type == AnnotationEraser && !m_isLocalShare))
        return false;
    // Source replaces what is underneath instead of blending. A highlighter crossing itself
    // therefore does not build up, and the eraser can take pixels away.
    painter.setCompositionMode(line.type == AnnotationPencil ? QPainter::CompositionMode_SourceOver
                                                            : QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::Antialiasing);
    updateActionColor(line);
    // Must follow updateActionColor(), which sets the line's own colour. The alpha of 1 equals the
    // fill of paintEvent(), so an erased spot looks clear but is not fully transparent.
    if (line.type == AnnotationEraser)
        m_pen.setColor(QColor(255, 255, 255, 1));
    painter.setPen(m_pen);
    return true;
}

void Annotation::updateActionColor(const ZkUI::UILine& line)
{
    // Over one's own screen the widths are in device pixels.
    const float scale = m_isLocalShare ? float(devicePixelRatioF()) : m_penScale;
    // A highlighter of 18 becomes 9 at a scale of 2, both on a screen with pixel ratio 2 and for
    // content shown at half its size.
    float width = float(line.width) / scale;
    // Qt treats a pen of width 0 as cosmetic, one pixel wide under any transform, so zero is
    // raised to 1.
    if (width > -0.00001f && width < 0.00001f)
        width = 1.0f;
    m_pen.setWidthF(width);
    // Keeps "#rrggbb" and drops a trailing alpha, because QColor reads nine characters as
    // "#aarrggbb" and would take the wrong colour from them.
    QColor color(line.color.left(7));
    color.setAlpha(255);
    m_pen.setColor(color);
    m_pen.setCapStyle(Qt::RoundCap);
    m_pen.setJoinStyle(Qt::RoundJoin);
}

void Annotation::_applyTool(int tool)
{
    m_tool = tool;
    if (tool == AnnotationPencil)
        m_penWidth = 3.0f;
    else if (tool == AnnotationHighlighter)
        m_penWidth = 18.0f;
    else if (tool == AnnotationEraser)
        m_penWidth = m_eraserWidth;
    // The cursor changes only over one's own screen. The update() at the end is needed there as
    // well, since the pointer-catching fill comes and goes with the tool.
    if (!m_isLocalShare)
        return;
    if (tool == AnnotationPencil || tool == AnnotationHighlighter)
        setCursor(QCursor(QPixmap(QStringLiteral(":/res/AnnotationBoard/mousepen.png")).scaled(20, 20), 3, 3));
    else if (tool == AnnotationEraser)
        setCursor(QCursor(QPixmap(QStringLiteral(":/res/AnnotationBoard/mouseeraser.png")).scaled(20, 20)));
    else
        setCursor(Qt::ArrowCursor);
    update();
}
