/*
 * Checks that a picture drawn over the previous one ends up byte for byte the same as a picture
 * drawn from nothing. StandInPictureBuffer carries its pixels from one call of next to the
 * following one, while drawnWhole paints the same feed and counter into fresh memory as the
 * reference. The counter links the two: the nth call of next must match a whole drawing with
 * counter n. Further tests change the feed between frames and ask for sizes that are refused.
 */
#include "StandInPicture.h"
#include "StandInPictureBuffer.h"
#include "support/TestEnvironment.h"

#include <QtTest>
#include <vector>

using namespace KorvSDK;

namespace {
// Fixes the colours so that frames differ only in what a test passes in. Width and height are
// those of the finished frame: a quarter turn doesn't swap them.
StandInPicture::Feed feedOf(int width, int height, int rotation, bool mirror, const char* label = "Guest 01")
{
    StandInPicture::Feed feed;
    feed.look.red = 40;
    feed.look.green = 90;
    feed.look.blue = 200;
    feed.look.label = label;
    feed.width = width;
    feed.height = height;
    feed.rotation = rotation;
    feed.mirror = mirror;
    return feed;
}

// The reference drawing. It starts from zeroed memory each time, so nothing of an earlier frame
// can show in it. Pass only sizes that can be drawn, since bytesFor sets the length of the
// allocation.
QByteArray drawnWhole(ZkVideoFormat format, const StandInPicture::Feed& feed, uint64_t counter)
{
    std::vector<unsigned char> pixels(size_t(StandInPicture::bytesFor(format, feed.width, feed.height)));
    StandInPicture::draw(pixels.data(), format, feed.width, feed.height, feed.look, counter, feed.rotation,
                         feed.mirror);
    return QByteArray(reinterpret_cast<const char*>(pixels.data()), int(pixels.size()));
}

// Copies the bytes out, so the result stays as it was when next later draws over the buffer.
QByteArray held(StandInPictureBuffer& buffer)
{
    return QByteArray(reinterpret_cast<const char*>(buffer.data()), int(buffer.size()));
}
} // namespace

// The stand-in's frames drawn over the frame before them, against the same
// frames drawn whole.
class TestStandInPicture : public QObject
{
    Q_OBJECT

private slots:
    void framesDrawnOverMatchWholeFrames_data();
    void framesDrawnOverMatchWholeFrames();
    void aChangedFeedIsDrawnWhole();
    void unproducedSizesGiveNoFrame();
};

void TestStandInPicture::framesDrawnOverMatchWholeFrames_data()
{
    // The format travels as an int and is cast back in the test, which spares the enum a metatype
    // declaration.
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("mirror");
    // Bars on odd columns (a portrait picture's step), each quarter turn,
    // mirrored, both formats, a frame too small for its parts to lie apart,
    // and counters growing a digit; 60 frames take the bar across once.
    QTest::newRow("i420 360p") << int(ZkVideoFormatI420) << 640 << 360 << 0 << false;
    QTest::newRow("i420 turned") << int(ZkVideoFormatI420) << 640 << 360 << 1 << false;
    QTest::newRow("i420 half turn mirrored") << int(ZkVideoFormatI420) << 640 << 360 << 2 << true;
    QTest::newRow("i420 three turns") << int(ZkVideoFormatI420) << 360 << 640 << 3 << false;
    QTest::newRow("i420 portrait") << int(ZkVideoFormatI420) << 360 << 640 << 0 << true;
    // Half of 322 by 182 is 161 by 91, so the I420 colour planes, which have half the width and
    // height, get odd sizes.
    QTest::newRow("i420 odd halves") << int(ZkVideoFormatI420) << 322 << 182 << 1 << true;
    QTest::newRow("i420 tiny") << int(ZkVideoFormatI420) << 40 << 30 << 0 << false;
    QTest::newRow("argb 180p mirrored") << int(ZkVideoFormatArgb) << 320 << 180 << 0 << true;
    QTest::newRow("argb turned") << int(ZkVideoFormatArgb) << 320 << 180 << 1 << false;
}

