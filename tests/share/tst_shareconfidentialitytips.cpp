/*
 * Runs the reminder widget against a bare anchor widget. initTestCase() registers the resource
 * pack once, ahead of the cases; each case then builds its own anchor and reminder on the stack,
 * so the pack is all they share. The parts are found by object name, and progress is read from the
 * button's text, the style sheet, visibility and the confirm signal.
 */
#include "app/ZkResourceManager.h"
#include "share/ShareConfidentialityTipsWidget.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The anti-fraud reminder: placement, the five-second countdown and what closes it.
class TestShareConfidentialityTips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void placedBelowTheAnchorsTop();
    void confirmOnlyAfterTheCountdown();
    void escapeClosesWithoutConfirming();
    void sentencesInGreyThenRed();
};

void TestShareConfidentialityTips::initTestCase()
{
    // The reminder's style sheet comes with the meeting pack, as in a meeting.
    QVERIFY(ZkResourceManager::registerResource(QStringLiteral("ZaZozevuvazu.rcc")));
}

void TestShareConfidentialityTips::placedBelowTheAnchorsTop()
{
    QWidget anchor;
    anchor.setGeometry(100, 200, 916, 656);
    ShareConfidentialityTipsWidget tips(nullptr, &anchor);
    // With the anchor at (100, 200), this is 177 px in from its left edge and 30 px below its top.
    QCOMPARE(tips.pos(), QPoint(277, 230));
    tips.show();
    // Showing does not centre it again.
    QCOMPARE(tips.pos(), QPoint(277, 230));
}

void TestShareConfidentialityTips::confirmOnlyAfterTheCountdown()
{
    QWidget anchor;
    ShareConfidentialityTipsWidget tips(nullptr, &anchor);
    QSignalSpy confirmed(&tips, &ShareConfidentialityTipsWidget::confirm);
    tips.show();
    auto* button = tips.findChild<QPushButton*>(QStringLiteral("confirmBtn"));
    QCOMPARE(button->text(), QStringLiteral("知道了(5s)"));
    QTRY_COMPARE(button->text(), QStringLiteral("知道了(4s)"));
    // A disabled button ignores click(), so the count stays 0 whether the widget disables it or
    // drops the click itself.
    button->click();
    QCOMPARE(confirmed.count(), 0);
    QVERIFY(tips.styleSheet().contains(QStringLiteral("0.3)")));
    // The default wait of five seconds would leave little room over the four still to run.
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("知道了"), 15000);
    QVERIFY(tips.styleSheet().contains(QStringLiteral("rgba(56, 118, 255, 1)")));
    button->click();
    QCOMPARE(confirmed.count(), 1);
}

void TestShareConfidentialityTips::escapeClosesWithoutConfirming()
{
    QWidget anchor;
    ShareConfidentialityTipsWidget tips(nullptr, &anchor);
    QSignalSpy confirmed(&tips, &ShareConfidentialityTipsWidget::confirm);
    tips.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tips));
    QTest::keyClick(&tips, Qt::Key_Escape);
    QTRY_VERIFY(!tips.isVisible());
    QCOMPARE(confirmed.count(), 0);
}

void TestShareConfidentialityTips::sentencesInGreyThenRed()
{
    QWidget anchor;
    ShareConfidentialityTipsWidget tips(nullptr, &anchor);
    const QString text = tips.findChild<QLabel*>(QStringLiteral("contentLabel"))->text();
    const int grey = text.indexOf(QStringLiteral("#cc393946"));
    const int red = text.indexOf(QStringLiteral("#ff6666"));
    // indexOf() gives -1 for a missing colour; grey >= 0 together with red > grey rules that out
    // for both.
    QVERIFY(grey >= 0 && red > grey);
    QVERIFY(text.contains(QStringLiteral("财务转账")));
}

ZK_TEST_MAIN(TestShareConfidentialityTips)

#include "tst_shareconfidentialitytips.moc"
