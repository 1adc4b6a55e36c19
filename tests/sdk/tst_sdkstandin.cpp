/*
 * Starts the SDK adaptor once with known settings, makes it write, and judges the result by
 * reading rtcsdk.log back from a temporary folder. The tests share that one adaptor and one
 * growing log, and Qt Test runs them in the order of their declaration. So initTestCase() has to
 * come first, and shutdownClosesTheLog() last, since it ends the logging the others depend on.
 * _lines() is the common way back in: it checks and strips the time stamps, and the tests compare
 * what remains.
 */
#include "app/UILog.h"
#include "app/ZkApp.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

// The adaptor loading and driving the real stand-in library, found by its plain
// file name beside the test program as beside the client.
class TestSdkStandIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void initWritesTheReceivedSettings_data();
    void initWritesTheReceivedSettings();
    void credentialsNeverReachTheLog();
    void uiLinesReachTheLogFromSeveralThreads();
    void restServerUpdateIsLogged();
    void ownLinesStayOneLine_data();
    void ownLinesStayOneLine();
    void shutdownClosesTheLog();

private:
    QStringList _lines() const;
    QString _logPath() const { return m_logFolder.filePath(QStringLiteral("rtcsdk.log")); }

    QTemporaryDir m_logFolder;
    // Kept after init() so that credentialsNeverReachTheLog() can search the log for the very
    // values that were handed over.
    ZaZozevuvAzuConfigs m_configs;
};

void TestSdkStandIn::initTestCase()
{
    QVERIFY(m_logFolder.isValid());
    m_configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    m_configs.server = QStringLiteral("standin.example.com:443");
    m_configs.logDirectory = m_logFolder.path();
    m_configs.capability = 2467014;
    // Logged before the library is up. credentialsNeverReachTheLog() later checks that this text
    // is absent from the file.
    UILogImpl("UI", 2, "%s before init", __FUNCTION__);
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(m_configs), 0);
}

// Reads the whole log afresh on each call. A file that can't be opened gives an empty list, and
// one unstamped line replaces the whole result with a single message naming it, so the comparison
// that fails shows the cause.
QStringList TestSdkStandIn::_lines() const
{
    QFile file(_logPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Every line starts with its time stamp; the tests look at what follows.
    static const QRegularExpression stamp(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} "));
    QStringList lines;
    for (const QString& line :
         QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!stamp.match(line).hasMatch())
            return {QStringLiteral("line without time stamp: ") + line};
        // The stamp takes 24 characters: 10 for the date, a space, 12 for the time with
        // milliseconds, and a space.
        lines << line.mid(24);
    }
    return lines;
}

void TestSdkStandIn::initWritesTheReceivedSettings_data()
{
    QTest::addColumn<QString>("line");

    QTest::newRow("server") << "rtcsdk: server=standin.example.com:443";
    QTest::newRow("service host") << "rtcsdk: serviceHost=rtcsdk.kestro.com";
    QTest::newRow("os") << "rtcsdk: os=linux";
    QTest::newRow("os name") << "rtcsdk: osName=" + QSysInfo::prettyProductName();
    QTest::newRow("kernel") << "rtcsdk: kernel=" + QSysInfo::kernelVersion();
    QTest::newRow("client") << "rtcsdk: client=linux_qt";
    QTest::newRow("version") << "rtcsdk: version=" + ZkApp::appVersion();
    QTest::newRow("capability") << "rtcsdk: capability=2467014";
    QTest::newRow("log directory") << "rtcsdk: logDirectory=" + m_logFolder.path();
    QTest::newRow("proxy") << "rtcsdk: proxy=none";
    // Only the start of the user agent is given. It is enough because the test compares with
    // startsWith().
    QTest::newRow("user agent") << "rtcsdk: userAgent=LCLO=0.0&LCLA=0.0&PL=Linux&RL=";
}

void TestSdkStandIn::initWritesTheReceivedSettings()
{
    QFETCH(QString, line);
    const QStringList lines = _lines();
    const bool found = std::any_of(lines.cbegin(), lines.cend(),
                                   [&line](const QString& written) { return written.startsWith(line); });
    QVERIFY2(found, qPrintable(lines.join(QLatin1Char('\n'))));
}

