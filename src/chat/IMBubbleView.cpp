/*
 * Draws a small frameless bubble with a name, a description and a message, and reports a mouse
 * release on it as clicked(). The labels come from the form; paintEvent() adds the arrow below the
 * form's container. Placing the bubble relies on getXDependingOnArrow() for the left edge that
 * points the arrow at a widget, so translateX() and the arrow's corner points must be changed
 * together.
 */
#include "chat/IMBubbleView.h"

#include "ui_IMBubbleView.h"

#include <QFile>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
const char* const kFaces[] = {
    "/::)",      "/::~",   "/::B",     "/::|",  "/:8-)",    "/::<",    "/::$",     "/::X",   "/::Z",   "/::'(",
    "/::-|",     "/::@",   "/::P",     "/::D",  "/::O",     "/::(",    "/::+",     "/:--b",  "/::Q",   "/::T",
    "/:,@P",     "/:,@-D", "/::d",     "/:,@o", "/::g",     "/:|-)",   "/::!",     "/::L",   "/::>",   "/::,@",
    "/:,@f",     "/::-S",  "/:?",      "/:,@x", "/:,@@",    "/::8",    "/:,@!",    "/:!!!",  "/:xx",   "/:bye",
    "/:wipe",    "/:dig",  "/:handclap", "/:&-(", "/:B-)",  "/:<@",    "/:@>",     "/::-O",  "/:>-|",  "/:P-(",
    "/::'|",     "/:X-)",  "/::*",     "/:@x",  "/:8*",     "/:pd",    "/:<W>",    "/:beer", "/:basketb", "/:oo",
    "/:coffee",  "/:eat",  "/:pig",    "/:rose", "/:fade",  "/:showlove", "/:heart", "/:break", "/:cake", "/:li",
    "/:bome",    "/:kn",   "/:footb",  "/:ladybug", "/:shit", "/:moon", "/:sun",   "/:gift", "/:hug",  "/:strong",
    "/:weak",    "/:share", "/:v",     "/:@)",  "/:jj",     "/:@@",    "/:bad",    "/:lvu",  "/:no",   "/:ok",
};
} // namespace

IMBubbleView::IMBubbleView(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::IMBubbleView)
{
    ui->setupUi(this);
    resize(200, 66);
    QFile style(QStringLiteral(":/stylesheet/style_imbubbleview.qss"));
    setStyleSheet(style.open(QIODevice::ReadOnly) ? tr(style.readAll().constData()) : QString());
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

IMBubbleView::~IMBubbleView()
{
    delete ui;
}

void IMBubbleView::setNameString(const QString& name)
{
    // Cut by pixels, not characters: a name wider than 100 pixels in the label's font ends in an
    // ellipsis.
    ui->lb_name->setText(QFontMetrics(ui->lb_name->font()).elidedText(name, Qt::ElideRight, 100));
}

void IMBubbleView::setTargetNameString(const QString& text)
{
    ui->lb_desc->setText(text);
}

void IMBubbleView::setMessageString(const QString& text)
{
    // The cut follows the label's width at this moment; a later resize does not cut the text
    // again.
    ui->lb_content->setText(
        QFontMetrics(ui->lb_content->font()).elidedText(text, Qt::ElideRight, ui->lb_content->width()));
}

QStringList IMBubbleView::getFaceList() const
{
    QStringList faces;
    for (const char* face : kFaces)
        faces << QString::fromLatin1(face);
    return faces;
}

float IMBubbleView::translateX(float x) const
{
    return x - 15.0f - 7.5f;
}

float IMBubbleView::getXDependingOnArrow(const QWidget* widget) const
{
    // A widget at x 100 and 40 wide has its centre at 120, so the result is 97.5, counted like
    // widget->x() from the widget's parent.
    return translateX(float(widget->x()) + float(widget->width()) / 2.0f);
}

void IMBubbleView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    emit clicked();
}

void IMBubbleView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const int top = ui->widget_container->height();
    // The base lies on the container's lower edge and the tip on the bubble's, so the arrow is as
    // tall as the space left below the container.
    const QPointF arrow[] = {QPointF(15, top), QPointF(22, height()), QPointF(30, top)};
    painter.drawPolygon(arrow, 3);
}
