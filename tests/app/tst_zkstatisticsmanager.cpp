/*
 * Records what ZkStatisticsManager reports through a test observer and checks the category text,
 * the event name and the JSON data. The observer appends to m_reports, which is emptied before
 * each test function and each data row, so a count covers that one run alone. The manager is a
 * singleton and keeps its join type between cases, so the case that checks the starting type is
 * declared before the one that sets types.
 */
#include "app/QtJson.h"
#include "app/ZkStatisticsManager.h"
#include "support/TestEnvironment.h"

#include <QRegularExpression>
#include <QtTest>

namespace {
struct Report
{
    QString category;
    QString event;
    QString data;
};

QVariantMap jsonOf(const QString& data)
{
    // Text that does not parse, or whose top level is no object, gives an empty map, so the
    // caller's comparisons fail on missing keys.
    bool ok = false;
    const QVariant value = QtJson::parse(data, ok);
    return ok ? value.toMap() : QVariantMap();
}
} // namespace

class TestZkStatisticsManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void categoryTexts_data();
    void categoryTexts();
    void valueBecomesJson();
    void clickReportsCarrySequenceIds();
    void scheduleReportNestsItsSettingAsText();
    void joinTypeStartsAsPlaced();
    void confStatusFollowsTheJoinType_data();
    void confStatusFollowsTheJoinType();

private:
    // Gives empty texts when nothing was reported, because last() must not be called on an empty
    // list; a missing report then shows as a failed comparison.
    Report _last() const { return m_reports.isEmpty() ? Report() : m_reports.last(); }

    QList<Report> m_reports;
};

void TestZkStatisticsManager::initTestCase()
{
    // The observer captures this, so it must not outlive the test object; cleanupTestCase() takes
    // it out again.
    ZkStatisticsManager::instance()->setReportObserverForTesting(
        [this](const QString& category, const QString& event, const QString& data) {
            m_reports.append(Report{category, event, data});
        });
}

void TestZkStatisticsManager::init()
{
    m_reports.clear();
}

void TestZkStatisticsManager::cleanupTestCase()
{
    ZkStatisticsManager::instance()->setReportObserverForTesting(nullptr);
}

void TestZkStatisticsManager::categoryTexts_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("text");

    QTest::newRow("click") << 0 << "oper-click";
    QTest::newRow("setting") << 1 << "oper-setting";
    QTest::newRow("meeting operation") << 2 << "oper-confOperation";
    QTest::newRow("meeting state") << 3 << "sta-confStatus";
    QTest::newRow("host or server") << 4 << "sta-msgCallback";
    QTest::newRow("outside") << 7 << "";
}

void TestZkStatisticsManager::categoryTexts()
{
    QFETCH(int, category);
    QFETCH(QString, text);

    // A category outside the list still reaches the sink, with an empty text.
    ZkStatisticsManager::instance()->report(ZkSTATSCAT(category), QStringLiteral("subtitle"));
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(_last().category, text);
    QCOMPARE(_last().event, QStringLiteral("subtitle"));
    QVERIFY(_last().data.isEmpty());
}

void TestZkStatisticsManager::valueBecomesJson()
{
    ZkStatisticsManager::instance()->report(ZkSTATSCAT_OperSetting, QStringLiteral("mmsCapabilities"),
                                            QVariantMap{{QStringLiteral("languageSelection"), true}});
    QCOMPARE(_last().category, QStringLiteral("oper-setting"));
    QCOMPARE(_last().event, QStringLiteral("mmsCapabilities"));
    // The exact text can be compared because the JSON is compact and has a single key.
    QCOMPARE(_last().data, QStringLiteral("{\"languageSelection\":true}"));
}

void TestZkStatisticsManager::clickReportsCarrySequenceIds()
{
    // Exactly 32 digits or capital letters. The shape is all that is tested, since two ids may or
    // may not be equal.
    static const QRegularExpression shape(QStringLiteral("^[0-9A-Z]{32}$"));
    ZkStatisticsManager* manager = ZkStatisticsManager::instance();
    // Back to back: within the same millisecond the ids are the same, the
    // generator being seeded from the time within the minute.
    manager->report(QStringLiteral("joinMeeting"));
    manager->report(QStringLiteral("joinMeeting"));
    QCOMPARE(m_reports.size(), 2);

    QStringList ids;
    for (const Report& report : qAsConst(m_reports)) {
        QCOMPARE(report.category, QStringLiteral("oper-click"));
        QCOMPARE(report.event, QStringLiteral("joinMeeting"));
        const QVariantMap data = jsonOf(report.data);
        // QVariantMap returns its keys sorted, so this list holds whatever order the JSON used,
        // and an extra key fails it.
        QCOMPARE(data.keys(), QStringList({"click", "clickSeqId", "clickType"}));
        QCOMPARE(data.value(QStringLiteral("click")).toString(), QStringLiteral("button"));
        QCOMPARE(data.value(QStringLiteral("clickType")).toString(), QStringLiteral("joinMeeting"));
        ids << data.value(QStringLiteral("clickSeqId")).toString();
        QVERIFY2(shape.match(ids.last()).hasMatch(), qPrintable(ids.last()));
    }
}

