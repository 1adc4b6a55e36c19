#include "meeting/features/CloseMeetingAlert.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QLabel>
#include <QScreen>
#include <QtTest>

// The leave alert where the user sees it: over a meeting window that stands
// in a corner, it shows centred on its screen, drawn, with its question.
class TestLeaveAlertX11 : public QObject
{
    Q_OBJECT

private slots:
    void alertShowsCentredOnItsScreen();
};

void TestLeaveAlertX11::alertShowsCentredOnItsScreen()
{
    if (!ZkX11::available())
        QSKIP("no X server");
    QWidget meeting;
    meeting.setWindowTitle(QStringLiteral("meeting"));
    meeting.setGeometry(20, 40, 500, 360);
    meeting.show();
    QVERIFY(QTest::qWaitForWindowExposed(&meeting));

    auto* alert = new CloseMeetingAlert(&meeting);
    bool answered = false;
    alert->showWithType(CloseMeetingAlert::AlertLeave,
                        [&answered](CloseMeetingAlert::CloseMeetingAlertClickedType) { answered = true; });
    QVERIFY(QTest::qWaitForWindowExposed(alert));
    const QRect screen = meeting.screen()->availableGeometry();
    QTRY_VERIFY2(qAbs(alert->frameGeometry().center().x() - screen.center().x()) <= 2 &&
                     qAbs(alert->frameGeometry().center().y() - screen.center().y()) <= 2,
                 qPrintable(QStringLiteral("alert at %1,%2 %3x%4 on %5x%6")
                                .arg(alert->x()).arg(alert->y()).arg(alert->width()).arg(alert->height())
                                .arg(screen.width()).arg(screen.height())));
    // Drawn on the screen where it stands: its body is white and holds the question.
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::whiteBody(shot = ZkX11::grab(alert->geometry()), shot.rect(), shot.width() / 3)
                                  .isEmpty(),
                             10000);
    ZkX11::screenshot(QStringLiteral("leavealert.png"));
    bool asked = false;
    for (QLabel* label : alert->findChildren<QLabel*>())
        asked |= label->isVisible() && label->text() == QStringLiteral("关闭窗口退出会议，是否确认");
    QVERIFY(asked);
    QVERIFY(!answered);
    alert->btnClickAction(0);
    QVERIFY(answered);
    QVERIFY(!alert->isVisible());
}

ZK_TEST_MAIN(TestLeaveAlertX11)
#include "tst_leavealert_x11.moc"
