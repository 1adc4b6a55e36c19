/*
 * Checks what is laid over a video tile: the avatar, the name strip with its volume bar, and the
 * watermark. The tests call the setters and then compare the resulting geometry, text or painted
 * pixels. They need no video frames, and each builds its own widgets, so they share no state and
 * can run in any order.
 */
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkImageView.h"
#include "video/AudioNameView.h"
#include "video/CellState.h"
#include "video/WaterMark.h"

#include <QtTest>

class TestOverlays : public QObject
{
    Q_OBJECT

private slots:
    void avatarSizes_data();
    void avatarSizes();
    void volumeBar_data();
    void volumeBar();
    void longNamesAreElided();
    void watermarkSplit();
    void watermarkDrawsAlongTheDiagonal();
    void emptyWatermarkStaysHidden();
    void watermarkRepaintsFollowSizeAndOffset();
    void displayNameReachesTheAvatarView();
};

void TestOverlays::avatarSizes_data()
{
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<int>("edge");

    // Both sides of the cell count. A width of 959 is too small for 88 whatever the height, and a
    // height of 269 gives 56 even at a width of 1920. The limits belong to the larger class: 480 x
    // 270 still gives 72, one pixel less in width gives 56.
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 88;
    QTest::newRow("959 x 1080") << QSize(959, 1080) << 72;
    QTest::newRow("1920 x 269") << QSize(1920, 269) << 56;
    QTest::newRow("480 x 270") << QSize(480, 270) << 72;
    QTest::newRow("479 x 270") << QSize(479, 270) << 56;
}

void TestOverlays::avatarSizes()
{
    QFETCH(QSize, cell);
    QFETCH(int, edge);

    // The static rule and the edge kept by the widget have to agree.
    QCOMPARE(CellState::avatarEdgeFor(cell), edge);
    CellState state;
    state.setAvatarSize(cell);
    QCOMPARE(state.avatarEdge(), edge);
}

void TestOverlays::volumeBar_data()
{
    QTest::addColumn<bool>("muted");
    QTest::addColumn<int>("level");
    QTest::addColumn<QRect>("bar");

    // The frame is 9 pixels high and the bar stands on its bottom. Level 50 gives 4.5, cut to 4,
    // so the top is at 9 - 4 = 5. Level 180 gives 16 and a top of -7.
    QTest::newRow("half") << false << 50 << QRect(0, 5, 6, 4);
    QTest::newRow("full") << false << 100 << QRect(0, 0, 6, 9);
    // Above 100 the bar reaches past the frame's top, which clips it.
    QTest::newRow("above full") << false << 180 << QRect(0, -7, 6, 16);
    // Muting wins over the level: at 100 the bar still has no height and sits at the bottom edge.
    QTest::newRow("muted") << true << 100 << QRect(0, 9, 6, 0);
}

void TestOverlays::volumeBar()
{
    QFETCH(bool, muted);
    QFETCH(int, level);
    QFETCH(QRect, bar);

    AudioNameView view;
    view.setMute(muted);
    view.setVolume(level);
    // The frame is placed within the view and does not depend on the row, while the bar is
    // measured from the frame's own corner.
    QCOMPARE(view.volumeFrameGeometry(), QRect(5, 1, 6, 9));
    QCOMPARE(view.volumeBarGeometry(), bar);
}

void TestOverlays::longNamesAreElided()
{
    QWidget tile;
    tile.resize(120, 80);
    AudioNameView view(&tile);
    const QString name = QStringLiteral("A participant with a very long display name indeed");
    view.setName(name);
    // U+2026 is the ellipsis, a single character. Without it the rest must be the beginning of the
    // name, so the cut is at the end.
    QVERIFY(view.shownName().endsWith(QChar(0x2026)));
    QVERIFY(name.startsWith(view.shownName().chopped(1)));
    // The name itself stays whole; shortening touches the shown text only.
    QCOMPARE(view.name(), name);
    tile.resize(2000, 80);
    // The text is measured again through this call after the parent has grown.
    view.updateElideName();
    QCOMPARE(view.shownName(), name);
    // The name as its owner wrote it: nothing dropped, nothing added.
    const QString turned = QStringLiteral("Bob") + QChar(0x202E) + QStringLiteral("gnp.exe");
    // U+202E reverses the direction of the letters after it and has to come through unchanged. The
    // tile is 2000 pixels wide by now, so shortening plays no part.
    view.setName(turned);
    QCOMPARE(view.shownName(), turned);
}