void TestZkStatisticsManager::scheduleReportNestsItsSettingAsText()
{
    ZkStatisticsManager::instance()->reportSchedule(QStringLiteral("9001234567"), true, false);
    QCOMPARE(_last().category, QStringLiteral("oper-click"));
    QCOMPARE(_last().event, QStringLiteral("joinMeeting"));
    const QVariantMap outer = jsonOf(_last().data);
    QCOMPARE(outer.keys(), QStringList({"setting"}));
    // The type is checked because the inner JSON has to arrive as one escaped string and not as a
    // nested object; toString() on a map would only give an empty text.
    QCOMPARE(outer.value(QStringLiteral("setting")).type(), QVariant::String);
    // The inner keys are in sorted order, where a capital comes before small letters, so
    // ConferenceNo precedes audioMute. The arguments true and false come out as audioMute and
    // videoMute.
    QCOMPARE(outer.value(QStringLiteral("setting")).toString(),
             QStringLiteral("{\"ConferenceNo\":\"9001234567\",\"audioMute\":true,\"clickType\":\"joinMeeting\","
                            "\"videoMute\":false}"));
}

void TestZkStatisticsManager::joinTypeStartsAsPlaced()
{
    // The flags form two opposite pairs, true/false and false/true, so audioMute and videoMute
    // show which mute settings were used. No earlier case sets a join type.
    ZkStatisticsManager::instance()->reportConfStatus(true, false, false, true);
    const QVariantMap data = jsonOf(_last().data);
    QCOMPARE(data.value(QStringLiteral("callType")).toString(), QStringLiteral("initiativeJoin"));
    QCOMPARE(data.value(QStringLiteral("audioMute")).toBool(), true);
    QCOMPARE(data.value(QStringLiteral("videoMute")).toBool(), false);
}

void TestZkStatisticsManager::confStatusFollowsTheJoinType_data()
{
    // Join types are set in this order before the single report; a second entry shows what it does
    // to the state the first one left.
    QTest::addColumn<QList<int>>("joinTypes");
    QTest::addColumn<QString>("callType");
    QTest::addColumn<bool>("audioMute");
    QTest::addColumn<bool>("videoMute");

    // reportConfStatus(true, false, false, true) in every row.
    QTest::newRow("placed") << QList<int>{0} << "initiativeJoin" << true << false;
    QTest::newRow("accepted") << QList<int>{1} << "passiveJoin" << false << true;
    QTest::newRow("launch URL") << QList<int>{2} << "ahrefJoin" << false << true;
    // Starts with 1 because the row before leaves 2 in the singleton; passiveJoin then shows that
    // 3 changed nothing.
    QTest::newRow("unknown keeps the last") << QList<int>{1, 3} << "passiveJoin" << false << true;
    // Type 0 has to bring back the first row's mute values as well as its callType, after 2 has
    // switched both.
    QTest::newRow("back to placed") << QList<int>{2, 0} << "initiativeJoin" << true << false;
}

void TestZkStatisticsManager::confStatusFollowsTheJoinType()
{
    QFETCH(QList<int>, joinTypes);
    QFETCH(QString, callType);
    QFETCH(bool, audioMute);
    QFETCH(bool, videoMute);

    ZkStatisticsManager* manager = ZkStatisticsManager::instance();
    for (int type : joinTypes)
        manager->setJoinMeetingType(ZkSTATS_JoinMeetingType(type));
    manager->reportConfStatus(true, false, false, true);
    QCOMPARE(_last().category, QStringLiteral("sta-confStatus"));
    QCOMPARE(_last().event, QStringLiteral("callIn"));
    const QVariantMap data = jsonOf(_last().data);
    QCOMPARE(data.value(QStringLiteral("appName")).toString(), QStringLiteral("qt"));
    QCOMPARE(data.value(QStringLiteral("callType")).toString(), callType);
    QCOMPARE(data.value(QStringLiteral("audioMute")).toBool(), audioMute);
    QCOMPARE(data.value(QStringLiteral("videoMute")).toBool(), videoMute);
}

ZK_TEST_MAIN(TestZkStatisticsManager)
#include "tst_zkstatisticsmanager.moc"
