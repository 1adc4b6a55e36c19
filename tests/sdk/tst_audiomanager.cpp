/*
 * Runs the AudioManager against a fake device SDK and checks what it sends, stores, lists and
 * announces. A case sets the SDK's device lists and the remembered name in ZkCache, creates a
 * manager, whose init reads both, and then acts through chooseDev or a device notice fired from a
 * foreign thread. Results are read back from the fake's recorded requests, the cache, getDevsList
 * and the signals gathered in Announcements. The cached names, the device lists and the static
 * s_inited flag outlive a case, so they are reset before the next manager is made.
 */
#include "FakeDeviceSdk.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/AudioManager.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace KorvSDK;
using ZkTest::FakeDeviceSdk;
using ZkTest::FakeKorvSdk;

namespace {

// Numbers under which the fake files a recorded call. requests() takes one to narrow the record,
// and request.slot lets a case skip list reads and log lines.
const int ChooseDevSlot = 86;
const int GetDevListSlot = 85;
const int StartAudioCaptureSlot = 77;
const int LogSlot = 138;
const QString SystemDefault = QStringLiteral("System Default");

// "id/name/flags;…": flag s selected, d system default.
QList<FakeDeviceSdk::Device> devices(const QString& text)
{
    // "a/Speakers/sd;b/HDMI/" gives two devices: a with both flags, b with none. An empty text
    // gives an empty list, because empty items are skipped.
    QList<FakeDeviceSdk::Device> list;
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char('/'));
        FakeDeviceSdk::Device device;
        device.id = parts.value(0).toUtf8();
        device.name = parts.value(1).toUtf8();
        device.selected = parts.value(2).contains(QLatin1Char('s'));
        device.systemDefault = parts.value(2).contains(QLatin1Char('d'));
        list << device;
    }
    return list;
}

// One character per list entry: 1 selected, 0 not.
QString selection(const QList<ZkMediaDevInfo>& list)
{
    QString flags;
    for (const ZkMediaDevInfo& device : list)
        flags += device.selected ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

QStringList names(const QList<ZkMediaDevInfo>& list)
{
    QStringList result;
    for (const ZkMediaDevInfo& device : list)
        result << QString::fromUtf8(device.deviceName);
    return result;
}

QString cacheKey(ZkMediaDevType type)
{
    return type == ZkMediaDevSpeaker ? ZkCacheKey::audioPlayName() : ZkCacheKey::audioCaptureName();
}

// What a manager announced, in order. The list signals pass references, which
// a QSignalSpy cannot keep.
struct Announcements
{
    QStringList order;
    QList<QList<ZkMediaDevInfo>> lists;
    QList<int> listKinds;
    QList<ZkMediaDevInfo> meetingDevices;
    QList<int> meetingArraySizes;

    // The lambdas write through this, so the object has to stay in place and alive while the
    // manager may still emit. The cases call this after init, so the counts cover later changes.
    void follow(AudioManager* manager, QObject* context)
    {
        QObject::connect(
            manager, &AudioManager::sigDeviceChangedForMeeting, context,
            [this](const ZkMediaDevType&, const ZkMediaDevInfo& device, ZkArray<ZkMediaDevInfo>& devs) {
                order << QStringLiteral("meeting");
                meetingDevices << device;
                meetingArraySizes << devs.size();
            });
        // Appending copies the list, so what was collected does not change when the manager
        // replaces its own.
        QObject::connect(manager, &AudioManager::sigdeviceChanged, context,
                         [this](const ZkMediaDevType& type, QList<ZkMediaDevInfo>& devs) {
                             order << QStringLiteral("list");
                             listKinds << int(type);
                             lists << devs;
                         });
    }
};

} // namespace

// Qt Test calls the private slots in the order declared, with init before each test function and
// data row. Cases share the fake, but each makes its own manager.
class TestAudioManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void startUp_data();
    void startUp();
    void choice_data();
    void choice();
    void choiceOfTheRememberedEntryChangesNothing();
    void choiceOfAnotherKindChangesNothing();
    void initRunsOnceInTheProcess();
    void sameNameTwiceIsSelectedTwiceAfterAChoice();

    void noticesAreDebouncedPerKind();
    void unpluggingTheRememberedDeviceFallsBackToTheSystemDefault();
    void unpluggingAnotherDeviceKeepsTheRememberedOne();
    void systemDefaultFollowsTheSdkOnAChange();
    void emptyListAfterAChangeKeepsEverything();
    void namesOutliveTheSdkList();
    void volumeNoticeIsPassedOn();
    void volumesAreTruncated();

