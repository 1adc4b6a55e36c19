/*
 * Builds a bubble afresh in each test under a throwaway parent window and drives it through its
 * public calls, simulated clicks and an off-screen render, so no meeting or client process is
 * needed. Two of the tests are table-driven: Qt Test runs the matching _data method first and then
 * repeats the test for each row. Child widgets are looked up by object name, so those names are
 * part of what is tested.
 */
#include "meeting/WaitingRoomBubbleView.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

// The host's waiting-room bubble on its own: what it shows, its buttons,
// where its arrow points and the arrow itself.
class TestWaitingRoomBubble : public QObject
{
    Q_OBJECT

private slots:
    void showsCountAndText();
    void eachButtonClosesAndReports_data();
    void eachButtonClosesAndReports();
    void arrowPosition_data();
    void arrowPosition();
    void arrowIsPaintedBelowTheBody();
};

void TestWaitingRoomBubble::showsCountAndText()
{
    QWidget window;
    // Declared after its parent, so it is destroyed first and detaches itself; in the opposite
    // order the window would delete a stack object.
    WaitingRoomBubbleView bubble(&window);
    QCOMPARE(bubble.size(), QSize(160, 76));
    QVERIFY(bubble.testAttribute(Qt::WA_TranslucentBackground));
    bubble.setupUI(12, QStringLiteral("人正在等候室"));
    QCOMPARE(bubble.findChild<QLabel*>(QStringLiteral("lb_num"))->text(), QStringLiteral("12"));
    QCOMPARE(bubble.findChild<QLabel*>(QStringLiteral("lb_tips"))->text(), QStringLiteral("人正在等候室"));
    QCOMPARE(bubble.findChild<QPushButton*>(QStringLiteral("btn_view"))->text(), QStringLiteral("查看等候室"));
    QCOMPARE(bubble.findChild<QPushButton*>(QStringLiteral("btn_never_prompt"))->text(), QStringLiteral("不再提醒"));
    // The text is the caller's: shown as plain text.
    QCOMPARE(bubble.findChild<QLabel*>(QStringLiteral("lb_tips"))->textFormat(), Qt::PlainText);
}

void TestWaitingRoomBubble::eachButtonClosesAndReports_data()
{
    // The number is the place of the expected signal in the list of counts compared below: 0
    // check, 1 never prompt, 2 close.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("signal");
    QTest::newRow("view") << "btn_view" << 0;
    QTest::newRow("never prompt") << "btn_never_prompt" << 1;
    QTest::newRow("close") << "wrb_btn_close" << 2;
}

void TestWaitingRoomBubble::eachButtonClosesAndReports()
{
    QFETCH(QString, button);
    QFETCH(int, signal);
    QWidget window;
    window.resize(400, 300);
    // isVisible() is true only when the ancestors are shown as well, so without this the
    // hidden-when-reported check would prove nothing.
    window.show();
    auto* bubble = new WaitingRoomBubbleView(&window);
    bubble->show();
    QSignalSpy check(bubble, &WaitingRoomBubbleView::sigCheckBtnClicked);
    QSignalSpy never(bubble, &WaitingRoomBubbleView::sigNeverPromptBtnClicked);
    QSignalSpy close(bubble, &WaitingRoomBubbleView::sigCloseBtnClicked);
    // Starts true, so the final check also fails if no handler ever ran.
    bool visibleWhenReported = true;
    connect(bubble, &WaitingRoomBubbleView::sigCheckBtnClicked, [&] { visibleWhenReported = bubble->isVisible(); });
    connect(bubble, &WaitingRoomBubbleView::sigNeverPromptBtnClicked,
            [&] { visibleWhenReported = bubble->isVisible(); });
    connect(bubble, &WaitingRoomBubbleView::sigCloseBtnClicked, [&] { visibleWhenReported = bubble->isVisible(); });
    QTest::mouseClick(bubble->findChild<QPushButton*>(button), Qt::LeftButton);
    // Comparing all three counts catches a wrong or repeated signal too: the "never prompt" row
    // expects {0, 1, 0}.
    QCOMPARE(QList<int>({check.count(), never.count(), close.count()}),
             QList<int>({signal == 0 ? 1 : 0, signal == 1 ? 1 : 0, signal == 2 ? 1 : 0}));
    // Closed first, then reported.
    QVERIFY(!visibleWhenReported);
    QVERIFY(!bubble->isVisible());
}

void TestWaitingRoomBubble::arrowPosition_data()
{
    QTest::addColumn<QRect>("target");
    QTest::addColumn<float>("left");
    // Centre 100 + 40 / 2 = 120, less the arrow's offset of 22.5, gives 97.5.
    QTest::newRow("button at 100, 40 wide") << QRect(100, 0, 40, 20) << 97.5f;
    // The odd width keeps the half pixel: 10.5 - 22.5 = -12, where integer halving would give
    // -12.5. The negative result also shows that the position is not clamped to the window.
    QTest::newRow("button at 0, 21 wide") << QRect(0, 0, 21, 20) << -12.0f;
}

void TestWaitingRoomBubble::arrowPosition()
{
    QFETCH(QRect, target);
    QFETCH(float, left);
    QWidget window;
    QWidget button(&window);
    button.setGeometry(target);
    WaitingRoomBubbleView bubble(&window);
    QCOMPARE(bubble.getXDependingOnArrow(&button), left);
    // The tip is 22 px from the left edge: moved there, it is over the centre.
    QCOMPARE(bubble.translateX(200.0f), 177.5f);
    float invoked = 0;
    // Calling by name works only while the method stays known to the meta-object system with this
    // exact float signature.
    QVERIFY(QMetaObject::invokeMethod(&bubble, "translateX", Q_RETURN_ARG(float, invoked), Q_ARG(float, 50.0f)));
    QCOMPARE(invoked, 27.5f);
}

void TestWaitingRoomBubble::arrowIsPaintedBelowTheBody()
{
    QWidget window;
    WaitingRoomBubbleView bubble(&window);
    bubble.resize(160, 76);
    bubble.show();
    QImage image(bubble.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the alpha checks need this fill.
    image.fill(Qt::transparent);
    // Without DrawChildren the child widgets are left out, so the sampled pixels come from the
    // bubble's own painting.
    bubble.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const int body = bubble.findChild<QWidget*>(QStringLiteral("widget_container"))->height();
    QCOMPARE(body, bubble.height() - 8);
    // The arrow's middle just under the body is white; beside it, nothing.
    QCOMPARE(image.pixelColor(22, body + 2), QColor(Qt::white));
    QCOMPARE(image.pixelColor(5, body + 2).alpha(), 0);
    QCOMPARE(image.pixelColor(40, body + 2).alpha(), 0);
    // Row 74 is the last but one of 76, so the arrow must reach almost to the bottom edge.
    QVERIFY(image.pixelColor(22, 74).alpha() > 0);
}

QTEST_MAIN(TestWaitingRoomBubble)
#include "tst_waitingroombubble.moc"
