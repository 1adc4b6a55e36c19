/*
 * Plays a host's side of a meeting through the SDK adaptor and checks that each scripted event
 * arrives as a signal and that the client's answers are logged. A scenario built in code is saved
 * as JSON in a temporary folder, an environment variable names that file, and the adaptor is then
 * initialised with its log in the same folder. Both tests use one adaptor instance, so the second
 * calls with the sign-in the first one leaves behind. Lambdas gather signals into local lists, and
 * the waits run the event loop until those lists or the adaptor's state show the expected value.
 */
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace KorvSDK;

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// The bytes are read as UTF-8 up to the first zero byte, which keeps the Chinese names of the
// scenario intact.
QString hostText(const ZkString& value)
{
    return QString::fromUtf8(value.c_str());
}

// Upper limit in milliseconds for one wait; a wait ends as soon as its condition holds, so a
// passing run does not spend this time.
const int kTimeout = 10000;
} // namespace

// The stand-in's timed host requests, captions and live notice, and the log
// of the client's answer to an unmute request.
class TestSdkStandInHostRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Must stay ahead of the next slot: Qt Test runs slots in declaration order, and the login
    // made here is not undone.
    void eventsReachTheClient();
    void microphoneAnswersGiveNoRenameAgain();

private:
    QJsonObject _scenario() const;

    // Holds both the scenario file and rtcsdk.log, and is removed with its contents when the test
    // object goes.
    QTemporaryDir m_folder;
};

QJsonObject TestSdkStandInHostRequests::_scenario() const
{
    // The times rise from 50 to 90 ms with the live notice last. The test waits for that notice
    // and then reads the other lists without waiting, so an event added after 90 ms would need a
    // wait of its own.
    const QJsonArray events{
        QJsonObject{{"atMs", 50},
                    {"caption", QJsonObject{{"action", "add"},
                                            {"content", "Hello"},
                                            {"location", "middle"},
                                            {"scroll", true},
                                            {"size", "small"},
                                            {"transparency", "50"},
                                            {"background", "#102030"},
                                            {"colour", "#FFFFFF"}}}},
        QJsonObject{{"atMs", 60},
                    {"speakRequest", QJsonObject{{"name", "卡罗尔"},
                                                 {"kind", "requestSpeak"},
                                                 {"uri", "self"},
                                                 {"timeMs", "1700000000000"}}}},
        QJsonObject{{"atMs", 70},
                    {"unmuteRequest", QJsonObject{{"meetingId", "m-77"},
                                                  {"confUri", "93031@t"},
                                                  {"uri", "500078@t"},
                                                  {"encryption", "none"}}}},
        QJsonObject{{"atMs", 80}, {"renameAllowed", true}},
        QJsonObject{{"atMs", 90}, {"live", QJsonObject{{"start", true}, {"callUri", "self"}}}}};
    // Meeting 93031 carries the five events above, 93032 the forced mute with a rename in the same
    // order. The call delays of 20 and 40 ms keep the run short.
    return QJsonObject{
        {"accounts", QJsonArray{QJsonObject{{"account", "host@mivolane.test"},
                                            {"password", "Host-2024!"},
                                            {"userId", 500078},
                                            {"displayName", "Hostess"},
                                            {"callUri", "500078@t"}}}},
        {"calls",
         QJsonObject{{"delaysMs", QJsonObject{{"connecting", 20}, {"connected", 40}, {"disconnected", 20}}}}},
        {"settings",
         QJsonObject{{"raiseHand", true}, {"clientConfig", QJsonObject{{"localRecording", true}}}}},
        {"meetings",
         QJsonArray{
             QJsonObject{
                 {"number", "93031"},
                 {"meetingId", "m-77"},
                 {"events", events},
                 {"participants", QJsonArray{QJsonObject{{"displayName", "Alice"}, {"callUri", "301@t"}}}}},
             // The host forces the mute and renames this participant in one order,
             // then lets a raised hand speak.
             QJsonObject{{"number", "93032"},
                         {"meetingId", "m-78"},
                         {"speakingAllowedAfterMs", 50},
                         {"events",
                          QJsonArray{QJsonObject{
                              {"atMs", 50},
                              {"management", QJsonObject{{"muteMic", "forcemute"},
                                                         {"disableMute", true},
                                                         {"rename", QJsonObject{{"callUri", "500078@t"},
                                                                                {"name", "Host R"}}}}}}}}}}}};
}