private:
    std::unique_ptr<AudioManager> _createManager();
    void _notify(ZkMediaDevType type);
    QList<QVariantList> _chosen() const;

    FakeDeviceSdk m_sdk;
};

// The fake is installed first so that the adaptor's init already runs against it. Types are
// registered before a case fires a callback, because Qt can queue an argument to another thread
// only if it knows its type.
void TestAudioManager::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    KorvSdkMetaTypes::registerAll();
}

// Gives a case a known start: nothing remembered, and two devices per kind, the first both
// selected and system default. Clearing the requests comes last to drop whatever the set-up
// caused.
void TestAudioManager::init()
{
    ZkCache::instance()->remove(QStringList{ZkCacheKey::audioPlayName(), ZkCacheKey::audioCaptureName()});
    m_sdk.setDevices(ZkMediaDevSpeaker, devices("spk-1/Speakers/sd;spk-2/USB 耳机/"));
    m_sdk.setDevices(ZkMediaDevMicrophone, devices("mic-1/Built-in Mic/sd;mic-2/USB 麦克风/"));
    m_sdk.clearRequests();
}

// Hands the caller a manager that has already run init. Remembered names and device lists must be
// set before this call; a device list set later reaches the manager through a notice.
std::unique_ptr<AudioManager> TestAudioManager::_createManager()
{
    // Each case stands for a fresh process: the once-only flag starts clear.
    AudioManager::s_inited = false;
    auto manager = std::make_unique<AudioManager>();
    manager->init();
    return manager;
}

// The manager reads the list after a delay, not within this call, so cases wait with the QTRY
// macros before they look at results.
void TestAudioManager::_notify(ZkMediaDevType type)
{
    // As the SDK reports it: from a thread of its own.
    m_sdk.fire([type](IKorvSDKCallbacks& callbacks) { callbacks.onDeviceChanged(type); },
               FakeKorvSdk::Thread::Foreign);
}

// Argument lists of the recorded chooseDev calls in order: kind, device id, an empty byte string,
// and a flag that is true when a microphone was picked through chooseDev.
QList<QVariantList> TestAudioManager::_chosen() const
{
    QList<QVariantList> chosen;
    for (const FakeKorvSdk::Request& request : m_sdk.requests(ChooseDevSlot))
        chosen << request.arguments;
    return chosen;
}

// Expected selections are one character longer than the SDK's list, since the system default entry
// comes first: three devices give four characters, and an SDK without devices gives just "1".
void TestAudioManager::startUp_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("sdkDevices");
    QTest::addColumn<bool>("sdkHasNoList");
    QTest::addColumn<QString>("expectedSelection");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("expectedChosenId"); // empty: nothing sent

    const QString speakers = QStringLiteral("s1/Speakers/sd;s2/Headset/;s3/HDMI/");
    for (int kind : {int(ZkMediaDevSpeaker), int(ZkMediaDevMicrophone)}) {
        const char* prefix = kind == ZkMediaDevSpeaker ? "speaker: " : "mic: ";
        QTest::addRow("%snothing stored falls back and stores it", prefix)
            << kind << false << QString() << speakers << false << "1000" << SystemDefault << QString();
        QTest::addRow("%ssystem default remembered", prefix)
            << kind << true << SystemDefault << speakers << false << "1000" << SystemDefault << QString();
        // The SDK has s1 selected while the cache says HDMI. The remembered name wins: entry 3 is
        // marked and its id s3 is sent.
        QTest::addRow("%sremembered device not selected by the SDK is sent", prefix)
            << kind << true << "HDMI" << speakers << false << "0001"
            << "HDMI"
            << "s3";
        QTest::addRow("%sremembered device already selected", prefix)
            << kind << true << "Speakers" << speakers << false << "0100"
            << "Speakers" << QString();
        // A name that matches no device is replaced in the cache by the system default; at
        // start-up nothing is sent for that.
        QTest::addRow("%sremembered device gone", prefix)
            << kind << true << "Old USB" << speakers << false << "1000" << SystemDefault << QString();
        // Names are matched, not ids, so a and c both fit. The last match is taken: entry 3 is
        // marked, and c is sent although its namesake a is already selected.
        QTest::addRow("%ssame name twice: the later counts", prefix)
            << kind << true << "Twin"
            << "a/Twin/s;b/Other/;c/Twin/" << false << "0001"
            << "Twin"
            << "c";
        QTest::addRow("%sno list from the SDK", prefix)
            << kind << true << "Headset" << QString() << true << "1" << SystemDefault << QString();
        QTest::addRow("%sempty list", prefix)
            << kind << true << "Headset" << QString() << false << "1" << SystemDefault << QString();
    }
}

