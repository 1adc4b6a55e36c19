#include "app/ZkResourceManager.h"
#include "meeting/WaitingRoomBubbleView.h"
#include "meeting/features/InteractiveToolH5Window.h"
#include "meeting/features/InvitedCallingDialog.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// Windows of the in-meeting features where the user sees them, read back
// from the screen.
class TestFeatureWindowsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toolWindowStandsCentredOnItsScreen();
    void invitationDrawsItsCloseCross();
    void waitingBubbleShowsItsWholeViewCaption();
};

namespace {
// The widget's area on the screen, in the screen's pixels.
QImage shot(const QWidget* widget)
{
    return ZkX11::grab(QRect(widget->mapToGlobal(QPoint()), widget->size()));
}

// Pixels clearly darker than the white card, sampled every pixel.
int darkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
    return dark;
}
} // namespace

void TestFeatureWindowsX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("no X server");
    // The meeting window registers the pack that holds these windows' looks.
    ZkResourceManager::registerResource(QStringLiteral("ZaZozevuvazu.rcc"));
}

void TestFeatureWindowsX11::toolWindowStandsCentredOnItsScreen()
{
    InteractiveToolH5Window tool(nullptr);
    tool.setTitle(QStringLiteral("投票"));
    tool.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    const QRect screen = tool.screen()->geometry();
    QTRY_VERIFY2(qAbs(tool.frameGeometry().center().x() - screen.center().x()) <= 2 &&
                     qAbs(tool.frameGeometry().center().y() - screen.center().y()) <= 2,
                 qPrintable(QStringLiteral("tool window at %1,%2 %3x%4").arg(tool.x()).arg(tool.y())
                                .arg(tool.width()).arg(tool.height())));
    QCOMPARE(tool.size(), QSize(700, 460));
    // The white card with the title and the close picture in its top row.
    QImage card;
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::whiteBody(card = shot(&tool), card.rect(), card.width() / 2).isEmpty(), 10000);
    auto* close = tool.findChild<QWidget*>(QStringLiteral("bt_closed"));
    QVERIFY(close && close->isVisible());
    QVERIFY2(darkPixels(shot(close)) > 4, "the close picture is not drawn");
    auto* title = tool.findChild<QLabel*>(QStringLiteral("lb_title"));
    QVERIFY(title && title->isVisible());
    QVERIFY2(darkPixels(shot(title)) > 4, "the title is not drawn");
    ZkX11::screenshot(QStringLiteral("toolwindow.png"));
}

void TestFeatureWindowsX11::invitationDrawsItsCloseCross()
{
    InvitedCallingDialog invited(nullptr);
    invited.setInvitedName(QStringLiteral("张三"));
    invited.show();
    QVERIFY(QTest::qWaitForWindowExposed(&invited));
    QImage body;
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::whiteBody(body = shot(&invited), body.rect(), body.width() / 2).isEmpty(),
                             10000);
    // The close cross in the top right corner declines the call: it must show.
    auto* close = invited.findChild<QWidget*>(QStringLiteral("buttonClose"));
    QVERIFY(close && close->isVisible());
    const QRect corner(close->mapTo(&invited, QPoint()), close->size());
    QVERIFY2(corner.right() > invited.width() * 3 / 4 && corner.top() < invited.height() / 4,
             qPrintable(QStringLiteral("close cross at %1,%2").arg(corner.x()).arg(corner.y())));
    QTRY_VERIFY2(darkPixels(shot(close)) > 4, "no close cross drawn");
    ZkX11::screenshot(QStringLiteral("invitation.png"));
    invited.setCancelled();
}

void TestFeatureWindowsX11::waitingBubbleShowsItsWholeViewCaption()
{
    QWidget meeting;
    meeting.setGeometry(40, 40, 600, 400);
    meeting.show();
    QVERIFY(QTest::qWaitForWindowExposed(&meeting));
    auto* bubble = new WaitingRoomBubbleView(&meeting);
    bubble->setupUI(2, QStringLiteral("人正在等候室"));
    bubble->move(100, 250);
    bubble->show();
    auto* view = bubble->findChild<QPushButton*>(QStringLiteral("btn_view"));
    QVERIFY(view);
    QTRY_VERIFY(view->isVisible());
    QVERIFY(view->width() <= 60);
    // The framed caption fits its frame: nothing of "查看等候室" is cut off.
    QVERIFY2(view->fontMetrics().horizontalAdvance(view->text()) <= view->contentsRect().width() - 2,
             qPrintable(QStringLiteral("caption %1 px in a %2 px button")
                            .arg(view->fontMetrics().horizontalAdvance(view->text()))
                            .arg(view->width())));
    QImage picture;
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::blueFramedBox(picture = shot(bubble), picture.rect(), 20).isEmpty(), 10000);
    // The arrow points down out of the card, 22 px from the bubble's left edge.
    const double scale = picture.width() / double(bubble->width());
    const int tipRow = qRound((bubble->height() - 4) * scale);
    QCOMPARE(QColor(picture.pixel(qRound(22 * scale), tipRow)), QColor(Qt::white));
    QVERIFY(QColor(picture.pixel(qRound(60 * scale), tipRow)) != QColor(Qt::white));
    ZkX11::screenshot(QStringLiteral("waitingbubble.png"));
}

ZK_TEST_MAIN(TestFeatureWindowsX11)
#include "tst_featurewindows_x11.moc"
