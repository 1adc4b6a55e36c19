#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QtTest>

// The notice centre, turned on, on the real client and the stand-in service: the unread announcement pops up over the home window
// after sign-in, and the notice button opens the service's notice list, which its close button closes.
class TestNoticeCentreX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void announcementPopsUpAndTheListOpens();
};

namespace {
const QString kNoticeAppTitle = QStringLiteral("视频会议插件");
// Where the notice button lies in the home window's 1006x572 logical pixels.
constexpr int kNoticeButtonX = 31;
constexpr int kNoticeButtonY = 462;
constexpr int kAvatarX = 33;
constexpr int kAvatarY = 48;
} // namespace

void TestNoticeCentreX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestNoticeCentreX11::announcementPopsUpAndTheListOpens()
{
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("ZK_NOTICE_CENTRE"), QStringLiteral("1"));
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = ZkX11::signInDemo(client, kNoticeAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: unread notices 2")), 15000);

    // The newest unread notice, an announcement, pops up over the home window.
    QString popup;
    QTRY_VERIFY_WITH_TIMEOUT(!(popup = ZkX11::visibleWindows(QStringLiteral("^公告$")).value(0)).isEmpty(), 20000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("notice-announcement.png"));
    const QRect homeFrame = ZkX11::geometry(homeWindow);
    const double scale = homeFrame.width() / 1006.0;
    const QRect popupFrame = ZkX11::geometry(popup);
    QVERIFY2(qAbs(popupFrame.width() - 420 * scale) <= 3, qPrintable(QString::number(popupFrame.width())));
    // A type-5 notice of one or two lines with one more unread: 18 per line + 179.
    QVERIFY2(popupFrame.height() >= qRound(197 * scale) - 3 && popupFrame.height() <= qRound(215 * scale) + 3,
             qPrintable(QString::number(popupFrame.height())));
    QVERIFY2(qAbs(popupFrame.center().x() - homeFrame.center().x()) <= 3, qPrintable(QString::number(popupFrame.x())));
    // Its close control shows at the right of the title bar (dark strokes on white), and closes it.
    const QRect closeArea(popupFrame.right() - qRound(27 * scale), popupFrame.top() + qRound(8 * scale), qRound(18 * scale),
                          qRound(18 * scale));
    const QImage closeControl = ZkX11::grab(closeArea);
    int dark = 0;
    for (int y = 0; y < closeControl.height(); ++y)
        for (int x = 0; x < closeControl.width(); ++x)
            dark += qGray(closeControl.pixel(x, y)) < 200;
    QVERIFY2(dark >= 6, qPrintable(QString::number(dark)));
    QVERIFY(ZkX11::clickAt(closeArea.center()));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(QStringLiteral("^公告$")).isEmpty(), 10000);

    // The notice button opens the list of the service's notices.
    QVERIFY(ZkX11::activate(homeWindow));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), homeWindow,
                            QString::number(qRound(kNoticeButtonX * scale)),
                            QString::number(qRound(kNoticeButtonY * scale)), QStringLiteral("click"),
                            QStringLiteral("1")}));
    QString list;
    QTRY_VERIFY_WITH_TIMEOUT(!(list = ZkX11::visibleWindows(QStringLiteral("^消息中心$")).value(0)).isEmpty(), 10000);
    QTest::qWait(2500);
    ZkX11::screenshot(QStringLiteral("notice-centre.png"));
    QVERIFY(ZkX11::geometry(list).intersects(homeFrame));
    // Esc is no close key of the list; its close button closes it.
    const QRect listFrame = ZkX11::geometry(list);
    QVERIFY(ZkX11::activate(list));
    QVERIFY(ZkX11::clickAt(QPoint(listFrame.center().x(), listFrame.bottom() - qRound(40 * scale))));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTest::qWait(1000);
    QVERIFY(!ZkX11::visibleWindows(QStringLiteral("^消息中心$")).isEmpty());
    QVERIFY(ZkX11::clickAt(QPoint(listFrame.right() - qRound(18 * scale), listFrame.top() + qRound(17 * scale))));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(QStringLiteral("^消息中心$")).isEmpty(), 5000);

    // The avatar shows the account's picture from the sign-in answer, and its
    // card the phone number.
    QVERIFY(ZkX11::activate(homeWindow));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), homeWindow,
                            QString::number(qRound(kAvatarX * scale)), QString::number(qRound(kAvatarY * scale)),
                            QStringLiteral("click"), QStringLiteral("1")}));
    QTest::qWait(1000);
    ZkX11::screenshot(QStringLiteral("notice-profile-card.png"));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestNoticeCentreX11)
#include "tst_noticecentre_x11.moc"
