/*
 * Runs recordings and a meeting with face reports through RecordManager and AIFaceManager, with
 * the adaptor underneath and a scenario built in code. Requests go in through the managers or the
 * adaptor, and QSignalSpy objects collect what comes back as signals. The tests share the adaptor
 * and both managers, and Qt Test runs them in the order of their declaration. That order matters:
 * recording ids count up across tests, so the first test that records expects standin-record-1 and
 * the next one standin-record-2.
 */
#include "sdk/AIFaceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/RecordManager.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/MovieFile.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace KorvSDK;

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// The business information is the caller's and passed through unread.
const ZkLocalRecordBusinessInfo& businessInfo()
{
    alignas(8) static const char storage[64] = {};
    return *reinterpret_cast<const ZkLocalRecordBusinessInfo*>(storage);
}

// Upper limit in milliseconds for each wait. The QTRY macros return as soon as their condition
// holds, so the length costs time only when a test fails.
const int kTimeout = 10000;
} // namespace

// Local recording and face recognition served by the real stand-in library,
// loaded by the adaptor as the client loads it, driven through the managers.
class TestSdkStandInRecording : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void signInBringsTheFacePermission();
    void recordingRoundTrip();
    void stopWithoutRecordingIsIgnored();
    void recordingKeepsTheUsersFiles();
    void facesOfTheMeetingArrive();

private:
    QJsonObject _scenario() const;

    QTemporaryDir m_folder;
    // Both managers are children of the test object and are deleted with it, which is after
    // cleanupTestCase() has shut the adaptor down.
    RecordManager* m_recorder = nullptr;
    AIFaceManager* m_faces = nullptr;
};

QJsonObject TestSdkStandInRecording::_scenario() const
{
    // Alice has no camera key and counts as shown; Bob's camera is off. facesOfTheMeetingArrive()
    // relies on this difference to expect one face from two participants.
    const QJsonArray participants{
        QJsonObject{{"displayName", "Alice Chen"}, {"callUri", "301@t"}},
        QJsonObject{{"displayName", "Bob Li"}, {"callUri", "302@t"}, {"camera", false}}};
    // The tests repeat values from here: the account and password in login(), the number 93001 in
    // makeCall(), and Alice's name, her call URI and the enterprise in the face checks. Change
    // them in both places.
    return QJsonObject{
        {"accounts", QJsonArray{QJsonObject{{"account", "rec@mivolane.test"},
                                            {"password", "Rec-2024!"},
                                            {"userId", 500077},
                                            {"displayName", "Recorder"},
                                            {"callUri", "500077@t"}}}},
        {"calls",
         QJsonObject{{"delaysMs", QJsonObject{{"connecting", 20}, {"connected", 40}, {"disconnected", 20}}}}},
        {"meetings", QJsonArray{QJsonObject{{"number", "93001"}, {"participants", participants}}}},
        {"localRecording", QJsonObject{{"delayMs", 50}}},
        {"face",
         QJsonObject{
             {"enable", true}, {"enterprise", "测试企业"}, {"noticeDelayMs", 20}, {"intervalMs", 100}}}};
}

void TestSdkStandInRecording::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QString path = m_folder.filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(_scenario()).toJson());
    // Closing flushes the buffered text, so the file is complete on disk before init() runs.
    file.close();
    qputenv("ZK_RTCSDK_SCENARIO", path.toLocal8Bit());

    // Qt can queue a signal's custom argument types between threads, or record them in a
    // QSignalSpy, only if they are known to its meta type system, so this comes before any signal.
    KorvSdkMetaTypes::registerAll();
    // The managers are created before init(), so nothing that starting the adaptor sets off can
    // come ahead of them.
    m_recorder = new RecordManager(this);
    m_faces = new AIFaceManager(this);
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    QCOMPARE(adaptor()->init(configs), 0);
}

