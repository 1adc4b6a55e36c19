/*
 * Checks the way of a stroke from widget pixels to the wire and back, and its painting in pieces.
 * ZkLineRecord scales points to thousandths of the widget's size and keeps the storage behind the
 * SDK's plain structure, while UILine::mapping() scales them to a target size again. Both cut
 * fractions off, so a round trip may lose a pixel. PaintUtil::paint() returns the point where the
 * next piece has to start, and the caller hands it to the next call; (-1, -1) means that no stroke
 * is open.
 */
#include "annotation/PaintUtil.h"
#include "annotation/ZkLineRecord.h"
#include "sdk/UILine.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

#include <limits>

// The stroke record on the wire: normalising, mapping back, ids and the
// painting of lines that arrive in pieces.
class TestLineRecord : public QObject
{
    Q_OBJECT

private slots:
    void normalisedLikeTheSender_data();
    void normalisedLikeTheSender();
    void mappedBackTruncating();
    void overflowingPointsAreClamped();
    void recordOwnsItsTexts();
    void idsAreFresh32Hex();
    void piecesJoinByLineId();
    void emptyOrNoneDrawsNothing();
};

void TestLineRecord::normalisedLikeTheSender_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("sent");
    // Single precision: 1000/1920 rounds below 0.5208333.
    QTest::newRow("960 of 1920") << 960 << 1920 << 499;
    // 1000 / 1280 = 0.78125 is exact in binary, so nothing is lost here.
    QTest::newRow("640 of 1280") << 640 << 1280 << 500;
    // Points outside the widget are not clamped: 1300 * 0.78125 = 1015.6 goes out as 1015, and the
    // next row stays negative.
    QTest::newRow("past the right edge") << 1300 << 1280 << 1015;
    QTest::newRow("past the left edge") << -5 << 1000 << -5;
}

void TestLineRecord::normalisedLikeTheSender()
{
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(int, sent);
    const QVector<QPoint> points = ZkLineRecord::normalise({QPoint(x, 0)}, QSize(width, 100));
    QCOMPARE(points.first().x(), sent);
}

void TestLineRecord::mappedBackTruncating()
{
    ZkUI::UILine line;
    line.points = {QPoint(333, 1000)};
    // The factors turn thousandths into a 960 by 540 area: 333 * 0.96 = 319.68 is cut to 319, not
    // rounded to 320.
    line.mapping(960 / 1000.0f, 540 / 1000.0f);
    QCOMPARE(line.points.first(), QPoint(319, 540));
}

void TestLineRecord::overflowingPointsAreClamped()
{
    ZkUI::UILine line;
    // Scaled by 1.92 and 1.08, the limits of int no longer fit into an int, and converting such a
    // float is undefined in C++, so the result has to be held at the limits.
    line.points = {QPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::min()), QPoint(7, -7)};
    line.mapping(1920 / 1000.0f, 1080 / 1000.0f);
    QCOMPARE(line.points.at(0), QPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::min()));
    // Ordinary points next to the clamped one are scaled as usual and cut towards zero: 13.44
    // gives 13, and -7.56 gives -7 where rounding down would give -8.
    QCOMPARE(line.points.at(1), QPoint(13, -7));
}

void TestLineRecord::recordOwnsItsTexts()
{
    ZkUI::UILine stroke;
    stroke.points = {QPoint(0, 0), QPoint(640, 360)};
    stroke.isEnd = true;
    // The size is that of the widget the points were taken from; colour and width are passed
    // separately and not read from the stroke.
    ZkLineRecord record(stroke, QSize(1280, 720), QByteArrayLiteral("#ff6666ff"), 3);
    record.setSourceId(QStringLiteral("content@mivolane"));
    // Moving keeps the record's pointers on its own storage.
    ZkLineRecord moved(std::move(record));
    // A reference into the record: its texts and points are pointers to storage that "moved" owns,
    // so it may be used only while "moved" lives.
    const KorvSDK::ZkLine& line = moved.line();
    QCOMPARE(line.width, 3);
    QCOMPARE(QByteArray(line.colour), QByteArrayLiteral("#ff6666ff"));
    QCOMPARE(QByteArray(line.sourceId), QByteArrayLiteral("content@mivolane"));
    QCOMPARE(QByteArray(line.lineId), moved.lineId().toLatin1());
    QCOMPARE(line.pointCount, 2);
    QCOMPARE(line.points[1].x, 500);
    // 1000/720 in single precision is just below 1.3888889: 360 goes out as 499.
    QCOMPARE(line.points[1].y, 499);
    QVERIFY(line.isEnd);
    QVERIFY(!line.requestAll);

    // A request for all lines carries no stroke: no points, width 0 and a null source id, which
    // readers must expect.
    const ZkLineRecord all = ZkLineRecord::requestAll();
    QVERIFY(all.line().requestAll);
    QCOMPARE(all.line().pointCount, 0);
    QCOMPARE(all.line().width, 0);
    QVERIFY(!all.line().sourceId);
}

