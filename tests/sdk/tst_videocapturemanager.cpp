/*
 * Checks how the video capture manager reacts when cameras appear, vanish or are picked by the
 * user, and which camera requests reach the SDK as a result. A fake SDK supplies the camera list
 * and records the requests, with the adaptor singleton between it and the manager. A typical test
 * builds the manager on a text such as "A/Front;B/Rear", sets the camera state, clears the
 * recorded requests and changes the list. It then compares the requests in order and the list with
 * its selection mark. Adaptor and cache outlive a single test, so init() resets what the tests
 * depend on.
 */
#include "FakeDeviceSdk.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/VideoCaptureManager.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace KorvSDK;
using ZkTest::FakeDeviceSdk;
using ZkTest::FakeKorvSdk;

namespace {

KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

// "id/name;…"
QList<FakeDeviceSdk::Device> cameras(const QString& text)
{
    QList<FakeDeviceSdk::Device> list;
    // Empty parts are skipped, so an empty text gives an empty list, which is how a test unplugs
    // all cameras.
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        FakeDeviceSdk::Device device;
        device.id = item.section(QLatin1Char('/'), 0, 0).toUtf8();
        // Without a slash the name stays empty, and anything after a second slash is dropped.
        device.name = item.section(QLatin1Char('/'), 1, 1).toUtf8();
        list << device;
    }
    return list;
}

// "id*" for the selected camera, "id" for the others.
QString shown(const QList<ZkVideoCapture>& list)
{
    QStringList items;
    // The list order is kept, so "A B*" checks positions as well as the mark, and a text without a
    // star means that no camera is selected.
    for (const ZkVideoCapture& camera : list)
        items << camera.deviceId + (camera.selected ? QStringLiteral("*") : QString());
    return items.join(QLatin1Char(' '));
}

} // namespace

// Qt Test calls the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the test of the same name, and init() runs again before each row.
class TestVideoCaptureManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void firstCamerasWithTheCameraClosed();
    void pluggedCameraInAMeetingSwitchesInOrder();
    void twoCamerasPluggedAtOnceSwitchNothing();
    void removalMakesTheFirstCameraCurrent_data();
    void removalMakesTheFirstCameraCurrent();
    void removingEveryCameraSendsNothing();
    void sameCountSwitchesNothing_data();
    void sameCountSwitchesNothing();
    void addedAndRemovedTogetherKeepTheCurrentCamera();
    void previewAloneIsRestartedAsAPreview();
    void userPick_data();
    void userPick();
    void namesAreKeptWhenTheIdMoves();
    void noListIsNoCamera();
    void inCallFollowsTheCallState();

private:
    std::unique_ptr<VideoCaptureManager> _createManager(const QString& devices);
    void _replug(const QString& devices);
    void _setCamera(bool open, bool preview);
    // The camera requests since the last clear: "stop", "mute", "unmute", "choose X", "start".
    QStringList _cameraRequests() const;

    // Declared before the manager so that it outlives it: members are destroyed in reverse order
    // of declaration.
    FakeDeviceSdk m_sdk;
    std::unique_ptr<VideoCaptureManager> m_manager;
};

// The fake has to be in place before init() is called on the adaptor. This happens once, so all
// tests here share the same initialised adaptor.
void TestVideoCaptureManager::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(adaptor()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    KorvSdkMetaTypes::registerAll();
}

// The old manager goes first, so it cannot react to the camera being stopped below. The request
// log is cleared last because stopping the camera may itself leave entries in it.
void TestVideoCaptureManager::init()
{
    m_manager.reset();
    // Without this, a name or id stored by an earlier test could satisfy the check of a later one.
    ZkCache::instance()->remove(QStringList{ZkCacheKey::videoDeviceName(), ZkCacheKey::captureVideo()});
    _setCamera(false, false);
    m_sdk.clearRequests();
}

// The list is set before the manager is built because tests read devices() right afterwards with
// no device event in between. The first choice of a camera is therefore already among the recorded
// requests when this returns, until a test clears them.
std::unique_ptr<VideoCaptureManager> TestVideoCaptureManager::_createManager(const QString& devices)
{
    m_sdk.setDevices(ZkMediaDevCamera, cameras(devices));
    return std::make_unique<VideoCaptureManager>();
}