void TestAudioManager::startUp()
{
    QFETCH(int, kind);
    QFETCH(bool, stored);
    QFETCH(QString, storedName);
    QFETCH(QString, sdkDevices);
    QFETCH(bool, sdkHasNoList);
    QFETCH(QString, expectedSelection);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedChosenId);

    const auto type = ZkMediaDevType(kind);
    if (stored)
        ZkCache::instance()->set(storedName, cacheKey(type));
    if (sdkHasNoList)
        m_sdk.setNoList(type);
    else
        m_sdk.setDevices(type, devices(sdkDevices));
    m_sdk.clearRequests();

    const auto manager = _createManager();
    const QList<ZkMediaDevInfo> list = manager->getDevsList(type);
    QCOMPARE(selection(list), expectedSelection);
    // The leading entry is the manager's own, with the fixed id 999, and is there even when the
    // SDK gives no devices.
    QCOMPARE(QString::fromUtf8(list.first().deviceId), QStringLiteral("999"));
    QCOMPARE(QString::fromUtf8(list.first().deviceName), SystemDefault);
    QCOMPARE(ZkCache::instance()->getString(cacheKey(type)), expectedName);

    // Only this kind's device may be sent, with flag false; capture is not restarted.
    QList<QVariantList> expected;
    if (!expectedChosenId.isEmpty())
        expected << QVariantList{kind, expectedChosenId.toUtf8(), QByteArray(""), false};
    // Start-up handles the other kind as well, so its requests are filtered out by their first
    // argument.
    QList<QVariantList> chosen;
    for (const QVariantList& arguments : _chosen()) {
        if (arguments.value(0).toInt() == kind)
            chosen << arguments;
    }
    QCOMPARE(chosen, expected);
    QVERIFY(m_sdk.requests(StartAudioCaptureSlot).isEmpty());
}

void TestAudioManager::choice_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sdkDevices");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QByteArray>("expectedId");
    QTest::addColumn<QString>("expectedSelection");

    // Selected and default sit on different devices, a and b. Expecting b for the system default
    // shows that the default flag decides, not the selected one.
    const QString withDefault = QStringLiteral("a/Speakers/s;b/Headset/d;c/HDMI/");
    const QString withoutDefault = QStringLiteral("a/Speakers/s;b/Headset/;c/HDMI/");
    for (int kind : {int(ZkMediaDevSpeaker), int(ZkMediaDevMicrophone)}) {
        const char* prefix = kind == ZkMediaDevSpeaker ? "speaker: " : "mic: ";
        QTest::addRow("%sa device", prefix)
            << kind << withDefault << 3 << "HDMI" << QByteArray("c") << "0001";
        QTest::addRow("%ssystem default sends the SDK's default", prefix)
            << kind << withDefault << 0 << SystemDefault << QByteArray("b") << "1000";
        // Device a is selected, but that does not make it stand in for the missing default; entry
        // 0 is still marked and remembered.
        QTest::addRow("%ssystem default without one sends an empty id", prefix)
            << kind << withoutDefault << 0 << SystemDefault << QByteArray("") << "1000";
    }
}

