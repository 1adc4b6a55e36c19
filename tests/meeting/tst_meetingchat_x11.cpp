#include "support/ClientLogText.h"
#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// The in-meeting chat on the real client against the stand-in service: the
// chat's messages reach the bubble and the badge, the bubble opens the chat
// at the screen's right edge, a shared file downloads, opens and is saved
// through the file dialog, and the host switching chat off closes it with a
// notice; the log holds no X error or missing picture.
class TestMeetingChatX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chatInAMeeting();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");
} // namespace

void TestMeetingChatX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestMeetingChatX11::chatInAMeeting()
{
    // The desktop's opener, recorded: what the client hands it is what the user would see open.
    QTemporaryDir tools;
    const QString opened = tools.filePath(QStringLiteral("opened.txt"));
    {
        QFile opener(tools.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(opened).toUtf8());
        opener.close();
        QVERIFY(opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    StartedClient::Options options;
    options.environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.25"));
    options.environment.insert(QStringLiteral("PATH"), tools.path() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    StartedClient run(options);
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    // The user's downloads folder, as a user's home has it: the save dialog opens there.
    QVERIFY(QDir().mkpath(run.home() + QStringLiteral("/Downloads")));
    const ClientProcess& client = run.client();
    const QString homeWindow = ZkX11::signInDemo(client, kMeetingAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog()));
    const QString meeting = ZkX11::joinFromHome(client, homeWindow, kMeetingAppTitle, QStringLiteral("90001"));
    QVERIFY2(!meeting.isEmpty(), qPrintable(client.sdkLog()));

    // The chat loads hidden and its page hears the flags.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("chat page window.isHold(false)")), 30000);
    // Each call reaches the log through its own bridge message: the next may follow a moment later.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("chat page window.isHost(false)")), 5000);
    QVERIFY(ZkX11::visibleWindows(QStringLiteral("^聊天$")).isEmpty());

    // A message: the bubble shows it over the toolbar.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("chat page delivered msgType:0 withdraw:0")), 20000);
    {
        QImage screen;
        QRect bubble;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(bubble = ZkX11::chatBubbleIn(screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                                           ZkX11::geometry(meeting), 1.25))
                 .isEmpty(),
            10000);
        ZkX11::screenshot(QStringLiteral("meetingchat-bubble.png"));
        // Its white box fills most of the bubble's rectangle (logical pixels at 1.25); the text is the rest.
        const QRect box(qRound((bubble.x() + 4) * 1.25), qRound((bubble.y() + 4) * 1.25),
                        qRound((bubble.width() - 8) * 1.25), qRound((bubble.height() - 20) * 1.25));
        int white = 0;
        for (int y = box.top(); y <= box.bottom(); y += 2)
            for (int x = box.left(); x <= box.right(); x += 2)
                white += screen.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
        const int samples = ((box.height() + 1) / 2 + 1) * ((box.width() + 1) / 2 + 1);
        QVERIFY2(white * 10 >= samples * 6, qPrintable(QStringLiteral("%1 of %2 white").arg(white).arg(samples)));
    }
    // The withdrawal takes its message back; the file message comes after it.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("chat page delivered msgType:0 withdraw:1")),
                             20000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("chat page delivered msgType:2 withdraw:0")),
                             20000);

    // A click on the bubble opens the chat at the right edge.
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::chatBubble(meeting, 1.25).isEmpty(), 10000);
    QVERIFY(ZkX11::clickChatBubble(meeting, 1.25));
    QStringList chatWindows;
    QTRY_VERIFY_WITH_TIMEOUT(!(chatWindows = ZkX11::visibleWindows(QStringLiteral("^聊天$"))).isEmpty(), 10000);
    const QRect chat = ZkX11::geometry(chatWindows.first());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(chat.right(), screen.right());
    QTest::qWait(1500);
    ZkX11::screenshot(QStringLiteral("meetingchat-open.png"));
    // Flush with the screen's right edge and centred on its height, wherever the meeting window stands.
    QVERIFY2(qAbs((chat.top() - screen.top()) - (screen.bottom() - chat.bottom())) <= 3,
             qPrintable(QStringLiteral("chat %1,%2 %3x%4 on screen %5x%6")
                            .arg(chat.x()).arg(chat.y()).arg(chat.width()).arg(chat.height())
                            .arg(screen.width()).arg(screen.height())));

    // The file message's open button: downloaded with progress, then opened.
    QRegularExpressionMatch button;
    QTRY_VERIFY_WITH_TIMEOUT(
        (button = ZkTest::lastMatch(client.sdkLog(), QStringLiteral("open button f1 at (\\d+),(\\d+) in (\\d+)x(\\d+)")))
            .hasMatch(),
        10000);
    const double scale = double(chat.width()) / button.captured(3).toInt();
    const int viewTop = chat.bottom() + 1 - qRound(button.captured(4).toInt() * scale);
    QVERIFY(ZkX11::activate(chatWindows.first()));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(chat.left() + qRound(button.captured(1).toInt() * scale)),
                            QString::number(viewTop + qRound(button.captured(2).toInt() * scale))}));
    QTest::qWait(300);
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("chat page window.imFileDownloadProgress(\"f1\", 50)")),
                             15000);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("chat page window.imFileDownloadStatus(\"f1\", 2)")),
                             15000);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opened), 10000);
    {
        QFile record(opened);
        QVERIFY(record.open(QIODevice::ReadOnly));
        const QString target = QString::fromUtf8(record.readAll()).trimmed();
        // The server's quoted name, inside the client's data folder.
        QVERIFY2(target.endsWith(QLatin1String("/agenda.pdf")), qPrintable(target));
        QFile file(QUrl(target).isLocalFile() ? QUrl(target).toLocalFile() : target);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(target));
        QVERIFY(file.readAll().startsWith("Stand-in chat file agenda.pdf"));
    }
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("meetingchat-file.png"));

    // Its save button: the file dialog keeps it under the name typed there.
    QTRY_VERIFY_WITH_TIMEOUT(
        (button = ZkTest::lastMatch(client.sdkLog(), QStringLiteral("save button f1 at (\\d+),(\\d+) in (\\d+)x(\\d+)")))
            .hasMatch(),
        10000);
    QVERIFY(ZkX11::activate(chatWindows.first()));
    QVERIFY(ZkX11::xdotool({QStringLiteral("mousemove"), QString::number(chat.left() + qRound(button.captured(1).toInt() * scale)),
                            QString::number(viewTop + qRound(button.captured(2).toInt() * scale))}));
    QTest::qWait(300);
    QVERIFY(ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    const QString saveDialog = ZkX11::waitForOtherWindow(QStringLiteral("^保存文件$"), {});
    QVERIFY2(!saveDialog.isEmpty(), qPrintable(client.sdkLog().right(2000)));
    QVERIFY(ZkX11::activate(saveDialog));
    QTest::qWait(500);
    ZkX11::screenshot(QStringLiteral("meetingchat-save-dialog.png"));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QVERIFY(ZkX11::type(QStringLiteral("kept-agenda.pdf")));
    QVERIFY(ZkX11::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    const QString kept = run.home() + QStringLiteral("/Downloads/kept-agenda.pdf");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(kept), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(QStringLiteral("^保存文件$")).isEmpty(), 10000);
    {
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("Stand-in chat file agenda.pdf"));
    }

    // The host switches chat off: the chat closes with the notice.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: chat permission off")), 40000);
    QTRY_VERIFY_WITH_TIMEOUT(ZkX11::visibleWindows(QStringLiteral("^聊天$")).isEmpty(), 10000);
    QTest::qWait(300);
    ZkX11::screenshot(QStringLiteral("meetingchat-switched-off.png"));
    QVERIFY(run.stop());
    // The chat, its file dialog and their closing leave no X error or missing picture in the log.
    const QStringList faults = ZkTest::faultLines(run.output() + ZkTest::logFolderText(run.home()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

ZK_TEST_MAIN(TestMeetingChatX11)
#include "tst_meetingchat_x11.moc"
