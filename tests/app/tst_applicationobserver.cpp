/*
 * Tests the client's application object together with its observer: language switching, the tray
 * icon, the focus outline and closing the main window. A language test posts a ZkLangEvent to the
 * application, waits for the observer's onLanguageChanged, then checks the current language, the
 * loaded translations and the lines left in the SDK log. The slots run in the order they are
 * declared and share one application, observer and tray icon, so a language set by one test is
 * still set when the next begins. The start language can only be seen in a fresh process, so that
 * test runs the real client.
 */
#include "shell/ZkApplication.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkConfig.h"
#include "app/ZkLangEvent.h"
#include "sdk/KorvSdkAdaptor.h"
#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QtTest>

namespace {

// The log is read afresh at each call, so the caller sees what has been written up to then. A file
// that cannot be opened gives an empty string, and searches in it find nothing.
QString sdkLog()
{
    QFile file(QDir(ZkConfig::logDirectory()).filePath(QStringLiteral("rtcsdk.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The code of the last "app language -> <what>:<code>" line of an SDK log.
QString lastLoggedLanguage(const QString& log, const QString& what)
{
    // With "changed" the marker is "app language -> changed:", 24 characters long. For the line
    // "app language -> changed:zh_CN" the text from 24 characters after the match up to the line
    // break is "zh_CN".
    const QString marker = QStringLiteral("app language -> %1:").arg(what);
    // Earlier switches leave the same marker in the log, so a search from the front would keep
    // returning the code of the first one.
    const int at = log.lastIndexOf(marker);
    if (at < 0)
        return {};
    const int start = at + marker.size();
    return log.mid(start, log.indexOf(QLatin1Char('\n'), start) - start);
}

// Sets its text from the catalogue each time Qt reports a language change.
class RetranslatingLabel : public QLabel
{
public:
    // Qt reports only later changes, so the text for the language in force at creation has to be
    // set here.
    RetranslatingLabel() { retranslate(); }
    int languageChanges = 0;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            ++languageChanges;
            retranslate();
        }
        // The base class still gets each event, as QLabel does work of its own on other changes,
        // such as those of font and style.
        QLabel::changeEvent(event);
    }

private:
    void retranslate()
    {
        // The two texts belong to different translation contexts, so a catalogue that covers only
        // one of them shows up in the label.
        setText(QCoreApplication::translate("ZkApplication", "确定") + QLatin1Char(' ')
                + QCoreApplication::translate("ZkApplicationObserver", "中文（简体）"));
    }
};

} // namespace

// Runs inside a ZkApplication, the way the client does, so the application
// object's handling of the observer's signals is covered as well.
class TestApplicationObserver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void languageEvents_data();
    void languageEvents();
    void repeatedLanguageIsAppliedAgain();
    void eventWithoutLanguageIsIgnored();
    void widgetsAndTrayRetranslate();
    void supportedLanguagesKeepTheirNames();
    void systemLocaleDecidesStartLanguage_data();
    void systemLocaleDecidesStartLanguage();
    void trayActivation_data();
    void trayActivation();
    void minimiseEntryHidesWindow();
    void trayIconImageExists();
    void focusOutlineOnlyForTab();
    // Ends the event loop for good: keep it last.
    void closingTheMainWindowWithoutTrayQuits();

private:
    void switchTo(const QString& language);

    ZkApplicationObserver* m_observer = nullptr;
    // Owned by the observer, whose child it is; the tests only borrow the pointer.
    QSystemTrayIcon* m_tray = nullptr;
    // Read before the first language event. A switch adds UserPresent to the flags, and
    // languageEvents() expects exactly this value with that flag added, so nothing set at the
    // start may be lost.
    int m_flagsAtStart = 0;
};

void TestApplicationObserver::initTestCase()
{
    QVERIFY(ZkApplication::instance());
    m_flagsAtStart = ZkApplication::instance()->systemRequiredFlags();
    m_observer = ZkApplicationObserver::instance();
    // The icon waits for the shell, and a second call adds none.
    // The observer puts its icon in the tray as it is made; once only.
    m_observer->setupTrayIcon();
    QCOMPARE(m_observer->findChildren<QSystemTrayIcon*>().size(), 1);
    m_tray = m_observer->findChild<QSystemTrayIcon*>();
    QVERIFY(m_tray->isVisible());
    // The start language is logged under "init" and later ones under "changed". This comparison
    // has to come before the first switch, which would move currentLanguage() away from the logged
    // value.
    QCOMPARE(lastLoggedLanguage(sdkLog(), QStringLiteral("init")), m_observer->currentLanguage());
}

// Brings the application to a known language and returns once the observer has announced it. A
// failed wait ends only this helper: the failure is recorded, but the calling test runs on.
void TestApplicationObserver::switchTo(const QString& language)
{
    QSignalSpy changed(m_observer, &ZkApplicationObserver::onLanguageChanged);
    // Posted, not sent: delivery waits until changed.wait() runs the event loop. The wait counts
    // only signals that arrive while it runs, so a direct send would emit too early and time out.
    // The event queue takes ownership of the event, hence the new.
    QCoreApplication::postEvent(ZkApplication::instance(), new ZkLangEvent(language));
    QVERIFY(changed.wait());
}

// The text is what the event carries, the code is what the signal and the SDK receive, and current
// is what the application reports afterwards. Code and current differ only in the rows whose text
// matches no language. The numbers 0, 1 and 2 follow the order of the display names: English,
// simplified, traditional.
void TestApplicationObserver::languageEvents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("exitText");
    QTest::newRow("en") << "en" << "en_US" << "en_US" << "OK";
    QTest::newRow("0") << "0" << "en_US" << "en_US" << "OK";
    QTest::newRow("en_US") << "en_US" << "en_US" << "en_US" << "OK";
    QTest::newRow("zh-hans") << "zh-hans" << "zh_CN" << "zh_CN" << "确定";
    QTest::newRow("1") << "1" << "zh_CN" << "zh_CN" << "确定";
    QTest::newRow("zh_CN") << "zh_CN" << "zh_CN" << "zh_CN" << "确定";
    QTest::newRow("zh-hant") << "zh-hant" << "zh_TW" << "zh_TW" << "確定";
    QTest::newRow("2") << "2" << "zh_TW" << "zh_TW" << "確定";
    QTest::newRow("zh_TW") << "zh_TW" << "zh_TW" << "zh_TW" << "確定";
    // Found in every alias text: the first language by display name wins.
    QTest::newRow("zh") << "zh" << "en_US" << "en_US" << "OK";
    QTest::newRow("empty") << "" << "en_US" << "en_US" << "OK";
    // Letter case counts; a text that matches nothing stays the current
    // language, while the source texts' language is loaded and announced.
    QTest::newRow("ZH_TW") << "ZH_TW" << "zh_CN" << "ZH_TW" << "确定";
    QTest::newRow("de_DE") << "de_DE" << "zh_CN" << "de_DE" << "确定";
    QTest::newRow("C") << "C" << "zh_CN" << "C" << "确定";
}