// The list is changed before the event is fired, so whoever reads it in response sees the new
// cameras. The event comes from a foreign thread and its effect may arrive later, so callers wait
// for devicesListUpdated before they check anything.
void TestVideoCaptureManager::_replug(const QString& devices)
{
    m_sdk.setDevices(ZkMediaDevCamera, cameras(devices));
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onDeviceChanged(ZkMediaDevCamera); },
               FakeKorvSdk::Thread::Foreign);
}

// Both are stopped first, so the result depends on the two arguments alone and not on what ran
// before. Stops and starts leave requests of their own, which is why tests clear the log after
// calling this.
void TestVideoCaptureManager::_setCamera(bool open, bool preview)
{
    adaptor()->stopPreview();
    adaptor()->stopCamera();
    if (open)
        adaptor()->startCamera();
    if (preview)
        adaptor()->startPreview();
}

// Turns the recorded slot numbers into words and keeps their order. Requests for other slots are
// left out, so unrelated SDK traffic cannot break a comparison.
QStringList TestVideoCaptureManager::_cameraRequests() const
{
    QStringList requests;
    for (const FakeKorvSdk::Request& request : m_sdk.requests()) {
        if (request.slot == 67)
            requests << QStringLiteral("stop");
        else if (request.slot == 66)
            requests << QStringLiteral("start");
        else if (request.slot == 129)
            requests << (request.arguments.value(0).toBool() ? QStringLiteral("mute")
                                                             : QStringLiteral("unmute"));
        else if (request.slot == 86) {
            // Cameras always go with kind 0, the empty text and false.
            if (request.arguments.mid(0, 1) != QVariantList{0} ||
                request.arguments.mid(2) != QVariantList{QByteArray(""), false})
                requests << QStringLiteral("bad choice");
            // A choice with unexpected arguments leaves two entries, "bad choice" and "choose X",
            // so the comparison with the expected list fails visibly.
            requests << QStringLiteral("choose ") +
                            QString::fromUtf8(request.arguments.value(1).toByteArray());
        }
    }
    return requests;
}

// The first camera of the list becomes current and its name is stored even though the camera is
// closed. "choose A" is the whole traffic: choosing a camera does not start it.
void TestVideoCaptureManager::firstCamerasWithTheCameraClosed()
{
    m_manager = _createManager(QStringLiteral("A/Front Camera;B/USB 摄像头"));
    QCOMPARE(shown(m_manager->devices()), QStringLiteral("A* B"));
    QCOMPARE(_cameraRequests(), QStringList{"choose A"});
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::videoDeviceName()), QStringLiteral("Front Camera"));
    QCOMPARE(m_manager->currentDevice().deviceName, QStringLiteral("Front Camera"));
    QVERIFY(adaptor()->isCameraClosed());
}

// One new camera appearing while the camera runs in a meeting takes over from the current one. The
// lists are compared entry by entry, so the order counts: mute comes before the choice and unmute
// after the start.
void TestVideoCaptureManager::pluggedCameraInAMeetingSwitchesInOrder()
{
    m_manager = _createManager(QStringLiteral("A/Front;B/Rear"));
    // Together with the open camera this brings the mute and unmute around the switch. The removal
    // test leaves it out and the preview test has the camera closed, and both expect just stop,
    // choose and start.
    m_manager->setConfStatus(true);
    _setCamera(true, false);
    m_sdk.clearRequests();
    QSignalSpy updated(m_manager.get(), &VideoCaptureManager::devicesListUpdated);

    _replug(QStringLiteral("A/Front;B/Rear;C/Conference Cam"));
    QTRY_COMPARE(updated.count(), 1);

    QCOMPARE(_cameraRequests(), (QStringList{"stop", "mute", "choose C", "start", "unmute"}));
    QCOMPARE(shown(m_manager->devices()), QStringLiteral("A B C*"));
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::videoDeviceName()), QStringLiteral("Conference Cam"));
    QVERIFY(!adaptor()->isCameraClosed());
}