void TestSdkStandInHostRequests::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QString path = m_folder.filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(_scenario()).toJson());
    // Closing writes out what QFile still buffers; the file object lives until the end of the
    // function, and init runs before that.
    file.close();
    qputenv("ZK_RTCSDK_SCENARIO", path.toLocal8Bit());
    // Qt copies the arguments of a queued signal through its meta-type system, so the types must
    // be known to it before such a signal is delivered.
    KorvSdkMetaTypes::registerAll();
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    QCOMPARE(adaptor()->init(configs), 0);
}

void TestSdkStandInHostRequests::eventsReachTheClient()
{
    // Serves as the context of the lambdas below. It lives on the main thread, so a signal emitted
    // on another thread is queued and its lambda runs here while a wait spins the event loop; the
    // lists therefore need no lock.
    QObject receiver;
    QList<int> states;
    QList<ZkConfCaption> captions;
    QList<ZkApplySpeakInfo> requests;
    QStringList unmutes;
    QList<QPair<QString, bool>> renames;
    QStringList liveOwners;
    connect(adaptor(), &KorvSdkAdaptor::sigConfStateChanged, &receiver,
            [&states](const ZkCallStateInfo& info) { states << info.callState; });
    connect(adaptor(), &KorvSdkAdaptor::sigConfCaptionChanged, &receiver,
            [&captions](const ZkConfCaption& caption) { captions << caption; });
    connect(adaptor(), &KorvSdkAdaptor::sigOnInformation, &receiver,
            [&requests](int, const ZkApplySpeakInfo& info) { requests << info; });
    connect(adaptor(), &KorvSdkAdaptor::sigMeetingControlMuteChange, &receiver,
            [&unmutes](const QString& json) { unmutes << json; });
    connect(adaptor(), &KorvSdkAdaptor::sigMeetingControlNameModify, &receiver,
            [&renames](const QString& id, bool allowed) { renames << qMakePair(id, allowed); });
    connect(adaptor(), &KorvSdkAdaptor::sigRecvLiveNotification, &receiver,
            [&liveOwners](int, bool, const QString&, const QString& callUri) { liveOwners << callUri; });

    adaptor()->login("host@mivolane.test", "Host-2024!", false);
    // The call address is filled from the signed-in account, so its arrival marks the end of the
    // sign-in; a call made earlier could be refused.
    QTRY_VERIFY_WITH_TIMEOUT(adaptor()->getCallUri() == QLatin1String("500078@t"), kTimeout);
    adaptor()->getClientConfig("all");
    QTRY_VERIFY_WITH_TIMEOUT(adaptor()->isRaiseHandEnabled(), kTimeout);
    QVERIFY(adaptor()->isLocalRecordAllowed());
    adaptor()->makeCall("93031", "", ZkCallMode(0), "Hostess", "", "", false, false);
    // The live notice is the last scripted event, so the caption, the requests and the rename
    // switch are expected to be in their lists once it has come.
    QTRY_VERIFY_WITH_TIMEOUT(!liveOwners.isEmpty(), kTimeout);
    // The list also holds the connecting report that precedes state 0, hence a search instead of a
    // comparison with the last entry.
    QVERIFY(states.contains(0));

    QCOMPARE(captions.size(), 1);
    QCOMPARE(hostText(captions.at(0).text2), QStringLiteral("Hello"));
    QCOMPARE(hostText(captions.at(0).text3), QStringLiteral("middle"));
    QVERIFY(captions.at(0).flag);
    QCOMPARE(hostText(captions.at(0).text5), QStringLiteral("50"));
    QCOMPARE(hostText(captions.at(0).text6), QStringLiteral("#102030"));

    QCOMPARE(requests.size(), 1);
    // The speaker's name travels as Base64 of its UTF-8 bytes, while the fields compared below are
    // plain text.
    QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(requests.at(0).text1.c_str())),
             QStringLiteral("卡罗尔"));
    QCOMPARE(hostText(requests.at(0).text2), QStringLiteral("requestSpeak"));
    // The scenario says "self" here; the signal carries the signed-in user's own call address
    // instead. The live notice is resolved in the same way.
    QCOMPARE(hostText(requests.at(0).text3), QStringLiteral("500078@t"));
    QCOMPARE(hostText(requests.at(0).text4), QStringLiteral("1700000000000"));

    QCOMPARE(unmutes.size(), 1);
    const QJsonObject request = QJsonDocument::fromJson(unmutes.at(0).toUtf8()).object();
    QCOMPARE(request.value("meetingId").toString(), QStringLiteral("m-77"));
    QCOMPARE(request.value("encryption").toString(), QStringLiteral("none"));
    // The scripted event holds only the permission; the id m-77 comes from the meeting it was sent
    // in. Comparing whole lists also proves that the notice came once.
    QCOMPARE(renames, (QList<QPair<QString, bool>>{{QStringLiteral("m-77"), true}}));
    QCOMPARE(liveOwners, QStringList{QStringLiteral("500078@t")});

    // Renaming oneself is answered; camera commands are logged.
    QList<int> renameResults;
    connect(adaptor(), &KorvSdkAdaptor::sigModifyUserNameInMeetingResult, &receiver,
            [&renameResults](const ZkBaseResult& result) { renameResults << result.resultCode; });
    adaptor()->setUserNameInMeeting(QStringLiteral("m-77"), QStringLiteral("93031"),
                                    QStringLiteral("500078@t"), QStringLiteral("Hostess B"), QString());
    QTRY_COMPARE_WITH_TIMEOUT(renameResults, QList<int>{0}, kTimeout);
    adaptor()->farEndHardwareControlForUri("301@t", ZkFECCCommand(12), 10);

    // The client's answer is logged with its four keys.
    adaptor()->meetingControlMuteRequest(QStringLiteral("m-77"), QStringLiteral("93031@t"),
                                         QStringLiteral("500078@t"), QStringLiteral("none"));
    adaptor()->dropCall();
    // Reading last() needs a non-empty list, which the earlier check for state 0 has established.
    // State 1 is the ended call.
    QTRY_COMPARE_WITH_TIMEOUT(states.last(), 1, kTimeout);
    const QString logPath = m_folder.filePath(QStringLiteral("rtcsdk.log"));
    // Opens the file anew on each try, so lines added since the last look are seen. A file that
    // cannot be opened counts as "not logged yet", which lets the wait go on.
    const auto logged = [&logPath](const QByteArray& line) {
        QFile log(logPath);
        return log.open(QIODevice::ReadOnly) && log.readAll().contains(line);
    };
    QTRY_VERIFY_WITH_TIMEOUT(logged("rtcsdk: meetingControlMuteRequest meetingId=m-77 confUri=93031@t "
                                    "uri=500078@t encryption=none"),
                             kTimeout);
    // These lines belong to steps taken before the mute answer, so they are looked up without a
    // wait once that answer is in the log.
    QVERIFY(logged("rtcsdk: unmute request"));
    QVERIFY(logged("rtcsdk: setUserNameInMeeting meetingId=m-77 number=93031 uri=500078@t name=Hostess B"));
    QVERIFY(logged("rtcsdk: farEndHardwareControl uri=301@t command=12 value=10"));
}

