#include "support/TestEnvironment.h"
#include "ui/framework/ZkFeatureLibrary.h"
#include "ui/framework/ZkUpdatedClientNotice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {
// Set in the copy of this program that asks for the libraries.
const char kChild[] = "ZK_FEATURE_REFUSAL_CHILD";

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

QList<ZkUpdatedClientNotice*> visibleNotices()
{
    QList<ZkUpdatedClientNotice*> notices;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* notice = qobject_cast<ZkUpdatedClientNotice*>(widget); notice && notice->isVisible())
            notices << notice;
    }
    return notices;
}

// Two features ask for libraries the installation no longer has, the second
// while the first one's notice is up; the user answers `answer`.
int askForGoneLibraries(const QString& answer)
{
    ZkFeatureLibrary::setLeaveAction([] { say("left the call"); });
    ZkFeatureLibrary::setRestartAction([] { say("restarted"); });
    QTimer::singleShot(0, [answer] {
        QTimer::singleShot(0, [answer] {
            const QList<ZkUpdatedClientNotice*> notices = visibleNotices();
            say(qPrintable(QStringLiteral("notices=%1").arg(notices.size())));
            if (notices.isEmpty())
                ::_exit(3);
            if (answer == QLatin1String("restart"))
                notices.first()->defaultButton()->click();
            else
                notices.first()->reject();
        });
        ZkFeatureLibrary::resolve("libzk_gone_second.so", "zkSecond");
        say("the second feature went on");
    });
    ZkFeatureLibrary::resolve("libzk_gone_first.so", "zkFirst");
    say("the first feature went on");
    return 2;
}
} // namespace

// A feature library taken away under the running client (an upgrade or a
// downgrade removed it) is refused as one of another build: one notice
// however many features ask, the call left before the process ends, and the
// restart only when the user chose it.
class TestFeatureLibraryRefusal : public QObject
{
    Q_OBJECT

private slots:
    void oneNoticeAndTheCallLeftFirst_data();
    void oneNoticeAndTheCallLeftFirst();
};

void TestFeatureLibraryRefusal::oneNoticeAndTheCallLeftFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("restart") << QStringLiteral("restart") << QStringLiteral("notices=1\nleft the call\nrestarted\n");
    QTest::newRow("closed") << QStringLiteral("close") << QStringLiteral("notices=1\nleft the call\n");
}

void TestFeatureLibraryRefusal::oneNoticeAndTheCallLeftFirst()
{
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChild), answer);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), expected);
    const QString errors = QString::fromUtf8(child.readAllStandardError());
    QVERIFY2(errors.contains(QLatin1String("libzk_gone_first.so (missing)")), qPrintable(errors));
}

int main(int argc, char* argv[])
{
    const QString child = qEnvironmentVariable(kChild);
    ZkTest::isolatePaths();
    QApplication app(argc, argv);
    ZkShell::wireLayers();
    if (!child.isEmpty())
        return askForGoneLibraries(child);
    TestFeatureLibraryRefusal test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_featurelibraryrefusal.moc"