void TestAudioManager::choice()
{
    QFETCH(int, kind);
    QFETCH(QString, sdkDevices);
    QFETCH(int, index);
    QFETCH(QString, expectedName);
    QFETCH(QByteArray, expectedId);
    QFETCH(QString, expectedSelection);

    const auto type = ZkMediaDevType(kind);
    // Start from a remembered device, so that every choice is a change.
    ZkCache::instance()->set(QStringLiteral("Speakers"), cacheKey(type));
    m_sdk.setDevices(type, devices(sdkDevices));
    const auto manager = _createManager();
    m_sdk.clearRequests();
    Announcements announced;
    announced.follow(manager.get(), this);

    // The index counts entries of getDevsList, with the system default at 0, so 3 means HDMI, id
    // c.
    manager->chooseDev(type, index);

    QCOMPARE(ZkCache::instance()->getString(cacheKey(type)), expectedName);
    QCOMPARE(selection(manager->getDevsList(type)), expectedSelection);
    // A choice made through chooseDev is not announced back; the two signals report changes that
    // come from the SDK.
    QVERIFY(announced.order.isEmpty());
    // Microphones: flag true, then capture restarts. Speakers: flag false and nothing else.
    const bool microphone = type == ZkMediaDevMicrophone;
    QList<QByteArray> order;
    for (const FakeKorvSdk::Request& request : m_sdk.requests()) {
        if (request.slot != GetDevListSlot && request.slot != LogSlot)
            order << request.name;
    }
    const QList<QByteArray> expectedOrder =
        microphone ? QList<QByteArray>{"chooseDev", "startAudioCapture"} : QList<QByteArray>{"chooseDev"};
    QCOMPARE(order, expectedOrder);
    QCOMPARE(_chosen().value(0), (QVariantList{kind, expectedId, QByteArray(""), microphone}));
}

// Entry 1 is Speakers, the name already in the cache, so nothing is sent. The name must be stored
// before the manager starts, or the same choice would count as a change.
void TestAudioManager::choiceOfTheRememberedEntryChangesNothing()
{
    ZkCache::instance()->set(QStringLiteral("Speakers"), ZkCacheKey::audioPlayName());
    const auto manager = _createManager();
    m_sdk.clearRequests();
    manager->chooseDev(ZkMediaDevSpeaker, 1);
    QVERIFY(_chosen().isEmpty());
    QCOMPARE(selection(manager->getDevsList(ZkMediaDevSpeaker)), QStringLiteral("010"));
}

// Nothing was remembered, so start-up stored the system default. A kind outside the manager's two
// must leave that, the speaker list and the SDK's devices alone; log calls are still allowed.
void TestAudioManager::choiceOfAnotherKindChangesNothing()
{
    const auto manager = _createManager();
    m_sdk.clearRequests();
    // Cameras are not this manager's.
    manager->chooseDev(ZkMediaDevCamera, 1);
    manager->chooseDev(ZkMediaDevType(7), 1);
    for (const FakeKorvSdk::Request& request : m_sdk.requests())
        QCOMPARE(request.slot, LogSlot);
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::audioPlayName()), SystemDefault);
    QCOMPARE(selection(manager->getDevsList(ZkMediaDevSpeaker)), QStringLiteral("100"));
    QVERIFY(manager->getDevsList(ZkMediaDevCamera).isEmpty());
}

// init logs the flag it found and, once it has run, neither reads the lists
// again nor connects a second time.
void TestAudioManager::initRunsOnceInTheProcess()
{
    m_sdk.clearRequests();
    const auto manager = _createManager();
    const auto logLines = [this] {
        QStringList lines;
        for (const FakeKorvSdk::Request& request : m_sdk.requests(LogSlot))
            lines << QString::fromUtf8(request.arguments.value(0).toByteArray());
        return lines;
    };
    QVERIFY2(logLines().contains(QStringLiteral("UI Audio: init bInited:0")), qPrintable(logLines().join('\n')));
    m_sdk.clearRequests();
    // The second call finds the static flag set. Comparing the whole list shows that it logs
    // exactly one line.
    manager->init();
    QCOMPARE(logLines(), QStringList{QStringLiteral("UI Audio: init bInited:1")});
    QVERIFY(m_sdk.requests(GetDevListSlot).isEmpty());
}

// Counterpart of the start-up row with the same devices, where the last match alone is marked and
// the result is "0001". After a choice marking goes by name, so picking entry 1 marks entry 3 as
// well.
void TestAudioManager::sameNameTwiceIsSelectedTwiceAfterAChoice()
{
    m_sdk.setDevices(ZkMediaDevSpeaker, devices("a/Twin/s;b/Other/;c/Twin/"));
    const auto manager = _createManager();
    manager->chooseDev(ZkMediaDevSpeaker, 1);
    QCOMPARE(selection(manager->getDevsList(ZkMediaDevSpeaker)), QStringLiteral("0101"));
}

