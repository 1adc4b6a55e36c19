#include "support/StartedClient.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

// Meeting links that reach a client already busy: in a meeting, the link is a
// question and nothing changes before the answer; a link join, by a guest or
// an account, takes camera and microphone as the stored join defaults say.
class TestMeetingLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linkDuringAMeetingAsksFirst_data();
    void linkDuringAMeetingAsksFirst();
    void linkToTheMeetingRunningAsksToo();
    void tokenlessLinkKeepsTheBankAccount_data();
    void tokenlessLinkKeepsTheBankAccount();
    void guestLinkJoinsMutedByTheDefaults();

private:
    // The join-new-meeting question: the first window mapped that is not in `except`.
    static QString _waitForQuestion(const QStringList& except);
    // The meeting window is the client's widest.
    static QString _largestWindow();
    // Clicks the question's left ("取消") or right ("离开会议") button.
    static bool _answer(const QString& question, bool leave);
    // How much of a strip of the window differs from its darkest colour: an
    // empty meeting window is one flat dark colour.
    static double _painted(const QString& window, double top, double bottom);
    static QString _logAfter(const ClientProcess& client, int offset) { return client.sdkLog().mid(offset); }
    // The lines of a log that tell what the links did, for failure messages.
    static QString _story(const QString& log)
    {
        const QRegularExpression told(
            QStringLiteral("Scheme|showWithType|closeWindow|rtcsdk: (makeCall|call |dropCall|[a-z ]*login|logout)"));
        QStringList lines = log.split(QLatin1Char('\n')).filter(told);
        return lines.mid(qMax(0, lines.size() - 40)).join(QLatin1Char('\n'));
    }
    // Whether the stand-in saw a sign-in or sign-out of any kind in the log text.
    static bool _signedInOrOut(const QString& log)
    {
        return log.contains(QRegularExpression(QStringLiteral("rtcsdk: [a-z ]*login|rtcsdk: logout")));
    }
};

namespace {
const QString kAppTitle = QStringLiteral("视频会议插件");
// No edition set: the bank's, as the build ships it.
const QString kBankEdition;
const QString kTokenLink =
    QStringLiteral("kestro-private-mivo://joinmeeting?number=90001&loginPath=/login&userToken=standin-user-token-100001");
const QString kLinkTo90004 = QStringLiteral("kestro-private-mivo://joinmeeting?number=90004");
const QString kLinkTo90001 = QStringLiteral("kestro-private-mivo://joinmeeting?number=90001");
} // namespace

void TestMeetingLinks::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

QString TestMeetingLinks::_waitForQuestion(const QStringList& except)
{
    return ZkX11::waitForOtherWindow(QStringLiteral("."), except);
}

QString TestMeetingLinks::_largestWindow()
{
    QString largest;
    int area = 0;
    for (const QString& window : ZkX11::visibleWindows(QStringLiteral("."))) {
        const QRect frame = ZkX11::geometry(window);
        if (frame.width() * frame.height() > area) {
            area = frame.width() * frame.height();
            largest = window;
        }
    }
    return largest;
}

bool TestMeetingLinks::_answer(const QString& question, bool leave)
{
    const QRect frame = ZkX11::geometry(question);
    if (frame.isEmpty())
        return false;
    // "取消" and "离开会议" side by side at the bottom right, under the message.
    const int x = frame.width() * (leave ? 855 : 635) / 1000;
    const int y = frame.height() * 77 / 100;
    ZkX11::activate(question);
    return ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), question, QString::number(x),
                           QString::number(y)})
           && (QTest::qWait(400), true) && ZkX11::xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

double TestMeetingLinks::_painted(const QString& window, double top, double bottom)
{
    const QString name = QStringLiteral("links-probe.png");
    ZkX11::screenshot(name);
    const QImage screen(QDir(ZkTest::binDir()).filePath(QStringLiteral("../test-artefacts/") + name));
    const QRect frame = ZkX11::geometry(window);
    if (screen.isNull() || frame.isEmpty())
        return 0;
    const QRect strip(frame.left() + 8, frame.top() + int(frame.height() * top), frame.width() - 16,
                      int(frame.height() * (bottom - top)));
    int painted = 0;
    int all = 0;
    for (int y = strip.top(); y < strip.bottom(); y += 2) {
        for (int x = strip.left(); x < strip.right(); x += 2) {
            const QRgb pixel = screen.pixel(x, y);
            ++all;
            // The window's own dark greys stay below this in every channel.
            if (qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) > 90)
                ++painted;
        }
    }
    return all ? double(painted) / all : 0;
}

void TestMeetingLinks::linkDuringAMeetingAsksFirst_data()
{
    QTest::addColumn<bool>("leave");
    QTest::newRow("取消 keeps the meeting") << false;
    QTest::newRow("离开会议 switches") << true;
}