// With A known, B and C are both new, so there is no single new camera to switch to. The list is
// still refreshed and announced, and A stays selected.
void TestVideoCaptureManager::twoCamerasPluggedAtOnceSwitchNothing()
{
    m_manager = _createManager(QStringLiteral("A/Front"));
    _setCamera(true, false);
    m_sdk.clearRequests();
    QSignalSpy updated(m_manager.get(), &VideoCaptureManager::devicesListUpdated);

    _replug(QStringLiteral("A/Front;B/Rear;C/Conference Cam"));
    QTRY_COMPARE(updated.count(), 1);
    QVERIFY(_cameraRequests().isEmpty());
    QCOMPARE(shown(m_manager->devices()), QStringLiteral("A* B C"));
}

void TestVideoCaptureManager::removalMakesTheFirstCameraCurrent_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("remaining");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("expected");

    // The list shrinks from three to two, so A takes over although B is still plugged in.
    QTest::newRow("another current camera gives way to the first, running")
        << "B" << true << "A/Front;B/Rear" << QStringList{"stop", "choose A", "start"} << "A* B";
    // A closed camera needs no stop or start around the choice, and the change must not open it.
    QTest::newRow("another current camera gives way to the first, closed")
        << "B" << false << "A/Front;B/Rear" << QStringList{"choose A"} << "A* B";
    // Nothing changes: the current camera is put into effect again without a restart.
    QTest::newRow("the first camera stays")
        << "A" << true << "A/Front;B/Rear" << QStringList{"choose A"} << "A* B";
    // Here the current camera itself is gone. The outcome equals the first row, since a removal
    // leads to the first remaining camera either way.
    QTest::newRow("the current camera removed")
        << "C" << true << "A/Front;B/Rear" << QStringList{"stop", "choose A", "start"} << "A* B";
}

// Each row starts from A, B and C, makes one of them current and then takes C away.
void TestVideoCaptureManager::removalMakesTheFirstCameraCurrent()
{
    QFETCH(QString, current);
    QFETCH(bool, running);
    QFETCH(QString, remaining);
    QFETCH(QStringList, requests);
    QFETCH(QString, expected);

    m_manager = _createManager(QStringLiteral("A/Front;B/Rear;C/Conference Cam"));
    m_manager->choseDevice(current, false);
    _setCamera(running, false);
    // The steps above may have stored a name. Removing it proves that the removal writes it again,
    // even in the row where A was current all along.
    ZkCache::instance()->remove(ZkCacheKey::videoDeviceName());
    m_sdk.clearRequests();
    QSignalSpy updated(m_manager.get(), &VideoCaptureManager::devicesListUpdated);

    _replug(remaining);
    QTRY_COMPARE(updated.count(), 1);
    QCOMPARE(_cameraRequests(), requests);
    QCOMPARE(shown(m_manager->devices()), expected);
    // The name stored is the one of the camera in use.
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::videoDeviceName()), QStringLiteral("Front"));
}

// With no camera left there is nothing to choose, so the SDK gets no request, but the empty list
// is still announced.
void TestVideoCaptureManager::removingEveryCameraSendsNothing()
{
    m_manager = _createManager(QStringLiteral("A/Front;B/Rear"));
    m_manager->choseDevice(QStringLiteral("B"), false);
    m_sdk.clearRequests();
    QSignalSpy updated(m_manager.get(), &VideoCaptureManager::devicesListUpdated);

    _replug(QString());
    QTRY_COMPARE(updated.count(), 1);
    QVERIFY(_cameraRequests().isEmpty());
    QVERIFY(m_manager->devices().isEmpty());

    // The next camera to show up is a first camera.
    _replug(QStringLiteral("D/Dock Camera"));
    // The spy keeps counting across both changes, so the second one brings it to 2.
    QTRY_COMPARE(updated.count(), 2);
    // The log was not cleared since the first change, so this also shows that the empty list added
    // nothing later on.
    QCOMPARE(_cameraRequests(), QStringList{"choose D"});
    QCOMPARE(shown(m_manager->devices()), QStringLiteral("D*"));
}

