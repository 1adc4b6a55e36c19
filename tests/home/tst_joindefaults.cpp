#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkJoinDefaults.h"
#include "home/JoinMeetingPage.h"
#include "sdk/FakeDeviceSdk.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "settings/AudioSettingsPage.h"
#include "settings/VideoSettingsPage.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QScopedPointer>
#include <QtTest>

using ZkTest::FakeDeviceSdk;

// The camera-off and muted join defaults: the home window's join boxes and
// the video and audio settings pages show one stored pair, and a change made
// in one of them shows in the others. With nothing stored each reader has its
// own default: the join page true, the settings pages the edition flag (true
// in the bank edition only), every other reader false;
// home.joindefaults_bank runs these cases in that edition.
class TestJoinDefaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nothingStoredShowsEachReadersDefault();
    void aChangeInOneShowsInAll();

private:
    QCheckBox* _box(QWidget* page, const char* name) { return page->findChild<QCheckBox*>(QLatin1String(name)); }

    FakeDeviceSdk m_sdk;
    bool m_bank = false;
    QScopedPointer<JoinMeetingPage> m_join;
    QScopedPointer<VideoSettingsPage> m_video;
    QScopedPointer<AudioSettingsPage> m_audio;
};

void TestJoinDefaults::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("ZK_EDITION"))
        qputenv("ZK_EDITION", "standard");
    m_bank = qgetenv("ZK_EDITION") == "mivo";
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkTest::signInAs(m_sdk, 91);
}

void TestJoinDefaults::init()
{
    ZkCache::instance()->remove(QStringList{ZkCacheKey::cameraMuteDefault(), ZkCacheKey::micMuteDefault()});
    m_join.reset(new JoinMeetingPage(nullptr));
    m_video.reset(new VideoSettingsPage(nullptr));
    m_audio.reset(new AudioSettingsPage(nullptr));
}

void TestJoinDefaults::cleanup()
{
    m_audio.reset();
    m_video.reset();
    m_join.reset();
}

void TestJoinDefaults::nothingStoredShowsEachReadersDefault()
{
    QVERIFY(!ZkJoinDefaults::cameraOff(false));
    QVERIFY(!ZkJoinDefaults::micMuted(false));
    QVERIFY(_box(m_join.data(), "cb_camera")->isChecked());
    QVERIFY(_box(m_join.data(), "cb_mic")->isChecked());
    QCOMPARE(_box(m_video.data(), "checkBox_video")->isChecked(), m_bank);
    QCOMPARE(_box(m_audio.data(), "checkBox_mic")->isChecked(), m_bank);
    // Showing the defaults stores nothing.
    QVERIFY(!ZkCache::instance()->containsKey(ZkCacheKey::cameraMuteDefault()));
    QVERIFY(!ZkCache::instance()->containsKey(ZkCacheKey::micMuteDefault()));
}

void TestJoinDefaults::aChangeInOneShowsInAll()
{
    // Settings -> audio stores its box at once; the join page shows it when the
    // home window reloads the defaults (its menu switches do).
    ZkJoinDefaults::instance()->setMicMuted(true);
    m_audio->reloadAudioDefault();
    _box(m_audio.data(), "checkBox_mic")->click();
    QVERIFY(!ZkJoinDefaults::micMuted(true));
    m_join->loadAVDefaultSetting();
    QVERIFY(!_box(m_join.data(), "cb_mic")->isChecked());

    // The home window's "set as default" saves its boxes; the settings pages
    // show them when they are shown again.
    _box(m_join.data(), "cb_camera")->setChecked(true);
    _box(m_join.data(), "cb_mic")->setChecked(true);
    m_join->onAVDefaultSettingDidChanged(true);
    QVERIFY(ZkJoinDefaults::cameraOff(false));
    QVERIFY(ZkJoinDefaults::micMuted(false));
    m_video->reloadVideoDefault();
    QVERIFY(_box(m_video.data(), "checkBox_video")->isChecked());
    m_audio->reloadAudioDefault();
    QVERIFY(_box(m_audio.data(), "checkBox_mic")->isChecked());

    // A page built later shows what is stored.
    ZkJoinDefaults::instance()->setMicMuted(false);
    AudioSettingsPage later(nullptr);
    QVERIFY(!_box(&later, "checkBox_mic")->isChecked());
}

ZK_TEST_MAIN(TestJoinDefaults)
#include "tst_joindefaults.moc"