void TestOverlays::watermarkSplit()
{
    // The diagonal of 1600 x 900 is about 1835.8, and a quarter of it rounds to 459.
    QCOMPARE(WaterMark::startOffset(1600, 900), 459);
    QCOMPARE(WaterMark::splitLimit(1600, 900), 344);

    const QFontMetrics metrics(WaterMark::waterMarkFont());
    QString head;
    QString tail;
    WaterMark::splitText(metrics, QStringLiteral("short"), 344, &head, &tail);
    // A text that fits goes into the head as a whole.
    QCOMPARE(head, QStringLiteral("short"));
    QVERIFY(tail.isEmpty());

    const QString wide = QStringLiteral("会议水印文字非常非常长的一段名字与账号 13800000000");
    WaterMark::splitText(metrics, wide, 344, &head, &tail);
    // Nothing is lost or doubled at the cut. The next two checks show that the head is as long as
    // the limit allows: it fits, and one more character would not. The text must be wider than 344
    // pixels, or the tail would have no first character to read.
    QCOMPARE(head + tail, wide);
    QVERIFY(metrics.horizontalAdvance(head) <= 344);
    QVERIFY(metrics.horizontalAdvance(head + tail.at(0)) > 344);
}

void TestOverlays::watermarkDrawsAlongTheDiagonal()
{
    WaterMark mark;
    mark.setWaterMask(QStringLiteral("Alice"));
    const QImage normal = mark.CreateWatermarkBg(400, 300, QStringLiteral("Alice")).toImage();
    mark.setFixOffsetMask(true);
    const QImage fixed = mark.CreateWatermarkBg(400, 300, QStringLiteral("Alice")).toImage();
    // Counts the pixels that are not fully transparent. bottom() and right() of a QRect still
    // belong to it, hence the <= in both loops.
    const auto inked = [](const QImage& image, const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        return count;
    };
    // The text before the start (the diagonal's first quarter, near the
    // bottom-left corner) is drawn only without the fixed offset.
    const QRect beforeStart(20, 150, 90, 150);
    QVERIFY(inked(normal, beforeStart) > 0);
    QCOMPARE(inked(fixed, beforeStart), 0);
    // Makes sure the fixed picture has text further along, since an empty one would pass the check
    // before.
    QVERIFY(inked(fixed, QRect(200, 0, 200, 150)) > 0);
}

void TestOverlays::emptyWatermarkStaysHidden()
{
    WaterMark mark;
    mark.setVisible(true);
    // Without a text the request to show is turned down, so visibility has to be asked for again
    // once there is one.
    QVERIFY(mark.isHidden());
    mark.setWaterMask(QStringLiteral("Alice"));
    mark.setVisible(true);
    QVERIFY(!mark.isHidden());
}

void TestOverlays::watermarkRepaintsFollowSizeAndOffset()
{
    // Repaints reuse the scaled picture; it must still follow every change.
    const auto fresh = [](const QSize& size, bool fixed) {
        // A new mark has nothing kept from an earlier paint, so its grab is the reference for the
        // long-lived mark.
        WaterMark mark;
        mark.setWaterMask(QStringLiteral("Alice 1234"));
        mark.resize(size);
        mark.show();
        mark.setFixOffsetMask(fixed);
        return mark.grab().toImage();
    };
    WaterMark mark;
    mark.setWaterMask(QStringLiteral("Alice 1234"));
    mark.resize(400, 300);
    mark.show();
    QCOMPARE(mark.grab().toImage(), fresh(QSize(400, 300), false));
    // The same state is grabbed a second time on purpose, to compare the reused picture as well.
    QCOMPARE(mark.grab().toImage(), fresh(QSize(400, 300), false));
    mark.resize(300, 500);
    QCOMPARE(mark.grab().toImage(), fresh(QSize(300, 500), false));
    mark.setFixOffsetMask(true);
    // The size is unchanged here, so a picture kept by size alone would fail.
    QCOMPARE(mark.grab().toImage(), fresh(QSize(300, 500), true));
}

void TestOverlays::displayNameReachesTheAvatarView()
{
    QWidget tile;
    tile.resize(960, 540);
    CellState state(&tile);
    state.resize(tile.size());
    auto* avatar = state.findChild<ZkImageView*>();
    QVERIFY(avatar);
    state.setDisplayName(QStringLiteral("Ann Lee"));
    QCOMPARE(avatar->displayName(), QStringLiteral("Ann Lee"));
    // The initials picture is drawn for the avatar's size, once per name.
    QCOMPARE(avatar->textAvatar().size(), QSize(88, 88));
    // A pixmap's cache key changes when its content is replaced, so an equal key shows that the
    // same name was not drawn again.
    const qint64 built = avatar->textAvatar().cacheKey();
    state.setDisplayName(QStringLiteral("Ann Lee"));
    QCOMPARE(avatar->textAvatar().cacheKey(), built);
    state.setDisplayName(QStringLiteral("李安"));
    QVERIFY(avatar->textAvatar().cacheKey() != built);
    // A smaller tile gives a smaller avatar; with text avatars off (as the
    // bridge keeps them) the initials are not redrawn and never shown.
    const qint64 named = avatar->textAvatar().cacheKey();
    state.setAvatarSize(QSize(400, 300));
    // A width of 400 is below 480, which gives the smallest edge.
    QCOMPARE(avatar->size(), QSize(56, 56));
    QCOMPARE(avatar->textAvatar().cacheKey(), named);
    QVERIFY(!avatar->isTextAvatarShown());
}

ZK_TEST_MAIN(TestOverlays)
#include "tst_overlays.moc"
