#include "video/ZkPlaneScaler.h"

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// A plane with detail in both directions and a ramp to its edges.
std::vector<uint8_t> texturedPlane(int width, int height)
{
    std::vector<uint8_t> plane(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            plane[size_t(y) * width + x] =
                uint8_t(std::clamp(128.0 + 90 * std::sin(x * 0.21 + y * 0.05) + 30 * std::cos(y * 0.17), 0.0, 255.0));
    return plane;
}

// Centred bilinear sampling in floating point: what the scaler stands for.
double bilinearAt(const std::vector<uint8_t>& plane, int width, int height, double x, double y)
{
    x = std::clamp(x, 0.0, double(width - 1));
    y = std::clamp(y, 0.0, double(height - 1));
    const int left = std::min(int(x), width - 2 < 0 ? 0 : width - 2);
    const int top = std::min(int(y), std::max(0, height - 2));
    const int right = std::min(left + 1, width - 1);
    const int below = std::min(top + 1, height - 1);
    const double fx = x - left;
    const double fy = y - top;
    const auto at = [&](int px, int py) { return double(plane[size_t(py) * width + px]); };
    return (at(left, top) * (1 - fx) + at(right, top) * fx) * (1 - fy) +
           (at(left, below) * (1 - fx) + at(right, below) * fx) * fy;
}
} // namespace

class TestPlaneScaler : public QObject
{
    Q_OBJECT

private slots:
    void matchesBilinear_data();
    void matchesBilinear();
    void strongShrinkAveragesDetail_data();
    void strongShrinkAveragesDetail();
    void refusesSqueezedShapes();
};

void TestPlaneScaler::matchesBilinear_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("target");
    // The gallery's tiles and the speaker's, odd widths that end between the
    // eight-pixel groups, a plane of two columns and exact halves.
    QTest::newRow("gallery tile") << QSize(640, 360) << QSize(430, 242);
    QTest::newRow("gallery chroma") << QSize(320, 180) << QSize(215, 121);
    QTest::newRow("4:3 tile") << QSize(640, 480) << QSize(322, 242);
    QTest::newRow("speaker upscale") << QSize(640, 360) << QSize(1720, 968);
    QTest::newRow("odd sizes") << QSize(97, 53) << QSize(61, 29);
    QTest::newRow("slight shrink") << QSize(64, 36) << QSize(63, 35);
    QTest::newRow("two columns") << QSize(2, 4) << QSize(13, 9);
    QTest::newRow("narrower and taller") << QSize(640, 360) << QSize(600, 401);
    QTest::newRow("speaker chroma upscale") << QSize(320, 180) << QSize(860, 484);
    QTest::newRow("exact half") << QSize(640, 360) << QSize(320, 180);
    QTest::newRow("just over half") << QSize(641, 361) << QSize(321, 181);
}

void TestPlaneScaler::matchesBilinear()
{
    QFETCH(QSize, source);
    QFETCH(QSize, target);
    const std::vector<uint8_t> plane = texturedPlane(source.width(), source.height());
    // Rows further apart than they are wide: the scaler keeps to its strides.
    const int stride = target.width() + 5;
    std::vector<uint8_t> out(size_t(stride) * target.height(), 7);
    ZkPlaneScaler scaler;
    QVERIFY(ZkPlaneScaler::handles(source.width(), source.height(), target.width(), target.height()));
    scaler.scale(plane.data(), source.width(), source.width(), source.height(), out.data(), stride, target.width(),
                 target.height());
    const double sx = double(source.width()) / target.width();
    const double sy = double(source.height()) / target.height();
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const double wanted =
                bilinearAt(plane, source.width(), source.height(), (x + 0.5) * sx - 0.5, (y + 0.5) * sy - 0.5);
            const int got = out[size_t(y) * stride + x];
            // Weights of 1/64 round within two levels.
            QVERIFY2(std::abs(got - wanted) <= 2.5,
                     qPrintable(QStringLiteral("(%1,%2): %3, wanted %4").arg(x).arg(y).arg(got).arg(wanted)));
        }
        // The bytes between the rows stay untouched.
        for (int x = target.width(); x < stride; ++x)
            QCOMPARE(int(out[size_t(y) * stride + x]), 7);
    }
}

void TestPlaneScaler::strongShrinkAveragesDetail_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("target");
    QTest::newRow("portrait tile") << QSize(360, 640) << QSize(136, 242);
    QTest::newRow("strip tile") << QSize(640, 360) << QSize(246, 138);
    QTest::newRow("content in the strip") << QSize(1920, 1080) << QSize(246, 138);
}

void TestPlaneScaler::strongShrinkAveragesDetail()
{
    // Stripes one pixel wide average to grey when shrunk by more than half:
    // two samples a pixel would pick stripes and show bands instead.
    QFETCH(QSize, source);
    QFETCH(QSize, target);
    std::vector<uint8_t> stripes(size_t(source.width()) * source.height());
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            stripes[size_t(y) * source.width() + x] = ((x + y) % 2) ? 255 : 0;
    std::vector<uint8_t> out(size_t(target.width()) * target.height());
    ZkPlaneScaler scaler;
    QVERIFY(ZkPlaneScaler::handles(source.width(), source.height(), target.width(), target.height()));
    scaler.scale(stripes.data(), source.width(), source.width(), source.height(), out.data(), target.width(),
                 target.width(), target.height());
    const auto [least, most] = std::minmax_element(out.begin(), out.end());
    QVERIFY2(*least >= 120 && *most <= 136, qPrintable(QStringLiteral("%1..%2").arg(*least).arg(*most)));
}

void TestPlaneScaler::refusesSqueezedShapes()
{
    // Shrunk by more than half one way only: left to the general scaler.
    QVERIFY(!ZkPlaneScaler::handles(640, 360, 100, 300));
    QVERIFY(!ZkPlaneScaler::handles(1, 10, 4, 4));
    QVERIFY(!ZkPlaneScaler::handles(640, 360, 0, 10));
    QVERIFY(ZkPlaneScaler::handles(640, 360, 2000, 1200));
}

QTEST_APPLESS_MAIN(TestPlaneScaler)
#include "tst_planescaler.moc"
