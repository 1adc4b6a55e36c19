/*
 * Runs the about page in a Qt Test program, with a fake SDK placed behind the shared adaptor once,
 * before any page exists. Each test function gets a fresh page, while the adaptor, its signed-in
 * session and the cache last for the whole run. The tests reach the widgets through the page's
 * form, drive them with clicks, direct calls or SDK callbacks, and read the widget state back.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "settings/AboutSettingsPage.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ZkTextBrowser.h"
#include "ui_AboutSettingsPage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QTextBrowser>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

// The about page: the check button and its states, the custom logo, the
// licence viewer and the copy row.
class TestAboutSettingsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checkButtonFollowsTheControllerState();
    void customLogoIsStoredAndShownWithoutQuery();
    void licenceViewerOpensOnALeftClickOnly();
    void copyRowCopiesTheStoreAddress();

private:
    FakeKorvSdk m_sdk;
    QPointer<AboutSettingsPage> m_page;
};

void TestAboutSettingsPage::initTestCase()
{
    qputenv("ZK_EDITION", "standard");
    // The fake has to be installed before init(), so that the adaptor starts up against it.
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkTest::signInAs(m_sdk, 51);
}

void TestAboutSettingsPage::init()
{
    // The cache outlives the page. A logo address left by an earlier test would be picked up at
    // the next page's first show and change its logo size.
    ZkCache::instance()->remove(ZkCacheKey::logoUrl());
    // The page has no parent, so cleanup() must delete it.
    m_page = new AboutSettingsPage(nullptr);
    m_page->resize(688, 518);
}

void TestAboutSettingsPage::cleanup()
{
    delete m_page.data();
    // Objects released with deleteLater() wait for the event loop. Flushing them here keeps them
    // from living on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestAboutSettingsPage::checkButtonFollowsTheControllerState()
{
    m_page->show();
    Ui::AboutSettingsPage* ui = m_page->form();
    QVERIFY(ui->label_company->text().startsWith(QStringLiteral("Copyright © ")));
    QVERIFY(ui->label_ver->text().startsWith(QStringLiteral("版本号: ")));
    // isHidden() reads the widget's own hide flag, so the answer does not depend on whether its
    // parents are on screen.
    QVERIFY(ui->widget_7->findChild<QLabel*>(QStringLiteral("link_server_2"))->isHidden());
    QList<UpgradeCheckFromType> asks;
    connect(m_page.data(), &AboutSettingsPage::sigUpButtonClicked, this,
            [&asks](UpgradeCheckFromType type) { asks.append(type); });
    ui->bt_up->click();
    QCOMPARE(asks, QList<UpgradeCheckFromType>{UpgradeCheckFromSetting});
    QVERIFY(!ui->bt_up->isEnabled());
    QVERIFY(!ui->lb_up->isHidden());
    QCOMPARE(ui->lb_up->text(), QStringLiteral("检查升级中"));
    // Checking, then the result (idle), then a download: the button is free again.
    m_page->onUpgradeStateChange(1);
    QVERIFY(!ui->bt_up->isEnabled());
    m_page->onUpgradeStateChange(0);
    QVERIFY(ui->bt_up->isEnabled());
    QVERIFY(ui->lb_up->isHidden());
    m_page->onUpgradeStateChange(2);
    QVERIFY(ui->bt_up->isEnabled());
}

void TestAboutSettingsPage::customLogoIsStoredAndShownWithoutQuery()
{
    Ui::AboutSettingsPage* ui = m_page->form();
    QSignalSpy answers(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigClientConfigResult);
    // The callback comes in on the foreign thread setting, so its effects may arrive later and are
    // polled for with QTRY_COMPARE.
    m_sdk.fire(
        [](IKorvSDKCallbacks& callbacks) {
            ZkClientConfigResult config;
            config.ui.customLogo = ZkString("http://127.0.0.1:9/logo.png?v=3");
            callbacks.onClientConfigResult(config);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(answers.count(), 1);
    // Hidden: only stored.
    QTRY_COMPARE(ZkCache::instance()->getString(ZkCacheKey::logoUrl()),
                 QStringLiteral("http://127.0.0.1:9/logo.png?v=3"));
    // The page has not been shown yet, so the logo view still has its initial size although the
    // address is already in the cache, query included.
    QCOMPARE(ui->logo_view->size(), QSize(168, 35));
    // The first show takes the stored logo at the custom size.
    m_page->show();
    QCOMPARE(ui->logo_view->size(), QSize(90, 28));
    // A language change brings the default logo back and keeps the agreement row hidden.
    QEvent languageChange(QEvent::LanguageChange);
    // sendEvent() delivers at once, which is why the checks can follow directly.
    QCoreApplication::sendEvent(m_page, &languageChange);
    QVERIFY(ui->link_private_2->isHidden());
    QVERIFY(ui->label_ver->text().startsWith(QStringLiteral("版本号: ")));
}

void TestAboutSettingsPage::licenceViewerOpensOnALeftClickOnly()
{
    m_page->show();
    Ui::AboutSettingsPage* ui = m_page->form();
    // The right click goes first, while no viewer can exist yet; after a left click the null check
    // would prove nothing.
    QTest::mouseClick(ui->label_about, Qt::RightButton);
    QVERIFY(!m_page->licenceViewer());
    QTest::mouseClick(ui->label_about, Qt::LeftButton);
    // A QPointer turns null when the viewer is destroyed, which the checks after close() rely on.
    QPointer<ZkTextBrowser> viewer = m_page->licenceViewer();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->size(), QSize(420, 480));
    QVERIFY(
        viewer->findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("LESSER GENERAL PUBLIC")));
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!viewer);
    QVERIFY(!m_page->licenceViewer());
}

void TestAboutSettingsPage::copyRowCopiesTheStoreAddress()
{
    m_page->show();
    Ui::AboutSettingsPage* ui = m_page->form();
    QVERIFY(ui->widget_copy->isHidden());
    m_page->onShowManualCopyUrl();
    QVERIFY(!ui->widget_copy->isHidden());
    ui->bt_copy->click();
    // Only the end of the address is compared, so the test does not depend on the host in front of
    // it.
    QVERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("/store/home")));
    QVERIFY(ui->widget_copy->isHidden());
    QTRY_COMPARE(ZkTest::currentToastText(), QStringLiteral("链接已复制，请前往浏览器打开"));
}

ZK_TEST_MAIN(TestAboutSettingsPage)

#include "tst_aboutsettingspage.moc"
