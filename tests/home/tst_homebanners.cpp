/*
 * Reports connection changes, check results and download states to a home window and checks which
 * face its banner shows, if any. Connection changes travel from the fake SDK through the network
 * detector, and _network waits for that report; upgrade events are direct calls on the window,
 * which consults the recording navigator for whether a notice is due, an upgrade is forced and a
 * package is ready. A test therefore sets the navigator's fields before it triggers the event. The
 * SDK and the navigator last for the whole run, while each test gets a new window and a reset
 * navigator.
 */
#include "app/ConfigurationManager.h"
#include "app/ZkNetworkDetector.h"
#include "home/HomeWidget.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/RecordingNavigator.h"
#include "support/TestEnvironment.h"

#include "ui_HomeWidget.h"

#include <QPointer>
#include <QtTest>

using ZkTest::FakeKorvSdk;
using BannerNavigator = ZkTest::RecordingNavigator;


// The home window's banner in the standard edition: the upgrade face when a
// checked package waits, the red face while the connection is lost.
class TestHomeBanners : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstLostConnectionChangesNothing();
    void secondLostConnectionShowsTheRedFace();
    void reconnectionClickOpensTheDetailsOnce();
    void checkResults_data();
    void checkResults();
    void downloadAndDetailDismissal();

private:
    void _network(bool connected);
    void _clickIcon(int row);

    FakeKorvSdk m_sdk;
    // Installed once by address; init assigns a fresh value into the same object, so the installed
    // pointer stays good while counters and answers start over.
    BannerNavigator m_navigator;
    QPointer<HomeWidget> m_home;
};

void TestHomeBanners::initTestCase()
{
    // Set before this run first asks for the configuration manager, so the edition is there
    // whenever the manager reads it.
    qputenv("ZK_EDITION", "standard");
    QVERIFY(!ConfigurationManager::getInstance()->isMivoCustomized());
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkWindowNavigator::install(&m_navigator);
    // The bridge swallows the first lost connection after start-up; the home
    // window's own first one comes after it.
    m_sdk.fire([](KorvSDK::IKorvSDKCallbacks& callbacks) { callbacks.onNetworkStateChanged(false, ""); },
               FakeKorvSdk::Thread::Foreign);
}

void TestHomeBanners::init()
{
    m_navigator = BannerNavigator();
    m_home = new HomeWidget(nullptr);
    m_home->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_home));
}

void TestHomeBanners::cleanup()
{
    delete m_home.data();
}

void TestHomeBanners::_network(bool connected)
{
    // Each call must produce a report of its own, even when the state repeats:
    // reconnectionClickOpensTheDetailsOnce sends two losses in a row.
    QSignalSpy reports(ZkNetworkDetector::instance(), &ZkNetworkDetector::sigNetworkStateChanged);
    m_sdk.fire([connected](KorvSDK::IKorvSDKCallbacks& callbacks) { callbacks.onNetworkStateChanged(connected, ""); },
               FakeKorvSdk::Thread::Foreign);
    // The change is fired from a foreign thread, so the event loop has to run until the report
    // arrives.
    QTRY_COMPARE(reports.count(), 1);
}

// The banner exists in four copies, each with its own icon; `row` counts them from 0 to 3 and is
// not checked.
void TestHomeBanners::_clickIcon(int row)
{
    Ui::HomeWidget* ui = m_home->form();
    QPushButton* icons[] = {ui->bt_version_tip1, ui->bt_version_tip2, ui->bt_version_tip3, ui->bt_version_tip4};
    icons[row]->click();
}

void TestHomeBanners::firstLostConnectionChangesNothing()
{
    Ui::HomeWidget* ui = m_home->form();
    QVERIFY(ui->warningWidgetP1->isHidden());
    _network(false);
    QVERIFY(ui->warningWidgetP1->isHidden());
    // This tells which face is set, not whether the banner can be seen: it holds here although the
    // row is hidden.
    QVERIFY(m_home->bannerShowsUpgrade());
    QVERIFY(ui->bt_p1_warning->isEnabled());
}

