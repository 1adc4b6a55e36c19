#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

// A meeting link opened while the sign-in form shows: the join-by-link window
// takes it, signs in as a guest, the meeting connects, and when it ends the
// sign-in form is back.
class TestJoinByLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linkJoinsAsGuestAndReturnsToTheForm();

private:
    static void _screenshot(const QString& name);
    // The default scenario with meeting 90001 ending on its own after `endMs`.
    static QJsonObject _scenarioEnding(int endMs);
};

void TestJoinByLink::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
}

void TestJoinByLink::_screenshot(const QString& name)
{
    const QString folder = QDir(ZkTest::binDir()).filePath(QStringLiteral("../test-artefacts"));
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name));
}

QJsonObject TestJoinByLink::_scenarioEnding(int endMs)
{
    QJsonObject root = StartedClient::shippedScenario();
    QJsonArray meetings = root.value(QStringLiteral("meetings")).toArray();
    for (int i = 0; i < meetings.size(); ++i) {
        QJsonObject meeting = meetings.at(i).toObject();
        if (meeting.value(QStringLiteral("number")).toString() == QLatin1String("90001")) {
            meeting.insert(QStringLiteral("endAtMs"), endMs);
            meetings.replace(i, meeting);
        }
    }
    root.insert(QStringLiteral("meetings"), meetings);
    return root;
}

void TestJoinByLink::linkJoinsAsGuestAndReturnsToTheForm()
{
    StartedClient::Options options;
    options.scenarioBase = _scenarioEnding(6000);
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString loginName = QStringLiteral("视频会议插件");
    QStringList shown;
    QTRY_VERIFY_WITH_TIMEOUT(!(shown = ZkX11::visibleWindows(loginName)).isEmpty(), 20000);
    const QString loginWindow = shown.first();

    const QString link = QStringLiteral("kestro-private-mivo://joinmeeting?number=90001&displayName=R3Vlc3QgT25l");
    QCOMPARE(client.run({link}, 6000), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("handleScheme type:2 number:90001 name:Guest One")),
                              qPrintable(client.sdkLog().right(3000)), 10000);
    // The window waits a second before it joins: long enough to be seen.
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(QStringLiteral("加入会议")).isEmpty()
                                 || client.sdkLog().contains(QLatin1String("rtcsdk: anonymous login")),
                             5000);
    _screenshot(QStringLiteral("joinbylink-window.png"));
    // The form gives way to it (the window manager may unmap it a moment later on a busy machine).
    QTRY_VERIFY2_WITH_TIMEOUT(!ZkX11::visibleWindows(loginName).contains(loginWindow),
                              qPrintable(client.sdkLog().right(4000)), 5000);

    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: anonymous login name=Guest One")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")), 15000);
    QVERIFY(ZkX11::visibleWindows(QStringLiteral("加入会议")).isEmpty());
    QTest::qWait(500);
    _screenshot(QStringLiteral("joinbylink-meeting.png"));

    // The meeting ends on its own; the guest is signed out and the form returns.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("end meeting anomoislogin")), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(loginName).contains(loginWindow), 20000);
    QTest::qWait(500);
    _screenshot(QStringLiteral("joinbylink-back-to-login.png"));
    const QString log = client.sdkLog();
    QVERIFY2(log.contains(QLatin1String("rtcsdk: logout")), qPrintable(log));
    QCOMPARE(log.count(QLatin1String("rtcsdk: makeCall number=90001")), 1);
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestJoinByLink)
#include "tst_joinbylink_x11.moc"