void TestApplicationObserver::languageEvents()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    QFETCH(QString, current);
    QFETCH(QString, exitText);
    ZkApplication* app = ZkApplication::instance();
    // Start from a language that differs from the expected one.
    switchTo(code == QLatin1String("zh_TW") ? QStringLiteral("en_US") : QStringLiteral("zh_TW"));

    QSignalSpy changed(m_observer, &ZkApplicationObserver::onLanguageChanged);
    QCoreApplication::postEvent(app, new ZkLangEvent(text));
    QVERIFY(changed.wait());
    // One event must give one announcement, even though the switch touches the translations, the
    // property and the SDK.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), code);
    QCOMPARE(m_observer->currentLanguage(), current);
    QCOMPARE(ZkApplication::language(), current);
    QCOMPARE(app->property("language").toString(), current);
    QCOMPARE(QCoreApplication::translate("ZkApplication", "确定"), exitText);
    const QString log = sdkLog();
    QCOMPARE(lastLoggedLanguage(log, QStringLiteral("changed")), code);
    // The adaptor's line, then the SDK taking the same locale.
    const QStringList lines = log.trimmed().split(QLatin1Char('\n'));
    QVERIFY2(lines.size() >= 2, qPrintable(log));
    QVERIFY2(lines.at(lines.size() - 2).endsWith(QStringLiteral("set current language:%1").arg(code)),
             qPrintable(log.right(300)));
    QVERIFY2(lines.last().endsWith(QStringLiteral("rtcsdk: updateLocale locale=%1").arg(code)),
             qPrintable(log.right(300)));
    // Every language change asks that the user be taken as present.
    QCOMPARE(app->systemRequiredFlags(), m_flagsAtStart | ZkSystemInfo::UserPresent);
}

