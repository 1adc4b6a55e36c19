#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

// A breakout group's notices in a meeting joined by a launch link in the bank
// edition (meeting 90080 puts the user in a group, then makes them its
// administrator): each notice window is painted, with and without a
// compositor, not left black or empty.
class TestLinkGroupNotice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noticesPaintOnTheLinkRoad_data();
    void noticesPaintOnTheLinkRoad();

private:
    // The notice's white body covers most of its window and the rest is its
    // text and button, never the black of an unpainted window.
    static void _checkPainted(const QString& window, const char* which);
};

namespace {
// No edition set: the bank's, as the build ships it.
const QString kBankEdition;
const QString kLink =
    QStringLiteral("kestro-private-mivo://joinmeeting?number=90080&loginPath=/login&userToken=standin-user-token-100001");
const QString kNoticeTitle = QStringLiteral("分组讨论");

QString noticeWindow()
{
    const QStringList windows = ZkX11::visibleWindows(kNoticeTitle);
    return windows.isEmpty() ? QString() : windows.last();
}
} // namespace

void TestLinkGroupNotice::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestLinkGroupNotice::_checkPainted(const QString& window, const char* which)
{
    const QRect frame = ZkX11::geometry(window);
    QVERIFY2(frame.width() > 100 && frame.height() > 100, which);
    // The client's scale is this test's too: the grab takes device-independent pixels.
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QImage shot = ZkX11::grab(QRect(qRound(frame.x() / ratio), qRound(frame.y() / ratio),
                                          qRound(frame.width() / ratio), qRound(frame.height() / ratio)));
    QVERIFY2(!shot.isNull(), which);
    const QRect all(QPoint(0, 0), shot.size());
    // pixelsNear samples every second pixel both ways.
    const int samples = ((shot.width() + 1) / 2) * ((shot.height() + 1) / 2);
    const int white = ZkX11::pixelsNear(shot, all, Qt::white, 4);
    const int black = ZkX11::pixelsNear(shot, all, Qt::black, 24);
    const QString story = QStringLiteral("%1 notice %2x%3: %4 of %5 samples white, %6 black")
                              .arg(QLatin1String(which)).arg(shot.width()).arg(shot.height())
                              .arg(white).arg(samples).arg(black);
    QVERIFY2(white > samples * 6 / 10, qPrintable(story));
    QVERIFY2(black < samples / 50, qPrintable(story));
    // Its text: the dark subtitle in the left half of the upper part.
    const QImage top = shot.copy(0, 0, shot.width() / 2, shot.height() / 2);
    QVERIFY2(ZkX11::pixelsNear(top, QRect(QPoint(0, 0), top.size()), Qt::white, 4) < (top.width() / 2) * (top.height() / 2),
             qPrintable(story + QStringLiteral(": no subtitle")));
}

void TestLinkGroupNotice::noticesPaintOnTheLinkRoad_data()
{
    QTest::addColumn<bool>("composited");
    QTest::newRow("no compositor") << false;
    QTest::newRow("xcompmgr") << true;
}

void TestLinkGroupNotice::noticesPaintOnTheLinkRoad()
{
    QFETCH(bool, composited);
    QProcess compositor;
    if (composited) {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("xcompmgr"));
        if (program.isEmpty())
            QSKIP("xcompmgr is not installed");
        compositor.start(program, {});
        QVERIFY(compositor.waitForStarted());
    }
    {
        StartedClient run({kBankEdition, {kLink}});
        QVERIFY2(run.isRunning(), qPrintable(run.why()));
        const ClientProcess& client = run.client();
        QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90080")), 30000);

        // A member's entry: the notice a second later, counting down from five.
        QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: group type=1 leader=0")), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!noticeWindow().isEmpty(), 5000);
        QTest::qWait(600);
        ZkX11::screenshot(QStringLiteral("link-group-member-notice.png"));
        _checkPainted(noticeWindow(), "member");
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(noticeWindow().isEmpty(), 9000);

        // The host makes the user the group's administrator.
        QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: group type=1 leader=1")), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!noticeWindow().isEmpty(), 5000);
        QTest::qWait(600);
        ZkX11::screenshot(QStringLiteral("link-group-admin-notice.png"));
        _checkPainted(noticeWindow(), "administrator");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(run.stop());
    }
    if (composited) {
        compositor.terminate();
        compositor.waitForFinished(3000);
    }
}

ZK_TEST_MAIN(TestLinkGroupNotice)
#include "tst_linkgroupnotice_x11.moc"
