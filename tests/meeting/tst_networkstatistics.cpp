/*
 * Checks the network statistics window against a fake SDK, without needing real network traffic. A
 * test puts a statistics record, or null, in one result slot of the fake, makes the window refresh
 * by calling onTimeout or by letting its own timer fire, and reads the table back as text, style
 * sheets or scroll position. Further tests drive the icon whose click pairs open the window, with
 * a hand-set clock in place of real time. The fake is shared by the whole class, so its slot is
 * cleared before each test.
 */
#include "meeting/MeetingNetworkStatistics.h"
#include "app/ZkResourceManager.h"
#include "meeting/NetWorkDataShow.h"
#include "meeting/NetworkCellWidget.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace KorvSDK;

namespace {

// The fake SDK's result slot that a refresh of the window reads: the address of a record gives a
// filled table, null an empty one.
constexpr int kStatisticsSlot = 135;

QTableWidget* tableOf(const NetWorkDataShow& window)
{
    return window.findChild<QTableWidget*>();
}

// A missing cell, or one without a label, reads as "?", so it cannot be mistaken for a cell whose
// label is present but empty.
QString cellText(const QWidget* cell)
{
    const QLabel* label = cell ? cell->findChild<QLabel*>() : nullptr;
    return label ? label->text() : QStringLiteral("?");
}

// The refresh timer: the window's only timer of its own.
bool refreshing(const NetWorkDataShow& window)
{
    // Only direct children are searched, so a timer belonging to the table or another nested
    // widget is not taken for the refresh timer.
    const QTimer* timer = window.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    return timer && timer->isActive();
}

// The window the statistics opener has on screen, if any.
NetWorkDataShow* openWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Visibility matters because topLevelWidgets also lists hidden windows, such as one that
        // was closed but is not yet deleted.
        if (auto* window = qobject_cast<NetWorkDataShow*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// The table as text: rows joined by newlines, cells by "|"; a spanning cell
// is followed by "~" for each further column it covers.
QString tableText(const QTableWidget* table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        // The loop header has no increment: the column advances by the cell's span at the end of
        // the body. A title over all six columns therefore gives its text and five "~", and the
        // row ends.
        for (int column = 0; column < table->columnCount();) {
            cells << cellText(qobject_cast<NetworkCellWidget*>(table->cellWidget(row, column)));
            // At least 1, so that the loop moves on whatever span the table reports.
            const int span = qMax(1, table->columnSpan(row, column));
            for (int i = 1; i < span; ++i)
                cells << QStringLiteral("~");
            column += span;
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

// An SDK-owned record with its texts; the adaptor copies it.
struct Record
{
    ZkStatistics statistics;

    // Replaces the array with one of exactly as many entries as are listed, since the size is
    // given on construction and the entries are then assigned by index.
    static void audio(ZkArray<ZkAudioChannelStatistics>& array, std::initializer_list<ZkAudioChannelStatistics> entries)
    {
        array = ZkArray<ZkAudioChannelStatistics>(int(entries.size()));
        int i = 0;
        for (const ZkAudioChannelStatistics& entry : entries)
            array[i++] = entry;
    }
    static void video(ZkArray<ZkVideoChannelStatistics>& array, std::initializer_list<ZkVideoChannelStatistics> entries)
    {
        array = ZkArray<ZkVideoChannelStatistics>(int(entries.size()));
        int i = 0;
        for (const ZkVideoChannelStatistics& entry : entries)
            array[i++] = entry;
    }
};

// The two rows that open every non-empty table, section title and column names. The trailing
// newline lets a test append its expected rows directly, starting with the send row.
const QString kTop = QStringLiteral("网络探测|~|~|~|~|~\n"
                                    "通道名称|网络带宽(kbps)|使用带宽(kbps)|丢包率(%)|往返延时(ms)|抖动(ms)\n");

} // namespace

// QtTest runs the private slots in the order declared, with init before each test and before each
// data row of doubleClickOpens. A helper such as _shown must stay out of the slots section, or it
// would be looked at as a test.
class TestNetworkStatistics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void peopleOnly();
    void contentRowsWhileContentIsShared();
    void noRecordGivesAnEmptyTable();
    void namesArePlainText();
    void cellBorders();
    void refreshRunsOnlyWhileShown();
    void scrollPositionIsKept();
    void maximiseButtonToggles();
    void closeButtonReportsTheClose();
    void doubleClickOpens_data();
    void doubleClickOpens();
    void clicksWhileOpenDoNothing();

private:
    QString _shown(Record& record);

    // A member, so that it outlives all the tests: the adaptor is pointed at it once, in
    // initTestCase.
    ZkTest::FakeKorvSdk m_sdk;
};

void TestNetworkStatistics::initTestCase()
{
    // The meeting window registers the pack that styles the window before it opens it.
    QVERIFY(ZkResourceManager::registerResource(QStringLiteral("ZaZozevuvazu.rcc")));
    // The fake goes in before init is called, so that the adaptor is initialised on it rather than
    // on a real SDK.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
}

void TestNetworkStatistics::init()
{
    // Several tests leave the slot pointing at a Record on their own stack. Clearing it here keeps
    // the next test from reading a record that no longer exists.
    m_sdk.setPointerResult(kStatisticsSlot, nullptr);
}

// Returns the table that one refresh builds from the record. The window is never shown, so its
// timer does not run and the direct onTimeout call is the only refresh. The slot is cleared before
// the text is read, so the text comes from the cells already built.
QString TestNetworkStatistics::_shown(Record& record)
{
    m_sdk.setPointerResult(kStatisticsSlot, &record.statistics);
    NetWorkDataShow window(nullptr);
    window.onTimeout();
    m_sdk.setPointerResult(kStatisticsSlot, nullptr);
    return tableText(tableOf(window));
}

void TestNetworkStatistics::peopleOnly()
{
    Record record;
    ZkStatistics& s = record.statistics;
    s.roundTripDelay = 38;
    s.receiveBandwidth = 8000;
    s.receiveJitter = 3;
    s.receiveLoss = 2;
    s.sendBandwidth = 4000;
    s.sendJitter = 4;
    s.sendLoss = 1;
    s.encryption = "SM4";
    // Equal highest receive rates: the first is shown.
    Record::audio(s.people.audioReceive, {{"OPUS", "Ann", 40}, {"G722", "Bob", 64}, {"AAC", "Cy", 64}});
    Record::audio(s.people.audioSend, {{"OPUS", "Me", 48}});
    // "QW5u" is "Ann"; "Qm9iAGp1bms=" is "Bob", a zero byte and "junk"; "!!" decodes to nothing.
    Record::video(s.people.videoReceive,
                  {{"H.264", "QW5u", 600, 25, "640x360"}, {"H.264", "Qm9iAGp1bms=", 610, 24, "320x180"},
                   {"H.264", "!!", 5, 1, nullptr}});
    Record::video(s.people.videoSend, {{"H.264", "Me", 1200, 25, "1280x720"}});
    // Used bandwidth is the sum of the bit rates in one direction: sending 48 + 1200 = 1248,
    // receiving 40 + 64 + 64 + 600 + 610 + 5 = 1383. All three received audio streams count
    // although only one gets a row, and that row carries no name. Sent names appear as given,
    // while received video names are decoded. A null resolution leaves its cell empty, and with no
    // content streams the content section is left out.
    QCOMPARE(_shown(record),
             kTop + QStringLiteral("发送 |4000|1248|1|38|4\n"
                                   "接收 |8000|1383|2|38|3\n"
                                   "媒体加密|~|~|~|~|~\n"
                                   "加密算法|~|~|SM4|~|~\n"
                                   "与会者|~|~|~|~|~\n"
                                   "名称|通道名称|编解码器|分辨率 |帧率(fps)|码率(kbps)\n"
                                   "|音频接收 |G722|----|----|64\n"
                                   "Me|音频发送 |OPUS|----|----|48\n"
                                   "Ann|视频接收 |H.264|640x360|25|600\n"
                                   "Bob|视频接收 |H.264|320x180|24|610\n"
                                   "|视频接收 |H.264||1|5\n"
                                   "Me|视频发送 |H.264|1280x720|25|1200"));
}

void TestNetworkStatistics::contentRowsWhileContentIsShared()
{
    Record record;
    ZkStatistics& s = record.statistics;
    // Equal highest content receive rates: the last is shown.
    Record::audio(s.content.audioReceive, {{"OPUS", "x", 32}, {"AAC", "y", 32}, {"G711", "z", 8}});
    Record::audio(s.content.audioSend, {{"OPUS", "me", 16}});
    Record::video(s.content.videoReceive, {{"H.265", "x", 1100, 15, "1920x1080"}});
    Record::video(s.content.videoSend, {{"H.264", "me", 1500, 15, "1280x720"}, {"VP8", "me", 200, 5, "640x360"}});
    // Sending adds up to 16 + 1500 + 200 = 1716 and receiving to 32 + 32 + 8 + 1100 = 1172.
    // Received audio is again cut to one row, but each sent video keeps its own. The channel name
    // spans two columns here because content rows show no participant. The participants' title and
    // column names stay even when nobody is listed.
    QCOMPARE(_shown(record), kTop + QStringLiteral("发送 |0|1716|0|0|0\n"
                                                   "接收 |0|1172|0|0|0\n"
                                                   "内容分享|~|~|~|~|~\n"
                                                   "通道名称|~|Codec|分辨率 |帧率(fps)|码率(kbps)\n"
                                                   "音频接收 |~|AAC|----|----|32\n"
                                                   "音频发送 |~|OPUS|----|----|16\n"
                                                   "视频接收 |~|H.265|1920x1080|15|1100\n"
                                                   "视频发送 |~|H.264|1280x720|15|1500\n"
                                                   "视频发送 |~|VP8|640x360|5|200\n"
                                                   "媒体加密|~|~|~|~|~\n"
                                                   "加密算法|~|~||~|~\n"
                                                   "与会者|~|~|~|~|~\n"
                                                   "名称|通道名称|编解码器|分辨率 |帧率(fps)|码率(kbps)"));
}

void TestNetworkStatistics::noRecordGivesAnEmptyTable()
{
    Record record;
    m_sdk.setPointerResult(kStatisticsSlot, &record.statistics);
    NetWorkDataShow window(nullptr);
    window.onTimeout();
    // A record with nothing set still gives titles and column names, so an empty table can only
    // mean that there was no record.
    QVERIFY(tableOf(window)->rowCount() > 0);
    // Without an SDK record nothing is made up: the table empties.
    m_sdk.setPointerResult(kStatisticsSlot, nullptr);
    window.onTimeout();
    QCOMPARE(tableOf(window)->rowCount(), 0);
}

void TestNetworkStatistics::namesArePlainText()
{
    Record record;
    Record::audio(record.statistics.people.audioSend, {{"OPUS", "<b>Me</b>", 48}});
    m_sdk.setPointerResult(kStatisticsSlot, &record.statistics);
    NetWorkDataShow window(nullptr);
    window.onTimeout();
    const QList<QLabel*> labels = tableOf(window)->findChildren<QLabel*>();
    const auto found = std::find_if(labels.cbegin(), labels.cend(),
                                    [](QLabel* label) { return label->text() == QLatin1String("<b>Me</b>"); });
    QVERIFY(found != labels.cend());
    // A QLabel left on its default format would detect the tags and show a bold "Me". The name
    // comes from another participant, so it must be shown literally.
    QCOMPARE((*found)->textFormat(), Qt::PlainText);
}

// Neighbouring cells share their lines: each bordered cell draws its right and bottom edge, the
// header row adds the top, and the first column adds the left. Drawing more would double the
// lines. Row 0 is a section title and has no style at all.
void TestNetworkStatistics::cellBorders()
{
    Record record;
    m_sdk.setPointerResult(kStatisticsSlot, &record.statistics);
    NetWorkDataShow window(nullptr);
    window.onTimeout();
    auto border = [&window](int row, int column) {
        return qobject_cast<NetworkCellWidget*>(tableOf(window)->cellWidget(row, column))->styleSheet();
    };
    QVERIFY(border(0, 0).isEmpty());
    QVERIFY(border(1, 0).contains(QLatin1String("border-left")) && border(1, 0).contains(QLatin1String("border-top")));
    QVERIFY(!border(1, 1).contains(QLatin1String("border-left")) && border(1, 1).contains(QLatin1String("border-top")));
    QVERIFY(border(2, 0).contains(QLatin1String("border-left")) && !border(2, 0).contains(QLatin1String("border-top")));
    QCOMPARE(border(2, 1), QStringLiteral("border-right:1px solid rgb(168,168,168);border-bottom:1px solid rgb(168,168,168);"));
}

void TestNetworkStatistics::refreshRunsOnlyWhileShown()
{
    NetWorkDataShow window(nullptr);
    QVERIFY(!refreshing(window));
    window.show();
    QVERIFY(refreshing(window));
    // The first table comes one period after showing.
    QCOMPARE(tableOf(window)->rowCount(), 0);
    Record record;
    m_sdk.setPointerResult(kStatisticsSlot, &record.statistics);
    // Nothing calls onTimeout here, so the rows can only come from the window's own timer.
    QTRY_VERIFY_WITH_TIMEOUT(tableOf(window)->rowCount() > 0, 5000);
    window.hide();
    QVERIFY(!refreshing(window));
    window.show();
    QVERIFY(refreshing(window));
    QSignalSpy closed(&window, &NetWorkDataShow::closeNetWorkDataShow);
    window.close();
    // Closing the window directly reports once, unlike its close button, which reports twice.
    QCOMPARE(closed.count(), 1);
    QVERIFY(!refreshing(window));
}

void TestNetworkStatistics::scrollPositionIsKept()
{
    Record record;
    // Forty sent videos give forty rows, enough for the scroll bar to reach beyond the 20 set
    // below.
    record.statistics.people.videoSend = ZkArray<ZkVideoChannelStatistics>(40);
    for (int i = 0; i < 40; ++i)
        record.statistics.people.videoSend[i] = {"H.264", "Me", i, 25, "1280x720"};
    m_sdk.setPointerResult(kStatisticsSlot, &record.statistics);
    NetWorkDataShow window(nullptr);
    window.show();
    window.onTimeout();
    QScrollBar* bar = tableOf(window)->verticalScrollBar();
    QVERIFY(bar->maximum() > 20);
    bar->setValue(20);
    // The second refresh fills the table again from the same record; the user's place in it must
    // survive that.
    window.onTimeout();
    QCOMPARE(bar->value(), 20);
}

void TestNetworkStatistics::maximiseButtonToggles()
{
    // The window manager maximises; offscreen the window only asks, and the
    // button then offers to restore.
    NetWorkDataShow window(nullptr);
    window.show();
    auto* max = window.findChild<QPushButton*>(QStringLiteral("bt_max"));
    QCOMPARE(max->property("icon").toString(), QStringLiteral(":/res/meeting/meeting_max.png"));
    QTest::mouseClick(max, Qt::LeftButton);
    QCOMPARE(max->property("icon").toString(), QStringLiteral(":/res/meeting/ic_meeting_over.png"));
}

void TestNetworkStatistics::closeButtonReportsTheClose()
{
    NetWorkDataShow window(nullptr);
    window.show();
    QSignalSpy closed(&window, &NetWorkDataShow::closeNetWorkDataShow);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("bt_close")), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    // The button's path gives two reports for one close, so whoever handles the signal must cope
    // with a second one for a window already closing.
    QCOMPARE(closed.count(), 2);
}

void TestNetworkStatistics::doubleClickOpens_data()
{
    QTest::addColumn<QList<qint64>>("clicks");
    QTest::addColumn<bool>("open");
    QTest::newRow("one click") << QList<qint64>{0} << false;
    // The limit is exclusive: a gap of 999 ms opens, 1000 ms does not. The first click is at time
    // 0, so 0 has to count as a real click time and not as "no click yet".
    QTest::newRow("two clicks 999 ms apart") << QList<qint64>{0, 999} << true;
    QTest::newRow("two clicks 1000 ms apart") << QList<qint64>{0, 1000} << false;
    // A slow second click starts no new pair: the third is a first click again.
    QTest::newRow("slow pair then one more") << QList<qint64>{0, 1500, 1600} << false;
    // 1500 comes too late for 0 and ends that pair, 1600 starts a new one, and 1700 follows it by
    // 100 ms, which opens the window.
    QTest::newRow("slow pair then a quick pair") << QList<qint64>{0, 1500, 1600, 1700} << true;
}

void TestNetworkStatistics::doubleClickOpens()
{
    QFETCH(QList<qint64>, clicks);
    QFETCH(bool, open);
    QPushButton icon;
    MeetingNetworkStatistics statistics(&icon, nullptr);
    qint64 now = 0;
    // The clock reads the local variable by reference, so setting it before a click decides that
    // click's time and no test has to wait.
    statistics.setClockForTesting([&now] { return now; });
    for (qint64 at : clicks) {
        now = at;
        icon.click();
    }
    QCOMPARE(openWindow() != nullptr, open);
    // Leaves no window on screen for the next data row to find. Where none opened this deletes
    // null, which does nothing.
    delete openWindow();
}

void TestNetworkStatistics::clicksWhileOpenDoNothing()
{
    QPushButton icon;
    MeetingNetworkStatistics statistics(&icon, nullptr);
    qint64 now = 0;
    statistics.setClockForTesting([&now] { return now; });
    icon.click();
    icon.click();
    QPointer<NetWorkDataShow> first = openWindow();
    QVERIFY(first);
    // The clock stands still, so these four clicks would make two more valid pairs if an open
    // window did not block them.
    for (int i = 0; i < 4; ++i)
        icon.click();
    QCOMPARE(openWindow(), first.data());
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    // Counts hidden windows too, which openWindow would pass over, so a second window built but
    // not shown would also fail the test.
    QCOMPARE(std::count_if(topLevels.cbegin(), topLevels.cend(),
                           [](QWidget* widget) { return qobject_cast<NetWorkDataShow*>(widget); }),
             1);
    // Closed through its button (two reports), it is deleted; the next pair builds a new one.
    QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("bt_close")), Qt::LeftButton);
    QVERIFY(!openWindow());
    // The window is hidden at once but deleted only later, so the check lets the event loop run
    // until the QPointer turns null.
    QTRY_VERIFY(first.isNull());
    icon.click();
    icon.click();
    QVERIFY(openWindow());
    delete openWindow();
}

ZK_TEST_MAIN(TestNetworkStatistics)

#include "tst_networkstatistics.moc"