void TestLineRecord::idsAreFresh32Hex()
{
    const QString first = ZkLineRecord::newLineId();
    const QString second = ZkLineRecord::newLineId();
    // Lower-case hexadecimal digits only, without the dashes or braces of a usual UUID text.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(first).hasMatch());
    QVERIFY(first != second);
}

void TestLineRecord::piecesJoinByLineId()
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Three pixels wide, so that the pixels checked below lie in the middle of a line and not on
    // its edge.
    painter.setPen(QPen(Qt::black, 3));

    ZkUI::UILine first;
    first.type = 2;
    first.points = {QPoint(10, 10), QPoint(50, 10)};
    // (-1, -1) says that no piece came before, so the line starts at the piece's own first point.
    const QPoint joined = ZkUI::PaintUtil::paint(painter, first, QPoint(-1, -1));
    QCOMPARE(joined, QPoint(50, 10));

    // A one-point piece continues from where the last one ended.
    ZkUI::UILine second;
    second.type = 2;
    second.points = {QPoint(50, 80)};
    second.isEnd = true;
    // Draws from (50, 10) down to (50, 80). As the piece ends the stroke, the answer is (-1, -1)
    // and the next piece starts afresh.
    QCOMPARE(ZkUI::PaintUtil::paint(painter, second, joined), QPoint(-1, -1));

    // A continuing piece skips its own first point.
    ZkUI::UILine third;
    third.type = 2;
    third.points = {QPoint(90, 90), QPoint(90, 50)};
    // Goes from the given (10, 50) straight to (90, 50). The piece's first point, (90, 90), is not
    // drawn to, which is why (90, 80) stays white below.
    QCOMPARE(ZkUI::PaintUtil::paint(painter, third, QPoint(10, 50)), QPoint(90, 50));
    painter.end();

    QCOMPARE(image.pixelColor(30, 10), QColor(Qt::black));
    QCOMPARE(image.pixelColor(50, 45), QColor(Qt::black));
    QCOMPARE(image.pixelColor(50, 50), QColor(Qt::black));
    QCOMPARE(image.pixelColor(90, 80), QColor(Qt::white));
}

void TestLineRecord::emptyOrNoneDrawsNothing()
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ZkUI::UILine none;
    none.points = {QPoint(1, 1), QPoint(10, 10)};
    // The type was left at its default, which draws nothing. The answer is (-1, -1) even though an
    // open end was passed in, so the stroke is not carried on.
    QCOMPARE(ZkUI::PaintUtil::paint(painter, none, QPoint(5, 5)), QPoint(-1, -1));
    ZkUI::UILine empty;
    empty.type = 1;
    // A drawable type without points gives the same answer, and the missing first point is not
    // read.
    QCOMPARE(ZkUI::PaintUtil::paint(painter, empty, QPoint(5, 5)), QPoint(-1, -1));
    // A first record of one point draws a zero-length segment and goes on from it.
    ZkUI::UILine dot;
    dot.type = 1;
    dot.points = {QPoint(4, 4)};
    QCOMPARE(ZkUI::PaintUtil::paint(painter, dot, QPoint(-1, -1)), QPoint(4, 4));
}

QTEST_MAIN(TestLineRecord)
#include "tst_linerecord.moc"