void TestSdkStandInRecording::cleanupTestCase()
{
    adaptor()->shutdown();
    QFile log(m_folder.filePath(QStringLiteral("rtcsdk.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    // These two lines come from recordingRoundTrip() and stopWithoutRecordingIsIgnored(), so
    // running a selection without them fails here.
    QVERIFY(lines.contains("rtcsdk: local recording started, bizId=standin-record-1"));
    QVERIFY(lines.contains("rtcsdk: stopLocalRecord ignored, nothing is recorded"));
}

// The login answer itself is not looked at: the test waits for the permission that follows it, and
// then checks that the manager has kept the value it announced.
void TestSdkStandInRecording::signInBringsTheFacePermission()
{
    QSignalSpy auth(m_faces, &AIFaceManager::sigFaceAuthChanged);
    adaptor()->login("rec@mivolane.test", "Rec-2024!", false);
    QTRY_COMPARE_WITH_TIMEOUT(auth.count(), 1, kTimeout);
    QCOMPARE(auth.at(0).at(0).toBool(), true);
    QVERIFY(m_faces->getEnableFace());
}

void TestSdkStandInRecording::recordingRoundTrip()
{
    // The Chinese name makes the encoding matter: a path decoded wrongly anywhere on its way would
    // not match the one expected in the result.
    const QString folder = m_folder.filePath(QStringLiteral("会议录像"));
    QVERIFY(QDir().mkpath(folder));
    m_recorder->setRecordingsFilePath(folder);

    QSignalSpy statuses(m_recorder, &RecordManager::sigLocalRecordStatusChanged);
    QSignalSpy results(m_recorder, &RecordManager::sigLocalRecordResult);
    QSignalSpy listed(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigLocalRecordDbChanged);
    m_recorder->startLocalRecord(QStringLiteral("/elsewhere/周会.mp4"), ZkLocalRecordType(0),
                                 ZkLocalRecordMode(0), ZkVideoResolution(0), false, businessInfo());
    // True straight after the request, before the confirming status has been waited for.
    QVERIFY(m_recorder->isLocalRecordRunning());
    QTRY_COMPARE_WITH_TIMEOUT(statuses.count(), 1, kTimeout);
    QCOMPARE(statuses.at(0).at(0).toBool(), true);
    const QString bizId = statuses.at(0).at(1).toString();
    // While the recording runs there is no file in the folder yet; it is looked for only after the
    // result has arrived.
    QVERIFY(QDir(folder).isEmpty());
    QCOMPARE(bizId, QStringLiteral("standin-record-1"));
    QVERIFY(m_recorder->isLocalRecordRunning());

    m_recorder->stopLocalRecord();
    // As with the start, the manager's own state changes at once and does not wait for the answer.
    QVERIFY(!m_recorder->isLocalRecordRunning());
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, kTimeout);
    // Not a wait: the status for the stop must have arrived by the time the result does. record()
    // in recordingKeepsTheUsersFiles() counts on the same order.
    QCOMPARE(statuses.count(), 2);
    QCOMPARE(statuses.at(1).at(0).toBool(), false);
    QCOMPARE(statuses.at(1).at(1).toString(), bizId);
    QCOMPARE(results.at(0).at(0).toBool(), true);
    QCOMPARE(int(results.at(0).at(1).value<ZkLocalRecordErrorType>()), 0);
    // The file lies in the folder handed over GBK-encoded, whatever folder the request named.
    QCOMPARE(results.at(0).at(2).toString(), QDir(folder).filePath(QStringLiteral("周会.mp4")));
    QCOMPARE(results.at(0).at(3).toString(), bizId);
    // The list of recordings comes as a separate signal of the adaptor and may arrive after the
    // result, hence a wait of its own.
    QTRY_COMPARE_WITH_TIMEOUT(listed.count(), 1, kTimeout);
    const auto recordings = listed.at(0).at(0).value<std::vector<ZkLocalRecording>>();
    QCOMPARE(int(recordings.size()), 1);
    QCOMPARE(QString::fromUtf8(recordings[0].businessId.c_str()), bizId);
    QCOMPARE(QString::fromUtf8(recordings[0].filePath.c_str()), results.at(0).at(2).toString());
    QVERIFY(!m_recorder->isLocalRecordRunning());
    // The file said to be recorded is there: a short movie of the user's own.
    QFile recorded(results.at(0).at(2).toString());
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    const ZkTest::MovieFile movie = ZkTest::MovieFile::read(recorded.readAll());
    QVERIFY2(movie.problem.isEmpty(), qPrintable(movie.problem));
    QCOMPARE(movie.codec, QByteArray("raw "));
    QVERIFY(movie.width > 0 && movie.height > 0 && movie.samples > 1);
    // Masks out the owner's bits and expects nothing to remain: mode 0600 passes, while 0644 fails
    // because the read bits of group and others are left.
    QCOMPARE(recorded.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
}

void TestSdkStandInRecording::stopWithoutRecordingIsIgnored()
{
    QSignalSpy statuses(m_recorder, &RecordManager::sigLocalRecordStatusChanged);
    m_recorder->stopLocalRecord();
    // Answers come in request order: once the next start is confirmed, the stop has had its turn.
    m_recorder->startLocalRecord(QString(), ZkLocalRecordType(0), ZkLocalRecordMode(0), ZkVideoResolution(0),
                                 false, businessInfo());
    // A count of exactly one also shows that the ignored stop raised no status. The id ending in 2
    // shows that it used up no number either.
    QTRY_COMPARE_WITH_TIMEOUT(statuses.count(), 1, kTimeout);
    QCOMPARE(statuses.at(0).at(0).toBool(), true);
    QCOMPARE(statuses.at(0).at(1).toString(), QStringLiteral("standin-record-2"));

    // Created only now, so it counts just the result of the second stop. The folder is still the
    // one recordingRoundTrip() set.
    QSignalSpy results(m_recorder, &RecordManager::sigLocalRecordResult);
    m_recorder->stopLocalRecord();
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, kTimeout);
    // No name given: the recording is named after itself, with the movie's extension.
    QVERIFY(results.at(0).at(2).toString().endsWith(QStringLiteral("/standin-record-2.mov")));
    QVERIFY(QFileInfo(results.at(0).at(2).toString()).size() > 0);
}

void TestSdkStandInRecording::recordingKeepsTheUsersFiles()
{
    const QString folder = m_folder.filePath(QStringLiteral("again"));
    QVERIFY(QDir().mkpath(folder));
    QFile users(QDir(folder).filePath(QStringLiteral("周会.mp4")));
    QVERIFY(users.open(QIODevice::WriteOnly));
    users.write("the user's own");
    users.close();
    m_recorder->setRecordingsFilePath(folder);
    QSignalSpy results(m_recorder, &RecordManager::sigLocalRecordResult);
    QSignalSpy statuses(m_recorder, &RecordManager::sigLocalRecordStatusChanged);
    // Makes one complete recording. The spies live through both calls, so the waits count from the
    // current totals: the first call starts at 0 and waits for 1, the stop adds another status,
    // and the second call starts at 2 and waits for 3. A failing QTRY macro returns from this
    // lambda only, not from the test.
    const auto record = [this, &results, &statuses] {
        const int started = statuses.count();
        m_recorder->startLocalRecord(QStringLiteral("周会.mp4"), ZkLocalRecordType(0), ZkLocalRecordMode(0),
                                     ZkVideoResolution(0), false, businessInfo());
        // The stop names the recording the SDK reported.
        QTRY_COMPARE_WITH_TIMEOUT(statuses.count(), started + 1, kTimeout);
        const int before = results.count();
        m_recorder->stopLocalRecord();
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), before + 1, kTimeout);
    };

    // A file of that name is there already: the recording goes beside it.
    record();
    QCOMPARE(results.at(0).at(0).toBool(), true);
    QCOMPARE(results.at(0).at(2).toString(), QDir(folder).filePath(QStringLiteral("周会 (1).mp4")));
    // Reads the user's file back to prove that the recording left its content alone.
    QVERIFY(users.open(QIODevice::ReadOnly));
    QCOMPARE(users.readAll(), QByteArray("the user's own"));
    users.close();

    // A folder that cannot be made: the recording is told as failed, with no path.
    m_recorder->setRecordingsFilePath(QDir(folder).filePath(QStringLiteral("周会.mp4/sub")));
    record();
    // record() has waited for a start status here too, so the bad folder shows up only in the
    // result. Index 1 is this second recording, since the spy still holds the first.
    QCOMPARE(results.at(1).at(0).toBool(), false);
    QVERIFY(int(results.at(1).at(1).value<ZkLocalRecordErrorType>()) != 0);
    QVERIFY(results.at(1).at(2).toString().isEmpty());
}

