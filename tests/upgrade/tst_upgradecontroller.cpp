/*
 * Runs the upgrade controller singleton against a fake SDK and checks the prompts shown, the
 * requests sent, the quits and the package files left on disk. Tests mostly feed a check result
 * through _apply, then call the controller's entry points directly, as the service or a dialog
 * would. Prompts open modally inside those calls, so a ModalScript has to exist beforehand to
 * record and answer them from its timer. The controller and the package directory are shared by
 * all tests, so init resets them and cleanup ends a download left running.
 */
#include "UpgradeTestPackages.h"
#include "app/ConfigurationManager.h"
#include "app/ZkApp.h"
#include "app/ZkConfig.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/FakeKorvSdk.h"
#include "support/TestEnvironment.h"
#include "upgrade/DialogContext.h"
#include "upgrade/QuitHintDialog.h"
#include "upgrade/UpgradeDialog.h"
#include "upgrade/UpgradingDialog.h"
#include "upgrade/ZkInstallFailure.h"
#include "upgrade/ZkUpgradePackage.h"
#include "upgrade/login_upgrade_manager.h"
#include "upgrade/upgrade_detail_dialog.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using ZkTest::FakeKorvSdk;
using namespace KorvSDK;

namespace {
// Slot numbers under which the fake SDK keeps the requests it receives; _requests counts by them.
constexpr int kSlotUpgradeCheck = 90;
constexpr int kSlotUpgradeDownload = 91;
constexpr int kSlotUpgradeStop = 92;
// Has to equal the version the application reports, which initTestCase checks; otherwise the rows
// for a current version would test something else.
const char kInstalled[] = "103.9.0.21911";
const char kOffered[] = "103.9.1";
// The standard edition downloads and installs itself; set before the
// edition profile is first read.
const bool kStandardEdition = qputenv("ZK_EDITION", "standard");

// Answers the modal runs the controller starts, one handler per run, and
// records what each run showed as "Class:type" (or the notice text).
class ModalScript : public QObject
{
public:
    using Handler = std::function<void(QWidget*)>;

    ModalScript()
    {
        // The timer keeps firing inside the nested event loop of a modal dialog, so the script can
        // act while the controller call that opened the dialog is still blocked. The lambda needs
        // no slot, so the class does without Q_OBJECT.
        connect(&m_timer, &QTimer::timeout, this, [this] { _poll(); });
        m_timer.start(10);
    }

    // Handlers are used up in the order the dialogs appear, so queue them before the call that
    // opens the first one.
    void then(Handler handler) { m_handlers << handler; }
    QStringList shown;

private:
    // Looks for a modal dialog it has not yet seen, records it, then gives it to the next handler.
    // The entry is added before the answer, so shown already has it when the dialog closes.
    void _poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // The same dialog is met again on every tick until it closes, and m_last keeps it to one
        // entry. m_last is not cleared on closing, so one object shown twice with no other dialog
        // between counts as one run.
        if (!modal || modal == m_last || !modal->isVisible())
            return;
        // Set before the handler runs: a handler that spins the event loop would otherwise be
        // given the same dialog again.
        m_last = modal;
        // The type is written as its number, so a prompt in style 2 gives "UpgradeDialog:2", the
        // form used in the expected lists.
        if (auto* prompt = qobject_cast<UpgradeDialog*>(modal))
            shown << QStringLiteral("UpgradeDialog:%1").arg(prompt->currentType());
        else if (auto* detail = qobject_cast<upgrade_detail_dialog*>(modal))
            shown << QStringLiteral("Detail:%1").arg(detail->currentType());
        else if (auto* hint = qobject_cast<QuitHintDialog*>(modal))
            shown << QStringLiteral("Hint:") + hint->contentText();
        else if (qobject_cast<UpgradingDialog*>(modal))
            shown << QStringLiteral("Upgrading");
        else
            shown << QString::fromLatin1(modal->metaObject()->className());
        // With no handler left the dialog is rejected, so a test that queues none still gets out
        // of the modal loop. The cast relies on such a modal being a QDialog.
        if (m_handlers.isEmpty()) {
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        // Taken off the list before it is called, so a dialog opened from within the handler gets
        // the next one.
        Handler handler = m_handlers.takeFirst();
        handler(modal);
    }

