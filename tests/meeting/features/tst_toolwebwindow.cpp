#include "meeting/features/InteractiveToolH5Window.h"
#include "support/TestEnvironment.h"
#include "support/WebTestSupport.h"
#include "web/H5Manager.h"
#include "web/ZkWebView.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The tool page window on the stand-in's tool pages: the page's four
// "vostel-close" navigations, the end time handed to the page, and the
// submitted-answer panel.
class TestToolWebWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageNavigations_data();
    void pageNavigations();
    void addressesMatchAnywhereInAnyCase();
    void endTimeReachesThePage();
    void answerPanelAfterSubmissionInTime();
    void closeButtonHidesAndReports();

private:
    // True only if the page finished loading in time and reported success; callers must check it
    // before clicking in the page.
    bool _load(InteractiveToolH5Window& window, const QString& path);
    static void _click(InteractiveToolH5Window& window, const QString& id);

    // A member, so that the folder given to the sign-in lasts as long as the test object;
    // QTemporaryDir deletes it when destroyed.
    QTemporaryDir m_logs;
    // Put in front of each page path. It is empty until initTestCase() has signed in.
    QString m_origin;
};

void TestToolWebWindow::initTestCase()
{
    QVERIFY(m_logs.isValid());
    m_origin = ZkTest::signInToStandIn(m_logs.path());
    QVERIFY(!m_origin.isEmpty());
    H5Manager::getInstance()->init();
}

void TestToolWebWindow::cleanupTestCase()
{
    H5Manager::getInstance()->close();
}

bool TestToolWebWindow::_load(InteractiveToolH5Window& window, const QString& path)
{
    // The spy has to exist before loadUrl(), or a load that ends quickly would be missed and the
    // wait would run its full 20 seconds.
    QSignalSpy finished(window.webView(), &ZkWebView::loadFinished);
    window.loadUrl(m_origin + path);
    return QTest::qWaitFor([&finished] { return !finished.isEmpty(); }, 20000) && finished.last().at(0).toBool();
}

void TestToolWebWindow::_click(InteractiveToolH5Window& window, const QString& id)
{
    // The id is pasted into the script as it is, so it must not contain a quote. The resulting
    // signal may come later, which is why callers wait for it.
    ZkTest::runScript(window.webView()->page(), QStringLiteral("document.getElementById('%1').click()").arg(id));
}

void TestToolWebWindow::pageNavigations_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("signal"); // hide, evaluation, or the quiz status
    // The numbers are the status that sigQuizDidSubmitted carries: 1 for an answer before the
    // deadline, 0 for one merely submitted, 2 for none.
    QTest::newRow("before the deadline") << "/tools/sheet"
                                         << "submit-before"
                                         << "1";
    QTest::newRow("submitted") << "/tools/sheet"
                               << "submit"
                               << "0";
    QTest::newRow("not submitted") << "/tools/sheet"
                                   << "no-submit"
                                   << "2";
    QTest::newRow("evaluation") << "/tools/evaluation"
                                << "submit-evaluation"
                                << "evaluation";
    QTest::newRow("result closed") << "/tools/result"
                                   << "close-result"
                                   << "hide";
}

void TestToolWebWindow::pageNavigations()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(QString, signal);
    InteractiveToolH5Window window(nullptr);
    QSignalSpy hide(&window, &InteractiveToolH5Window::sigHideQuizWindow);
    QSignalSpy evaluation(&window, &InteractiveToolH5Window::sigEvaluationDidSubmitted);
    QSignalSpy quiz(&window, &InteractiveToolH5Window::sigQuizDidSubmitted);
    window.show();
    QVERIFY(_load(window, page));
    _click(window, button);
    // Waits for any of the three signals, so a wrong one fails at once in the checks below and not
    // after ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(hide.count() + evaluation.count() + quiz.count() > 0, 10000);
    // Leaves time for a second signal to turn up; the sum further down must then still be exactly
    // one.
    QTest::qWait(300);
    if (signal == QLatin1String("hide")) {
        QCOMPARE(hide.count(), 1);
    } else if (signal == QLatin1String("evaluation")) {
        QCOMPARE(evaluation.count(), 1);
    } else {
        QCOMPARE(quiz.count(), 1);
        QCOMPARE(quiz.first().at(0).toInt(), signal.toInt());
        // Only status 1 marks the answer as submitted. Statuses 0 and 2 leave the mark unset,
        // though both raise the same signal.
        QCOMPARE(window.isAnswerSubmitted(), signal == QLatin1String("1"));
    }
    QCOMPARE(hide.count() + evaluation.count() + quiz.count(), 1);
    // The window stays.
    QVERIFY(window.isVisible());
}