void TestMeetingLinks::linkDuringAMeetingAsksFirst()
{
    QFETCH(bool, leave);
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow =
        ZkX11::signInDemo(client, kAppTitle, QStringLiteral("_sendScheduleMeetingNotiToHome"));
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    for (int i = 0; i < 100 && !client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")); ++i)
        QTest::qWait(100);
    QTest::qWait(800);
    QVERIFY(ZkX11::enterMeetingNumber(homeWindow, QStringLiteral("90001")));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")), 20000);
    QTest::qWait(1500);
    const QString meeting = _largestWindow();
    QVERIFY(!meeting.isEmpty());

    const int before = client.sdkLog().size();
    const QStringList shown = ZkX11::visibleWindows(QStringLiteral("."));
    QCOMPARE(client.run({kLinkTo90004}, 20000), 0);
    const QString question = _waitForQuestion(shown);
    QVERIFY2(!question.isEmpty(), qPrintable(_story(client.sdkLog())));
    QTest::qWait(600);
    ZkX11::screenshot(leave ? QStringLiteral("link-question-leave.png") : QStringLiteral("link-question-cancel.png"));
    // Over the middle of the meeting window, and tall enough for the question and the number.
    const QRect asked = ZkX11::geometry(question);
    const QRect window = ZkX11::geometry(meeting);
    QVERIFY2((asked.center() - window.center()).manhattanLength() < 60,
             qPrintable(QStringLiteral("question at %1,%2, window centre %3,%4")
                            .arg(asked.center().x()).arg(asked.center().y())
                            .arg(window.center().x()).arg(window.center().y())));
    QVERIFY(_answer(question, leave));

    if (!leave) {
        QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(QStringLiteral(".")).contains(question), 10000);
        QTest::qWait(2000);
        const QString after = _logAfter(client, before);
        QVERIFY2(!after.contains(QLatin1String("makeCall")), qPrintable(after));
        QVERIFY2(!after.contains(QLatin1String("rtcsdk: dropCall")), qPrintable(after));
        QVERIFY2(!_signedInOrOut(after), qPrintable(after));
        QVERIFY(ZkX11::visibleWindows(QStringLiteral(".")).contains(meeting));
        QVERIFY(run.stop());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(_logAfter(client, before).contains(QLatin1String("rtcsdk: call connected, number=90004")),
                             20000);
    // The new meeting's tiles fill the strip, and its toolbar shows once the
    // call connects or the pointer moves over the window. Each look takes a
    // screenshot, so the looks are bounded by time rather than by count.
    QVERIFY(ZkX11::visibleWindows(QStringLiteral(".")).contains(meeting));
    const QRect frame = ZkX11::geometry(meeting);
    double tiles = 0;
    double toolbar = 0;
    QElapsedTimer looking;
    looking.start();
    for (int step = 0; (tiles <= 0.08 || toolbar <= 0.01) && looking.elapsed() < 20000; ++step) {
        ZkX11::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting,
                        QString::number(frame.width() / 2 + (step % 2) * 40), QString::number(frame.height() * 2 / 3)});
        QTest::qWait(300);
        tiles = qMax(tiles, _painted(meeting, 0.76, 0.90));
        toolbar = qMax(toolbar, _painted(meeting, 0.92, 0.99));
    }
    QVERIFY2(tiles > 0.08, qPrintable(QString::number(tiles)));
    QVERIFY2(toolbar > 0.01, qPrintable(QString::number(toolbar)));
    ZkX11::screenshot(QStringLiteral("link-switched.png"));
    const QString after = _logAfter(client, before);
    QVERIFY2(!_signedInOrOut(after), qPrintable(after));
    QCOMPARE(after.count(QLatin1String("rtcsdk: makeCall number=90004")), 1);
    QVERIFY(run.stop());
}

void TestMeetingLinks::linkToTheMeetingRunningAsksToo()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    const QString homeWindow =
        ZkX11::signInDemo(client, kAppTitle, QStringLiteral("_sendScheduleMeetingNotiToHome"));
    QVERIFY2(!homeWindow.isEmpty(), qPrintable(client.sdkLog().right(3000)));
    for (int i = 0; i < 100 && !client.sdkLog().contains(QLatin1String("rtcsdk: callHistory")); ++i)
        QTest::qWait(100);
    QTest::qWait(800);
    QVERIFY(ZkX11::enterMeetingNumber(homeWindow, QStringLiteral("90001")));
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")), 20000);
    QTest::qWait(1500);
    const QString meeting = _largestWindow();
    QVERIFY(!meeting.isEmpty());

    // A link for the meeting that runs asks like any other join link.
    const int before = client.sdkLog().size();
    const QStringList shown = ZkX11::visibleWindows(QStringLiteral("."));
    QCOMPARE(client.run({kLinkTo90001}, 20000), 0);
    QTRY_VERIFY_WITH_TIMEOUT(_logAfter(client, before).contains(QLatin1String("showWithType enter")), 15000);
    const QString question = _waitForQuestion(shown);
    QVERIFY2(!question.isEmpty(), qPrintable(_story(client.sdkLog())));
    QTest::qWait(600);
    ZkX11::screenshot(QStringLiteral("link-same-meeting.png"));
    QVERIFY(_answer(question, false));
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(QStringLiteral(".")).contains(question), 10000);
    QTest::qWait(1500);
    // Cancelled: the call goes on untouched.
    const QString after = _logAfter(client, before);
    QVERIFY2(!after.contains(QLatin1String("makeCall")), qPrintable(_story(after)));
    QVERIFY2(!after.contains(QLatin1String("rtcsdk: dropCall")), qPrintable(_story(after)));
    QVERIFY(ZkX11::visibleWindows(QStringLiteral(".")).contains(meeting));
    QVERIFY(run.stop());
}