    QTimer m_timer;
    // Turns null when the dialog is deleted, so a new dialog at the same address still counts as
    // new.
    QPointer<QWidget> m_last;
    QList<Handler> m_handlers;
};

// Builds the result the service would deliver: file name in text 0, version in 2, notes in 3, MD5
// in 4, and the minimum version in value 2. A code of 0 is a successful check, and a minimum of 0
// forces nothing.
ZkUpgradeCheckResult makeResult(int code, const char* version, int minimum, const char* fileName,
                                const QString& md5 = QString())
{
    ZkUpgradeCheckResult result;
    result.resultCode = code;
    result.texts[0] = ZkString(fileName);
    result.texts[2] = ZkString(version);
    result.texts[3] = ZkString("<b>notes</b>");
    // Without an MD5 argument this is an empty array, whose constData is an empty C string and not
    // null.
    const QByteArray md5Bytes = md5.toLatin1();
    result.texts[4] = ZkString(md5Bytes.constData());
    result.texts[5] = ZkString("app");
    result.values[2] = minimum;
    return result;
}

// Writes a file into the package directory and returns the MD5 of its content as lowercase hex,
// the form makeResult takes. Writing the same name again replaces the content, so a sum returned
// earlier no longer matches the file.
QString writePackage(const QString& name, const QByteArray& content)
{
    QDir().mkpath(ZkConfig::appPkgDirectory());
    QFile file(ZkConfig::appPkgDirectory() + QLatin1Char('/') + name);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
}
} // namespace

// The upgrade controller: what each check origin gets, the forced upgrade put
// off by a meeting, the reuse and single download of the package, and the
// installation with its notices.
class TestUpgradeController : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, and init and cleanup around each test function and each
    // data row.
    void initTestCase();
    void init();
    void cleanup();
    // Test functions run in the order declared here, so this one sees the controller before any
    // check result has reached it.
    void startsIdle();
    void originTable_data();
    void originTable();
    void forcedUpgradeWaitsForTheMeeting();
    void intactPackageIsReused();
    void damagedPackageIsFetchedOnce();
    void userDownloadAndItsStop();
    void putOffHoldsForLaterOffers();
    void downloadProgressAndResult();
    void detailPromptNotesFollowTheRestyles();
    void installsAndQuits();
    void hostileNameStartsNothing();
    void platformFollowsTheBuild();
    void refusedPackagesNeverReachTheInstaller_data();
    void refusedPackagesNeverReachTheInstaller();
    void failedInstallNamesItsReason();

private:
    DialogContext* _controller() const { return DialogContext::getInstance(); }
    void _apply(const ZkUpgradeCheckResult& result, UpgradeCheckFromType origin);
    // Counts since init last cleared the fake, so the numbers are per test or data row.
    int _requests(int slot) const { return m_sdk.requests(slot).size(); }

    FakeKorvSdk m_sdk;
    // Raised by the quit action that init installs, in place of ending the test process.
    int m_quits = 0;
};

// The fake is put in place before the adaptor is initialised, so that init already talks to it.
// The last three checks guard what the tests build on: the edition variable was set during static
// initialisation, the build is not the customized one, and the installed version is the expected
// one.
void TestUpgradeController::initTestCase()
{
    KorvSdkMetaTypes::registerAll();
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 0);
    QVERIFY(kStandardEdition);
    QVERIFY(!ConfigurationManager::getInstance()->isMivoCustomized());
    QCOMPARE(ZkApp::appVersion(), QString::fromLatin1(kInstalled));
}

// Brings the shared state back to a known start: no recorded requests, no package directory, no
// offer put off, no meeting and no forced upgrade. Tests that place a package therefore create the
// directory again themselves.
void TestUpgradeController::init()
{
    m_sdk.clearRequests();
    m_quits = 0;
    QDir(ZkConfig::appPkgDirectory()).removeRecursively();
    DialogContext* controller = _controller();
    controller->init();
    controller->setQuitAction([this] { ++m_quits; });
    controller->hideUpdateDialog = false;
    controller->setMeetingWindowShowState(false);
    login_upgrade_manager::getInstance()->setIsForceUpgrade(false);
}