void TestSdkStandInHostRequests::microphoneAnswersGiveNoRenameAgain()
{
    // A rename order is carried out once: answers on the microphone made from
    // the meeting's management do not give it again, which would undo a name
    // the participant chose since.
    QObject receiver;
    QList<QPair<QString, QString>> reports; // microphone order, common JSON
    connect(adaptor(), &KorvSdkAdaptor::sigConfMgmtChanged, &receiver,
            [&reports](const ZkConfMgmtInfo& info) {
                reports << qMakePair(hostText(info.micMuteState), hostText(info.commonJson));
            });
    // The waits ask for the last report before one has arrived, and last() on an empty list is not
    // allowed; an empty pair stands for "nothing yet".
    const auto last = [&reports] { return reports.isEmpty() ? QPair<QString, QString>() : reports.last(); };
    adaptor()->makeCall("93032", "", ZkCallMode(0), "Hostess", "", "", false, false);
    // Mute and rename come from one management event, so the report whose JSON mentions the rename
    // must also carry "forcemute".
    QTRY_VERIFY_WITH_TIMEOUT(last().second.contains(QLatin1String("rename")), kTimeout);
    QCOMPARE(last().first, QStringLiteral("forcemute"));

    // The expected reports are ("forcemute", JSON with the rename), then ("unmute", empty) about
    // 50 ms after the request, then ("forcemute", empty) after the speech ends. Waiting for
    // "unmute" first matters: otherwise the opening "forcemute" would satisfy the last wait.
    adaptor()->sendSpeakingRequest();
    QTRY_COMPARE_WITH_TIMEOUT(last().first, QStringLiteral("unmute"), kTimeout);
    QCOMPARE(last().second, QString());
    adaptor()->sendSpeakingEnd();
    QTRY_COMPARE_WITH_TIMEOUT(last().first, QStringLiteral("forcemute"), kTimeout);
    QCOMPARE(last().second, QString());
    adaptor()->dropCall();
}

ZK_TEST_MAIN(TestSdkStandInHostRequests)
#include "tst_sdkstandinhostrequests.moc"
