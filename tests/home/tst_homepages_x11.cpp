#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// A new user's road through the home pages on the real client and the
// stand-in service: the start page and its invitation text, the banner that
// goes red while the connection is lost, and the upgrade banner that opens
// the upgrade details.
class TestHomePagesX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startPageAndBanners();
    void contactsAndFolderShowTheServicePages();

private:
    // Clicks at a point given in the home window's designed coordinates.
    bool _clickHome(const QPoint& designed);
    QColor _pixelAt(const QPoint& designed);

    QTemporaryDir m_work;
    QJsonObject m_scenario;
    QString m_homeWindow;
    QRect m_frame;
    double m_scale = 1.0;
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
const QString kDetailTitle = QStringLiteral("检查升级");
// Where things sit in the home window's designed 1006x572 coordinates.
const QPoint kStartEntry(154, 106);
const QPoint kCopyTextButton(746, 480);
const QPoint kDialogCopyButton(501, 386);
const QPoint kReminderJoinButton(549, 368);
const QPoint kBannerStrip(568, 33);
const QPoint kBannerText(676, 39);
const QPoint kContactsEntry(33, 185);
const QPoint kFolderEntry(33, 255);
} // namespace

void TestHomePagesX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
    // Any bytes do for the banner: it only asks that the package is intact.
    const QString package = m_work.filePath(QStringLiteral("source.deb"));
    QFile bytes(package);
    QVERIFY(bytes.open(QIODevice::WriteOnly));
    bytes.write(QByteArray(64 * 1024, 'p'));
    bytes.close();

    QJsonObject scenario = StartedClient::shippedScenario();
    QVERIFY(!scenario.isEmpty());
    QJsonObject upgrade;
    upgrade.insert(QStringLiteral("version"), QStringLiteral("103.9.1"));
    upgrade.insert(QStringLiteral("releaseNote"), QStringLiteral("1. 更稳定的会议"));
    upgrade.insert(QStringLiteral("packageName"), QStringLiteral("mivolane_103.9.1.deb"));
    upgrade.insert(QStringLiteral("package"), package);
    upgrade.insert(QStringLiteral("chunks"), 3);
    upgrade.insert(QStringLiteral("chunkMs"), 100);
    scenario.insert(QStringLiteral("upgrade"), upgrade);
    // The bridge drops the first loss after start-up and the home window its
    // first one; the third is shown while it lasts, long enough for a busy
    // machine to have walked through the start page before it ends.
    QJsonArray drops;
    for (const auto& [at, down] : {std::pair<int, int>{1500, 200}, {2500, 200}, {9000, 25000}})
        drops.append(QJsonObject{{QStringLiteral("atMs"), at}, {QStringLiteral("downMs"), down}});
    scenario.insert(QStringLiteral("connectionDrops"), drops);
    // A meeting that begins in ten minutes; sent when the road above is done.
    const QJsonObject reminder{{QStringLiteral("atMs"), 38000},
                               {QStringLiteral("startsInMs"), 600000},
                               {QStringLiteral("durationMs"), 3600000},
                               {QStringLiteral("title"), QStringLiteral("Weekly sync")},
                               {QStringLiteral("number"), QStringLiteral("90001")},
                               {QStringLiteral("scheduleId"), QStringLiteral("standin-schedule-1")},
                               {QStringLiteral("organiser"), QStringLiteral("Alice Chen")}};
    scenario.insert(QStringLiteral("reminders"), QJsonArray{reminder});
    m_scenario = scenario;
}

bool TestHomePagesX11::_clickHome(const QPoint& designed)
{
    const QPoint at = (QPointF(designed) * m_scale).toPoint();
    return ZkX11::activate(m_homeWindow)
           && ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_homeWindow,
                              QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                              QStringLiteral("1")});
}

QColor TestHomePagesX11::_pixelAt(const QPoint& designed)
{
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    return screen.pixelColor(m_frame.topLeft() + (QPointF(designed) * m_scale).toPoint());
}

