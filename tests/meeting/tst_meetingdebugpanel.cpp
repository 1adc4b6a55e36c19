/*
 * Tests the debug panel against a fake SDK that hands out one shared statistics record and logs
 * requests by slot. Statistics flow from that record into eleven tabs, when the panel is built and
 * again on Refresh. Dump points flow the other way: the adaptor's stored map sets the boxes, and
 * the update button turns the boxes into a mask for the SDK and a new stored map. The record and
 * the adaptor outlive a test, so the log and the map are cleared before each one and changed texts
 * are put back.
 */
#include "meeting/MeetingWindow.h"
#include "meeting/ZkDebugWidget.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "ui/framework/ImageButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kDetailStatisticsSlot = 136;
constexpr int kDumpFlagValueSlot = 140;
constexpr int kMediaDumpMaskSlot = 141;
constexpr int kSaveDumpSlot = 142;

ZkDebugWidget* visiblePanel()
{
    // The panel the meeting window opens has no parent, so a child search from that window would
    // miss it. Hidden panels are passed over, which lets a test tell closed from open.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* panel = qobject_cast<ZkDebugWidget*>(widget))
            if (panel->isVisible())
                return panel;
    return nullptr;
}

QString tabText(ZkDebugWidget& panel, const QString& title)
{
    auto* tabs = panel.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == title)
            return tabs->widget(i)->findChild<QTextEdit*>()->toPlainText();
    // A missing title gives a marker naming it, so the failed comparison shows which tab was
    // absent.
    return QStringLiteral("<no tab %1>").arg(title);
}

// Listed types are stored as true, so dumpMap({3, 12}) has two entries; other types have no entry
// at all rather than a false one.
QMap<ZkDumpType, bool> dumpMap(std::initializer_list<int> types)
{
    QMap<ZkDumpType, bool> map;
    for (int type : types)
        map.insert(ZkDumpType(type), true);
    return map;
}
} // namespace

// The testers' media panel: statistics per tab, dump points handed to the
// SDK as one mask, and its opening from the meeting's duration.
class TestMeetingDebugPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void statisticsFillTheirTabs();
    void checkedDumpPointsMakeOneMask_data();
    void checkedDumpPointsMakeOneMask();
    void boxesStartFromTheAppliedFlags();
    void saveDumpAsksTheSdk();
    void titleButtonsFollowTheExactWindowState();
    void rightDoubleClickOnTheDurationOpensThePanel();

private:
    FakeKorvSdk m_sdk;
    ZkDetailStatistics m_statistics;
};

void TestMeetingDebugPanel::initTestCase()
{
    // The fake has to be in place before init, so that the adaptor starts up on it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // Each dump point has its own bit, as in the SDK.
    m_sdk.setIntAnswer(kDumpFlagValueSlot, [](const QVariantList& arguments) { return 1 << arguments.value(0).toInt(); });
    // The position here is the position in the statistics record. Index 6, the roster, stays null
    // because one test fills it with non-ASCII text; "fifth" at index 4 and "sixth" at index 5 are
    // counted from one.
    const char* const texts[] = {"dba", "etc", "arx", "atx", "fifth", "sixth", nullptr, "carx", "catx", "tenth", "eleventh"};
    for (int i = 0; i < 11; ++i)
        if (texts[i])
            m_statistics.texts[i] = ZkString(texts[i]);
    // The fake gets the record's address, so a later change to m_statistics is seen at the next
    // read without registering it again.
    m_sdk.setPointerResult(kDetailStatisticsSlot, &m_statistics);
}

void TestMeetingDebugPanel::init()
{
    m_sdk.clearRequests();
    KorvSdkAdaptor::getInstance()->setDumpStateMap({});
}

void TestMeetingDebugPanel::cleanup()
{
    // A failed QCOMPARE returns from the test at once, so the roster is reset here, where it
    // happens either way.
    m_statistics.texts[6] = ZkString();
}