void TestUpgradeController::cleanup()
{
    // A finished download resets the controller's download flag.
    _controller()->onUpgradeDownloadResult(1, QString());
    _controller()->close();
}

// The check is started first, so that the controller knows the origin when the result arrives, and
// it leaves one check request in the fake. The result is handled within the call: when this
// returns, the prompts it opened have been answered and closed.
void TestUpgradeController::_apply(const ZkUpgradeCheckResult& result, UpgradeCheckFromType origin)
{
    _controller()->upgradeVersionCheck(origin);
    _controller()->onUpgradeCheckResult(result);
}

void TestUpgradeController::startsIdle()
{
    DialogContext* controller = _controller();
    QCOMPARE(controller->getUpgradetype(), 0);
    // 0 is none of the origins 1 to 3 that the table below uses.
    QCOMPARE(static_cast<int>(controller->checkType), 0);
    QVERIFY(!controller->needUpgrade && !controller->forceUpgrade && !controller->hideUpdateDialog);
}

// Origin 1 is the about dialog, 2 the home window and 3 the settings; code 7 stands for a failed
// check. The compact prompt has type 0 for a failed or current check, 1 for a newer version and 2
// for a forced one. Quits is 1 just in the forced rows, where the script rejects the prompt and
// the controller quits.
void TestUpgradeController::originTable_data()
{
    QTest::addColumn<int>("origin");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<int>("quits");
    const QString newer = QString::fromLatin1(kOffered);
    const QString same = QString::fromLatin1(kInstalled);
    QTest::newRow("about failed") << 1 << 7 << newer << 0 << QStringList{"UpgradeDialog:0"} << false << 0;
    QTest::newRow("about forced") << 1 << 0 << newer << 1030901 << QStringList{"UpgradeDialog:2"} << true << 1;
    QTest::newRow("about newer") << 1 << 0 << newer << 0 << QStringList{"UpgradeDialog:1"} << false << 0;
    QTest::newRow("about current") << 1 << 0 << same << 0 << QStringList{"UpgradeDialog:0"} << false << 0;
    // A check from the home window stays silent when it fails or finds nothing new. A newer
    // version is announced by the signal and opens no prompt, which lets other tests apply such an
    // offer without a script.
    QTest::newRow("home failed") << 2 << 7 << newer << 0 << QStringList{} << false << 0;
    QTest::newRow("home forced") << 2 << 0 << newer << 1030901 << QStringList{"UpgradeDialog:2"} << true << 1;
    QTest::newRow("home newer") << 2 << 0 << newer << 0 << QStringList{} << true << 0;
    QTest::newRow("home current") << 2 << 0 << same << 0 << QStringList{} << false << 0;
    QTest::newRow("setting failed") << 3 << 7 << newer << 0 << QStringList{"UpgradeDialog:0"} << false << 0;
    // The settings get the detail prompt for a newer version, where the about dialog gets the
    // compact one.
    QTest::newRow("setting newer") << 3 << 0 << newer << 0 << QStringList{"Detail:1"} << false << 0;
    QTest::newRow("setting current") << 3 << 0 << same << 0 << QStringList{"UpgradeDialog:0"} << false << 0;
    // A minimum above the installed version forces whatever the offer, even a lower one.
    const QString older = QStringLiteral("1.0.0");
    QTest::newRow("about forced lower") << 1 << 0 << older << 1030901 << QStringList{"UpgradeDialog:2"} << true << 1;
    QTest::newRow("home forced lower") << 2 << 0 << older << 1030901 << QStringList{"UpgradeDialog:2"} << true << 1;
    QTest::newRow("home forced same") << 2 << 0 << same << 1030901 << QStringList{"UpgradeDialog:2"} << true << 1;
    // Without a minimum, an older offer is treated like a current version: 1.0.0 against
    // 103.9.0.21911 gives prompt type 0 and no upgrade.
    QTest::newRow("setting downgrade") << 3 << 0 << older << 0 << QStringList{"UpgradeDialog:0"} << false << 0;
}

