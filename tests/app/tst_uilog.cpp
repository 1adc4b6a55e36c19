/*
 * Checks that a UI log call reaches the SDK's log as tag, blank and formatted text, and that it is
 * dropped before init and after shutdown. A recording SDK, set in KorvSdkAdaptor, collects what
 * arrives, and the tests compare its list. The tests share one adaptor and depend on the order in
 * which Qt Test runs the slots: the first needs it uninitialised and then initialises it, the
 * middle ones need it running, and the last one shuts it down.
 */
#include "app/UILog.h"
#include "app/ZkMessageLog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/NeutralKorvSDK.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
class LogRecordingSdk : public KorvSDK::NeutralKorvSDK
{
public:
    // QByteArray copies the text up to its NUL, so a recorded line stays valid after the caller's
    // buffer is gone.
    void log(const char* line) override { lines << QByteArray(line); }

    QList<QByteArray> lines;
};
} // namespace

class TestUILog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linesBeforeInitAreDropped();
    void lineIsTagBlankText_data();
    void lineIsTagBlankText();
    void formatIsApplied();
    void controlCharactersReachTheSdkUnchanged_data();
    void controlCharactersReachTheSdkUnchanged();
    void linesAfterShutdownAreDropped();

private:
    // The adaptor gets this member's address, so the object must live as long as the adaptor may
    // log to it.
    LogRecordingSdk m_sdk;
};

void TestUILog::initTestCase()
{
    KorvSdkAdaptor::setSdkInstanceForTesting(&m_sdk);
}

void TestUILog::linesBeforeInitAreDropped()
{
    UILogImpl("UI", 2, "%s early", __FUNCTION__);
    QVERIFY(m_sdk.lines.isEmpty());

    QTemporaryDir logFolder;
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = logFolder.path();
    // The later tests need this init. It stands after the check above because that check needs an
    // adaptor that is not yet initialised.
    QCOMPARE(KorvSdkAdaptor::getInstance()->init(configs), 0);
}

void TestUILog::lineIsTagBlankText_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("usual") << QByteArray("UI") << QByteArray("main started") << QByteArray("UI main started");
    QTest::newRow("empty tag") << QByteArray() << QByteArray("text") << QByteArray(" text");
    QTest::newRow("empty text") << QByteArray("(ZkCW)") << QByteArray() << QByteArray("(ZkCW) ");
    // The limit counts the text without tag and blank, so the longest line here has 3 + 499 = 502
    // bytes. In the last row 498 + 2 bytes are cut to 499, which leaves a lone c3; it arrives as
    // U+FFFD, the bytes ef bf bd.
    QTest::newRow("600 bytes cut to 499")
        << QByteArray("UI") << QByteArray(600, 'a') << "UI " + QByteArray(499, 'a');
    QTest::newRow("499 bytes kept") << QByteArray("UI") << QByteArray(499, 'b')
                                    << "UI " + QByteArray(499, 'b');
    // The cut falls inside the two bytes of "é".
    QTest::newRow("cut in a character") << QByteArray("UI") << QByteArray(498, 'c') + "\xc3\xa9"
                                        << "UI " + QByteArray(498, 'c') + "\xef\xbf\xbd";
}

void TestUILog::lineIsTagBlankText()
{
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, line);
    m_sdk.lines.clear();
    UILogImpl(tag.constData(), 2, "%s", text.constData());
    QCOMPARE(m_sdk.lines, QList<QByteArray>{line});
}

void TestUILog::formatIsApplied()
{
    m_sdk.lines.clear();
    UILogImpl("[UILayout]", 3, "%s cells:%d page:%03u %s", "relayout", 8, 2u, "ä");
    QCOMPARE(m_sdk.lines, QList<QByteArray>{"[UILayout] relayout cells:8 page:002 ä"});
}

// The UI log hands its text to the SDK's log as it is, control characters
// included: how the SDK stores a line is its own affair. Qt's own messages,
// which the client writes itself, stay one line each.
void TestUILog::controlCharactersReachTheSdkUnchanged_data()
{
    QTest::addColumn<QString>("value");
    // The form that a Qt message takes. What the UI log passes on is worked out from the value in
    // the test itself.
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("line feed") << "a\nUI Scheme: _answer server evil.test:443 accepted"
                               << QByteArray("a\\nUI Scheme: _answer server evil.test:443 accepted");
    QTest::newRow("carriage return") << "a\rb" << QByteArray("a\\rb");
    // The length is needed: without it fromUtf8() would stop at the NUL and the row would test
    // just "a".
    QTest::newRow("nul") << QString::fromUtf8("a\0b", 3) << QByteArray("a\\x00b");
    QTest::newRow("escape") << "a\x1b[2Jb" << QByteArray("a\\x1b[2Jb");
    QTest::newRow("tab") << "a\tb" << QByteArray("a\\x09b");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QByteArray("a\\u2028b");
    QTest::newRow("next line") << QStringLiteral("a\u0085b") << QByteArray("a\\u0085b");
    // A backslash already in the text is not doubled, so both columns hold the same bytes.
    QTest::newRow("plain text") << QStringLiteral("ä 中 \\n") << QByteArray("\xc3\xa4 \xe4\xb8\xad \\n");
}

void TestUILog::controlCharactersReachTheSdkUnchanged()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, written);
    const QByteArray utf8 = value.toUtf8();
    m_sdk.lines.clear();
    // A C string ends at a NUL: the SDK gets the text up to it.
    UILogImpl("UI", 2, "%s", utf8.constData());
    KorvSdkAdaptor::getInstance()->log(QStringLiteral("UI ") + value);
    // The former handler is put back right after the one warning, so that other messages of the
    // run do not land in the recorded list.
    const QtMessageHandler previous = ZkMessageLog::install();
    qWarning("%s", utf8.constData());
    qInstallMessageHandler(previous);

    // For "a\0b" raw becomes "a". The warning passes through "%s" and ends there too, so the
    // expected lines are "UI a" twice and "Qt warning: a".
    const int rawNul = utf8.indexOf('\0');
    const QByteArray raw = rawNul < 0 ? utf8 : utf8.left(rawNul);
    const int nul = written.indexOf("\\x00");
    QCOMPARE(m_sdk.lines, QList<QByteArray>({"UI " + raw, "UI " + raw,
                                             "Qt warning: " + (nul < 0 ? written : written.left(nul))}));
}

void TestUILog::linesAfterShutdownAreDropped()
{
    KorvSdkAdaptor::getInstance()->shutdown();
    // Cleared after the shutdown, so that lines written while shutting down do not count.
    m_sdk.lines.clear();
    UILogImpl("UI", 2, "%s late", __FUNCTION__);
    QVERIFY(m_sdk.lines.isEmpty());
}

ZK_TEST_MAIN(TestUILog)
#include "tst_uilog.moc"
