/*
 * Keeps one source's pixel buffer and frame counter, and chooses for each frame between repainting
 * the moving parts and drawing it whole. The remembered format and feed describe what the pixels
 * show, and the choice rests on them.
 */
#include "StandInPictureBuffer.h"

using namespace KorvSDK;

// The pixel aspect is not compared, because it does not affect the drawn pixels.
bool StandInPictureBuffer::_holds(ZkVideoFormat format, const StandInPicture::Feed& feed) const
{
    const StandInPicture::Look& look = m_feed.look;
    return m_drawn && format == m_format && feed.width == m_feed.width && feed.height == m_feed.height &&
           feed.rotation == m_feed.rotation && feed.mirror == m_feed.mirror && feed.look.red == look.red &&
           feed.look.green == look.green && feed.look.blue == look.blue && feed.look.label == look.label;
}

bool StandInPictureBuffer::next(ZkVideoFormat format, const StandInPicture::Feed& feed)
{
    const int64_t bytes = StandInPicture::bytesFor(format, feed.width, feed.height);
    if (bytes <= 0) {
        m_pixels.clear();
        m_drawn = false;
        return false;
    }
    // `previous` is the frame now in the buffer and m_counter the one to draw; the first frame is
    // number 1.
    const uint64_t previous = m_counter++;
    if (_holds(format, feed)) {
        StandInPicture::drawOver(m_pixels.data(), format, feed.width, feed.height, feed.look, previous, m_counter,
                                 feed.rotation, feed.mirror);
        return true;
    }
    m_pixels.resize(size_t(bytes));
    StandInPicture::draw(m_pixels.data(), format, feed.width, feed.height, feed.look, m_counter, feed.rotation,
                         feed.mirror);
    m_drawn = true;
    m_format = format;
    m_feed = feed;
    return true;
}