// Runs one row with no handlers queued, so each prompt is recorded and then rejected. The package
// on disk has the name the result carries, which shows whether the controller clears it.
void TestUpgradeController::originTable()
{
    QFETCH(int, origin);
    QFETCH(int, code);
    QFETCH(QString, version);
    QFETCH(int, minimum);
    QFETCH(QStringList, shown);
    QFETCH(bool, announced);
    QFETCH(int, quits);
    writePackage(QStringLiteral("stale.deb"), "old");
    ModalScript script;
    QSignalSpy announce(_controller(), &DialogContext::sigUpgradeVersionCheckResult);
    const QByteArray versionBytes = version.toLatin1();
    _apply(makeResult(code, versionBytes.constData(), minimum, "stale.deb"), UpgradeCheckFromType(origin));
    QCOMPARE(script.shown, shown);
    QCOMPARE(!announce.isEmpty(), announced);
    QCOMPARE(m_quits, quits);
    QCOMPARE(_requests(kSlotUpgradeCheck), 1);
    // A current version clears the stale package, for every origin.
    const bool current = code == 0 && version != QString::fromLatin1(kOffered) && quits == 0;
    // Quits has to be part of the condition: "home forced same" offers the installed version, yet
    // its minimum makes the upgrade needed. A failed check is not current either, so needUpgrade
    // is false there while the package stays.
    QCOMPARE(_controller()->needUpgrade, code == 0 && !current);
    // The force flag may be set just in the rows that quit; for those rows the flag itself is not
    // checked.
    QVERIFY(!login_upgrade_manager::getInstance()->isForceUpgrade() || quits);
    QCOMPARE(QFile::exists(ZkConfig::appPkgDirectory() + QStringLiteral("/stale.deb")), !current);
}

// While a meeting window is shown, a forced result opens nothing and leaves forceUpgrade false.
// The prompt follows some time after the meeting has ended, and rejecting it quits.
void TestUpgradeController::forcedUpgradeWaitsForTheMeeting()
{
    ModalScript script;
    _controller()->setMeetingWindowShowState(true);
    _apply(makeResult(0, kOffered, 1030901, "p.deb"), UpgradeCheckFromHome);
    QVERIFY(script.shown.isEmpty());
    QVERIFY(!_controller()->forceUpgrade);

    QElapsedTimer clock;
    // Started before the meeting ends, so the measured time covers the whole delay.
    clock.start();
    _controller()->setMeetingWindowShowState(false);
    QTRY_COMPARE_WITH_TIMEOUT(script.shown, QStringList{QStringLiteral("UpgradeDialog:2")}, 5000);
    // A coarse timer may fire up to 5% early.
    QVERIFY2(clock.elapsed() >= 1880, qPrintable(QString::number(clock.elapsed())));
    // The prompt is recorded before it is rejected and the quit follows the rejection, so the
    // count is waited for.
    QTRY_COMPARE(m_quits, 1);

    // Without another forced result a second meeting changes nothing.
    _controller()->setMeetingWindowShowState(true);
    _controller()->setMeetingWindowShowState(false);
    // Longer than the 1880 ms floor above, which gives a wrongly repeated prompt time to appear.
    QTest::qWait(2300);
    QCOMPARE(script.shown.size(), 1);
}

// The file's MD5 equals the one in the result, so the controller takes the package on disk and
// sends no download request.
void TestUpgradeController::intactPackageIsReused()
{
    const QString md5 = writePackage(QStringLiteral("p.deb"), "package");
    _apply(makeResult(0, kOffered, 0, "p.deb", md5), UpgradeCheckFromHome);
    QVERIFY(_controller()->isAppmd5Available());
    _controller()->beginDownloadAction(true, true);
    QCOMPARE(_requests(kSlotUpgradeDownload), 0);
    QVERIFY(QFile::exists(_controller()->packageFilePath()));
    // Once the offer was put off, the package is removed and fetched again.
    _controller()->hideUpdateDialog = true;
    _controller()->beginDownloadAction(true, true);
    QCOMPARE(_requests(kSlotUpgradeDownload), 1);
    QVERIFY(!QFile::exists(_controller()->packageFilePath()));
}