void TestToolWebWindow::addressesMatchAnywhereInAnyCase()
{
    InteractiveToolH5WebEnginePage page(nullptr);
    QSignalSpy quiz(&page, &InteractiveToolH5WebEnginePage::sigQuizDidSubmitted);
    QSignalSpy hide(&page, &InteractiveToolH5WebEnginePage::sigHideQuizWindow);
    // QUrl puts scheme and host in lower case by itself, so it is the path, "Time=Before", that
    // needs a match without regard to case.
    QVERIFY(ZkTest::askNavigation(&page, QUrl(QStringLiteral("VOSTEL-CLOSE://SubmitAnswer/Time=Before")),
                                  ZkWebEnginePage::NavigationTypeLinkClicked, true));
    // The marker stands only in the query of an ordinary https address and still closes the
    // result. The last argument is false here and true in the other two calls.
    QVERIFY(ZkTest::askNavigation(&page, QUrl(QStringLiteral("https://a.test/x?next=vostel-close://closepublishanswer")),
                                  ZkWebEnginePage::NavigationTypeLinkClicked, false));
    QVERIFY(ZkTest::askNavigation(&page, QUrl(QStringLiteral("vostel-close://nosubmitanswer")),
                                  ZkWebEnginePage::NavigationTypeLinkClicked, true));
    // The first and third addresses give status 1 and 2; the second raises only the hide signal.
    QCOMPARE(quiz.count(), 2);
    QCOMPARE(quiz.at(0).at(0).toInt(), 1);
    QCOMPARE(quiz.at(1).at(0).toInt(), 2);
    QCOMPARE(hide.count(), 1);
}

void TestToolWebWindow::endTimeReachesThePage()
{
    InteractiveToolH5Window window(nullptr);
    window.show();
    QVERIFY(_load(window, QStringLiteral("/tools/sheet")));
    QWebEnginePage* page = window.webView()->page();
    // Called after the load, once the page is there to receive it. The value stays text all the
    // way, and its last three digits must arrive too.
    window.setEndTime(QStringLiteral("1767225600123"));
    // Asks the page again on every try, because its script may not have run when setEndTime()
    // returns.
    QTRY_COMPARE_WITH_TIMEOUT(
        ZkTest::runScript(page, QStringLiteral("document.getElementById('zk-end').textContent")).toString(),
        QStringLiteral("timeIsEnd(1767225600123)"), 10000);
}

void TestToolWebWindow::answerPanelAfterSubmissionInTime()
{
    InteractiveToolH5Window window(nullptr);
    window.setTitle(QStringLiteral("答题"));
    QCOMPARE(window.getTitle(), QStringLiteral("答题"));
    window.show();
    QVERIFY(_load(window, QStringLiteral("/tools/sheet")));
    QSignalSpy quiz(&window, &InteractiveToolH5Window::sigQuizDidSubmitted);
    _click(window, QStringLiteral("submit-before"));
    // The submission must have reached the window before it is hidden; otherwise the next show
    // would have no reason to bring up the panel.
    QTRY_COMPARE_WITH_TIMEOUT(quiz.count(), 1, 10000);
    // The panel takes the page's place at the next show.
    AnswerFinishedWidget* panel = window.answerFinishedWidget();
    // Submitting alone doesn't swap the view: the page stays until the window is shown again.
    QVERIFY(!panel->isVisible());
    window.hide();
    window.show();
    QVERIFY(panel->isVisible());
    QVERIFY(!window.webView()->isVisible());
    const QStringList texts{panel->findChild<QLabel*>(QStringLiteral("labelFinished"))->text(),
                            panel->findChild<QLabel*>(QStringLiteral("labelResult"))->text()};
    QCOMPARE(texts, (QStringList{"答案提交成功", "请等待主持人公布答题结果"}));
    // Hidden and shown again with the same address: the panel stays, no reload.
    QSignalSpy started(window.webView(), &ZkWebView::loadStarted);
    window.hide();
    window.loadUrl(m_origin + QStringLiteral("/tools/sheet"));
    window.show();
    QVERIFY(panel->isVisible());
    // A reload could start late, so the count of zero is checked only after a pause.
    QTest::qWait(300);
    QCOMPARE(started.count(), 0);
    // Another address clears it: the next page shows.
    QVERIFY(_load(window, QStringLiteral("/tools/result")));
    // Hidden and shown once more, because that is when the panel took the page's place; now the
    // page must keep it.
    window.hide();
    window.show();
    QVERIFY(!panel->isVisible());
    // Polled, since the web view may become visible a moment after the window.
    QTRY_VERIFY(window.webView()->isVisible());
}

void TestToolWebWindow::closeButtonHidesAndReports()
{
    InteractiveToolH5Window window(nullptr);
    window.show();
    QSignalSpy hide(&window, &InteractiveToolH5Window::sigHideQuizWindow);
    bool visibleWhenReported = false;
    // Connected within one thread, so the lambda runs during the emission and records whether the
    // window was still up at that moment.
    connect(&window, &InteractiveToolH5Window::sigHideQuizWindow, this,
            [&] { visibleWhenReported = window.isVisible(); });
    QPushButton* close = window.findChild<QPushButton*>(QStringLiteral("bt_closed"));
    QVERIFY(close);
    close->click();
    QCOMPARE(hide.count(), 1);
    // The order is part of the contract: the signal goes out first and the window hides after it,
    // so a receiver still finds it visible.
    QVERIFY(visibleWhenReported);
    QVERIFY(!window.isVisible());
}

ZK_TEST_MAIN(TestToolWebWindow)
#include "tst_toolwebwindow.moc"