void TestMeetingLinks::tokenlessLinkKeepsTheBankAccount_data()
{
    QTest::addColumn<bool>("leave");
    QTest::newRow("取消") << false;
    QTest::newRow("离开会议") << true;
}

void TestMeetingLinks::tokenlessLinkKeepsTheBankAccount()
{
    QFETCH(bool, leave);
    StartedClient run({kBankEdition, {kTokenLink}});
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")), 30000);
    QTest::qWait(1500);
    const QString meeting = _largestWindow();
    QVERIFY(!meeting.isEmpty());
    // The token join itself: a link join reads the defaults with nothing stored as
    // camera and microphone on.
    const QString joined = client.sdkLog().mid(client.sdkLog().indexOf(QLatin1String("rtcsdk: makeCall number=90001")));
    QVERIFY2(joined.contains(QLatin1String("rtcsdk: call media videoMuted=0 micMuted=0")), qPrintable(joined));

    const int before = client.sdkLog().size();
    const QStringList shown = ZkX11::visibleWindows(QStringLiteral("."));
    // Several links while the question is open: still no sign-in of any kind.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(client.run({kLinkTo90004}, 20000), 0);
    // Each link asks afresh in place of the question before.
    QTRY_VERIFY_WITH_TIMEOUT(_logAfter(client, before).count(QLatin1String("showWithType enter")) == 3, 15000);
    const QString question = _waitForQuestion(shown);
    QVERIFY2(!question.isEmpty(), qPrintable(_story(client.sdkLog())));
    // Longer than the join-by-link window's own wait before it signs in.
    QTest::qWait(3000);
    ZkX11::screenshot(QStringLiteral("bank-link-question.png"));
    QString after = _logAfter(client, before);
    QVERIFY2(!_signedInOrOut(after), qPrintable(after));
    for (const char* change : {"muted=", "rtcsdk: makeCall", "rtcsdk: dropCall", "updateRestServer"})
        QVERIFY2(!after.contains(QLatin1String(change)), qPrintable(QLatin1String(change) + after));

    QVERIFY(_answer(question, leave));
    if (leave)
        QTRY_VERIFY_WITH_TIMEOUT(_logAfter(client, before).contains(QLatin1String("rtcsdk: call connected, number=90004")),
                                 20000);
    else
        QTest::qWait(2500);
    after = _logAfter(client, before);
    // The account stays signed in, never a guest in its place.
    QVERIFY2(!_signedInOrOut(after), qPrintable(after));
    QCOMPARE(after.count(QLatin1String("rtcsdk: makeCall")), leave ? 1 : 0);
    if (leave) {
        QVERIFY2(after.contains(QLatin1String("rtcsdk: call media videoMuted=0 micMuted=0")), qPrintable(after));
    }
    QVERIFY(ZkX11::visibleWindows(QStringLiteral(".")).contains(meeting));
    QVERIFY(run.stop());
}

void TestMeetingLinks::guestLinkJoinsMutedByTheDefaults()
{
    StartedClient run;
    QVERIFY2(run.isRunning(), qPrintable(run.why()));
    const ClientProcess& client = run.client();
    QTRY_VERIFY_WITH_TIMEOUT(!ZkX11::visibleWindows(kAppTitle).isEmpty(), 20000);
    QCOMPARE(client.run({QStringLiteral("kestro-private-mivo://joinmeeting?number=90001&displayName=R3Vlc3QgT25l")}, 6000),
             0);
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: call connected, number=90001")), 30000);
    // Long enough for the join-by-link window to be gone.
    QTest::qWait(2500);
    const QString log = client.sdkLog();
    QVERIFY2(log.contains(QLatin1String("rtcsdk: anonymous login name=Guest One")), qPrintable(log));
    const int placed = log.indexOf(QLatin1String("rtcsdk: makeCall number=90001"));
    QVERIFY(placed > 0);
    const QString fromCall = log.mid(placed);
    // A link join reads the defaults with nothing stored as camera and microphone on.
    QVERIFY2(fromCall.contains(QLatin1String("rtcsdk: call media videoMuted=0 micMuted=0")), qPrintable(fromCall));
    QVERIFY2(!fromCall.contains(QLatin1String("micMuted=1")), qPrintable(fromCall));
    QVERIFY2(!fromCall.contains(QLatin1String("videoMuted=1")), qPrintable(fromCall));
    QVERIFY(run.stop());
}

ZK_TEST_MAIN(TestMeetingLinks)
#include "tst_meetinglinks_x11.moc"
