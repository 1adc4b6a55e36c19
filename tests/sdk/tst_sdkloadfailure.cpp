#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {
int s_warnings = 0;

void countWarnings(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtWarningMsg)
        ++s_warnings;
}
} // namespace

// Without a usable SDK library the client runs on without SDK. Offscreen runs
// log the failure boxes as warnings instead of blocking on them.
class TestSdkLoadFailure : public QObject
{
    Q_OBJECT

private slots:
    void missingLibraryLeavesTheClientRunning();
    void libraryWithoutFactoryIsNotRetried();
};

void TestSdkLoadFailure::missingLibraryLeavesTheClientRunning()
{
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    KorvSdkAdaptor::setSdkLibraryForTesting(QStringLiteral("/nonexistent/librtcsdk.so"));
    QSignalSpy results(adaptor, &KorvSdkAdaptor::initResult);

    // Users of the Chinese interfaces get no box at all.
    const bool chinese = QLocale::system().name().startsWith(QLatin1String("zh"));
    if (!chinese)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Prompt Error: ")));
    QCOMPARE(adaptor->init(ZaZozevuvAzuConfigs::withBuiltInCredentials()), 2);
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