// Asking for the language already in force is not skipped: "en" resolves to en_US, which is
// current, and the signal still comes with the translations still loaded.
void TestApplicationObserver::repeatedLanguageIsAppliedAgain()
{
    switchTo(QStringLiteral("en_US"));
    QSignalSpy changed(m_observer, &ZkApplicationObserver::onLanguageChanged);
    QCoreApplication::postEvent(ZkApplication::instance(), new ZkLangEvent(QStringLiteral("en")));
    QVERIFY(changed.wait());
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("en_US"));
    QCOMPARE(QCoreApplication::translate("ZkApplication", "确定"), QStringLiteral("OK"));
}

void TestApplicationObserver::eventWithoutLanguageIsIgnored()
{
    switchTo(QStringLiteral("zh_TW"));
    QSignalSpy changed(m_observer, &ZkApplicationObserver::onLanguageChanged);
    // The event has the language type but is a plain QEvent, so the type alone does not show that
    // a language is attached.
    QCoreApplication::postEvent(ZkApplication::instance(), new QEvent(QEvent::Type(ZkEventTypeLang)));
    // Delivers the event before returning, so a count of zero means it was handled without a
    // signal, not that it is still waiting.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_observer->currentLanguage(), QStringLiteral("zh_TW"));
}

void TestApplicationObserver::widgetsAndTrayRetranslate()
{
    switchTo(QStringLiteral("zh_CN"));
    RetranslatingLabel label;
    label.show();
    QCOMPARE(label.text(), QStringLiteral("确定 中文（简体）"));
    // The action pointers are taken once and read again after later switches, so this test also
    // relies on the menu keeping its actions.
    const QList<QAction*> entries = m_tray->contextMenu()->actions();
    QCOMPARE(entries.size(), 2);

    // The tray's entries keep their source texts in every language.
    switchTo(QStringLiteral("en_US"));
    // Qt passes a language change on to top-level widgets through posted events, so the label may
    // still show the old text when switchTo() returns. The comparison is retried until the event
    // has arrived.
    QTRY_COMPARE(label.text(), QStringLiteral("OK 中文（简体）"));
    QCOMPARE(entries.at(0)->text(), QStringLiteral("最小化"));
    QCOMPARE(entries.at(1)->text(), QStringLiteral("退出"));

    switchTo(QStringLiteral("zh_TW"));
    QTRY_COMPARE(label.text(), QStringLiteral("確定 中文（簡體）"));
    QCOMPARE(entries.at(0)->text(), QStringLiteral("最小化"));

    const int changesBefore = label.languageChanges;
    switchTo(QStringLiteral("zh_CN"));
    QTRY_COMPARE(label.text(), QStringLiteral("确定 中文（简体）"));
    // Only growth is checked, because Qt reports a change for each translator it removes or
    // installs, and one switch may involve several.
    QVERIFY(label.languageChanges > changesBefore);
    QCOMPARE(m_tray->toolTip(), QStringLiteral("Mivolane"));
}

void TestApplicationObserver::supportedLanguagesKeepTheirNames()
{
    const QMap<QString, QString> expected{{QStringLiteral("en_US"), QStringLiteral("English")},
                                          {QStringLiteral("zh_CN"), QStringLiteral("中文（简体）")},
                                          {QStringLiteral("zh_TW"), QStringLiteral("中文（繁體）")}};
    QCOMPARE(ZkApplication::supportedLanguages(), expected);
    switchTo(QStringLiteral("zh_TW"));
    // Compared again under another catalogue, since the names must stay in their own languages and
    // not be translated.
    QCOMPARE(ZkApplication::supportedLanguages(), expected);
    // Display names sort the same way in every catalogue, so aliases keep their meaning.
    QCOMPARE(ZkApplicationObserver::resolveLanguage(QStringLiteral("zh")), QStringLiteral("en_US"));
}

void TestApplicationObserver::systemLocaleDecidesStartLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("current");
    // A locale that names no language stays the current language as it is.
    QTest::newRow("de_DE") << "de_DE.UTF-8" << "de_DE";
    QTest::newRow("C") << "C" << "C";
    QTest::newRow("unset") << "" << "C";
    QTest::newRow("en_US") << "en_US.UTF-8" << "en_US";
    QTest::newRow("zh_TW") << "zh_TW.UTF-8" << "zh_TW";
    QTest::newRow("zh_CN") << "zh_CN.UTF-8" << "zh_CN";
}