void TestVideoCaptureManager::sameCountSwitchesNothing_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("expected");

    // B is selected and is swapped for C. The count stays at two, so no other camera is chosen,
    // and no entry carries the mark because B is no longer listed.
    QTest::newRow("current camera exchanged: none shown selected") << "B" << "A/Front;C/Conference Cam"
                                                                   << "A C";
    QTest::newRow("another camera exchanged") << "A" << "A/Front;C/Conference Cam" << "A* C";
    // The selection follows the id and not the position: B keeps its mark after moving to the
    // front.
    QTest::newRow("same cameras in another order") << "B" << "B/Rear;A/Front" << "B* A";
}

// Each row replaces two cameras by two, checks that nothing is sent, and then adds a third to find
// out which list the manager compares with.
void TestVideoCaptureManager::sameCountSwitchesNothing()
{
    QFETCH(QString, current);
    QFETCH(QString, after);
    QFETCH(QString, expected);

    m_manager = _createManager(QStringLiteral("A/Front;B/Rear"));
    m_manager->choseDevice(current, true);
    _setCamera(true, false);
    m_sdk.clearRequests();
    QSignalSpy updated(m_manager.get(), &VideoCaptureManager::devicesListUpdated);

    _replug(after);
    QTRY_COMPARE(updated.count(), 1);
    QVERIFY(_cameraRequests().isEmpty());
    QCOMPARE(shown(m_manager->devices()), expected);

    // The previous list was kept: a camera added now is judged against A and B.
    _replug(after + QStringLiteral(";D/Dock Camera"));
    QTRY_COMPARE(updated.count(), 2);
    // Judged against A and B, the list A, C, D has two new cameras and switches nothing, while B,
    // A, D has one and switches to D. Had the list after the first change been taken as the base,
    // D would be the single new camera in all rows.
    const bool oneAdded = !after.contains(QLatin1String("C/"));
    QCOMPARE(_cameraRequests().contains(QStringLiteral("choose D")), oneAdded);
}

// The list grows from two to three, yet C and D are both new. The difference in length alone would
// suggest a single added camera, so the ids have to be compared.
void TestVideoCaptureManager::addedAndRemovedTogetherKeepTheCurrentCamera()
{
    m_manager = _createManager(QStringLiteral("A/Front;B/Rear"));
    _setCamera(true, false);
    m_sdk.clearRequests();
    QSignalSpy updated(m_manager.get(), &VideoCaptureManager::devicesListUpdated);

    // A, the current camera, leaves while three others arrive: two added, nothing switched.
    _replug(QStringLiteral("B/Rear;C/Conference Cam;D/Dock Camera"));
    QTRY_COMPARE(updated.count(), 1);
    QVERIFY(_cameraRequests().isEmpty());
    // A was selected and is gone, and no other camera took its place, so no entry is marked.
    QCOMPARE(shown(m_manager->devices()), QStringLiteral("B C D"));
}

// A running preview also counts as video to restart when a camera is plugged in, even though the
// camera proper is closed.
void TestVideoCaptureManager::previewAloneIsRestartedAsAPreview()
{
    m_manager = _createManager(QStringLiteral("A/Front"));
    m_manager->setConfStatus(true);
    _setCamera(false, true);
    m_sdk.clearRequests();
    QSignalSpy updated(m_manager.get(), &VideoCaptureManager::devicesListUpdated);

    _replug(QStringLiteral("A/Front;B/Rear"));
    QTRY_COMPARE(updated.count(), 1);
    // The preview switches, the user's camera stays off and the video is not unmuted.
    QCOMPARE(_cameraRequests(), (QStringList{"stop", "choose B", "start"}));
    // The start request above belongs to the preview, so the adaptor must still report the camera
    // as closed after the switch.
    QVERIFY(adaptor()->isCameraClosed());
    QVERIFY(adaptor()->isInPreview());
}