void TestAudioManager::noticesAreDebouncedPerKind()
{
    const auto manager = _createManager();
    Announcements announced;
    announced.follow(manager.get(), this);
    m_sdk.clearRequests();
    const auto reads = [this](ZkMediaDevType type) {
        int count = 0;
        for (const FakeKorvSdk::Request& request : m_sdk.requests(GetDevListSlot))
            count += request.arguments.value(0).toInt() == type ? 1 : 0;
        return count;
    };

    // Notices in a burst: each kind is read once, after its own last notice.
    _notify(ZkMediaDevSpeaker);
    _notify(ZkMediaDevSpeaker);
    _notify(ZkMediaDevMicrophone);
    _notify(ZkMediaDevSpeaker);
    _notify(ZkMediaDevCamera); // not this manager's

    QTRY_COMPARE_WITH_TIMEOUT(reads(ZkMediaDevSpeaker), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(reads(ZkMediaDevMicrophone), 1, 5000);
    // The waits above end as soon as one read is seen, so a surplus read could still be pending.
    // Another 300 ms gives it time to show up before the counts are checked again.
    QTest::qWait(300);
    QCOMPARE(reads(ZkMediaDevSpeaker), 1);
    QCOMPARE(reads(ZkMediaDevMicrophone), 1);
    QCOMPARE(reads(ZkMediaDevCamera), 0);
    // The order follows each kind's last notice: the microphone's came third, the speaker's
    // fourth. Repeated speaker notices put off the speaker's read without holding up the
    // microphone's.
    QCOMPARE(announced.listKinds, (QList<int>{ZkMediaDevMicrophone, ZkMediaDevSpeaker}));
}

// Start-up marks entry 2, the headset. When it vanishes, the manager stores the system default,
// sends the SDK a device and emits the meeting signal before the list signal. The old name is then
// gone from the cache, which is why a returning headset is not picked up again.
void TestAudioManager::unpluggingTheRememberedDeviceFallsBackToTheSystemDefault()
{
    ZkCache::instance()->set(QStringLiteral("USB 耳机"), ZkCacheKey::audioPlayName());
    const auto manager = _createManager();
    QCOMPARE(selection(manager->getDevsList(ZkMediaDevSpeaker)), QStringLiteral("001"));
    Announcements announced;
    announced.follow(manager.get(), this);
    m_sdk.clearRequests();

    // The headset is pulled; the SDK has moved to the HDMI output.
    m_sdk.setDevices(ZkMediaDevSpeaker, devices("spk-1/Speakers/d;spk-3/HDMI/s"));
    _notify(ZkMediaDevSpeaker);
    QTRY_COMPARE_WITH_TIMEOUT(announced.lists.size(), 1, 5000);

    QCOMPARE(announced.order, (QStringList{"meeting", "list"}));
    // The id sent is spk-3, the device the SDK has selected, and not spk-1, which carries the
    // default flag.
    QCOMPARE(_chosen(),
             (QList<QVariantList>{{int(ZkMediaDevSpeaker), QByteArray("spk-3"), QByteArray(""), false}}));
    QCOMPARE(QString::fromUtf8(announced.meetingDevices.first().deviceId), QStringLiteral("spk-3"));
    // Two is the number of SDK devices: the array for the meeting leaves out the system default
    // entry, while getDevsList has three entries.
    QCOMPARE(announced.meetingArraySizes.first(), 2);
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::audioPlayName()), SystemDefault);
    QCOMPARE(selection(manager->getDevsList(ZkMediaDevSpeaker)), QStringLiteral("100"));

    // It stays "System Default" when the headset comes back.
    m_sdk.setDevices(ZkMediaDevSpeaker, devices("spk-1/Speakers/d;spk-2/USB 耳机/s;spk-3/HDMI/"));
    _notify(ZkMediaDevSpeaker);
    QTRY_COMPARE_WITH_TIMEOUT(announced.lists.size(), 2, 5000);
    QCOMPARE(announced.meetingDevices.size(), 2);
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::audioPlayName()), SystemDefault);
    QCOMPARE(selection(manager->getDevsList(ZkMediaDevSpeaker)), QStringLiteral("1000"));
}

