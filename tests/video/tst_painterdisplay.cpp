/*
 * Hands I420 frames straight to ZkPainterDisplay and compares what the widget paints with the
 * expected picture. requestRender() takes or refuses a frame, hasFrame() tells which, and grab()
 * makes the widget paint without being shown.
 */
#include "VideoTestFrames.h"
#include "support/TestEnvironment.h"
#include "video/ZkPainterDisplay.h"
#include "video/ZkVideoGeometry.h"

#include <QtTest>
#include <cstring>

// The pushed preview's painter, for a run without OpenGL: the same picture as
// the OpenGL renderers draw, and no read past a frame's end.
class TestPainterDisplay : public QObject
{
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void shortOrEmptyFramesAreIgnored();
    void clearedShowsBlack();

private:
    static QSharedPointer<unsigned char> _frame(const QByteArray& bytes);
};

QSharedPointer<unsigned char> TestPainterDisplay::_frame(const QByteArray& bytes)
{
    // The copy belongs to the shared pointer and no longer depends on the byte array. It was made
    // with new[], so the deleter uses delete[].
    QSharedPointer<unsigned char> data(new unsigned char[size_t(bytes.size())], [](unsigned char* p) { delete[] p; });
    std::memcpy(data.data(), bytes.constData(), size_t(bytes.size()));
    return data;
}

void TestPainterDisplay::pictures_data()
{
    VideoTest::addPictureRows();
}

void TestPainterDisplay::pictures()
{
    QFETCH(int, rotation);
    QFETCH(bool, mirror);
    QFETCH(int, aspectNum);
    QFETCH(int, aspectDen);

    const QByteArray bytes = VideoTest::i420Frame(64, 36);
    ZkPainterDisplay display;
    display.resize(320, 240);
    display.requestRender(_frame(bytes), bytes.size(), 64, 36, aspectNum, aspectDen, rotation, mirror);
    QVERIFY(display.hasFrame());

    const double aspect = ZkVideoGeometry::displayAspect(64, 36, rotation, aspectNum, aspectDen);
    const QRect picture = ZkVideoGeometry::pictureRect(aspect, QSize(320, 240));
    // The picture touches at least one pair of sides: unturned with square pixels, 64 x 36 becomes
    // 320 x 180.
    QVERIFY(picture.width() == 320 || picture.height() == 240);
    const QString problems = VideoTest::checkPicture(display.grab().toImage(), picture, rotation, mirror);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestPainterDisplay::shortOrEmptyFramesAreIgnored()
{
    const QByteArray bytes = VideoTest::i420Frame(64, 36);
    ZkPainterDisplay display;
    display.resize(160, 90);
    // Each call has one thing wrong: a byte missing from the 3456, no data, no width, a negative
    // height. One check after all four is enough, since none may leave a frame.
    display.requestRender(_frame(bytes), bytes.size() - 1, 64, 36, 1, 1, 0, false);
    display.requestRender({}, bytes.size(), 64, 36, 1, 1, 0, false);
    display.requestRender(_frame(bytes), bytes.size(), 0, 36, 1, 1, 0, false);
    display.requestRender(_frame(bytes), bytes.size(), 64, -36, 1, 1, 0, false);
    QVERIFY(!display.hasFrame());
    QCOMPARE(display.grab().toImage().pixelColor(80, 45), QColor(Qt::black));
}

void TestPainterDisplay::clearedShowsBlack()
{
    const QByteArray bytes = VideoTest::i420Frame(64, 36);
    ZkPainterDisplay display;
    display.resize(160, 90);
    display.requestRender(_frame(bytes), bytes.size(), 64, 36, 1, 1, 0, false);
    // The widget has the frame's 16:9 shape, so this point is in the picture and not in a bar. It
    // has to be coloured first, or black after clearing would prove nothing.
    QVERIFY(display.grab().toImage().pixelColor(40, 22) != QColor(Qt::black));
    display.clearDraw();
    QVERIFY(!display.hasFrame());
    QCOMPARE(display.grab().toImage().pixelColor(40, 22), QColor(Qt::black));
}

ZK_TEST_MAIN(TestPainterDisplay)
#include "tst_painterdisplay.moc"