void TestStandInPicture::framesDrawnOverMatchWholeFrames()
{
    QFETCH(int, format);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, rotation);
    QFETCH(bool, mirror);
    const StandInPicture::Feed feed = feedOf(width, height, rotation, mirror);
    StandInPictureBuffer buffer;
    // One buffer serves all 60 frames. Frame 1 has nothing beneath it; from frame 2 on, anything
    // left unrepaired from the frame before shows as a difference. The step from 9 to 10 is where
    // the counter gains a digit.
    for (uint64_t counter = 1; counter <= 60; ++counter) {
        QVERIFY(buffer.next(ZkVideoFormat(format), feed));
        QCOMPARE(buffer.counter(), counter);
        // Compared by hand rather than with QCOMPARE, so that a failure names the frame number
        // instead of printing pixel bytes.
        if (held(buffer) != drawnWhole(ZkVideoFormat(format), feed, counter))
            QFAIL(qPrintable(QStringLiteral("frame %1 differs from the frame drawn whole").arg(counter)));
    }
}

void TestStandInPicture::aChangedFeedIsDrawnWhole()
{
    StandInPictureBuffer buffer;
    StandInPicture::Feed feed = feedOf(320, 180, 0, false);
    // Two frames first, so that the buffer already holds a picture drawn over another before the
    // feed changes. The next frame is therefore number 3.
    QVERIFY(buffer.next(ZkVideoFormatI420, feed));
    QVERIFY(buffer.next(ZkVideoFormatI420, feed));
    // Each change in turn: a new colour, label, turn, mirror, size, format.
    feed.look.green = 10;
    QVERIFY(buffer.next(ZkVideoFormatI420, feed));
    QCOMPARE(held(buffer), drawnWhole(ZkVideoFormatI420, feed, 3));
    feed.look.label = "Guest 02";
    QVERIFY(buffer.next(ZkVideoFormatI420, feed));
    QCOMPARE(held(buffer), drawnWhole(ZkVideoFormatI420, feed, 4));
    // Changes add up: this frame keeps the new colour and label, and the later ones keep this turn
    // as well. Each comparison thus tests one new difference against the frame just before it.
    feed.rotation = 1;
    QVERIFY(buffer.next(ZkVideoFormatI420, feed));
    QCOMPARE(held(buffer), drawnWhole(ZkVideoFormatI420, feed, 5));
    feed.mirror = true;
    QVERIFY(buffer.next(ZkVideoFormatI420, feed));
    QCOMPARE(held(buffer), drawnWhole(ZkVideoFormatI420, feed, 6));
    feed.width = 640;
    feed.height = 360;
    QVERIFY(buffer.next(ZkVideoFormatI420, feed));
    QCOMPARE(held(buffer), drawnWhole(ZkVideoFormatI420, feed, 7));
    // Only the format argument changes here. The expected counter is 8, so neither a new format
    // nor a new size starts the count again.
    QVERIFY(buffer.next(ZkVideoFormatArgb, feed));
    QCOMPARE(held(buffer), drawnWhole(ZkVideoFormatArgb, feed, 8));
}

void TestStandInPicture::unproducedSizesGiveNoFrame()
{
    StandInPictureBuffer buffer;
    // A good frame comes first, so the zero sizes below show that a refusal also gives up the
    // picture held until then.
    QVERIFY(buffer.next(ZkVideoFormatI420, feedOf(320, 180, 0, false)));
    // A zero width, an odd width and a negative height. Each must make next return false.
    for (const QSize& size : {QSize(0, 180), QSize(321, 180), QSize(320, -2)}) {
        QVERIFY(!buffer.next(ZkVideoFormatI420, feedOf(size.width(), size.height(), 0, false)));
        QCOMPARE(buffer.size(), int64_t(0));
    }
    // Drawn whole again once the size is one it makes.
    const StandInPicture::Feed feed = feedOf(320, 180, 0, false);
    QVERIFY(buffer.next(ZkVideoFormatI420, feed));
    // Takes the counter from the buffer instead of a fixed number, so the test doesn't settle
    // whether refused calls are counted.
    QCOMPARE(held(buffer), drawnWhole(ZkVideoFormatI420, feed, buffer.counter()));
}

ZK_TEST_MAIN(TestStandInPicture)
#include "tst_standinpicture.moc"
