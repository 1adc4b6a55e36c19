#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The notice centre of a public deployment on the real client and the
// stand-in service: the unread announcement pops up over the home window
// after sign-in, and the notice button opens the service's notice list.
class TestNoticeCentreX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void announcementPopsUpAndTheListOpens();

private:
    static QString _scenario(const QString& folder);
    static QString _signIn(ClientProcess& client);
};

namespace {
const QString kNoticeAppTitle = QStringLiteral("视频会议插件");
// Where the notice button lies in the home window's 1006x572 logical pixels.
constexpr int kNoticeButtonX = 31;
constexpr int kNoticeButtonY = 462;
} // namespace

void TestNoticeCentreX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

QString TestNoticeCentreX11::_scenario(const QString& folder)
{
    QFile base(ZkTest::sourceDir() + QStringLiteral("/rtcsdk/rtcsdk-scenario.json"));
    if (!base.open(QIODevice::ReadOnly))
        return QString();
    QJsonObject scenario = QJsonDocument::fromJson(base.readAll()).object();
    const QString path = folder + QStringLiteral("/scenario.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write(QJsonDocument(scenario).toJson());
    return path;
}

QString TestNoticeCentreX11::_signIn(ClientProcess& client)
{
    const QString login = ZkX11::waitForOtherWindow(kNoticeAppTitle, {});
    if (login.isEmpty())
        return QString();
    QTest::qWait(1500);
    ZkX11::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), login});
    QTest::qWait(300);
    ZkX11::type(QStringLiteral("demo@mivolane.test"));
    ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
    ZkX11::type(QStringLiteral("Demo-2024!"));
    ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    for (int i = 0; i < 200 && !client.sdkLog().contains(QLatin1String("rtcsdk: login accepted")); ++i)
        QTest::qWait(100);
    return ZkX11::waitForOtherWindow(kNoticeAppTitle, {login});
}

void TestNoticeCentreX11::announcementPopsUpAndTheListOpens()
{
    QTemporaryDir home;
    ClientProcess client(home.path());
    QProcessEnvironment env = client.environment();
    env.insert(QStringLiteral("ZK_EDITION"), QStringLiteral("standard"));
    env.insert(QStringLiteral("ZK_NOTICE_CENTRE"), QStringLiteral("1"));
    env.insert(QStringLiteral("ZK_RTCSDK_SCENARIO"), _scenario(home.path()));
    client.setEnvironment(env);
    QScopedPointer<QProcess> process(client.start({}));
    const QString homeWindow = _signIn(client);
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

    // The notice button opens the list of the service's notices.
    QVERIFY(ZkX11::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), homeWindow}));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), homeWindow,
                            QString::number(qRound(kNoticeButtonX * scale)),
                            QString::number(qRound(kNoticeButtonY * scale)), QStringLiteral("click"),
                            QStringLiteral("1")}));
    QString list;
    QTRY_VERIFY_WITH_TIMEOUT(!(list = ZkX11::visibleWindows(QStringLiteral("^消息中心$")).value(0)).isEmpty(), 10000);
    QTest::qWait(2500);
    ZkX11::screenshot(QStringLiteral("notice-centre.png"));
    QVERIFY(ZkX11::geometry(list).intersects(homeFrame));
    QVERIFY(terminateClient(process.data()));
}

ZK_TEST_MAIN(TestNoticeCentreX11)
#include "tst_noticecentre_x11.moc"
