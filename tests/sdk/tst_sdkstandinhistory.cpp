#include "app/ZkAvatarCache.h"
#include "app/ZkConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

ZkAvatarCache* avatars()
{
    return ZkAvatarCache::instance();
}

// Keeps the latest history answer and counts the answers, so a test can tell a fresh answer from
// the one before even when the rows are equal.
class HistoryReceiver : public QObject
{
    Q_OBJECT

public:
    HistoryReceiver()
    {
        connect(adaptor(), &KorvSdkAdaptor::sigCallHistory, this, &HistoryReceiver::onHistory);
    }

    int received = 0;
    QList<ZkCallRecord> rows;

private slots:
    void onHistory(const QList<ZkCallRecord>& list)
    {
        ++received;
        rows = list;
    }
};

const int kTimeout = 10000;
const char kAliceAvatar[] = "https://avatars.mivolane.test/alice-chen.png";
const char kMissingAvatar[] = "https://avatars.mivolane.test/missing/bob-li.png";

// The age counts seconds back from the present and is stored as a double, as JSON numbers are. The
// largest one here, 800 days or 69120000 seconds, fits exactly.
QJsonObject entry(const char* name, const char* number, int kind, const char* type, qint64 age,
                  const char* avatar = "")
{
    return QJsonObject{{"name", name}, {"number", number}, {"kind", kind}, {"callType", type},
                       {"ageSeconds", double(age)}, {"avatar", avatar}};
}
} // namespace

// The stand-in library answers the history, participant details and avatar
// downloads from its scenario, as the client sees them.
class TestSdkStandInHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void historyRowsCarryTheirDateTexts();
    void avatarIsDownloadedUnderItsDigest();
    void failingAddressLeavesTheDefault();
    void participantAvatarComesFromTheMeeting();
    void ownRoomLeadsTheHistoryOnceSignedIn();

private:
    QTemporaryDir m_folder;
    HistoryReceiver* m_receiver = nullptr;
    // Taken once, so that the ages in the scenario and the date expected for the oldest row start
    // from the same moment.
    QDateTime m_start;
};

void TestSdkStandInHistory::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_start = QDateTime::currentDateTime();
    const qint64 sinceMidnight = QDateTime(m_start.date(), QTime(0, 0)).secsTo(m_start);
    // The ages are chosen so that the day is right at whatever hour the test runs. Started at
    // 10:00, sinceMidnight is 36000: half of it gives 05:00 today, and adding 12 hours gives 79200
    // seconds, which is noon yesterday.
    const QJsonArray history{
        entry("Alice Chen", "200001", 0, "SOFT", sinceMidnight / 2, kAliceAvatar),
        entry("Weekly sync", "90001", 1, "CONFERENCE", sinceMidnight + 12 * 3600),
        entry("Pre-sales", "188188", 0, "SOFT", 60),
        entry("Bob Li", "200002", 2, "SOFT", 800LL * 86400, kMissingAvatar)};
    const QJsonObject meeting{
        {"number", "91001"},
        {"participants", QJsonArray{QJsonObject{{"displayName", "Alice Chen"},
                                                {"callUri", "301@t"},
                                                {"avatar", kAliceAvatar}}}}};
    // The meeting room's display name is left empty on purpose:
    // ownRoomLeadsTheHistoryOnceSignedIn() expects the account's name in its place.
    const QJsonObject account{{"account", "room@mivolane.test"},
                              {"password", "Room-2024!"},
                              {"userId", 700001},
                              {"displayName", "Room Owner"},
                              {"callUri", "700001@t"},
                              {"meetingRoom", QJsonObject{{"number", "95555"}, {"displayName", ""}}}};
    // Downloads whose address contains "/missing/" are to fail. That applies to Bob's picture and
    // not to Alice's.
    const QJsonObject scenario{{"accounts", QJsonArray{account}},
                               {"delaysMs", QJsonObject{{"callHistory", 20}}},
                               {"callHistory", history},
                               {"downloads", QJsonObject{{"delayMs", 20}, {"failing", QJsonArray{"/missing/"}}}},
                               {"meetings", QJsonArray{meeting}}};
    const QString path = m_folder.filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(scenario).toJson());
    file.close();
    // The file is complete and the variable set before init(), so the library starts with this
    // scenario.
    qputenv("ZK_RTCSDK_SCENARIO", path.toLocal8Bit());

    m_receiver = new HistoryReceiver;
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    QCOMPARE(adaptor()->init(configs), 0);
    // The date texts expected below are Chinese.
    adaptor()->updateLocale(QStringLiteral("zh_CN"));
}

void TestSdkStandInHistory::cleanupTestCase()
{
    // The adaptor is shut down while the receiver still exists, and only then is the receiver
    // deleted.
    adaptor()->shutdown();
    delete m_receiver;
}

void TestSdkStandInHistory::historyRowsCarryTheirDateTexts()
{
    adaptor()->callHistory();
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver->received, 1, kTimeout);
    const QList<ZkCallRecord>& rows = m_receiver->rows;
    // The scenario has four entries, but the one for 188188 isn't among the rows, although it is
    // the most recent.
    QCOMPARE(rows.size(), 3);

    QCOMPARE(rows.at(0).displayName, QStringLiteral("Alice Chen"));
    QCOMPARE(rows.at(0).avatarUrl, QLatin1String(kAliceAvatar));
    QVERIFY(rows.at(0).timeText.contains(QLatin1Char(':')));
    // With the colon this means hours and minutes, such as 05:00, the form for a call made today.
    QCOMPARE(rows.at(0).timeText.size(), 5);
    QVERIFY(!rows.at(0).directionIcon.isNull());

    QCOMPARE(rows.at(1).number, QStringLiteral("90001"));
    QCOMPARE(rows.at(1).kind, QStringLiteral("CONFERENCE"));
    QCOMPARE(rows.at(1).timeText, QStringLiteral("昨天"));

    // Counted back from m_start rather than from the present time, so the expected date matches
    // the scenario's.
    const QDate old = m_start.addSecs(-800LL * 86400).date();
    QCOMPARE(rows.at(2).direction, 2);
    QCOMPARE(rows.at(2).timeText, old.toString(QStringLiteral("yy年MM月dd日")));
    QCOMPARE(adaptor()->currentCallHestoryList().size(), 3);
}