// The real client on the offscreen platform: the language it starts in is the
// one it hands the SDK.
void TestApplicationObserver::systemLocaleDecidesStartLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, current);
    // Declared first and so destroyed last: the client's directory outlives both the client helper
    // and the process.
    QTemporaryDir home;
    ClientProcess client(home.path());
    QProcessEnvironment env = client.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The locale variables of the machine running the test would otherwise reach the client and
    // decide the result. LC_MESSAGES is never set again, and in the row "unset" all three stay
    // away, which gives the language "C".
    for (const QString& name : {QStringLiteral("LC_ALL"), QStringLiteral("LC_MESSAGES"), QStringLiteral("LANG")})
        env.remove(name);
    if (!locale.isEmpty()) {
        env.insert(QStringLiteral("LC_ALL"), locale);
        env.insert(QStringLiteral("LANG"), locale);
    }
    client.setEnvironment(env);
    QScopedPointer<QProcess> process(client.start({}));
    // The client writes its log in its own time, so both lines are polled for, up to 15 seconds
    // each, before it is stopped.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("app language -> init:")), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("set current language:")), 15000);
    QVERIFY(terminateClient(process.data()));
    const QString log = client.sdkLog();
    QCOMPARE(lastLoggedLanguage(log, QStringLiteral("init")), current);
    // The line break closes the code. Without it, an expected "C" would also match any longer code
    // beginning with that letter.
    QVERIFY2(log.contains(QStringLiteral("set current language:%1\n").arg(current)), qPrintable(log));
}

void TestApplicationObserver::trayActivation_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("activates");
    QTest::newRow("click") << int(QSystemTrayIcon::Trigger) << true;
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << true;
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << true;
    QTest::newRow("context menu") << int(QSystemTrayIcon::Context) << false;
}

void TestApplicationObserver::trayActivation()
{
    QFETCH(int, reason);
    QFETCH(bool, activates);
    QWidget window;
    ZkApplication::instance()->setActivationWindow(&window, true);
    QSignalSpy activate(m_observer, &ZkApplicationObserver::onActivate);
    // The signal is emitted by hand, since the platform used here has no tray to click. The
    // handlers have run when the emit returns, so the count and the window can be checked at once.
    emit m_tray->activated(QSystemTrayIcon::ActivationReason(reason));
    QCOMPARE(activate.count(), activates ? 1 : 0);
    // The application object raises its activation window, showing it when hidden.
    QCOMPARE(window.isVisible(), activates);
    // The window is a local variable, so the application is told to let go of it before the method
    // ends.
    ZkApplication::instance()->setActivationWindow(nullptr, true);
}

void TestApplicationObserver::minimiseEntryHidesWindow()
{
    QWidget window;
    ZkApplication::instance()->setActivationWindow(&window, true);
    window.show();
    // Entry 0 is the minimise entry; widgetsAndTrayRetranslate() checks that order. Entry 1 quits,
    // so it is not triggered here.
    m_tray->contextMenu()->actions().at(0)->trigger();
    QVERIFY(!window.isVisible());
    QVERIFY(m_tray->isVisible());
    ZkApplication::instance()->setActivationWindow(nullptr, true);
    // Without an activation window the entry does nothing.
    m_tray->contextMenu()->actions().at(0)->trigger();
    QVERIFY(m_tray->isVisible());
}

void TestApplicationObserver::trayIconImageExists()
{
    QVERIFY(QFile::exists(ZkApplicationObserver::trayIconPath()));
    QVERIFY(!m_tray->icon().isNull());
}