void TestSdkStandInRecording::facesOfTheMeetingArrive()
{
    // Call states as windows receive them: queued onto this thread.
    QList<int> states;
    // Context object of the connection below. It is declared after the list and so destroyed
    // before it, which ends the connection while the list the lambda writes to still exists.
    QObject receiver;
    connect(adaptor(), &KorvSdkAdaptor::sigConfStateChanged, &receiver,
            [&states](const KorvSDK::ZkCallStateInfo& info) { states << info.callState; });
    QSignalSpy faces(m_faces, &AIFaceManager::sigFaceInfoChanged);
    adaptor()->makeCall("93001", "", ZkCallMode(0), "Recorder", "", "", false, false);
    // Waits until the call has reported state 0 before asking for faces; state 1 is what the end
    // of the test expects after dropCall().
    QTRY_VERIFY_WITH_TIMEOUT(states.contains(0), kTimeout);

    m_faces->lfdChecked(true);
    QVERIFY(m_faces->isDetectingFace());
    QTRY_VERIFY_WITH_TIMEOUT(!faces.isEmpty(), kTimeout);
    // The signal may have come more than once by now, so the latest list is taken.
    const QList<FaceInfo> known = faces.last().at(0).value<QList<FaceInfo>>();
    // Only the participant whose camera picture is shown has a face to see.
    QCOMPARE(known.size(), 1);
    QCOMPARE(known.at(0).texts[0], QStringLiteral("Alice Chen"));
    // Index 0 holds the display name and index 4 the enterprise set in the scenario's face
    // section.
    QCOMPARE(known.at(0).texts[4], QStringLiteral("测试企业"));

    // Boxes come in 1/10000 of the picture, named by the participant's call URI.
    QSignalSpy reports(m_faces, &AIFaceManager::sigFaceChanged);
    QTRY_VERIFY_WITH_TIMEOUT(!reports.isEmpty(), kTimeout);
    const KorvSDK::ZkFace scanned = reports.last().at(0).value<KorvSDK::ZkFace>();
    QVERIFY(!scanned.isLocal);
    QCOMPARE(QString::fromUtf8(scanned.sourceId.c_str()), QStringLiteral("301@t"));
    QCOMPARE(scanned.faceType, 0);
    QCOMPARE(scanned.details.size(), 1);
    const KorvSDK::ZkFacePosition box = scanned.details[0].position;
    // The id is carried twice, in the entry and in its position, and both must agree.
    QCOMPARE(box.faceId, scanned.details[0].faceId);
    // The strict comparison rules out an empty box: left 2000 and right 2000 would fail, as would
    // a right edge of 10001.
    QVERIFY(box.left < box.right && box.right <= 10000);
    QVERIFY(box.top < box.bottom && box.bottom <= 10000);

    // With the nameplate on, Alice's stream carries her nameplate instead.
    m_faces->lebChecked(true);
    const auto faceOf = [&reports](int i) { return reports.at(i).at(0).value<KorvSDK::ZkFace>(); };
    // Index of the first report of type 2, or -1 as long as there is none. It searches anew on
    // each call because the spy keeps growing during the wait.
    const auto firstNameplate = [&]() {
        for (int i = 0; i < reports.size(); ++i) {
            if (faceOf(i).faceType == 2)
                return i;
        }
        return -1;
    };
    // Reports of the earlier type may still arrive after the switch, so counting starts at the
    // first nameplate and two more must follow. With the first at index 4, the wait ends once
    // there are 7 reports.
    QTRY_VERIFY_WITH_TIMEOUT(firstNameplate() >= 0 && reports.size() >= firstNameplate() + 3, kTimeout);
    // From the first nameplate on, no report may fall back to the earlier type or name another
    // participant.
    for (int i = firstNameplate(); i < reports.size(); ++i) {
        QCOMPARE(faceOf(i).faceType, 2);
        QCOMPARE(QString::fromUtf8(faceOf(i).sourceId.c_str()), QStringLiteral("301@t"));
    }
    // Both switches are turned back before the call ends, because the manager is shared by the
    // whole test object.
    m_faces->lebChecked(false);

    m_faces->lfdChecked(false);
    adaptor()->dropCall();
    // last() needs a non-empty list, which the earlier wait for state 0 has ensured.
    QTRY_COMPARE_WITH_TIMEOUT(states.last(), 1, kTimeout);
}

ZK_TEST_MAIN(TestSdkStandInRecording)
#include "tst_sdkstandinrecording.moc"
