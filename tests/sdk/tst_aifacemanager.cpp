/*
 * Drives an AIFaceManager through SDK callbacks and direct calls, and checks the signals it emits,
 * the requests the fake SDK records, the stored nameplate switch and the reported statistics. Each
 * test gets a new manager and signal log, while the fake SDK, the signed-in account and the cache
 * last for the whole run. Callbacks start on a foreign thread and are queued to the manager;
 * _fire() delivers them before it returns, so a test can compare straight afterwards. Tests that
 * call _permit() do so before connecting a call, and face reports are listed only during a call.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkStatisticsManager.h"
#include "sdk/AIFaceManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
// Slot numbers under which the fake records its requests. They have to agree with the fake's own
// numbering, or the tests would look at other requests.
const int EnableEBSlot = 147;
const int StartAIFaceSlot = 148;
const int LogSlot = 138;

// One face report; every detail is named after its face id.
ZkFace faceReport(int type, const QList<int>& faceIds, const char* suffix = "")
{
    ZkFace face;
    face.isLocal = true;
    face.sourceId = ZkString("src-1");
    face.faceType = type;
    // An empty id list gives a report without details, which the tests use to look at the drawing
    // signal alone.
    face.details = ZkArray<ZkFaceDetailInfo>(faceIds.size());
    for (int i = 0; i < faceIds.size(); ++i) {
        ZkFaceDetailInfo& detail = face.details[i];
        detail.faceId = faceIds.at(i);
        detail.position = ZkFacePosition{faceIds.at(i), 1000, 2000, 3000, 4000};
        // Id 7 with the suffix "-新" gives "姓名7-新", which lets a test tell a second report of a
        // face from its first.
        const QByteArray name = "姓名" + QByteArray::number(faceIds.at(i)) + suffix;
        detail.texts[0] = ZkString(name.constData());
        detail.texts[4] = ZkString("部门");
        detail.value = 9;
    }
    return face;
}

// State 0 stands for a connected call and state 1 for its end throughout these tests.
ZkCallStateInfo callState(int state, const char* numberType = "CONFERENCE")
{
    ZkCallStateInfo info;
    info.callState = state;
    info.numberType = ZkString(numberType);
    return info;
}

// The manager's signals in the order they came, as "name:value".
class SignalLog : public QObject
{
public:
    QStringList entries;

    explicit SignalLog(AIFaceManager* manager)
    {
        // The log is the context object of these connections, so destroying it disconnects the
        // lambdas that use it.
        connect(manager, &AIFaceManager::sigFaceEBChanged, this, [this](bool on) { _add("eb", on); });
        connect(manager, &AIFaceManager::sigFaceAuthChanged, this, [this](bool on) { _add("auth", on); });
        connect(manager, &AIFaceManager::sigFDChanged, this, [this](bool on) { _add("fd", on); });
        connect(manager, &AIFaceManager::sigEBChanged, this, [this](bool on) { _add("leb", on); });
        connect(manager, &AIFaceManager::sigFaceChanged, this,
                [this](const ZkFace& face) { entries << QStringLiteral("face:%1").arg(face.faceType); });
        // Faces are written in the order received, for example "faces:3=姓名3,7=姓名7", so comparing
        // entries also checks the order of the list.
        connect(manager, &AIFaceManager::sigFaceInfoChanged, this, [this](const QList<FaceInfo>& faces) {
            QStringList ids;
            for (const FaceInfo& info : faces)
                ids << QString::number(info.faceId) + QLatin1Char('=') + info.texts[0];
            lists << faces;
            entries << QStringLiteral("faces:") + ids.join(QLatin1Char(','));
        });
    }

    // The complete lists, one per sigFaceInfoChanged, for checking fields that the text entries
    // leave out.
    QList<QList<FaceInfo>> lists;

private:
    void _add(const char* name, bool on)
    {
        // The bool is turned into an int so that entries read "eb:1" or "eb:0".
        entries << QStringLiteral("%1:%2").arg(QLatin1String(name)).arg(int(on));
    }
};
} // namespace

class TestAIFaceManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void permission_data();
    void permission();
    void refusedFeaturesOnlySignal();
    void detectionFollowsTheSwitchAndTheCall();
    void callStartsTheNameplate_data();
    void callStartsTheNameplate();
    void faceChangedByType_data();
    void faceChangedByType();
    void sameFaceIdReplacesItsEntry();
    void newCallClearsTheKnownFaces();
    void reportWithoutDetailsListsNothing();
    void displayMode();

private:
    void _fire(const std::function<void(IKorvSDKCallbacks&)>& callback);
    void _permit(bool enable);
    void _connect(const char* numberType = "CONFERENCE");
    void _report(const ZkFace& face);
    QStringList _logLines() const;
    QList<QVariantList> _arguments(int slot) const;

    // Declared before the manager, so it is destroyed after it.
    FakeKorvSdk m_sdk;
    std::unique_ptr<AIFaceManager> m_manager;
    std::unique_ptr<SignalLog> m_signals;
    // One "category/event" string per report since init(), filled by the observer that
    // initTestCase() installs.
    QStringList m_statistics;
};

void TestAIFaceManager::initTestCase()
{
    // Qt can queue a signal between threads only if its argument types are registered, so this
    // comes before the first callback.
    KorvSdkMetaTypes::registerAll();
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    // Signed in: the nameplate switch lives in the user's store.
    _fire([](IKorvSDKCallbacks& callbacks) {
        ZkAccountInfo account;
        account.userId = 7301;
        callbacks.onLoginStateChanged(ZkLoginStateLoggedIn, ZkErrorNone, account);
    });
    ZkStatisticsManager::instance()->setReportObserverForTesting(
        [this](const QString& category, const QString& event, const QString&) {
            m_statistics << category + QLatin1Char('/') + event;
        });
}

void TestAIFaceManager::init()
{
    // Removed before the manager is built, so that it cannot pick up the switch a previous test
    // stored.
    ZkCache::instance()->remove(ZkCacheKey::faceDetectEnable());
    m_manager = std::make_unique<AIFaceManager>();
    m_signals = std::make_unique<SignalLog>(m_manager.get());
    m_statistics.clear();
    // Cleared last, so that requests made while the manager was being constructed are not counted
    // in the test.
    m_sdk.clearRequests();
}

void TestAIFaceManager::cleanup()
{
    // The log goes first, so nothing emitted during the manager's destruction is recorded.
    m_signals.reset();
    m_manager.reset();
}

void TestAIFaceManager::_fire(const std::function<void(IKorvSDKCallbacks&)>& callback)
{
    // The callback runs on a thread of its own, as the SDK's do; what it emits
    // is queued to the manager and delivered here.
    m_sdk.fire(callback, FakeKorvSdk::Thread::Foreign);
    QCoreApplication::sendPostedEvents();
}

void TestAIFaceManager::_permit(bool enable)
{
    _fire([enable](IKorvSDKCallbacks& callbacks) { callbacks.onCanUseFaceRecognition(enable, "测试企业"); });
}

void TestAIFaceManager::_connect(const char* numberType)
{
    // The lambda keeps its own copy of the text instead of the caller's pointer.
    const std::string type(numberType);
    _fire([type](IKorvSDKCallbacks& callbacks) { callbacks.onCallStateChanged(callState(0, type.c_str())); });
}

void TestAIFaceManager::_report(const ZkFace& face)
{
    // The face is captured by reference and is often a temporary of the caller, so the callback
    // has to be finished before _fire() returns.
    _fire([&face](IKorvSDKCallbacks& callbacks) { callbacks.onAIFaceInfoResult(face); });
}

// Returns what was logged since the last clearRequests(). The bytes are decoded as UTF-8 because
// the expected lines contain Chinese text.
QStringList TestAIFaceManager::_logLines() const
{
    QStringList lines;
    for (const FakeKorvSdk::Request& request : m_sdk.requests(LogSlot))
        lines << QString::fromUtf8(request.arguments.value(0).toByteArray());
    return lines;
}

// Gives one argument list per request to the slot, so an empty result means that the SDK was not
// asked at all.
QList<QVariantList> TestAIFaceManager::_arguments(int slot) const
{
    QList<QVariantList> arguments;
    for (const FakeKorvSdk::Request& request : m_sdk.requests(slot))
        arguments << request.arguments;
    return arguments;
}

void TestAIFaceManager::permission_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QList<QVariantList>>("enableEB");

    QTest::newRow("granted, switch on")
        << true << true << QStringList{"eb:1", "auth:1"} << QList<QVariantList>{QVariantList{true}};
    // With permission but the switch off, the SDK is still told, with false. Only the refusal
    // below sends no request.
    QTest::newRow("granted, switch off")
        << true << false << QStringList{"eb:0", "auth:1"} << QList<QVariantList>{QVariantList{false}};
    QTest::newRow("refused, switch on") << false << true << QStringList{"auth:0"} << QList<QVariantList>();
}

// The switch is stored before the permission arrives, because the answer is acted on at once. The
// final check passes the opposite of the stored value as its default, so a lost key fails it too.
void TestAIFaceManager::permission()
{
    QFETCH(bool, enable);
    QFETCH(bool, stored);
    QFETCH(QStringList, order);
    QFETCH(QList<QVariantList>, enableEB);

    ZkCache::instance()->set(stored, ZkCacheKey::faceDetectEnable());
    _permit(enable);

    QCOMPARE(m_signals->entries, order);
    QCOMPARE(_arguments(EnableEBSlot), enableEB);
    QCOMPARE(m_manager->getEnableFace(), enable);
    QCOMPARE(m_manager->getEnableEB(), enable && stored);
    QVERIFY(_logLines().contains(QStringLiteral("UI Face => auth %1 enterprise 测试企业").arg(int(enable))));
    // Compares two bools, so the line has to be present after a refusal and absent after a grant.
    QCOMPARE(_logLines().contains(QStringLiteral("Face => not auth for switchEB")), !enable);
    // A refusal keeps the stored switch for a later permission.
    QCOMPARE(ZkCache::instance()->getBool(ZkCacheKey::faceDetectEnable(), !stored), stored);
}

void TestAIFaceManager::refusedFeaturesOnlySignal()
{
    _permit(false);
    m_signals->entries.clear();
    m_sdk.clearRequests();

    m_manager->lfdChecked(true);
    m_manager->lebChecked(true);
    m_manager->switchEB(true);

    // The two check calls emit their signal before or despite the refusal, while switchEB() emits
    // none. All three log that permission is missing.
    QCOMPARE(m_signals->entries, (QStringList{"fd:1", "leb:1"}));
    QCOMPARE(_logLines(), (QStringList{"Face => not auth for startAIFace", "Face => not auth for startAIFace",
                                       "Face => not auth for switchEB"}));
    QVERIFY(_arguments(StartAIFaceSlot).isEmpty());
    QVERIFY(_arguments(EnableEBSlot).isEmpty());
    // init() removed the key, so finding it here would mean that a refused switchEB(true) had
    // stored its value.
    QVERIFY(!ZkCache::instance()->containsKey(ZkCacheKey::faceDetectEnable()));
    QVERIFY(!m_manager->isDetectingFace());

    // The detection check was kept: a later report of type 0 is drawn.
    _connect();
    // Type 0 is drawn only with the detection check on. The report has no details, so no faces
    // entry follows and the last entry is the drawing signal.
    _report(faceReport(0, {}));
    QCOMPARE(m_signals->entries.last(), QStringLiteral("face:0"));
}

void TestAIFaceManager::detectionFollowsTheSwitchAndTheCall()
{
    _permit(true);
    m_sdk.clearRequests();
    _connect();

    m_manager->lfdChecked(true);
    QVERIFY(m_manager->isDetectingFace());
    // Exactly one request, for type 0. No switch is stored in this test, so connecting the call
    // added no nameplate start of its own.
    QCOMPARE(_arguments(StartAIFaceSlot), (QList<QVariantList>{QVariantList{true, 0}}));
    QVERIFY(_logLines().contains(QStringLiteral("UI Face => startAIFace 1, type 0")));

    // The call's end clears the flag without switching the SDK off.
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onCallStateChanged(callState(1)); });
    QVERIFY(!m_manager->isDetectingFace());
    // Still the one request from before, so ending the call sent the SDK nothing for this slot.
    QCOMPARE(_arguments(StartAIFaceSlot).size(), 1);
}

// The nameplate starts only if the call is a meeting and the switch is on; the other two rows each
// fail one of these conditions.
void TestAIFaceManager::callStartsTheNameplate_data()
{
    QTest::addColumn<QByteArray>("numberType");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("starts");

    QTest::newRow("meeting, switch on") << QByteArray("CONFERENCE") << true << true;
    QTest::newRow("meeting, switch off") << QByteArray("CONFERENCE") << false << false;
    QTest::newRow("point to point, switch on") << QByteArray("P2P") << true << false;
}

void TestAIFaceManager::callStartsTheNameplate()
{
    QFETCH(QByteArray, numberType);
    QFETCH(bool, stored);
    QFETCH(bool, starts);

    ZkCache::instance()->set(stored, ZkCacheKey::faceDetectEnable());
    _permit(true);
    // Drops the signals that the permission itself caused, so that what remains comes from the
    // call.
    m_signals->entries.clear();
    m_sdk.clearRequests();

    _connect(numberType.constData());
    // The nameplate is started as type 2, where face detection uses type 0.
    const QList<QVariantList> expected =
        starts ? QList<QVariantList>{QVariantList{true, 2}} : QList<QVariantList>();
    QCOMPARE(_arguments(StartAIFaceSlot), expected);
    QCOMPARE(m_signals->entries, starts ? QStringList{"leb:1"} : QStringList());
    QVERIFY2(!m_manager->isDetectingFace(), "the nameplate is not face detection");
}

// Types 0 and 1 depend on the detection check, while 2 and -1 are drawn without it. Type 0 with
// the check on has no row here; refusedFeaturesOnlySignal() covers it.
void TestAIFaceManager::faceChangedByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("detectionChecked");
    QTest::addColumn<bool>("drawn");

    QTest::newRow("nameplate, detection off") << 2 << false << true;
    QTest::newRow("type 1, detection off") << 1 << false << false;
    QTest::newRow("type 0, detection off") << 0 << false << false;
    QTest::newRow("type 1, detection on") << 1 << true << true;
    QTest::newRow("negative type") << -1 << false << true;
}

void TestAIFaceManager::faceChangedByType()
{
    QFETCH(int, type);
    QFETCH(bool, detectionChecked);
    QFETCH(bool, drawn);

    _permit(true);
    if (detectionChecked)
        m_manager->lfdChecked(true);
    _connect();
    // Permission and lfdChecked() have already signalled by now, and the comparison below is for
    // the report alone.
    m_signals->entries.clear();

    _report(faceReport(type, {}));
    QCOMPARE(m_signals->entries, drawn ? QStringList{QStringLiteral("face:%1").arg(type)} : QStringList());
    // The report is logged whether or not it is drawn.
    QVERIFY(_logLines().contains(QStringLiteral("UI Face => onRecvFace %1, count 0").arg(type)));
}

// The known faces are merged by id across reports and listed in ascending order. Ids 7 and 3 come
// out as 3, 7; the second report names just 7, which replaces that entry and leaves 3 in place. No
// permission is given here, so the list does not depend on it.
void TestAIFaceManager::sameFaceIdReplacesItsEntry()
{
    _connect();
    _report(faceReport(2, {7, 3}));
    _report(faceReport(2, {7}, "-新"));

    QCOMPARE(m_signals->entries.filter(QStringLiteral("faces:")),
             (QStringList{"faces:3=姓名3,7=姓名7", "faces:3=姓名3,7=姓名7-新"}));
    // The newest list ends with id 7, the face reported twice.
    const FaceInfo& last = m_signals->lists.last().last();
    QCOMPARE(last.texts[4], QStringLiteral("部门"));
    QCOMPARE(last.value, 9);
    const QString report =
        ZkStatisticsManager::category(ZkSTATSCAT_StaConfStatus) + QStringLiteral("/faceRecognition");
    // One statistic per report, not per face: the first report carried two faces and still counts
    // once.
    QCOMPARE(m_statistics, (QStringList{report, report}));
    QVERIFY(_logLines().contains(QStringLiteral("UI AIFaceManager::onRecvFaceInfo--detail  7 姓名7 部门")));
}

void TestAIFaceManager::newCallClearsTheKnownFaces()
{
    _connect();
    _report(faceReport(2, {1}));
    _fire([](IKorvSDKCallbacks& callbacks) { callbacks.onCallStateChanged(callState(1)); });

    // Outside a call a report is only logged.
    m_sdk.clearRequests();
    _report(faceReport(2, {5}));
    // The single line gives the number of details, 1, and none of the per-face lines follow it.
    QCOMPARE(_logLines(), QStringList{"UI AIFaceManager::onRecvFaceInfo 1"});

    _connect();
    _report(faceReport(2, {2}));
    // Face 5 is missing because it came between calls, and face 1 is missing from the second list
    // because the new call started empty.
    QCOMPARE(m_signals->entries.filter(QStringLiteral("faces:")),
             (QStringList{"faces:1=姓名1", "faces:2=姓名2"}));
}

void TestAIFaceManager::reportWithoutDetailsListsNothing()
{
    _connect();
    _report(faceReport(2, {}));
    // Compares the whole log: the report is drawn as type 2 with no faces entry after it, and
    // connecting added no entry either.
    QCOMPARE(m_signals->entries, QStringList{"face:2"});
    QVERIFY(m_statistics.isEmpty());
}

void TestAIFaceManager::displayMode()
{
    // The mode is -1 until notiFDMode() is first called. Neither permission nor a call is needed
    // to change it.
    QCOMPARE(m_manager->getFdMode(), -1);
    QSignalSpy modes(m_manager.get(), &AIFaceManager::sigFDMode);
    m_manager->notiFDMode(3);
    QCOMPARE(m_manager->getFdMode(), 3);
    QCOMPARE(modes.count(), 1);
    QCOMPARE(modes.at(0).at(0).toInt(), 3);
    QVERIFY(_logLines().contains(QStringLiteral("UI Face => notiFDMode 3")));
}

ZK_TEST_MAIN(TestAIFaceManager)
#include "tst_aifacemanager.moc"