void TestApplicationObserver::focusOutlineOnlyForTab()
{
    QPushButton button;
    button.setStyleSheet(QStringLiteral("color:red;"));
    // Sends a made-up focus event straight to the button and returns the sheet it leaves behind.
    // The button needs no window or real focus, and because the send is synchronous the result is
    // ready at once.
    auto focusIn = [&button](Qt::FocusReason reason) {
        QFocusEvent event(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(&button, &event);
        return button.styleSheet();
    };
    QCOMPARE(focusIn(Qt::MouseFocusReason), QStringLiteral("color:red;outline:none;"));
    // A second focus without Tab must not append the outline text again.
    QCOMPARE(focusIn(Qt::ActiveWindowFocusReason), QStringLiteral("color:red;outline:none;"));
    // Tab takes the added text off and gives back the sheet the button began with. The repeat on
    // the next line must find nothing more to remove, and Backtab after it counts as not being
    // Tab.
    QCOMPARE(focusIn(Qt::TabFocusReason), QStringLiteral("color:red;"));
    QCOMPARE(focusIn(Qt::TabFocusReason), QStringLiteral("color:red;"));
    QCOMPARE(focusIn(Qt::BacktabFocusReason), QStringLiteral("color:red;outline:none;"));

    // A sheet of rules takes the outline as a rule of its own, so it still
    // parses: the button keeps its looks and Qt has nothing to complain of.
    QPushButton ruled;
    ruled.setObjectName(QStringLiteral("btClose"));
    ruled.setStyleSheet(QStringLiteral("#btClose{border:none;} #btClose:hover{background-color:#CCFF6666;}"));
    QStringList warnings;
    // Qt takes a plain function pointer as message handler, so the lambda cannot capture anything
    // and reaches the list through this static pointer. It is set anew at each run because the
    // list is local.
    static QStringList* seen = nullptr;
    seen = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        seen->append(text);
    });
    QFocusEvent mouseFocus(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&ruled, &mouseFocus);
    ruled.show();
    // Qt parses a style sheet when the widget is polished, so polishing and processing events
    // while the handler is installed brings out any complaint about the sheet.
    ruled.ensurePolished();
    QCoreApplication::processEvents();
    // Put back before the checks, because a failing check returns at once and would leave a
    // handler pointing at a list that is gone.
    qInstallMessageHandler(previous);
    QVERIFY2(!warnings.join(QLatin1Char('\n')).contains(QLatin1String("Could not parse")), qPrintable(warnings.join(QLatin1Char('\n'))));
    QVERIFY(ruled.styleSheet().contains(QLatin1String("outline:none;")));
    QFocusEvent tabFocus(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&ruled, &tabFocus);
    // The whole sheet is compared, so taking the outline away must also restore the original text
    // of a sheet made of rules.
    QCOMPARE(ruled.styleSheet(), QStringLiteral("#btClose{border:none;} #btClose:hover{background-color:#CCFF6666;}"));

    // Only buttons are treated this way: a label given the same mouse focus keeps its sheet.
    QLabel label;
    label.setStyleSheet(QStringLiteral("color:red;"));
    QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&label, &event);
    QCOMPARE(label.styleSheet(), QStringLiteral("color:red;"));
}

void TestApplicationObserver::closingTheMainWindowWithoutTrayQuits()
{
    // This platform offers no tray: closing a main window takes the tray's quit.
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    QVERIFY(!adaptor->isSdkClosed());
    QWidget window;
    window.show();
    QEventLoop loop;
    bool loopRunningAtQuit = false;
    // The loop is the context object, so the connection ends with it and the lambda cannot run
    // after the local variables it refers to are gone.
    connect(m_observer, &ZkApplicationObserver::onQuit, &loop,
            [&] { loopRunningAtQuit = loop.isRunning(); });
    // Queued with a zero delay so that the window is closed from inside the running loop. Called
    // before exec(), the quit would come while there was no loop to end.
    QTimer::singleShot(0, m_observer, [this, &window] { m_observer->closeMainWindow(&window); });
    loop.exec();
    QVERIFY(!window.isVisible());
    QVERIFY(loopRunningAtQuit);
    QVERIFY(!m_tray->isVisible());
    // The application object's fallback shutdown follows a second later.
    QVERIFY(!adaptor->isSdkClosed());
    // The retry handles events itself and needs no running loop, so it still works after the quit.
    // Five seconds leave room for the one-second delay.
    QTRY_VERIFY_WITH_TIMEOUT(adaptor->isSdkClosed(), 5000);
    QVERIFY(sdkLog().contains(QLatin1String("rtcsdk: shutdown")));
}

int main(int argc, char* argv[])
{
    // Comes before the application is created, so that nothing it reads or writes at startup uses
    // the user's own paths.
    ZkTest::isolatePaths();
    // The test's own arguments are no launch text for the application object.
    int appArgc = 1;
    ZkShell::wireLayers();
    ZkApplication app(QStringLiteral("tst_applicationobserver"), appArgc, argv);
    TestApplicationObserver test;
    // The test runner gets the full argument list, so its own options still work, such as naming a
    // single test.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_applicationobserver.moc"