void TestHomePagesX11::startPageAndBanners()
{
    StartedClient::Options options;
    options.scenarioBase = m_scenario;
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    m_homeWindow = ZkX11::signInDemo(client, kAppTitle);
    QVERIFY2(!m_homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(!(m_frame = ZkX11::geometry(m_homeWindow)).isEmpty(), 10000);
    m_scale = m_frame.width() / 1006.0;
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("getMeetingRoomInfoForInstant 90009")), 10000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("home-pages-signed-in.png"));
    // The layout settles once the upgrade banner is up.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("upgradeDownload finished code=0")), 15000);
    QVERIFY(_clickHome(kStartEntry));
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("home-start-page.png"));

    // The invitation text, copied without a trailing line feed, and the notice that says so.
    QGuiApplication::clipboard()->clear();
    QVERIFY(_clickHome(kCopyTextButton));
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("home-invitation-text.png"));
    QVERIFY(_clickHome(kDialogCopyButton));
    const QString expected = QStringLiteral("Demo User 的会议室 邀请您参加视频会议\n\n客户端入会链接：\n"
                                            "https://meet.mivolane.test/j/90009?mt=8f3a\n\n硬件终端入会：\n"
                                            "拨打云会议室号：90009\n入会密码：900900");
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), expected, 5000);
    QTest::qWait(300);
    ZkX11::screenshot(QStringLiteral("home-invitation-copied.png"));

    // The third loss after start-up (the first two are swallowed) turns the banner red.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("rtcsdk: connection lost")) == 3, 20000);
    // The copy notice may still cover the strip on a slow machine: it goes after 2.5 s.
    QColor offline;
    QTRY_VERIFY2_WITH_TIMEOUT((offline = _pixelAt(kBannerStrip)).red() - offline.blue() > 10,
                              qPrintable(offline.name()), 4000);
    ZkX11::screenshot(QStringLiteral("home-banner-offline.png"));

    // Back online with the package downloaded and intact: the upgrade face.
    QVERIFY(client.sdkLog().contains(QLatin1String("upgradeDownload finished code=0")));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().count(QLatin1String("rtcsdk: connection back")) == 3, 40000);
    QColor upgrade;
    QTRY_VERIFY2_WITH_TIMEOUT((upgrade = _pixelAt(kBannerStrip)).blue() - upgrade.red() > 10,
                              qPrintable(upgrade.name()), 4000);
    ZkX11::screenshot(QStringLiteral("home-banner-upgrade.png"));

    // One click, one upgrade-detail dialog; dismissed, it does not come back.
    QVERIFY(_clickHome(kBannerText));
    QString detail;
    QTRY_VERIFY_WITH_TIMEOUT(!(detail = ZkX11::waitForOtherWindow(kDetailTitle, {})).isEmpty(), 10000);
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("home-upgrade-detail.png"));
    QCOMPARE(ZkX11::visibleWindows(kDetailTitle).size(), 1);
    QVERIFY(ZkX11::activate(detail));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(kDetailTitle).isEmpty(), 5000);
    QTest::qWait(1500);
    QVERIFY(ZkX11::visibleWindows(kDetailTitle).isEmpty());

    // The reminder shows its meeting's time; joining places the call.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: schedule reminder 90001")), 20000);
    QTest::qWait(1200);
    ZkX11::screenshot(QStringLiteral("home-reminder.png"));
    QVERIFY(_clickHome(kReminderJoinButton));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: makeCall number=90001")), 10000);
    QVERIFY(run.stop());
}

// The contacts and folder entries of the left menu each bring the service's
// page into the home window.
void TestHomePagesX11::contactsAndFolderShowTheServicePages()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    m_homeWindow = ZkX11::signInDemo(client, kAppTitle);
    QVERIFY2(!m_homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(!(m_frame = ZkX11::geometry(m_homeWindow)).isEmpty(), 10000);
    m_scale = m_frame.width() / 1006.0;
    QTest::qWait(800);
    // The page area right of the left menu.
    const QRect pageArea(m_frame.left() + qRound(60 * m_scale), m_frame.top() + qRound(40 * m_scale),
                         qRound(930 * m_scale), qRound(500 * m_scale));
    QImage before = ZkX11::grab(pageArea);
    for (const auto& [entry, shot] : {std::pair<QPoint, QString>{kContactsEntry, QStringLiteral("home-contacts-page.png")},
                                      {kFolderEntry, QStringLiteral("home-folder-page.png")}}) {
        QVERIFY(_clickHome(entry));
        QTest::qWait(2500);
        ZkX11::screenshot(shot);
        const QImage after = ZkX11::grab(pageArea);
        QVERIFY2(ZkX11::changedPixels(before, after) > 500, qPrintable(shot));
        before = after;
    }
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestHomePagesX11)
#include "tst_homepages_x11.moc"
