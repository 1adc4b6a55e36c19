/*
 * Draws a text repeatedly along the widget's diagonal, from the bottom-left corner to the
 * top-right, on a translucent surface that lets mouse input through. CreateWatermarkBg() renders
 * the text into a pixmap and paintEvent() only scales that cached picture, so a new text shows
 * after the next rendering, not at once. Showing the widget renders again; so do a resize while a
 * text is set and a change of the fixed-offset flag while the widget is visible.
 */
#include "video/WaterMark.h"

#include "app/ZkTools.h"

#include <QGridLayout>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

namespace {
const double kWaterMarkDegreesPerRadian = 57.29577951308232;
const int kWaterMarkGap = 20;
} // namespace

WaterMark::WaterMark(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("waterMark"));
    resize(427, 323);
    setWindowTitle(QStringLiteral("Form"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto* display = new QWidget(this);
    display->setObjectName(QStringLiteral("displayWaterMark"));
    grid->addWidget(display);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowFlag(Qt::FramelessWindowHint);
}

void WaterMark::setWaterMask(const QString& text)
{
    m_text = text;
}

// A hidden widget needs no new picture here, because showEvent() renders it with the flag stored
// by then.
void WaterMark::setFixOffsetMask(bool fixed)
{
    m_fixedOffset = fixed;
    if (!m_text.isEmpty() && isVisible())
        displayWaterMark(width(), height(), m_text);
}

// An empty text overrides a request to show, so the text must be set before the widget is made
// visible.
void WaterMark::setVisible(bool visible)
{
    QWidget::setVisible(visible && !m_text.isEmpty());
}

void WaterMark::displayWaterMark(unsigned short w, unsigned short h, QString text)
{
    m_picture = CreateWatermarkBg(w, h, text);
    update();
}

QFont WaterMark::waterMarkFont()
{
    QFont font;
    font.setPixelSize(30);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return font;
}

// A quarter of the diagonal, rounded: 800 x 600 has a diagonal of 1000 and gives 250.
int WaterMark::startOffset(int w, int h)
{
    const int diagonal = int(std::sqrt(double(w) * w + double(h) * h));
    return int(std::floor(diagonal * 0.25 + 0.5));
}

// Three sixteenths of the diagonal, rounded: 800 x 600 gives 187.5, so 188. That is less than
// startOffset(), so the head fits between the corner and the start.
int WaterMark::splitLimit(int w, int h)
{
    const int diagonal = int(std::sqrt(double(w) * w + double(h) * h));
    return int(std::floor(diagonal * 3 * 0.0625 + 0.5));
}

void WaterMark::splitText(const QFontMetrics& metrics, const QString& text, int limit, QString* head, QString* tail)
{
    head->clear();
    tail->clear();
    if (ZkTools::horizontalAdvance(metrics, text) <= limit) {
        *head = text;
        return;
    }
    // Once one character has gone to the tail the rest follow, even narrow ones that would still
    // fit; otherwise the text would be reordered.
    for (const QChar c : text) {
        if (tail->isEmpty() && ZkTools::horizontalAdvance(metrics, *head + c) <= limit)
            head->append(c);
        else
            tail->append(c);
    }
}

QPixmap WaterMark::CreateWatermarkBg(unsigned short w, unsigned short h, QString text)
{
    m_pictureWidth = w;
    m_pictureHeight = h;
    // A painter cannot draw on a null pixmap, so a zero side becomes 1.
    QPixmap picture(qMax<int>(1, w), qMax<int>(1, h));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QFont font = waterMarkFont();
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 100));
    // The origin must move to the bottom-left corner before the turn; after it, x runs up the
    // diagonal and y0 is measured across it.
    painter.translate(0, h);
    painter.rotate(-(std::atan2(double(h), double(w)) * kWaterMarkDegreesPerRadian));

    const QFontMetrics metrics(font);
    const int x0 = startOffset(w, h);
    const int y0 = metrics.height() / 2 - metrics.descent();
    QString head;
    QString tail;
    splitText(metrics, text, splitLimit(w, h), &head, &tail);
    const QString gap(kWaterMarkGap, QLatin1Char(' '));
    const QString repeated = gap + text + gap + text + gap + text;
    // The head ends at x0, exactly where the tail begins, so both parts read as one text. With a
    // fixed offset the head is left out.
    if (!m_fixedOffset)
        painter.drawText(x0 - ZkTools::horizontalAdvance(metrics, head), y0, head);
    painter.drawText(x0, y0, tail + repeated);
    return picture;
}

void WaterMark::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    displayWaterMark(width(), height(), m_text);
}

void WaterMark::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_text.isEmpty())
        displayWaterMark(event->size().width(), event->size().height(), m_text);
}

void WaterMark::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    // Qt reports this metric as the ratio times 65536: 98304 means 1.5, and a widget 400 wide then
    // needs 600 pixels.
    const qreal ratio = metric(QPaintDevice::PdmDevicePixelRatioScaled) / 65536.0;
    QPixmap scaled = m_picture.scaled(QSize(qRound(width() * ratio), qRound(height() * ratio)), Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawPixmap(QRect(0, 0, m_pictureWidth, m_pictureHeight), scaled, scaled.rect());
}
