#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"
#include "support/X11Tools.h"

#include <QRegularExpression>
#include <QtTest>

// Interpretation on the real client of the sign-on edition against the
// stand-in service: the administrator's channel goes back to the service with
// the call's ids, and the appointed interpreter's channel opens.
class TestInterpretationX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void administratorChannelAndInterpreter();
};

namespace {
const QString kMeetingAppTitle = QStringLiteral("视频会议插件");

// The log lines of the tools and interpretation, for a failure's message.
QByteArray toolLines(const ClientProcess& client)
{
    QStringList kept;
    const QRegularExpression tools(QStringLiteral(
        "interactive tool|MeetingControl|SignatureWsMsg|QuizH5|Quiz|Translat|Language|eventReport|call connected"));
    for (const QString& line : client.sdkLog().split(QLatin1Char('\n')))
        if (line.contains(tools))
            kept << line;
    return kept.join(QLatin1Char('\n')).toUtf8();
}
} // namespace

void TestInterpretationX11::initTestCase()
{
    if (!ZkX11::available())
        QSKIP("xdotool is not installed");
}

void TestInterpretationX11::administratorChannelAndInterpreter()
{
    QTemporaryDir home;
    ClientProcess client(home.path());
    QProcessEnvironment env = client.environment();
    env.insert(QStringLiteral("ZK_EDITION"), QStringLiteral("yolm"));
    client.setEnvironment(env);
    QScopedPointer<QProcess> process(client.start({}));
    const QString homeWindow =
        ZkX11::signInDemo(client, kMeetingAppTitle);
    QVERIFY2(!homeWindow.isEmpty(), toolLines(client).constData());
    const QString meeting = ZkX11::joinFromHome(client, homeWindow, kMeetingAppTitle, QStringLiteral("90071"));
    QVERIFY2(!meeting.isEmpty(), toolLines(client).constData());

    // The administrator sets channel 3: the choice goes back to the service, with the call's ids.
    QTRY_VERIFY_WITH_TIMEOUT(
        client.sdkLog().contains(QLatin1String(
            "rtcsdk: sendTranslationLanguageConfig confNo=90071 meetingId=standin-meeting-90071 "
            "json={\"confNo\":\"90071\",\"languageId\":3,\"meetingId\":\"standin-meeting-90071\","
            "\"originalEnable\":false}")),
        20000);
    QTest::qWait(300);
    ZkX11::screenshot(QStringLiteral("tools-interpretation-assigned.png"));

    // Appointed interpreter: the dialog, and the second language's channel at once.
    QTRY_VERIFY_WITH_TIMEOUT(client.sdkLog().contains(QLatin1String("rtcsdk: openLanguageTranslatorChanel 2")), 20000);
    QTest::qWait(800);
    ZkX11::screenshot(QStringLiteral("tools-interpreter-dialog.png"));
    QVERIFY(terminateClient(process.data()));
}

ZK_TEST_MAIN(TestInterpretationX11)
#include "tst_interpretation_x11.moc"