// The MD5 belongs to the content "package" while the file holds "damaged", so the package is
// dropped and requested again.
void TestUpgradeController::damagedPackageIsFetchedOnce()
{
    const QString md5 = writePackage(QStringLiteral("p.deb"), "package");
    writePackage(QStringLiteral("p.deb"), "damaged");
    _apply(makeResult(0, kOffered, 0, "p.deb", md5), UpgradeCheckFromHome);
    _controller()->beginDownloadAction(true, true);
    // No result has come for the first request, so this call finds the download pending and adds
    // none. cleanup delivers the result that clears this state for the next test.
    _controller()->beginDownloadAction(true, true);
    QCOMPARE(_requests(kSlotUpgradeDownload), 1);
    QVERIFY(!QFile::exists(_controller()->packageFilePath()));
}

void TestUpgradeController::userDownloadAndItsStop()
{
    // "00" is too short to equal any MD5, and no package is on disk, so nothing can be reused.
    _apply(makeResult(0, kOffered, 0, "p.deb", QStringLiteral("00")), UpgradeCheckFromHome);
    // Until the first progress report nothing marks the download as running.
    _controller()->onUpgradeDownloadAction();
    _controller()->onUpgradeDownloadAction();
    QCOMPARE(_requests(kSlotUpgradeDownload), 2);
    // From this report on the download counts as running: the next click sends nothing, and the
    // request count stays at 2.
    _controller()->onDownloadPercent(1);
    _controller()->onUpgradeDownloadAction();
    QCOMPARE(_requests(kSlotUpgradeDownload), 2);
    QCOMPARE(_controller()->getUpgradetype(), 2);
    // Stopping from the detail prompt removes the partial package and stops.
    writePackage(QStringLiteral("p.deb"), "partial");
    ModalScript script;
    // OK pressed in the downloading style means stop: one stop request goes out and the upgrade
    // type falls from 2 back to 0.
    _controller()->onDetailUpgradeOKClicked(UpgradeDialogTypeDownLoading);
    QCOMPARE(_requests(kSlotUpgradeStop), 1);
    QVERIFY(!QFile::exists(_controller()->packageFilePath()));
    QCOMPARE(_controller()->getUpgradetype(), 0);
}

// Neither the same offer again nor a higher one, 103.9.2 after 103.9.1, clears hideUpdateDialog.
// The flag would carry over to other tests if init did not reset it.
void TestUpgradeController::putOffHoldsForLaterOffers()
{
    _apply(makeResult(0, kOffered, 0, "p.deb"), UpgradeCheckFromHome);
    _controller()->hideUpdateDialog = true;
    _apply(makeResult(0, kOffered, 0, "p.deb"), UpgradeCheckFromHome);
    QVERIFY(_controller()->hideUpdateDialog);
    _apply(makeResult(0, "103.9.2", 0, "p.deb"), UpgradeCheckFromHome);
    QVERIFY(_controller()->hideUpdateDialog);
}

void TestUpgradeController::downloadProgressAndResult()
{
    _apply(makeResult(0, kOffered, 0, "p.deb"), UpgradeCheckFromHome);
    QSignalSpy percents(_controller(), &DialogContext::sigDownloadPercent);
    // The fraction is cut off and not rounded: 4.9 is passed on as 4 and 10.5 as 10. Each of the
    // five reports gives one signal.
    for (double percent : {0.0, 3.0, 4.9, 5.2, 10.5})
        _controller()->onDownloadPercent(percent);
    QList<int> values;
    for (const QVariantList& arguments : percents)
        values << arguments.first().toInt();
    // The extra parentheses keep the commas in the list from being read as separate macro
    // arguments.
    QCOMPARE(values, (QList<int>{0, 3, 4, 5, 10}));

    QSignalSpy downloaded(_controller(), &DialogContext::sigDownloadState);
    // Code 0 is a finished download: one state signal, upgrade type 4, and the compact prompt in
    // its downloaded style.
    _controller()->onUpgradeDownloadResult(0, QString());
    QCOMPARE(_controller()->getUpgradetype(), 4);
    QCOMPARE(downloaded.size(), 1);
    QCOMPARE(_controller()->getUpgradeDialog()->currentType(), UpgradeDialogTypeDownLoaded);

    // Stands in for what an interrupted download leaves behind; a result other than 0 has to
    // remove it and put both prompts into the failed style.
    writePackage(QStringLiteral("p.deb"), "partial");
    _controller()->onUpgradeDownloadResult(5, QStringLiteral("broken"));
    QCOMPARE(_controller()->getUpgradeDialog()->currentType(), UpgradeDialogTypeDownLoadFailed);
    QCOMPARE(_controller()->getDetailDialog()->currentType(), UpgradeDialogTypeDownLoadFailed);
    QVERIFY(!QFile::exists(_controller()->packageFilePath()));
}

