#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QtTest>

// A new user's road through the service's meeting list on the real client
// and the stand-in: sign in, open my meetings, press a meeting's join button
// in the page, and the meeting connects.
class TestWebPagesX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void meetingListJoinButtonStartsTheMeeting();
    void webEngineStartsWithTheClient();
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");

// The web engine's helper processes among the descendants of `top`.
int webEngineHelpers(qint64 top)
{
    QMultiHash<qint64, qint64> children;
    QHash<qint64, QByteArray> names;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(QStringLiteral("/proc/%1/status").arg(entry));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                names.insert(entry.toLongLong(), line.mid(5).trimmed());
            else if (line.startsWith("PPid:"))
                children.insert(line.mid(5).trimmed().toLongLong(), entry.toLongLong());
        }
    }
    int helpers = 0;
    QList<qint64> pending{top};
    while (!pending.isEmpty()) {
        const QList<qint64> next = children.values(pending.takeFirst());
        for (qint64 child : next)
            helpers += names.value(child).startsWith("QtWebEngineProc") ? 1 : 0;
        pending += next;
    }
    return helpers;
}

// Whether the process has a library of that name mapped.
bool mapsLibrary(qint64 pid, const QByteArray& name)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}
} // namespace

void TestWebPagesX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestWebPagesX11::meetingListJoinButtonStartsTheMeeting()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow = ZkX11::signInDemo(client, kAppTitle, QStringLiteral("rtcsdk: callHistory"));
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: web pages on http://127.0.0.1:")), 10000);

    // "我的会议" is the third entry of the meetings menu, at (154, 159) of the
    // window's 1006x572 logical pixels.
    QRect frame;
    QTRY_VERIFY_WITH_TIMEOUT(!(frame = ZkX11::geometry(homeWindow)).isEmpty(), 10000);
    const double scale = frame.width() / 1006.0;
    QVERIFY(ZkX11::activate(homeWindow));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), homeWindow,
                            QString::number(int(154 * scale)), QString::number(int(159 * scale)),
                            QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("loadFinished success = 1, url = http://127.0.0.1:")),
                             20000);
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("web-my-meetings.png"));
    QVERIFY2(!client.sdkLog().contains(QLatin1String("makeCall")), "a meeting started by itself");

    // Into the page beside its heading, above every row, so that the next
    // button in focus order is the first meeting's join.
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), homeWindow,
                            QString::number(int(800 * scale)), QString::number(int(50 * scale)),
                            QStringLiteral("click"), QStringLiteral("1")}));
    QTest::qWait(300);
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: makeCall number=90001")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")), 15000);
    QCOMPARE(client.sdkLog().count(QLatin1String("rtcsdk: makeCall number=")), 1);
    const QString meeting = ZkX11::waitForOtherWindow(kAppTitle, {homeWindow});
    QVERIFY2(!meeting.isEmpty(), "no meeting window");
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("web-my-meetings-call.png"));

    QVERIFY(run.stop());
    QVERIFY2(run.process()->exitStatus() == QProcess::NormalExit,
             run.process()->readAll().right(4000).constData());
}

void TestWebPagesX11::webEngineStartsWithTheClient()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    // The page manager starts before the login window: the pages' library
    // and the engine are there before any page.
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kAppTitle).isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String(" UI main ")), 10000);
    QVERIFY2(mapsLibrary(run.process()->processId(), "libzk_web.so"), "the pages' library not loaded at start");
    QVERIFY(mapsLibrary(run.process()->processId(), "libQt5WebEngineCore"));

    // The home window's pages run in the engine's helpers.
    const QString homeWindow = ZkX11::signInDemo(client, kAppTitle, QStringLiteral("rtcsdk: callHistory"));
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(webEngineHelpers(run.process()->processId()) > 0, 20000);

    QVERIFY(run.stop());
    QVERIFY2(run.process()->exitStatus() == QProcess::NormalExit, run.process()->readAll().right(4000).constData());
}

ZK_TEST_MAIN(TestWebPagesX11)
#include "tst_webpages_x11.moc"