void TestSdkStandInHistory::avatarIsDownloadedUnderItsDigest()
{
    const QString url = QLatin1String(kAliceAvatar);
    const QString cacheFile = QDir(ZkConfig::avatarDirectory()).filePath(ZkAvatarCache::downloadKey(url));
    // A file left by an earlier run would hide a download that didn't happen, so it is removed
    // first.
    QFile::remove(cacheFile);
    // The spy is in place before the request, so the signal can't be missed.
    QSignalSpy finished(avatars(), &ZkAvatarCache::sigAvatarCacheFinished);
    avatars()->cacheFromAvatarURL(url);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kTimeout);
    QCOMPARE(finished.first().first().toString(), url);
    QVERIFY(QFileInfo(cacheFile).isFile());
    QCOMPARE(ZkAvatarCache::downloadKey(url).size(), 32);

    ZkCallRecord row;
    row.number = QStringLiteral("200001");
    row.kind = QStringLiteral("SOFT");
    row.avatarUrl = url;
    const QImage picture = avatars()->getAvatar(row);
    QCOMPARE(picture.size(), QSize(96, 96));
    QVERIFY(picture != QImage(QStringLiteral(":/res/home/contact_big.png")));
    // White initials on a coloured square.
    QVERIFY(picture.pixelColor(0, 0) != QColor(Qt::white));
    // Opposite corners of the same colour, and not white, show the plain background. The default
    // picture was ruled out above.
    QCOMPARE(picture.pixelColor(0, 0), picture.pixelColor(95, 95));
}

void TestSdkStandInHistory::failingAddressLeavesTheDefault()
{
    const QString url = QLatin1String(kMissingAvatar);
    QSignalSpy finished(avatars(), &ZkAvatarCache::sigAvatarCacheFinished);
    // A failed download sends no finished signal, so there would be nothing to wait for. This spy
    // reports that the attempt is over.
    QSignalSpy results(adaptor(), &KorvSdkAdaptor::sigDownloadResult);
    avatars()->cacheFromAvatarURL(url);
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, kTimeout);
    // Delivers whatever is still queued in this thread, so that a finished signal following the
    // result would be counted below.
    QCoreApplication::processEvents();
    QCOMPARE(finished.size(), 0);
    ZkCallRecord row;
    row.number = QStringLiteral("200002");
    row.kind = QStringLiteral("SOFT");
    row.avatarUrl = url;
    QCOMPARE(avatars()->getAvatar(row), QImage(QStringLiteral(":/res/home/contact_big.png")));
}

void TestSdkStandInHistory::participantAvatarComesFromTheMeeting()
{
    QSignalSpy finished(avatars(), &ZkAvatarCache::sigAvatarCacheFinished);
    // No call is made here: the address is looked up among the participants of the scenario's
    // meeting. The TVBOX address belongs to nobody there and still finishes, with a built-in
    // picture.
    avatars()->cache(QStringLiteral("301@t"));
    avatars()->cache(QStringLiteral("999@TVBOX"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, kTimeout);
    QCOMPARE(avatars()->retrieve(QStringLiteral("301@t")), QLatin1String(kAliceAvatar));
    QCOMPARE(avatars()->retrieve(QStringLiteral("999@TVBOX")), QStringLiteral(":/res/meeting/meeting_avatar_kt60.png"));
}

void TestSdkStandInHistory::ownRoomLeadsTheHistoryOnceSignedIn()
{
    QSignalSpy rooms(adaptor(), &KorvSdkAdaptor::sigMeetingRoomConfig);
    adaptor()->login("room@mivolane.test", "Room-2024!", false);
    // Asked for straight after login(), without waiting for the sign-in. The wait below is for the
    // room's own signal.
    adaptor()->getMeetingRoomConfig();
    QTRY_COMPARE_WITH_TIMEOUT(rooms.size(), 1, kTimeout);

    // Earlier tests have already raised the counter, so the wait is for one more than now.
    const int before = m_receiver->received;
    adaptor()->callHistory();
    QTRY_COMPARE_WITH_TIMEOUT(m_receiver->received, before + 1, kTimeout);
    const QList<ZkCallRecord>& rows = m_receiver->rows;
    // The three rows seen before signing in, with the user's own room in front.
    QCOMPARE(rows.size(), 4);
    QVERIFY(rows.at(0).isOwnRoom);
    QCOMPARE(rows.at(0).number, QStringLiteral("95555"));
    // The scenario's entries use 0, 1 and 2 as their kind; the row for the own room is told apart
    // by 3.
    QCOMPARE(rows.at(0).direction, 3);
    // A room without a name of its own carries the user's name.
    QCOMPARE(rows.at(0).displayName, QStringLiteral("Room Owner"));
    QCOMPARE(rows.at(1).displayName, QStringLiteral("Alice Chen"));
}

ZK_TEST_MAIN(TestSdkStandInHistory)
#include "tst_sdkstandinhistory.moc"
