/*
 * Works the feedback page through its form widgets against a fake SDK. A submit shows up as a
 * recorded request, and _answerUpload() plays the SDK's answer back through the adaptor. init()
 * and cleanup() give every test its own page, while the fake, the adaptor, the cache and the toast
 * are shared, so a test may have to clear or wait out what is left there. Web links end up in
 * openInBrowser(), which records them instead of starting a browser.
 */
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "settings/FeedbackSettingsPage.h"
#include "settings/ManagerSettingPage.h"
#include "support/FakeKorvSdk.h"
#include "support/HomeTestTools.h"
#include "support/TestEnvironment.h"
#include "ui_FeedbackSettingsPage.h"
#include "ui_ManagerSettingPage.h"

#include <QDesktopServices>
#include <QPointer>
#include <QtTest>

using namespace KorvSDK;
using ZkTest::FakeKorvSdk;

namespace {
constexpr int kLogUploadSlot = 139;
} // namespace

// The feedback page (the upload, its answers, the cool-down after a result)
// and the management page's console link.
class TestFeedbackSettingsPage : public QObject
{
    Q_OBJECT

public slots:
    // Called by name through QDesktopServices, so the name and the QUrl parameter must match the
    // registration in initTestCase(). As a public slot it is not run as a test.
    void openInBrowser(const QUrl& url) { m_opened.append(url); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void submitFollowsTheText();
    void successClearsAndCoolsDown();
    void failureEndsTheUploadLikeSuccess();
    void othersUploadsAreNotAnswered();
    void serviceLineFollowsTheSwitch();
    void consoleOpensTheFixedAddress();

private:
    void _answerUpload(int code);
    QByteArray _uploadedText() const;

    FakeKorvSdk m_sdk;
    QPointer<FeedbackSettingsPage> m_page;
    QList<QUrl> m_opened;
};

void TestFeedbackSettingsPage::initTestCase()
{
    qputenv("ZK_EDITION", "standard");
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    ZkTest::signInAs(m_sdk, 71);
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openInBrowser");
}

void TestFeedbackSettingsPage::init()
{
    // Requests are read by position, so earlier ones are dropped: the upload of this test is
    // number 0.
    m_sdk.clearRequests();
    m_page = new FeedbackSettingsPage(nullptr);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
}

void TestFeedbackSettingsPage::cleanup()
{
    delete m_page.data();
    // Runs pending deleteLater() calls now; a plain processEvents() leaves them waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Plays an upload result from another thread and waits until the adaptor has signalled it. The spy
// is set up before the result is fired, or the signal could be missed; the last processEvents()
// lets queued work finish before the caller checks the page.
void TestFeedbackSettingsPage::_answerUpload(int code)
{
    QSignalSpy results(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigUplogResult);
    m_sdk.fire(
        [code](IKorvSDKCallbacks& callbacks) {
            ZkLogUploadResult result;
            result.resultCode = code;
            callbacks.onLogUploadResult(result);
        },
        FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(results.count(), 1);
    QCoreApplication::processEvents();
}

QByteArray TestFeedbackSettingsPage::_uploadedText() const
{
    // value() yields defaults when there is no such request or argument, so a missing upload reads
    // as empty text and not as a crash.
    return m_sdk.requests(kLogUploadSlot).value(0).arguments.value(1).toByteArray();
}

void TestFeedbackSettingsPage::submitFollowsTheText()
{
    Ui::FeedbackSettingsPage* ui = m_page->form();
    QVERIFY(!ui->pushButton->isEnabled());
    QVERIFY(ui->serviceView->isHidden());
    // Blanks and line feeds count as text; line feeds do not travel.
    QTest::keyClicks(ui->textEdit, QStringLiteral("   "));
    QVERIFY(ui->pushButton->isEnabled());
    ui->textEdit->clear();
    QVERIFY(!ui->pushButton->isEnabled());
    ui->textEdit->setPlainText(QStringLiteral("声音\n断续\t "));
    QVERIFY(ui->pushButton->isEnabled());
    ui->pushButton->click();
    QCOMPARE(m_sdk.requests(kLogUploadSlot).size(), 1);
    QCOMPARE(m_sdk.requests(kLogUploadSlot).first().arguments.value(0).toInt(), 0);
    QCOMPARE(QString::fromUtf8(_uploadedText()), QStringLiteral("声音断续\t "));
    QCOMPARE(ZkTest::currentToastText(), QStringLiteral("日志上传中"));
    QVERIFY(ui->textEdit->toPlainText().isEmpty());
    QVERIFY(!ui->textEdit->isEnabled());
    QVERIFY(!ui->pushButton->isEnabled());
    _answerUpload(0);
}

void TestFeedbackSettingsPage::successClearsAndCoolsDown()
{
    Ui::FeedbackSettingsPage* ui = m_page->form();
    ui->textEdit->setPlainText(QStringLiteral("很好"));
    ui->pushButton->click();
    _answerUpload(0);
    QVERIFY(!m_page->uploading());
    QCOMPARE(ZkTest::currentToastText(), QStringLiteral("上传成功"));
    QVERIFY(ui->textEdit->toPlainText().isEmpty());
    QVERIFY(!ui->textEdit->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(ui->textEdit->isEnabled(), 10000);
    // The field is free again but empty, and the button follows the text, so it stays off.
    QVERIFY(!ui->pushButton->isEnabled());
}

void TestFeedbackSettingsPage::failureEndsTheUploadLikeSuccess()
{
    Ui::FeedbackSettingsPage* ui = m_page->form();
    ui->textEdit->setPlainText(QStringLiteral("第一行\n第二行"));
    ui->pushButton->click();
    // With this nonzero code only the toast differs: the typed text is gone and the field is
    // locked for a while, as after code 0.
    _answerUpload(30001);
    QVERIFY(!m_page->uploading());
    QCOMPARE(ZkTest::currentToastText(), QStringLiteral("上传失败"));
    QVERIFY(ui->textEdit->toPlainText().isEmpty());
    QVERIFY(!ui->textEdit->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(ui->textEdit->isEnabled(), 10000);
    QVERIFY(!ui->pushButton->isEnabled());
}

void TestFeedbackSettingsPage::othersUploadsAreNotAnswered()
{
    // The toast outlives the page that raised it; without this wait, one left by an earlier test
    // would pass for an answer here.
    QTRY_VERIFY_WITH_TIMEOUT(ZkTest::currentToastText().isEmpty(), 10000);
    _answerUpload(0);
    QVERIFY(ZkTest::currentToastText().isEmpty());
    QVERIFY(m_page->form()->textEdit->isEnabled());
}

void TestFeedbackSettingsPage::serviceLineFollowsTheSwitch()
{
    Ui::FeedbackSettingsPage* ui = m_page->form();
    QVERIFY(!ui->videoservice_label->isHidden());
    QVERIFY(ui->videoservice_label->text().contains(QStringLiteral("288288")));
    // The client configuration's switch, stored by the adaptor, hides the line.
    QSignalSpy configs(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigClientConfigResult);
    // A default-built result is the case that hides the line.
    m_sdk.fire([](IKorvSDKCallbacks& callbacks) { callbacks.onClientConfigResult(ZkClientConfigResult()); },
               FakeKorvSdk::Thread::Foreign);
    QTRY_COMPARE(configs.count(), 1);
    QCoreApplication::processEvents();
    QVERIFY(ui->videoservice_label->isHidden());
    QVERIFY(ui->serviceView->isHidden());
    // A second page proves that the switch was stored and not just passed to the page open at the
    // time.
    delete m_page.data();
    m_page = new FeedbackSettingsPage(nullptr);
    QVERIFY(m_page->form()->videoservice_label->isHidden());
    // Takes the stored switch away again, as it would hide the line on pages built later in this
    // run.
    ZkCache::instance()->remove(ZkCacheKey::uiconfigFeedback288());
}

void TestFeedbackSettingsPage::consoleOpensTheFixedAddress()
{
    ManagerSettingPage page(nullptr);
    QCOMPARE(page.form()->enter_button->text(), QStringLiteral("立即进入"));
    m_opened.clear();
    page.form()->enter_button->click();
    page.form()->enter_button->click();
    // Each click opens the address anew; the first does not hold back the second.
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_opened.first(), QUrl(QStringLiteral("https://console.mivolane.com/console")));
    QVERIFY(m_opened.first().query().isEmpty());
}

QTEST_MAIN(TestFeedbackSettingsPage)
#include "tst_feedbacksettingspage.moc"
