#include "app/UILog.h"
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
    void linesAfterShutdownAreDropped();

private:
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

void TestUILog::linesAfterShutdownAreDropped()
{
    KorvSdkAdaptor::getInstance()->shutdown();
    m_sdk.lines.clear();
    UILogImpl("UI", 2, "%s late", __FUNCTION__);
    QVERIFY(m_sdk.lines.isEmpty());
}

ZK_TEST_MAIN(TestUILog)
#include "tst_uilog.moc"
