#include "app/ZkApplicationObserver.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QLibraryInfo>
#include <QSignalSpy>
#include <QtTest>

namespace {
int s_warnings = 0;
QStringList s_boxes;

void countWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtWarningMsg)
        return;
    ++s_warnings;
    if (message.startsWith(QLatin1String("Prompt Error: ")))
        s_boxes << message;
}
} // namespace

// Without a usable SDK library the client runs on without SDK. Offscreen runs
// log the failure boxes as warnings instead of blocking on them.
class TestSdkLoadFailure : public QObject
{
    Q_OBJECT

private slots:
    void missingLibraryLeavesTheClientRunning_data();
    void missingLibraryLeavesTheClientRunning();
    void libraryWithoutFactoryIsNotRetried();
};

void TestSdkLoadFailure::missingLibraryLeavesTheClientRunning_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("box");
    // Users of the Chinese interfaces get no box at all; any other language,
    // one without a catalogue included, gets the English box.
    QTest::newRow("simplified Chinese") << "zh_CN" << false;
    QTest::newRow("traditional Chinese") << "zh_TW" << false;
    QTest::newRow("no catalogue") << "de_DE" << true;
    QTest::newRow("English") << "en_US" << true;
}

void TestSdkLoadFailure::missingLibraryLeavesTheClientRunning()
{
    QFETCH(QString, language);
    QFETCH(bool, box);
    ZkApplicationObserver::instance()->setUpNewTranslator(language, true);
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    KorvSdkAdaptor::setSdkLibraryForTesting(QStringLiteral("/nonexistent/librtcsdk.so"));
    QSignalSpy results(adaptor, &KorvSdkAdaptor::initResult);

    s_boxes.clear();
    const QtMessageHandler previous = qInstallMessageHandler(countWarnings);
    const int result = adaptor->init(ZaZozevuvAzuConfigs::withBuiltInCredentials());
    qInstallMessageHandler(previous);
    QCOMPARE(result, 2);
    QCOMPARE(s_boxes.size(), box ? 1 : 0);
    QCOMPARE(results.count(), 0);

    QVERIFY(!adaptor->isSdkClosed());
    adaptor->log(QStringLiteral("nowhere to go"));
    adaptor->updateRestServer(QStringLiteral("meet.example.com:443"));
    QVERIFY(adaptor->getCloudServer().isEmpty());
    adaptor->shutdown();
    QVERIFY(!adaptor->isSdkClosed());
}

void TestSdkLoadFailure::libraryWithoutFactoryIsNotRetried()
{
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    // Loads fine, but exports no SDK factory.
    KorvSdkAdaptor::setSdkLibraryForTesting(QLibraryInfo::location(QLibraryInfo::LibrariesPath)
                                            + QStringLiteral("/libQt5Core.so.5"));
    QTest::ignoreMessage(QtWarningMsg, "NO: Linke to Function is not OK!!!!");
    QCOMPARE(adaptor->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 2);

    // The library counts as loaded: no second attempt, no second box.
    KorvSdkAdaptor::setSdkLibraryForTesting(QString());
    s_warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countWarnings);
    const int result = adaptor->init(ZaZozevuvAzuConfigs::withBuiltInCredentials());
    qInstallMessageHandler(previous);
    QCOMPARE(result, 2);
    QCOMPARE(s_warnings, 0);
    QVERIFY(!adaptor->isSdkClosed());
}

ZK_TEST_MAIN(TestSdkLoadFailure)
#include "tst_sdkloadfailure.moc"
