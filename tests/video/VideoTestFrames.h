#pragma once

// Frames with four coloured quarters, so that a picture shows how it was
// turned and mirrored, and an SDK that hands them out on every pull.

#include "sdk/KorvSdkRecords.h"
#include "support/FakeKorvSdk.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QRect>
#include <QString>
#include <QtTest>
#include <QVector>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace VideoTest {

// Quarters in source order: top-left, top-right, bottom-left, bottom-right.
struct Yuv
{
    int y, u, v;
};
const Yuv kQuarters[4] = {{150, 60, 200}, {110, 70, 60}, {70, 200, 110}, {200, 128, 128}};

// What the renderers' BT.601 full-range conversion gives for a quarter.
inline QColor expectedColour(int quarter)
{
    const double y = kQuarters[quarter].y / 255.0;
    const double u = kQuarters[quarter].u / 255.0 - 0.5;
    const double v = kQuarters[quarter].v / 255.0 - 0.5;
    const auto clamp = [](double value) { return int(std::lround(qBound(0.0, value, 1.0) * 255)); };
    return QColor(clamp(y + 1.13983 * v), clamp(y - 0.39465 * u - 0.58060 * v), clamp(y + 2.03211 * u));
}

inline int quarterOf(int x, int y, int width, int height)
{
    return (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1);
}

inline QByteArray i420Frame(int width, int height)
{
    QByteArray bytes(width * height * 3 / 2, '\0');
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            data[y * width + x] = static_cast<unsigned char>(kQuarters[quarterOf(x, y, width, height)].y);
    unsigned char* uPlane = data + width * height;
    unsigned char* vPlane = data + width * height * 5 / 4;
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width / 2; ++x) {
            const int quarter = quarterOf(x, y, width / 2, height / 2);
            uPlane[y * (width / 2) + x] = static_cast<unsigned char>(kQuarters[quarter].u);
            vPlane[y * (width / 2) + x] = static_cast<unsigned char>(kQuarters[quarter].v);
        }
    return bytes;
}

inline QByteArray argbFrame(int width, int height)
{
    QByteArray bytes(width * height * 4, '\0');
    auto* pixels = reinterpret_cast<quint32*>(bytes.data());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[y * width + x] = expectedColour(quarterOf(x, y, width, height)).rgba();
    return bytes;
}

// The source quarter seen at the screen quarter (column, row) of the picture,
// for a frame turned clockwise by `rotation` quarter turns and then mirrored.
inline int sourceQuarterAt(int column, int row, int rotation, bool mirror)
{
    double x = column == 0 ? -1 : 1;
    double y = row == 0 ? -1 : 1;
    if (mirror)
        x = -x;
    for (int i = 0; i < (rotation >= 0 && rotation <= 3 ? rotation : 0); ++i) {
        const double turnedX = y;
        const double turnedY = -x;
        x = turnedX;
        y = turnedY;
    }
    return (y < 0 ? 0 : 2) + (x < 0 ? 0 : 1);
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 24)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Checks the four quarters of `picture` inside `image` and the black bars
// around it; empty when all is well, else what differs.
inline QString checkPicture(const QImage& image, const QRect& picture, int rotation, bool mirror)
{
    QStringList problems;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            const QPoint at(picture.x() + picture.width() * (1 + 2 * column) / 4,
                            picture.y() + picture.height() * (1 + 2 * row) / 4);
            const QColor seen = image.pixelColor(at);
            const QColor wanted = expectedColour(sourceQuarterAt(column, row, rotation, mirror));
            if (!near(seen, wanted))
                problems << QStringLiteral("(%1,%2) %3 not %4").arg(at.x()).arg(at.y()).arg(seen.name(), wanted.name());
        }
    const QVector<QPoint> outside = {{picture.left() - 3, picture.center().y()},
                                     {picture.center().x(), picture.top() - 3}};
    for (const QPoint& at : outside) {
        if (image.rect().contains(at) && !near(image.pixelColor(at), Qt::black))
            problems << QStringLiteral("bar (%1,%2) %3").arg(at.x()).arg(at.y()).arg(image.pixelColor(at).name());
    }
    return problems.join(QStringLiteral("; "));
}

// The table of pictures both renderers are checked with: every rotation,
// mirrored or not, square or wide pixels, and values out of range.
inline void addPictureRows()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("mirror");
    QTest::addColumn<int>("aspectNum");
    QTest::addColumn<int>("aspectDen");

    for (int rotation = 0; rotation < 4; ++rotation)
        for (bool mirror : {false, true})
            for (const QSize& aspect : {QSize(1, 1), QSize(2, 1)})
                QTest::addRow("rotation %d%s aspect %d:%d", rotation, mirror ? " mirrored" : "", aspect.width(),
                              aspect.height())
                    << rotation << mirror << aspect.width() << aspect.height();
    QTest::newRow("rotation 7") << 7 << true << 1 << 1;
    QTest::newRow("factors 0 and -2") << 3 << false << 0 << -2;
}

// Hands out the newest frame of each source, as a buffer the caller frees;
// sources without one have none.
class FrameSdk : public ZkTest::FakeKorvSdk
{
public:
    struct Source
    {
        QByteArray pixels;
        KorvSDK::ZkVideoFrame frame;
    };

    void setFrame(const QString& sourceId, int format, int width, int height, int rotation = 0, bool mirror = false,
                  int aspectNum = 1, int aspectDen = 1)
    {
        Source& source = sources[key(sourceId, format)];
        source.pixels = format == KorvSDK::ZkVideoFormatI420 ? i420Frame(width, height) : argbFrame(width, height);
        source.frame = KorvSDK::ZkVideoFrame();
        source.frame.size = source.pixels.size();
        source.frame.width = width;
        source.frame.height = height;
        source.frame.rotation = rotation;
        source.frame.mirror = mirror;
        source.frame.aspectNum = aspectNum;
        source.frame.aspectDen = aspectDen;
    }

    int getVideoFrame(const char* sourceId, bool, KorvSDK::ZkVideoFrame& frame, KorvSDK::ZkVideoFormat format) override
    {
        ++pulls;
        auto found = sources.find(key(QString::fromUtf8(sourceId), format));
        if (found == sources.end())
            return 0;
        frame = found->frame;
        // Handed over as the SDK does: the caller releases it with free().
        frame.data = static_cast<unsigned char*>(std::malloc(size_t(found->pixels.size())));
        std::memcpy(frame.data, found->pixels.constData(), size_t(found->pixels.size()));
        return 1;
    }

    static QString key(const QString& sourceId, int format)
    {
        return sourceId + QLatin1Char('/') + QString::number(format);
    }

    QMap<QString, Source> sources;
    int pulls = 0;
};

} // namespace VideoTest