void TestVideoCaptureManager::userPick_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("inMeeting");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("stored");

    QTest::newRow("settings page") << "B" << false << QStringList{"stop", "choose B", "start"} << "A B*"
                                   << "B";
    QTest::newRow("meeting dialog") << "B" << true
                                    << QStringList{"stop", "mute", "choose B", "start", "unmute"} << "A B*"
                                    << "B";
    // Picking the current camera again is no change: no request is sent and nothing is stored.
    QTest::newRow("the selected camera") << "A" << true << QStringList{} << "A* B"
                                         << "";
    // An id that is not in the list clears the mark without a request, so the camera in use goes
    // on running.
    QTest::newRow("an unknown camera deselects all") << "Z" << true << QStringList{} << "A B"
                                                     << "";
    // An empty id is ignored and A keeps its mark, unlike an unknown id.
    QTest::newRow("no camera") << "" << true << QStringList{} << "A* B"
                               << "";
}

// The camera is open in all rows, so a real change shows up as a restart. inMeeting is passed with
// the pick itself and decides whether the video is muted around it.
void TestVideoCaptureManager::userPick()
{
    QFETCH(QString, id);
    QFETCH(bool, inMeeting);
    QFETCH(QStringList, requests);
    QFETCH(QString, expected);
    QFETCH(QString, stored);

    m_manager = _createManager(QStringLiteral("A/Front;B/Rear"));
    _setCamera(true, false);
    m_sdk.clearRequests();
    QSignalSpy updated(m_manager.get(), &VideoCaptureManager::devicesListUpdated);

    m_manager->choseDevice(id, inMeeting);
    QCOMPARE(_cameraRequests(), requests);
    QCOMPARE(shown(m_manager->devices()), expected);
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::captureVideo()), stored);
    // A pick changes the selection but not the set of cameras, so the list signal stays silent.
    QCOMPARE(updated.count(), 0);
}

void TestVideoCaptureManager::namesAreKeptWhenTheIdMoves()
{
    // A removal that leaves the current camera first stores its name again:
    // the name must be the one of that camera, however it became current.
    m_manager = _createManager(QStringLiteral("A/Front;B/Rear"));
    QSignalSpy updated(m_manager.get(), &VideoCaptureManager::devicesListUpdated);

    // Picked by the user.
    m_manager->choseDevice(QStringLiteral("B"), false);
    // Clearing the name that the pick may have stored leaves the removal below as its only source.
    ZkCache::instance()->remove(ZkCacheKey::videoDeviceName());
    _replug(QStringLiteral("B/Rear"));
    QTRY_COMPARE(updated.count(), 1);
    QCOMPARE(shown(m_manager->devices()), QStringLiteral("B*"));
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::videoDeviceName()), QStringLiteral("Rear"));

    // Plugged in.
    _replug(QStringLiteral("B/Rear;C/Conference Cam"));
    QTRY_COMPARE(updated.count(), 2);
    ZkCache::instance()->remove(ZkCacheKey::videoDeviceName());
    // B leaves and C is now the first camera. The stored name must be C's and not that of B, which
    // was current before.
    _replug(QStringLiteral("C/Conference Cam"));
    QTRY_COMPARE(updated.count(), 3);
    QCOMPARE(shown(m_manager->devices()), QStringLiteral("C*"));
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::videoDeviceName()), QStringLiteral("Conference Cam"));
}

// The manager is built directly, because _createManager() would first give the fake a list.
void TestVideoCaptureManager::noListIsNoCamera()
{
    m_sdk.setNoList(ZkMediaDevCamera);
    m_manager = std::make_unique<VideoCaptureManager>();
    QVERIFY(m_manager->devices().isEmpty());
    QVERIFY(_cameraRequests().isEmpty());
}

// The event comes from a foreign thread, so the state is polled with QTRY_VERIFY and not read at
// once.
void TestVideoCaptureManager::inCallFollowsTheCallState()
{
    m_manager = _createManager(QStringLiteral("A/Front"));
    QVERIFY(!m_manager->isInCall());
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkCallStateInfo info;
            info.callState = 0;
            callbacks.onCallStateChanged(info);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_VERIFY(m_manager->isInCall());
}

// The moc include after this line is needed because the Q_OBJECT class is defined in this source
// file and not in a header.
ZK_TEST_MAIN(TestVideoCaptureManager)
#include "tst_videocapturemanager.moc"
