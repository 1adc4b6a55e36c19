#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDirIterator>
#include <QtTest>

#include <algorithm>

// The terminal a user started the client from stays quiet through a normal
// run: signed in, through a meeting and back home. Diagnostics go into the
// client's log.
class TestQuietRunX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signedInMeetingAndBackPrintNothing();
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
} // namespace

void TestQuietRunX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestQuietRunX11::signedInMeetingAndBackPrintNothing()
{
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();

    const QString homeWindow = ZkX11::signInDemo(client, kAppTitle, QStringLiteral("_sendScheduleMeetingNotiToHome"));
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")), 10000);
    QTest::qWait(800);

    QVERIFY(ZkX11::enterMeetingNumber(homeWindow, QStringLiteral("90001")));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")),
                             15000);
    const QString meeting = ZkX11::waitForOtherWindow(kAppTitle, {homeWindow});
    QVERIFY2(!meeting.isEmpty(), "no meeting window");
    // Long enough for the tones, the tiles and the strip.
    QTest::qWait(4000);
    ZkX11::screenshot(QStringLiteral("quietrun-meeting.png"));

    QVERIFY(ZkX11::activate(meeting));
    QVERIFY(ZkX11::clickInMeeting(meeting, 960 - 41, 628 - 28));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: dropCall")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(kAppTitle).contains(homeWindow), 15000);
    QTest::qWait(1500);
    QVERIFY(run.stop());
    QCOMPARE(run.process()->exitCode(), 0);

    // The settings store's library says its version and how it opens the
    // installation's store, at its own log level, before its lines are dropped.
    QStringList said = run.output().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    said.erase(std::remove_if(said.begin(), said.end(),
                              [](const QString& line) {
                                  return line.startsWith(QLatin1String("[I] <MMKV")) ||
                                         line.startsWith(QLatin1String("[I] <MemoryFile.cpp"));
                              }),
               said.end());
    const QString terminal = said.join(QLatin1Char('\n'));
    QVERIFY2(terminal.trimmed().isEmpty(), qPrintable(terminal.left(4000)));
    // What used to reach the terminal is in the log now.
    QVERIFY(client.sdkLog().contains(QLatin1String("Qt ")));

    // Everything the run left in the client's folders is the user's alone:
    // folders 0700, files 0600.
    QStringList open;
    for (const QString& root : {run.home() + QStringLiteral("/.local/share/mivolane"),
                                run.home() + QStringLiteral("/.cache/mivolane-runtime")}) {
        QVERIFY(QFileInfo(root).isDir());
        QStringList paths{root};
        QDirIterator walk(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (walk.hasNext())
            paths << walk.next();
        for (const QString& path : paths) {
            const QFileInfo info(path);
            if (info.isSymLink())
                continue;
            const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                              | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
            if ((info.permissions() & others) || (info.isFile() && (info.permissions() & QFile::ExeOwner)))
                open << QStringLiteral("%1 %2").arg(QString::number(int(info.permissions()), 16), path);
        }
    }
    QVERIFY2(open.isEmpty(), qPrintable(open.join(QLatin1Char('\n'))));
}

ZK_TEST_MAIN(TestQuietRunX11)
#include "tst_quietrun_x11.moc"
