#pragma once

#include <QByteArray>
#include <QString>

// The newest frame of a source, copied out of the SDK at once: the SDK's
// buffer is only valid until the next pull of that source, which another tile
// showing the same source may make at any time.
class ZkPulledFrame
{
public:
    // Pulls from the SDK into this frame; false (and this frame unchanged)
    // when the source has none. `format` is KorvSDK::ZkVideoFormat.
    bool pull(const QString& sourceId, bool content, int format);

    bool isEmpty() const { return m_pixels.isEmpty(); }
    void clear();

    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(m_pixels.constData()); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int aspectNum() const { return m_aspectNum; }
    int aspectDen() const { return m_aspectDen; }
    int rotation() const { return m_rotation; }
    bool mirror() const { return m_mirror; }

private:
    QByteArray m_pixels;
    int m_width = 0;
    int m_height = 0;
    int m_aspectNum = 1;
    int m_aspectDen = 1;
    int m_rotation = 0;
    bool m_mirror = false;
};
