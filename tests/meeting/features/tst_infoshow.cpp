/*
 * Fills the popup with made-up meeting records and checks its height, hidden rows, clipboard text
 * and the moments at which it closes. Each test creates its own popup and record. The edition is
 * set in the environment before the first popup is created, since the link row depends on it.
 * Copying hides the popup, so a test that copies twice has to show it again.
 */
#include "meeting/features/InfoShow.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
// An empty password or link makes the popup hide that row; name and number are the same for the
// tests that do not overwrite them.
MeetingInfo info(const QString& password, const QString& link)
{
    MeetingInfo record;
    record.name = QStringLiteral("周会");
    record.number = QStringLiteral("90080");
    record.password = password;
    record.link = link;
    return record;
}
} // namespace

// The meeting information popup: its rows, sizes, copies and arrow.
class TestInfoShow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sizes_data();
    void sizes();
    void hidingTheLinkTwiceShrinksTwice();
    void copyNumber();
    void finalLinkIsCopiedAsShown();
    void namesAreText();
    void longNameIsElided();
    void movesBesideTheArrowHide();
};

void TestInfoShow::initTestCase()
{
    // The edition whose popup has a link row.
    qputenv("ZK_EDITION", "standard");
}

// The heights add up from 117 with neither row: the link row brings 18 px and the password row 15
// px, so 117 + 18 = 135, 117 + 15 = 132 and 117 + 18 + 15 = 150.
void TestInfoShow::sizes_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("height");
    const QString link = QStringLiteral("https://meet.mivolane.test/j/90080");
    QTest::newRow("password and link") << QStringLiteral("1234") << link << 150;
    QTest::newRow("link only") << QString() << link << 135;
    QTest::newRow("password only") << QStringLiteral("1234") << QString() << 132;
    QTest::newRow("neither") << QString() << QString() << 117;
}

void TestInfoShow::sizes()
{
    QFETCH(QString, password);
    QFETCH(QString, link);
    InfoShow popup(nullptr);
    popup.setMeetingInfo(info(password, link));
    QCOMPARE(popup.width(), 360);
    QTEST(popup.height(), "height");
    // The popup is not shown here, so isVisible would be false for both rows; isHidden tells
    // whether the row itself was switched off.
    QCOMPARE(popup.findChild<QWidget*>(QStringLiteral("pwdWidget"))->isHidden(), password.isEmpty());
    QCOMPARE(popup.findChild<QWidget*>(QStringLiteral("linkWidget"))->isHidden(), link.isEmpty());
}

void TestInfoShow::hidingTheLinkTwiceShrinksTwice()
{
    InfoShow popup(nullptr);
    popup.setMeetingInfo(info(QStringLiteral("1234"), QStringLiteral("https://meet.mivolane.test/j/1")));
    // Each call shortens the popup by the link row's 18 px.
    popup.setLinkVisible(false);
    popup.setLinkVisible(false);
    // 150 - 18 - 18 = 114. The second call shortens the popup although the row is already hidden,
    // so setLinkVisible(false) is not repeatable without effect.
    QCOMPARE(popup.height(), 114);
    // The next record starts again from the password's height.
    popup.setMeetingInfo(info(QStringLiteral("1234"), QString()));
    QCOMPARE(popup.height(), 132);
}

void TestInfoShow::copyNumber()
{
    InfoShow popup(nullptr);
    popup.setMeetingInfo(info(QString(), QString()));
    popup.show();
    QSignalSpy copied(&popup, &InfoShow::sigCopyFinished);
    // A press without a release is enough: the popup copies and closes on the button going down.
    QTest::mousePress(popup.findChild<QPushButton*>(QStringLiteral("pushButton_CopyNum")), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("90080"));
    QVERIFY(!popup.isVisible());
    QCOMPARE(copied.count(), 1);
    // The second signal argument tells the receiver which item was copied.
    QCOMPARE(copied.at(0).at(1).toString(), QStringLiteral("number"));
}

void TestInfoShow::finalLinkIsCopiedAsShown()
{
    InfoShow popup(nullptr);
    MeetingInfo record = info(QString(), QStringLiteral("https://invite.mivolane.test/x?a=1"));
    // Marks the address as ready for use, so it must reach the clipboard unchanged.
    record.linkIsFinal = true;
    popup.setMeetingInfo(record);
    popup.show();
    QTest::mousePress(popup.findChild<QPushButton*>(QStringLiteral("pushButton_Copylink")), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), record.link);
    // Any other link goes through the customer key, which this edition has none of.
    record.linkIsFinal = false;
    // The changed flag takes effect only when the record is handed over again.
    popup.setMeetingInfo(record);
    popup.show();
    QTest::mousePress(popup.findChild<QPushButton*>(QStringLiteral("pushButton_Copylink")), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), record.link);
}

void TestInfoShow::namesAreText()
{
    InfoShow popup(nullptr);
    MeetingInfo record = info(QString(), QString());
    record.name = QStringLiteral("<b>x</b>");
    popup.setMeetingInfo(record);
    QCOMPARE(popup.findChild<QLabel*>(QStringLiteral("label_MeetingDisplay"))->textFormat(), Qt::PlainText);
    // The title as it came: nothing dropped and no marks added.
    QCOMPARE(popup.findChild<QLabel*>(QStringLiteral("label_MeetingDisplay"))->text(), record.name);
}

void TestInfoShow::longNameIsElided()
{
    InfoShow popup(nullptr);
    MeetingInfo record = info(QString(), QString());
    record.name = QStringLiteral("Quarterly planning <b>review</b> with every regional office and its guests");
    popup.setMeetingInfo(record);
    auto* name = popup.findChild<QLabel*>(QStringLiteral("label_MeetingDisplay"));
    // The expected text is computed with the label's own font and width, so the check does not
    // depend on the fonts of the machine.
    QCOMPARE(name->text(), name->fontMetrics().elidedText(record.name, Qt::ElideRight, name->width()));
    // Proves that the name really was too long; a name that fits would pass the comparison above
    // without being cut.
    QVERIFY(name->text().endsWith(QChar(0x2026)));
    QVERIFY(name->toolTip().isEmpty());
}

void TestInfoShow::movesBesideTheArrowHide()
{
    InfoShow popup(nullptr);
    popup.setMeetingInfo(info(QString(), QString()));
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    // The arrow sits in the middle of the popup's width.
    const int arrow = (360 - 15) / 2;
    QTest::mouseMove(&popup, QPoint(arrow + 7, 25));
    // Sent straight to the popup, so the handler sees exactly this position whatever the platform
    // does with the cursor move. The arrow starts at (360 - 15) / 2 = 172, which puts x = 179
    // inside it.
    QMouseEvent over(QEvent::MouseMove, QPointF(arrow + 7, 25), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&popup, &over);
    QVERIFY(popup.isVisible());
    // x = 171 is one pixel left of the arrow, the nearest position that must close the popup.
    QMouseEvent beside(QEvent::MouseMove, QPointF(arrow - 1, 25), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&popup, &beside);
    QVERIFY(!popup.isVisible());
}

ZK_TEST_MAIN(TestInfoShow)
#include "tst_infoshow.moc"
