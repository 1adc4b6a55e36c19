/*
 * Clicks the notice's button while an event loop runs and checks whether that ends the
 * application: by default the dialog merely hides, after setDesc the click quits. Both tests start
 * the loop with exec, click from a zero timer and keep a longer timer as a way out; a flag tells
 * which of the two ended the loop.
 */
#include "meeting/features/HandupDialog.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestHandupDialog : public QObject
{
    Q_OBJECT

private slots:
    void defaultNoticeOnlyHides();
    void startupNoticeEndsTheApplication();
};

void TestHandupDialog::defaultNoticeOnlyHides()
{
    HandupDialog dialog;
    QCOMPARE(dialog.size(), QSize(426, 140));
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("label_2"))->text().isEmpty());
    dialog.show();

    // The click comes inside a running event loop, where a quit would end it
    // before the fallback timer does.
    bool loopEndedByTimer = false;
    // The zero timer holds the click back until exec is running, because a quit requested before
    // that would have no effect.
    QTimer::singleShot(0, &dialog, [&dialog] {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
    });
    QTimer fallback;
    fallback.setSingleShot(true);
    connect(&fallback, &QTimer::timeout, qApp, [&loopEndedByTimer] {
        loopEndedByTimer = true;
        QCoreApplication::quit();
    });
    fallback.start(500);
    QCoreApplication::exec();
    QVERIFY(loopEndedByTimer);
    QVERIFY(dialog.isHidden());
}

void TestHandupDialog::startupNoticeEndsTheApplication()
{
    HandupDialog dialog;
    // Server text is shown as it is, never as markup.
    dialog.setDesc(QStringLiteral("<b>请在澄信启动视频会议</b>"));
    QLabel* body = dialog.findChild<QLabel*>(QStringLiteral("label_2"));
    QCOMPARE(body->text(), QStringLiteral("<b>请在澄信启动视频会议</b>"));
    QCOMPARE(body->textFormat(), Qt::PlainText);
    dialog.show();

    // Starts as true and is cleared by the timer, so a button that fails to quit makes the test
    // fail after five seconds instead of hanging.
    bool quitByButton = true;
    QTimer::singleShot(0, &dialog, [&dialog] {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
    });
    QTimer::singleShot(5000, qApp, [&quitByButton] {
        quitByButton = false;
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    QVERIFY(quitByButton);
}

ZK_TEST_MAIN(TestHandupDialog)
#include "tst_handupdialog.moc"