void TestUpgradeController::detailPromptNotesFollowTheRestyles()
{
    _apply(makeResult(0, kOffered, 0, "p.deb"), UpgradeCheckFromHome);
    // The controller restyles this one dialog through all phases, so the pointers to it and to its
    // notes field hold for the whole test.
    upgrade_detail_dialog* detail = _controller()->getDetailDialog();
    auto* notes = detail->findChild<QPlainTextEdit*>(QStringLiteral("pl_note"));
    QVERIFY(notes);
    // The download, its failure (the service's reason), the retry, the
    // finished package and a stopped download: only the failure carries text.
    _controller()->onDetailUpgradeOKClicked(UpgradeDialogTypeNewVersion);
    QCOMPARE(detail->currentType(), UpgradeDialogTypeDownLoading);
    QCOMPARE(notes->toPlainText(), QString());
    _controller()->onUpgradeDownloadResult(5, QStringLiteral("broken"));
    QCOMPARE(detail->currentType(), UpgradeDialogTypeDownLoadFailed);
    QCOMPARE(notes->toPlainText(), QStringLiteral("broken"));
    // In the failed style the "later" button is the retry, so the prompt goes back to downloading
    // and the reason is cleared.
    _controller()->onDetailUpgradeLaterClicked(UpgradeDialogTypeDownLoadFailed, false);
    QCOMPARE(detail->currentType(), UpgradeDialogTypeDownLoading);
    QCOMPARE(notes->toPlainText(), QString());
    _controller()->onUpgradeDownloadResult(0, QString());
    QCOMPARE(detail->currentType(), UpgradeDialogTypeDownLoaded);
    QCOMPARE(notes->toPlainText(), QString());
    // Styled directly, with notes, to put the prompt back into a running download; the stop below
    // then has a text to clear.
    detail->setCustomDialogStyle(UpgradeDialogTypeDownLoading, QString::fromLatin1(kOffered),
                                 QStringLiteral("<b>notes</b>"), false);
    // The stop returns the prompt to the new-version style with empty notes; the notes of the
    // offer are not put back.
    _controller()->onDetailUpgradeOKClicked(UpgradeDialogTypeDownLoading);
    QCOMPARE(detail->currentType(), UpgradeDialogTypeNewVersion);
    QCOMPARE(notes->toPlainText(), QString());
    // The retry after a failed installation.
    detail->setCustomDialogStyle(UpgradeDialogTypeInstallFailed, QString::fromLatin1(kOffered),
                                 QStringLiteral("<b>notes</b>"), false);
    _controller()->onDetailUpgradeLaterClicked(UpgradeDialogTypeInstallFailed, false);
    QCOMPARE(detail->currentType(), UpgradeDialogTypeDownLoading);
    QCOMPARE(notes->toPlainText(), QString());
}