// mic-2 vanishes while the remembered Webcam Mic stays. The list is renewed and announced, but no
// device is sent and the meeting signal is not emitted, as the remembered name still matches.
void TestAudioManager::unpluggingAnotherDeviceKeepsTheRememberedOne()
{
    m_sdk.setDevices(ZkMediaDevMicrophone,
                     devices("mic-1/Built-in Mic/sd;mic-2/USB 麦克风/;mic-3/Webcam Mic/"));
    ZkCache::instance()->set(QStringLiteral("Webcam Mic"), ZkCacheKey::audioCaptureName());
    const auto manager = _createManager();
    Announcements announced;
    announced.follow(manager.get(), this);
    m_sdk.clearRequests();

    m_sdk.setDevices(ZkMediaDevMicrophone, devices("mic-1/Built-in Mic/d;mic-3/Webcam Mic/s"));
    _notify(ZkMediaDevMicrophone);
    QTRY_COMPARE_WITH_TIMEOUT(announced.lists.size(), 1, 5000);

    QCOMPARE(announced.order, QStringList{"list"});
    QCOMPARE(announced.listKinds.first(), int(ZkMediaDevMicrophone));
    // Entries keep the SDK's order behind the system default, so the webcam moves from index 3 to
    // 2 and its mark moves with it.
    QCOMPARE(names(announced.lists.first()), (QStringList{SystemDefault, "Built-in Mic", "Webcam Mic"}));
    QCOMPARE(selection(announced.lists.first()), QStringLiteral("001"));
    QCOMPARE(selection(manager->getDevsList(ZkMediaDevMicrophone)), QStringLiteral("001"));
    QVERIFY(_chosen().isEmpty());
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::audioCaptureName()), QStringLiteral("Webcam Mic"));
}

void TestAudioManager::systemDefaultFollowsTheSdkOnAChange()
{
    ZkCache::instance()->set(SystemDefault, ZkCacheKey::audioPlayName());
    const auto manager = _createManager();
    Announcements announced;
    announced.follow(manager.get(), this);
    m_sdk.clearRequests();

    // A new headset becomes the system default: the later flagged device counts.
    m_sdk.setDevices(ZkMediaDevSpeaker, devices("spk-1/Speakers/sd;spk-2/USB 耳机/;spk-4/Bluetooth/d"));
    _notify(ZkMediaDevSpeaker);
    QTRY_COMPARE_WITH_TIMEOUT(announced.lists.size(), 1, 5000);
    // spk-1 and spk-4 both carry the default flag. The last one in the list is taken, so spk-4
    // goes out although the SDK still has spk-1 selected.
    QCOMPARE(_chosen(),
             (QList<QVariantList>{{int(ZkMediaDevSpeaker), QByteArray("spk-4"), QByteArray(""), false}}));
    QCOMPARE(announced.order, (QStringList{"meeting", "list"}));
    QCOMPARE(QString::fromUtf8(announced.meetingDevices.first().deviceName), QStringLiteral("Bluetooth"));
    QCOMPARE(announced.meetingArraySizes.first(), 3);
    QCOMPARE(selection(manager->getDevsList(ZkMediaDevSpeaker)), QStringLiteral("1000"));

    // No device carries the flag: an empty id, never a missing one.
    m_sdk.setDevices(ZkMediaDevSpeaker, devices("spk-1/Speakers/s"));
    _notify(ZkMediaDevSpeaker);
    QTRY_COMPARE_WITH_TIMEOUT(announced.lists.size(), 2, 5000);
    // spk-1 is selected but not default, so it is not sent in place of the missing default.
    QCOMPARE(_chosen().last(), (QVariantList{int(ZkMediaDevSpeaker), QByteArray(""), QByteArray(""), false}));
}

