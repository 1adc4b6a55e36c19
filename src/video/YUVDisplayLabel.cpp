/*
 * Polls the SDK for video frames with a timer that runs only while the label is shown, and paints
 * the newest one. Each tick frees the previous buffer, takes over a new one and asks for a
 * repaint. At most one buffer is held, and paintEvent() draws nothing while there is none.
 */
#include "video/YUVDisplayLabel.h"

#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"

#include <QImage>
#include <QPainter>
#include <cstdlib>

namespace {
constexpr int kPollIntervalMs = 40;
} // namespace

YUVDisplayLabel::YUVDisplayLabel(QWidget* parent)
    : QLabel(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &YUVDisplayLabel::onTimeOutEvent);
}

YUVDisplayLabel::~YUVDisplayLabel()
{
    _releaseBuffer();
}

// Nothing is fetched here; the next tick reads the new source.
void YUVDisplayLabel::setVideoInfo(const QString& sourceId, bool isContent, int width, int height)
{
    m_sourceId = sourceId;
    m_isContent = isContent;
    m_infoWidth = width;
    m_infoHeight = height;
}

// The buffer is released with free(), so it has to come from the malloc family. Clearing the
// pointer makes a second call harmless and tells paintEvent() that there is no frame.
void YUVDisplayLabel::_releaseBuffer()
{
    std::free(m_buffer);
    m_buffer = nullptr;
}

void YUVDisplayLabel::onTimeOutEvent()
{
    _releaseBuffer();
    if (m_sourceId.isEmpty())
        return;
    KorvSDK::ZkVideoFrame frame;
    if (!KorvSdkAdaptor::getInstance()->getVideoFrame(m_sourceId, m_isContent, frame, KorvSDK::ZkVideoFormatArgb))
        return;
    m_buffer = frame.data;
    m_rotation = frame.rotation;
    // The pixels are not turned: a quarter turn reads the buffer with its
    // sides exchanged.
    if (m_rotation == 1 || m_rotation == 3) {
        m_imageWidth = frame.height;
        m_imageHeight = frame.width;
    } else {
        m_imageWidth = frame.width;
        m_imageHeight = frame.height;
    }
    update();
}

void YUVDisplayLabel::paintEvent(QPaintEvent*)
{
    if (!m_buffer)
        return;
    // QImage wraps the buffer without copying it, so the buffer must not be freed before drawing
    // ends.
    const QImage image(m_buffer, m_imageWidth, m_imageHeight, QImage::Format_ARGB32);
    if (image.isNull())
        return;
    const int labelWidth = width();
    const int labelHeight = height();
    int targetWidth = 0;
    // A quarter-turned frame gets a 9:16 column: a label 360 high gives 202. Otherwise the width
    // comes from an aspect-keeping fit: 640 x 480 in a label of 800 x 450 gives 600, drawn from x
    // = 100. The height drawn is the label's in both cases.
    if (m_rotation == 1 || m_rotation == 3) {
        targetWidth = labelHeight * 9 / 16;
    } else {
        targetWidth = image.size().scaled(labelWidth, labelHeight, Qt::KeepAspectRatio).width();
    }
    if (targetWidth <= 0)
        return;
    QPainter painter(this);
    painter.drawImage(QRect((labelWidth - targetWidth) / 2, 0, targetWidth, labelHeight), image,
                      QRect(0, 0, m_imageWidth, m_imageHeight));
}

void YUVDisplayLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    if (!m_timer->isActive()) {
        update();
        m_timer->start(kPollIntervalMs);
    }
}

void YUVDisplayLabel::hideEvent(QHideEvent* event)
{
    // The timer stops first, so no later tick fills the buffer again while the label is hidden.
    m_timer->stop();
    _releaseBuffer();
    QLabel::hideEvent(event);
}