void TestMeetingDebugPanel::statisticsFillTheirTabs()
{
    // The roster is UTF-8; the others are Latin-1, byte for byte.
    m_statistics.texts[6] = ZkString("与会者 Ann");
    // The hex escape ends before the s, which is no hex digit, giving two bytes. A lone 0xb5 is
    // invalid as UTF-8; as Latin-1 it is the micro sign that the ETC check expects.
    m_statistics.texts[1] = ZkString("\xb5s");
    ZkDebugWidget panel;
    auto* tabs = panel.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    QCOMPARE(tabs->count(), 11);
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(tabText(panel, QStringLiteral("DBA")), QStringLiteral("dba"));
    QCOMPARE(tabText(panel, QStringLiteral("ETC")), QString(QChar(0xb5)) + QLatin1Char('s'));
    QCOMPARE(tabText(panel, QStringLiteral("VTX")), QStringLiteral("fifth"));
    QCOMPARE(tabText(panel, QStringLiteral("VRX")), QStringLiteral("sixth"));
    QCOMPARE(tabText(panel, QStringLiteral("ROSTER")), QStringLiteral("与会者 Ann"));
    QCOMPARE(tabText(panel, QStringLiteral("CVTX")), QStringLiteral("tenth"));
    QCOMPARE(tabText(panel, QStringLiteral("CVRX")), QStringLiteral("eleventh"));

    // Read again only on "Refresh"; a null text is an empty tab.
    m_statistics.texts[0] = ZkString();
    QCOMPARE(tabText(panel, QStringLiteral("DBA")), QStringLiteral("dba"));
    panel.findChild<QPushButton*>(QStringLiteral("Refresh"))->click();
    QCOMPARE(tabText(panel, QStringLiteral("DBA")), QString());
    // Neither init nor cleanup touches these two entries, so they are restored here for the tests
    // that follow.
    m_statistics.texts[0] = ZkString("dba");
    m_statistics.texts[1] = ZkString("etc");
}

void TestMeetingDebugPanel::checkedDumpPointsMakeOneMask_data()
{
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<uint>("mask");
    QTest::addColumn<QList<int>>("types");
    QTest::newRow("none") << QStringList() << 0u << QList<int>();
    QTest::newRow("one") << QStringList{"cb_decInputPVRX"} << (1u << 10) << QList<int>{10};
    QTest::newRow("content send and receive")
        << QStringList{"cb_encOutputCVTX", "cb_rtpInputCVRX", "cb_rtpOutputCVTX"} << ((1u << 2) | (1u << 5) | (1u << 6))
        << QList<int>{2, 5, 6};
    // The eight bits add up to 13932. The types are listed in ascending order, not in box order,
    // because the stored QMap is walked by key.
    QTest::newRow("all") << QStringList{"cb_decInputPVRX",  "cb_decInputCVRX",  "cb_encOutputPVTX", "cb_encOutputCVTX",
                                        "cb_rtpInputPVRX",  "cb_rtpInputCVRX",  "cb_rtpOutputPVTX", "cb_rtpOutputCVTX"}
                         << ((1u << 10) | (1u << 3) | (1u << 9) | (1u << 2) | (1u << 12) | (1u << 5) | (1u << 13) |
                             (1u << 6))
                         << QList<int>{2, 3, 5, 6, 9, 10, 12, 13};
}

void TestMeetingDebugPanel::checkedDumpPointsMakeOneMask()
{
    QFETCH(QStringList, checked);
    QFETCH(uint, mask);
    QFETCH(QList<int>, types);
    // Type 13 belongs to cb_rtpOutputPVTX. Starting with it set gives the "none" row its point:
    // the mask must be 0 and the stored map empty, so old flags are replaced, not merged.
    KorvSdkAdaptor::getInstance()->setDumpStateMap(dumpMap({13}));
    ZkDebugWidget panel;
    // The box checked from the stored flags is the tester's to clear.
    panel.findChild<QCheckBox*>(QStringLiteral("cb_rtpOutputPVTX"))->setChecked(false);
    for (const QString& name : checked)
        panel.findChild<QCheckBox*>(name)->setChecked(true);
    QVERIFY(m_sdk.requests(kMediaDumpMaskSlot).isEmpty());

    panel.findChild<QPushButton*>(QStringLiteral("bt_updateDump"))->click();
    QCOMPARE(m_sdk.requests(kMediaDumpMaskSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kMediaDumpMaskSlot).at(0).arguments.value(0).toUInt(), mask);
    const QMap<ZkDumpType, bool> stored = KorvSdkAdaptor::getInstance()->getDumpStateMap();
    QList<int> storedTypes;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        // A cleared box must be absent from the stored map, not present as false.
        QVERIFY(it.value());
        storedTypes << int(it.key());
    }
    QCOMPARE(storedTypes, types);
}