void TestUpgradeController::installsAndQuits()
{
    QTemporaryDir work;
    const QString name = QStringLiteral("mivolane_103.9.1.deb");
    QDir().mkpath(ZkConfig::appPkgDirectory());
    QVERIFY(!UpgradeTestPackages::build(ZkConfig::appPkgDirectory(), name, ZkUpgradePackage::clientPackageName(),
                                        QString::fromLatin1(kOffered))
                 .isEmpty());
    UpgradeTestPackages::installFakeElevation(work.path(), "dpkg");
    // The sum is taken from the built file, so the package passes as the one offered.
    const QString md5 = ZkUpgradePackage::fileMd5(ZkConfig::appPkgDirectory() + QLatin1Char('/') + name);
    _apply(makeResult(0, kOffered, 0, "mivolane_103.9.1.deb", md5), UpgradeCheckFromHome);

    ModalScript script;
    // An empty handler is needed here: with none queued, the script would reject the notice while
    // the installation runs.
    script.then([](QWidget*) {}); // the installing notice closes itself
    // Accepting the success notice is what leads to the single quit counted below.
    script.then([](QWidget* hint) { static_cast<QDialog*>(hint)->accept(); });
    _controller()->onUpgradeClicked(UpgradeDialogTypeDownLoaded);
    QCOMPARE(script.shown,
             (QStringList{QStringLiteral("Upgrading"),
                          QStringLiteral("Hint:升级安装完成，请重启客户端，点击确认将退出客户端")}));
    QCOMPARE(m_quits, 1);
    // The installer gets the canonical path of the package, so the expected directory is resolved
    // in the same way before comparing.
    QCOMPARE(UpgradeTestPackages::recordedArgv(work.path()),
             (QStringList{QStringLiteral("/usr/bin/dpkg"), QStringLiteral("-i"),
                          QFileInfo(ZkConfig::appPkgDirectory()).canonicalFilePath() + QLatin1Char('/') + name}));
    // A package that has been installed is removed.
    QVERIFY(!QFile::exists(ZkConfig::appPkgDirectory() + QLatin1Char('/') + name));
}

// A file name with a directory part gives an empty package path, so the controller sees no
// package, although x.deb exists in the package directory and its MD5 matches. Trying to install
// ends in the failure notice without the elevation tool being started.
void TestUpgradeController::hostileNameStartsNothing()
{
    QTemporaryDir work;
    UpgradeTestPackages::installFakeElevation(work.path(), "dpkg");
    const QString md5 = writePackage(QStringLiteral("x.deb"), "package");
    _apply(makeResult(0, kOffered, 0, "../x.deb", md5), UpgradeCheckFromHome);
    QVERIFY(_controller()->packageFilePath().isEmpty());
    QVERIFY(!_controller()->isAppFileExist());
    ModalScript script;
    _controller()->onDpkgAction();
    // The refusal can end the installing notice before it is seen.
    QTRY_VERIFY(!script.shown.isEmpty()
                && script.shown.last() == QStringLiteral("Hint:升级安装失败"));
    QVERIFY(UpgradeTestPackages::recordedArgv(work.path()).isEmpty());
    QCOMPARE(m_quits, 0);
    QCOMPARE(_controller()->getUpgradeDialog()->currentType(), UpgradeDialogTypeInstallFailed);
}

// The platform name comes from the build's architecture; mips64el becomes desktop_mips and does
// not keep its full name.
void TestUpgradeController::platformFollowsTheBuild()
{
    QCOMPARE(DialogContext::basePlatform(QStringLiteral("arm64")), QStringLiteral("desktop_arm64"));
    QCOMPARE(DialogContext::basePlatform(QStringLiteral("amd64")), QStringLiteral("desktop_amd64"));
    QCOMPARE(DialogContext::basePlatform(QStringLiteral("mips64el")), QStringLiteral("desktop_mips"));
    _controller()->upgradeVersionCheck(UpgradeCheckFromHome);
    const QList<FakeKorvSdk::Request> checks = m_sdk.requests(kSlotUpgradeCheck);
    QCOMPARE(checks.size(), 1);
    // The platform is the first argument of the check request.
    const QString platform = checks.first().arguments.value(0).toString();
    // Only the start is compared, which leaves room for a suffix after the base name; the full
    // string is compared with getAppUpgradePlatForm below.
    QVERIFY2(platform.startsWith(DialogContext::basePlatform(ZkUpgradePackage::clientArchitecture())),
             qPrintable(platform));
    QCOMPARE(platform, DialogContext::getAppUpgradePlatForm());
}