void TestHomeBanners::secondLostConnectionShowsTheRedFace()
{
    Ui::HomeWidget* ui = m_home->form();
    // The window passes over this first loss; only the one after the reconnection turns the banner
    // red.
    _network(false);
    _network(true);
    _network(false);
    for (QWidget* row : {ui->warningWidgetP1, ui->warningWidgetP2, ui->warningWidgetP3, ui->warningWidgetP4}) {
        QVERIFY(!row->isHidden());
        QCOMPARE(row->height(), 30);
    }
    QVERIFY(!m_home->bannerShowsUpgrade());
    for (QPushButton* text : {ui->bt_p1_warning, ui->bt_p2_warning, ui->bt_p3_warning, ui->bt_p4_warning}) {
        QCOMPARE(text->text(), QStringLiteral("无法连接服务器，请检查网络设置"));
        QVERIFY(!text->isEnabled());
    }
    QCOMPARE(ui->bt_version_tip2->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(ui->widget_p3_warning->styleSheet(), QStringLiteral("background-color: rgba(255, 99, 99, 0.13);"));
    // Clicking the red banner does nothing.
    for (int row = 0; row < 4; ++row)
        _clickIcon(row);
    // A real mouse event this time, sent to the disabled text button; with the four icons that
    // makes five clicks and still no details.
    QTest::mouseClick(ui->bt_p1_warning, Qt::LeftButton);
    QCOMPARE(m_navigator.detailShown, 0);
}

void TestHomeBanners::reconnectionClickOpensTheDetailsOnce()
{
    Ui::HomeWidget* ui = m_home->form();
    _network(false);
    // Nothing ready: back online the banner goes.
    _network(false);
    _network(true);
    QVERIFY(ui->warningWidgetP1->isHidden());
    QVERIFY(m_home->bannerShowsUpgrade());
    // With a notice due, the reconnection no longer hides the banner but gives it the upgrade
    // face.
    m_navigator.noticeDue = true;
    // Several rounds, so that a click handler connected anew at each reconnection would show: the
    // single click below would then open the details more than once.
    for (int i = 0; i < 3; ++i) {
        _network(false);
        _network(true);
    }
    QVERIFY(!ui->warningWidgetP4->isHidden());
    QCOMPARE(ui->bt_p4_warning->text(), QStringLiteral("发现新版本，立即更新！"));
    QVERIFY(ui->bt_p4_warning->isEnabled());
    QCOMPARE(ui->bt_version_tip1->cursor().shape(), Qt::PointingHandCursor);
    _clickIcon(0);
    QCOMPARE(m_navigator.detailShown, 1);
    // The text button leads to the same details as the icon and adds exactly one more.
    ui->bt_p2_warning->click();
    QCOMPARE(m_navigator.detailShown, 2);
}

void TestHomeBanners::checkResults_data()
{
    QTest::addColumn<bool>("need");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<bool>("due");
    QTest::addColumn<bool>("banner");
    QTest::addColumn<bool>("cover");
    QTest::addColumn<int>("fetches");
    // The notice is due here, so it is the check's negative result alone that keeps the banner
    // away.
    QTest::newRow("nothing newer") << false << false << true << false << false << 0;
    // A forced upgrade takes the cover instead of the banner, even with the notice due and the
    // package ready.
    QTest::newRow("forced") << true << true << true << false << true << 0;
    // Without a ready package nothing is shown yet; the window asks the navigator once to fetch
    // it.
    QTest::newRow("package not ready") << true << false << false << false << false << 1;
    QTest::newRow("package ready") << true << false << true << true << false << 0;
}

void TestHomeBanners::checkResults()
{
    QFETCH(bool, need);
    QFETCH(bool, forced);
    QFETCH(bool, due);
    QFETCH(bool, banner);
    QFETCH(bool, cover);
    QFETCH(int, fetches);
    m_navigator.forced = forced;
    m_navigator.noticeDue = due;
    // With `due` set this is {true, true, false}, the combination that downloadAndDetailDismissal
    // treats as ready.
    m_navigator.package = {due, due, false};
    m_home->onUpgradeVersionCheckResult(need);
    QCOMPARE(!m_home->form()->warningWidgetP1->isHidden(), banner);
    QCOMPARE(m_home->cover()->isVisible(), cover);
    QCOMPARE(m_navigator.fetches, fetches);
    QVERIFY(m_home->isVisible());
}

void TestHomeBanners::downloadAndDetailDismissal()
{
    Ui::HomeWidget* ui = m_home->form();
    // State 2 without a due notice shows nothing, and neither does state 1 with one; the banner
    // needs state 2 and the notice together.
    m_home->onDownloadState(2);
    QVERIFY(ui->warningWidgetP1->isHidden());
    m_navigator.noticeDue = true;
    m_home->onDownloadState(1);
    QVERIFY(ui->warningWidgetP1->isHidden());
    m_home->onDownloadState(2);
    QVERIFY(!ui->warningWidgetP1->isHidden());
    // Later hides it; closing shows it again while the package is ready.
    m_home->onLoadUpgradeState(false);
    QVERIFY(ui->warningWidgetP1->isHidden());
    m_navigator.package = {true, true, false};
    m_home->onLoadUpgradeState(true);
    QVERIFY(!ui->warningWidgetP1->isHidden());
    // Closing looks at the package alone.
    m_navigator.noticeDue = false;
    m_home->onLoadUpgradeState(false);
    m_home->onLoadUpgradeState(true);
    QVERIFY(!ui->warningWidgetP1->isHidden());
    // Each of the three packages differs from the ready {true, true, false} in one field, so each
    // field is shown to matter by itself.
    for (const ZkWindowNavigator::UpgradePackage& notReady :
         {ZkWindowNavigator::UpgradePackage{false, true, false}, ZkWindowNavigator::UpgradePackage{true, false, false},
          ZkWindowNavigator::UpgradePackage{true, true, true}}) {
        m_navigator.package = notReady;
        m_home->onLoadUpgradeState(true);
        QVERIFY(ui->warningWidgetP1->isHidden());
        // Brings the banner back, so that the next round's hidden check starts from a visible
        // banner and proves a change.
        m_navigator.package = {true, true, false};
        m_home->onLoadUpgradeState(true);
        QVERIFY(!ui->warningWidgetP1->isHidden());
    }
}

ZK_TEST_MAIN(TestHomeBanners)
#include "tst_homebanners.moc"