// The speaker gets an empty list and the microphone none at all, and neither replaces what the
// manager knows. For the speaker, the old entries, the mark on the headset and the remembered name
// are checked to survive.
void TestAudioManager::emptyListAfterAChangeKeepsEverything()
{
    ZkCache::instance()->set(QStringLiteral("USB 耳机"), ZkCacheKey::audioPlayName());
    const auto manager = _createManager();
    Announcements announced;
    announced.follow(manager.get(), this);
    m_sdk.clearRequests();

    m_sdk.setDevices(ZkMediaDevSpeaker, {});
    _notify(ZkMediaDevSpeaker);
    m_sdk.setNoList(ZkMediaDevMicrophone);
    _notify(ZkMediaDevMicrophone);
    // One read per kind has to be seen first; otherwise the checks for silence would pass simply
    // because the delay had not run out.
    QTRY_COMPARE_WITH_TIMEOUT(m_sdk.requests(GetDevListSlot).size(), 2, 5000);
    QTest::qWait(100);

    QVERIFY(announced.order.isEmpty());
    QVERIFY(_chosen().isEmpty());
    QCOMPARE(names(manager->getDevsList(ZkMediaDevSpeaker)),
             (QStringList{SystemDefault, "Speakers", "USB 耳机"}));
    QCOMPARE(selection(manager->getDevsList(ZkMediaDevSpeaker)), QStringLiteral("001"));
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::audioPlayName()), QStringLiteral("USB 耳机"));
}

void TestAudioManager::namesOutliveTheSdkList()
{
    const auto manager = _createManager();
    const QList<ZkMediaDevInfo> kept = manager->getDevsList(ZkMediaDevMicrophone);
    Announcements announced;
    announced.follow(manager.get(), this);

    // The SDK frees and overwrites the texts of the list the manager read.
    m_sdk.setDevices(ZkMediaDevMicrophone, devices("mic-9/Conference Mic/sd"));
    // No notice has been fired yet, so the manager still shows its first list, whose texts must
    // not depend on the SDK's memory.
    const QStringList expected{SystemDefault, "Built-in Mic", "USB 麦克风"};
    QCOMPARE(names(manager->getDevsList(ZkMediaDevMicrophone)), expected);
    QCOMPARE(names(kept), expected);
    QCOMPARE(QString::fromUtf8(kept.at(2).deviceId), QStringLiteral("mic-2"));

    // The previous list is still read (and logged) after the next change.
    _notify(ZkMediaDevMicrophone);
    QTRY_COMPARE_WITH_TIMEOUT(announced.lists.size(), 1, 5000);
    // Replaces the SDK's list again without a notice, so that the announced copy is read after its
    // source is gone.
    m_sdk.setDevices(ZkMediaDevMicrophone, {});
    QCOMPARE(names(announced.lists.first()), (QStringList{SystemDefault, "Conference Mic"}));
    QCOMPARE(names(kept), expected);
}

// These arguments can be kept by a QSignalSpy, unlike the references in the list signals. The
// callback comes from a foreign thread, hence the wait for the count.
void TestAudioManager::volumeNoticeIsPassedOn()
{
    const auto manager = _createManager();
    QSignalSpy volume(manager.get(), &AudioManager::sigAudioVolumeChanged);
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onAudioVolumeChanged(ZkAudioDataType(1), true); },
               FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(volume.count(), 1);
    QCOMPARE(int(volume.first().at(0).value<ZkAudioDataType>()), 1);
    QCOMPARE(volume.first().at(1).toBool(), true);
}

// Fractions are cut towards zero on the way to the SDK: 42.9 becomes 42, and -3.7 becomes -3 where
// rounding down would give -4. Negative values are not clamped.
void TestAudioManager::volumesAreTruncated()
{
    const auto manager = _createManager();
    m_sdk.clearRequests();
    manager->SetSpeakerEndpointVolumeScaler(42.9f);
    manager->SetMicEndpointVolumeScaler(-3.7f);
    // 73 and 76 are the record numbers of the two setters; 72 below is that of the speaker getter.
    QCOMPARE(m_sdk.requests(73).value(0).arguments, QVariantList{42});
    const QList<FakeKorvSdk::Request> mic = m_sdk.requests(76);
    QCOMPARE(mic.size(), 1);
    QCOMPARE(mic.at(0).arguments, QVariantList{-3});

    m_sdk.setIntResult(72, 55);
    QCOMPARE(manager->GetSpeakerEndpointVolumeScaler(), 55.0f);
}

ZK_TEST_MAIN(TestAudioManager)
#include "tst_audiomanager.moc"
