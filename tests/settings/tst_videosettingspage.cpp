/*
 * Drives a VideoSettingsPage over a fake device SDK with two cameras and checks what the page
 * lists, stores and asks of the SDK. The fake is installed once, ahead of the adaptor's
 * initialisation and the sign-in. The cache, the capture manager and the adaptor are process-wide,
 * so init resets the state the tests read and only then builds a fresh page; cleanup takes the
 * page down and leaves the camera closed.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/FakeDeviceSdk.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/VideoCaptureManager.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "sdk/ZkVideoCapture.h"
#include "settings/VideoSettingsPage.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "ui_VideoSettingsPage.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeDeviceSdk;

// The video settings page: its camera list, the camera it opens for the
// preview while shown, mirroring and the camera-off-on-join default.
class TestVideoSettingsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void entryText_data();
    void entryText();
    void selectedCameraComesFirstWithoutChoosingIt();
    void choosingACameraStoresIt();
    void showingOpensAndHidingClosesTheCamera();
    void mirrorIsStoredAndAsked();
    void cameraOffOnJoinIsStored();

private:
    FakeDeviceSdk m_sdk;
    // A test may delete the page itself; the pointer then reads null and the delete in cleanup
    // does nothing.
    QPointer<VideoSettingsPage> m_page;
};

void TestVideoSettingsPage::initTestCase()
{
    qputenv("ZK_EDITION", "standard");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    FakeDeviceSdk::Device front;
    front.id = "usb-cam_A0";
    front.name = "Front camera";
    FakeDeviceSdk::Device desk;
    desk.id = "usb-cam_B1";
    desk.name = "Desk camera";
    const QList<FakeDeviceSdk::Device> cameras{front, desk};
    // The devices go in before the initialisation and sign-in; the last check stops the run here
    // if both have not reached the capture manager.
    m_sdk.setDevices(ZkMediaDevCamera, cameras);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkTest::signInAs(m_sdk, 55);
    QCOMPARE(VideoCaptureManager::instance()->devices().size(), 2);
}

void TestVideoSettingsPage::init()
{
    ZkCache::instance()->remove(QStringList{ZkCacheKey::videoMirror(), ZkCacheKey::cameraMuteDefault()});
    // The fake lists Desk camera second, so choosing it here gives the ordering test something to
    // reorder.
    VideoCaptureManager::instance()->choseDevice(QStringLiteral("usb-cam_B1"), false);
    // Cleared after the choice above and before the page exists, so the tests count only requests
    // made from the page's construction on.
    m_sdk.clearRequests();
    m_page = new VideoSettingsPage(nullptr);
}

void TestVideoSettingsPage::cleanup()
{
    delete m_page.data();
    if (!KorvSdkAdaptor::getInstance()->isCameraClosed())
        KorvSdkAdaptor::getInstance()->stopCamera();
    // Objects released with deleteLater wait for an event loop, which may not run between tests,
    // so they are destroyed here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The rows fit a label of the id's part before the underscore, an underscore and the id's last
// character: usb-cam_B1 gives usb-cam_1. The name steps in only where that first part is empty.
void TestVideoSettingsPage::entryText_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("no underscore") << "usbcam7" << "Cam" << "usbcam7_7";
    QTest::newRow("starts with _") << "_video0" << "Cam" << "Cam_0";
    // Both sides of the colon match but for spaces, so one is kept, with the space before the
    // colon; from x2 only the 2 survives.
    QTest::newRow("equal sides of :") << "HD Cam : HD Cam_x2" << "Cam" << "HD Cam _2";
    QTest::newRow("unequal sides of :") << "a:b_3" << "Cam" << "a:b_3";
    QTest::newRow("text before (") << "Integrated (USB)_9" << "Cam" << "Integrated_9";
    QTest::newRow("empty id") << "" << "Cam" << "Cam_";
    // The id's first part is shown even where it is a device path.
    QTest::newRow("device path") << "/dev/video2_2" << "USB 摄像头" << "/dev/video2_2";
    QTest::newRow("device path, no name") << "/dev/video0_0" << "" << "/dev/video0_0";
}

void TestVideoSettingsPage::entryText()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, text);
    ZkVideoCapture camera;
    camera.deviceId = id;
    camera.deviceName = name;
    QCOMPARE(VideoSettingsPage::entryText(camera), text);
}

void TestVideoSettingsPage::selectedCameraComesFirstWithoutChoosingIt()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QComboBox* cameras = m_page->form()->cb_camera;
    QCOMPARE(cameras->count(), 2);
    QCOMPARE(cameras->currentIndex(), 0);
    QCOMPARE(cameras->itemText(0), QStringLiteral("usb-cam_1"));
    QCOMPARE(cameras->itemText(1), QStringLiteral("usb-cam_0"));
    // Filling a combo box changes its current index, which could be taken for a user's choice; no
    // switch request may come of it.
    for (const auto& request : m_sdk.requests())
        QVERIFY(request.name != "chooseDev");
}

void TestVideoSettingsPage::choosingACameraStoresIt()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    // Index 1 is Front camera, since the selected Desk camera holds index 0.
    m_page->form()->cb_camera->setCurrentIndex(1);
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::captureVideo()), QStringLiteral("usb-cam_A0"));
    QCOMPARE(ZkCache::instance()->getString(ZkCacheKey::videoDeviceName()), QStringLiteral("Front camera"));
    QCOMPARE(VideoCaptureManager::instance()->currentDevice().deviceId, QStringLiteral("usb-cam_A0"));
    int switches = 0;
    for (const auto& request : m_sdk.requests())
        switches += request.name == "chooseDev" ? 1 : 0;
    QCOMPARE(switches, 1);
}

void TestVideoSettingsPage::showingOpensAndHidingClosesTheCamera()
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    // disconnect returns true only when it broke a connection, so it doubles as a probe for
    // whether the page listens for frames.
    const char* frames = SIGNAL(sigVideoFrameReady(QString, SDKVideoFrameWrapper));
    for (int round = 0; round < 2; ++round) {
        m_page->show();
        QVERIFY(sdk->isCameraClosed() == false);
        QVERIFY(m_page->isRendering());
        m_page->hide();
        QVERIFY(sdk->isCameraClosed());
        QVERIFY(!m_page->isRendering());
        // Hidden, the page takes no frames.
        QVERIFY(!QObject::disconnect(sdk, frames, m_page, nullptr));
    }
    m_page->show();
    QVERIFY(QObject::disconnect(sdk, frames, m_page, nullptr));
    // Destroyed while shown, the page closes the camera.
    delete m_page.data();
    QVERIFY(sdk->isCameraClosed());
}

void TestVideoSettingsPage::mirrorIsStoredAndAsked()
{
    QSignalSpy flips(m_page.data(), &VideoSettingsPage::isFlip);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    QCheckBox* mirror = m_page->form()->check_camera_mirror;
    QVERIFY(!mirror->isChecked());
    // A check box reacts only over its indicator and text, so the click goes near the left edge
    // instead of the default centre.
    QTest::mouseClick(mirror, Qt::LeftButton, {}, QPoint(6, mirror->height() / 2));
    QCOMPARE(flips.size(), 1);
    QCOMPARE(flips.first().first().toBool(), true);
    QVERIFY(ZkCache::instance()->getBool(ZkCacheKey::videoMirror(), false));
    // A page built later shows the stored choice.
    VideoSettingsPage later(nullptr);
    QVERIFY(later.form()->check_camera_mirror->isChecked());
}

void TestVideoSettingsPage::cameraOffOnJoinIsStored()
{
    QCheckBox* off = m_page->form()->checkBox_video;
    // Nothing stored: the camera stays on outside the bank edition.
    QVERIFY(!off->isChecked());
    // Building the page wrote nothing.
    QVERIFY(!ZkCache::instance()->containsKey(ZkCacheKey::cameraMuteDefault()));
    off->setChecked(true);
    // The default passed is the opposite of the expected value, here and below, so a missing key
    // fails the check.
    QVERIFY(ZkCache::instance()->getBool(ZkCacheKey::cameraMuteDefault(), false));
    off->setChecked(false);
    QVERIFY(!ZkCache::instance()->getBool(ZkCacheKey::cameraMuteDefault(), true));
}

ZK_TEST_MAIN(TestVideoSettingsPage)
#include "tst_videosettingspage.moc"