void TestMeetingDebugPanel::boxesStartFromTheAppliedFlags()
{
    KorvSdkAdaptor::getInstance()->setDumpStateMap(dumpMap({3, 12}));
    QMap<ZkDumpType, bool> withFalse = KorvSdkAdaptor::getInstance()->getDumpStateMap();
    // A stored false must leave its box, cb_encOutputPVTX, unchecked just as a missing entry does.
    withFalse.insert(ZkDumpType(9), false);
    KorvSdkAdaptor::getInstance()->setDumpStateMap(withFalse);
    ZkDebugWidget panel;
    QStringList checked;
    for (QCheckBox* box : panel.findChildren<QCheckBox*>())
        if (box->isChecked())
            checked << box->objectName();
    // findChildren follows the widget tree; sorting keeps the comparison independent of the form's
    // layout.
    checked.sort();
    QCOMPARE(checked, (QStringList{"cb_decInputCVRX", "cb_rtpInputPVRX"}));
}

void TestMeetingDebugPanel::saveDumpAsksTheSdk()
{
    ZkDebugWidget panel;
    panel.findChild<QPushButton*>(QStringLiteral("bt_saveDump"))->click();
    QCOMPARE(m_sdk.requests(kSaveDumpSlot).size(), 1);
}

void TestMeetingDebugPanel::titleButtonsFollowTheExactWindowState()
{
    const QString restoreIcon = QStringLiteral(":/res/meeting/ic_meeting_over.png");
    const QString maximiseIcon = QStringLiteral(":/res/meeting/meeting_max.png");
    ZkDebugWidget panel;
    panel.show();
    auto* maximise = panel.findChild<ImageButton*>(QStringLiteral("bt_max"));
    // Maximised and full screen is not exactly maximised: the button maximises.
    panel.setWindowState(Qt::WindowMaximized | Qt::WindowFullScreen);
    maximise->click();
    QVERIFY(panel.windowState() & Qt::WindowMaximized);
    QCOMPARE(maximise->icon(), restoreIcon);
    panel.setWindowState(Qt::WindowMaximized);
    maximise->click();
    QCOMPARE(panel.windowState(), Qt::WindowNoState);
    QCOMPARE(maximise->icon(), maximiseIcon);
    // Minimising offers the restore look whatever came before.
    panel.findChild<ImageButton*>(QStringLiteral("bt_min"))->click();
    QCOMPARE(maximise->icon(), restoreIcon);
}

void TestMeetingDebugPanel::rightDoubleClickOnTheDurationOpensThePanel()
{
    QPointer<MeetingWindow> window = static_cast<MeetingWindow*>(ZkMeetingWindow::create(false, nullptr));
    window->show();
    auto* duration = window->findChild<QLabel*>(QStringLiteral("tv_meeting_time"));
    QVERIFY(duration);
    QVERIFY(!visiblePanel());
    // A left double-click collects echo data; it opens nothing.
    QTest::mouseDClick(duration, Qt::LeftButton);
    QVERIFY(!visiblePanel());

    QTest::mouseDClick(duration, Qt::RightButton);
    // The QPointer turns null when the panel is destroyed, which separates hidden from deleted: it
    // is still set after bt_close and null after the window is gone.
    QPointer<ZkDebugWidget> panel = visiblePanel();
    QVERIFY(panel);
    QVERIFY(!panel->parent());
    QCOMPARE(tabText(*panel, QStringLiteral("ARX")), QStringLiteral("arx"));

    // Closing hides; the next double-click brings back the same panel.
    panel->findChild<QPushButton*>(QStringLiteral("bt_close"))->click();
    QVERIFY(!visiblePanel());
    QVERIFY(panel);
    QTest::mouseDClick(duration, Qt::RightButton);
    QCOMPARE(visiblePanel(), panel.data());

    delete window;
    // With no parent to delete the panel, deleting the window has to dispose of it, and at once,
    // as no event loop runs in between.
    QVERIFY(!panel);
}

ZK_TEST_MAIN(TestMeetingDebugPanel)
#include "tst_meetingdebugpanel.moc"