void TestSdkStandIn::credentialsNeverReachTheLog()
{
    QFile file(_logPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    QVERIFY(!log.contains("before init"));
    QVERIFY(!log.contains(m_configs.credentialA.toUtf8()));
    QVERIFY(!log.contains(m_configs.credentialB.toUtf8()));
    QVERIFY(!log.contains(m_configs.credentialC.toUtf8()));
}

void TestSdkStandIn::uiLinesReachTheLogFromSeveralThreads()
{
    constexpr int kThreads = 4;
    constexpr int kLinesPerThread = 200;
    // Four workers write 200 lines each at the same time. Lines that were lost, torn or run
    // together would no longer match the pattern below, and the count would miss 800.
    QList<QThread*> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads << QThread::create([t] {
            for (int i = 0; i < kLinesPerThread; ++i)
                UILogImpl("UI", 2, "worker %d line %d", t, i);
        });
        threads.last()->start();
    }
    // The log is read only after every worker has ended, so all lines have been handed over by
    // then.
    for (QThread* thread : qAsConst(threads)) {
        QVERIFY(thread->wait(30000));
        delete thread;
    }

    const QStringList lines = _lines();
    // The pattern is anchored at both ends, so a line with a second one glued to it doesn't count.
    // One digit is enough for workers 0 to 3.
    static const QRegularExpression uiLine(QStringLiteral("^UI worker \\d line \\d+$"));
    QCOMPARE(lines.filter(uiLine).size(), kThreads * kLinesPerThread);
    QVERIFY(lines.contains(QStringLiteral("UI worker 3 line 199")));
}

void TestSdkStandIn::restServerUpdateIsLogged()
{
    KorvSdkAdaptor::getInstance()->updateRestServer(QStringLiteral("moved.example.com:8443"));
    QVERIFY(_lines().contains(QStringLiteral("rtcsdk: updateRestServer=moved.example.com:8443")));
}

// The stand-in's own lines carry texts the client hands it unescaped (a
// server address here): each still makes one line, the time stamp first.
void TestSdkStandIn::ownLinesStayOneLine_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    // The text after the line feed looks like a genuine stamped line. Written raw, it would pass
    // the stamp check in _lines() and show up only as a second new line.
    QTest::newRow("line feed") << "h\n2026-12-13 10:00:00.000 rtcsdk: login accepted" << "h\\n2026-12-13 10:00:00.000 rtcsdk: login accepted";
    QTest::newRow("carriage return") << "h\rx" << "h\\rx";
    QTest::newRow("escape") << "h\x1b[2Jx" << "h\\x1b[2Jx";
    QTest::newRow("line separator") << QStringLiteral("h\u2028x") << "h\\u2028x";
}

void TestSdkStandIn::ownLinesStayOneLine()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    const int before = _lines().size();
    KorvSdkAdaptor::getInstance()->updateRestServer(value);
    const QStringList lines = _lines();
    // Exactly one more line: a value that was split would add two or more, and a dropped one none.
    QCOMPARE(lines.size(), before + 1);
    QCOMPARE(lines.last(), QStringLiteral("rtcsdk: updateRestServer=") + written);
}

void TestSdkStandIn::shutdownClosesTheLog()
{
    KorvSdkAdaptor::getInstance()->shutdown();
    // The second call must do nothing: the shutdown line is counted below and has to occur once.
    KorvSdkAdaptor::getInstance()->shutdown();
    // Logged after the close, so it must not appear; the shutdown line has to stay the last one.
    UILogImpl("UI", 2, "%s after shutdown", __FUNCTION__);

    const QStringList lines = _lines();
    QCOMPARE(lines.last(), QStringLiteral("rtcsdk: shutdown"));
    QCOMPARE(lines.count(QStringLiteral("rtcsdk: shutdown")), 1);
    QVERIFY(KorvSdkAdaptor::getInstance()->isSdkClosed());
}

ZK_TEST_MAIN(TestSdkStandIn)
#include "tst_sdkstandin.moc"