void TestUpgradeController::refusedPackagesNeverReachTheInstaller_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("architecture");
    QTest::addColumn<int>("minimum");
    // Picks an architecture the running client does not have: amd64 on an arm64 build, arm64 on
    // the others.
    QTest::newRow("other architecture")
        << QString::fromLatin1(kOffered)
        << (ZkUpgradePackage::clientArchitecture() == QLatin1String("arm64") ? "amd64" : "arm64") << 0;
}

// The package has the right name, version and MD5 and differs from the client in its architecture.
// It is built in the work directory and copied over, so it can be put back if the check already
// removed it.
void TestUpgradeController::refusedPackagesNeverReachTheInstaller()
{
    QFETCH(QString, offered);
    QFETCH(QString, architecture);
    QFETCH(int, minimum);
    QTemporaryDir work;
    UpgradeTestPackages::installFakeElevation(work.path(), "dpkg");
    const QString name = QStringLiteral("offer.deb");
    const QString built = UpgradeTestPackages::build(work.path(), name, ZkUpgradePackage::clientPackageName(),
                                                     offered, architecture);
    QVERIFY(!built.isEmpty());
    QDir().mkpath(ZkConfig::appPkgDirectory());
    const QString path = ZkConfig::appPkgDirectory() + QLatin1Char('/') + name;
    QVERIFY(QFile::copy(built, path));
    // Taken from the copy itself, so a wrong checksum cannot be the cause of the refusal.
    const QString md5 = ZkUpgradePackage::fileMd5(path);
    const QByteArray version = offered.toLatin1();

    // The check itself forces nothing.
    ModalScript script;
    _apply(makeResult(0, version.constData(), minimum, "offer.deb", md5), UpgradeCheckFromHome);
    QVERIFY(!_controller()->forceUpgrade);
    QCOMPARE(m_quits, 0);

    // Nor does a package on the disk reach the installer: it is refused,
    // removed, and the next try downloads it again.
    if (!QFile::exists(path))
        QVERIFY(QFile::copy(built, path));
    _controller()->onDpkgAction();
    // The installing notice may be recorded first, so the wait is for the last entry to be a hint.
    QTRY_VERIFY(!script.shown.isEmpty() && script.shown.last().startsWith(QStringLiteral("Hint:")));
    QCOMPARE(script.shown.last(), QStringLiteral("Hint:升级安装失败"));
    QVERIFY(UpgradeTestPackages::recordedArgv(work.path()).isEmpty());
    QVERIFY(!QFile::exists(path));
    _controller()->onUpgradeDownloadAction();
    // The refused file is gone, so there is nothing to reuse and one download request goes out.
    QCOMPARE(_requests(kSlotUpgradeDownload), 1);
}

void TestUpgradeController::failedInstallNamesItsReason()
{
    QTemporaryDir work;
    const QString name = QStringLiteral("mivolane.deb");
    QDir().mkpath(ZkConfig::appPkgDirectory());
    QVERIFY(!UpgradeTestPackages::build(ZkConfig::appPkgDirectory(), name, ZkUpgradePackage::clientPackageName(),
                                        QString::fromLatin1(kOffered))
                 .isEmpty());
    UpgradeTestPackages::installFakeElevation(work.path(), "deny");
    const QString md5 = ZkUpgradePackage::fileMd5(ZkConfig::appPkgDirectory() + QLatin1Char('/') + name);
    _apply(makeResult(0, kOffered, 0, "mivolane.deb", md5), UpgradeCheckFromHome);
    ModalScript script;
    _controller()->onDpkgAction();
    QTRY_VERIFY(!script.shown.isEmpty() && script.shown.last().startsWith(QStringLiteral("Hint:")));
    QCOMPARE(script.shown.last(), QStringLiteral("Hint:升级安装失败"));
    // Nothing wrong with the package: it stays for the next attempt.
    QVERIFY(QFile::exists(ZkConfig::appPkgDirectory() + QLatin1Char('/') + name));
}

ZK_TEST_MAIN(TestUpgradeController)
#include "tst_upgradecontroller.moc"
