/*
 * Checks both ends of the command line: the action ZkCommandLine picks from an argument list, and
 * what the client prints when it runs as a child process without a display. A third check, between
 * the two, reads the README and the manual from the source tree and expects the variables and
 * editions found in the README to be named in the usage text and the manual as well. The _data
 * slots fill tables, and Qt Test runs the slot of the matching name once for each row.
 */
#include "app/ZkApp.h"
#include "shell/ZkCommandLine.h"
#include "support/ClientProcess.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// What the command line asks, and the real client answering --help and
// --version with no display at all.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void action_data();
    void action();
    void usageAndManualNameWhatTheReadmeDocuments();
    void clientAnswersWithoutADisplay_data();
    void clientAnswersWithoutADisplay();
};

// QFETCH and the typed column carry the enum in a QVariant, which needs this declaration. It has
// to stand at global scope and ahead of the first use of the type as a column.
Q_DECLARE_METATYPE(ZkCommandLine::Action)

void TestCommandLine::action_data()
{
    using Action = ZkCommandLine::Action;
    // The lists leave out the program's name, so the empty list in the first row is a start
    // without arguments.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    const QString link = QStringLiteral("kestro-private-mivo://joinmeeting?number=90001");
    QTest::newRow("nothing") << QStringList{} << Action::Start;
    QTest::newRow("link") << QStringList{link} << Action::Start;
    QTest::newRow("restart with a link") << QStringList{"reboot", link} << Action::Start;
    // "xcb" and "Fusion" are values that follow their options as separate arguments, while
    // -reverse takes none. The link behind them all still gives a plain start.
    QTest::newRow("Qt's options") << QStringList{"-platform", "xcb", "--style", "Fusion", "-reverse", link}
                                  << Action::Start;
    QTest::newRow("help") << QStringList{"--help"} << Action::Usage;
    // Help counts at a later position too, even behind a link.
    QTest::newRow("short help after a link") << QStringList{link, "-h"} << Action::Usage;
    QTest::newRow("version") << QStringList{"--version"} << Action::Version;
    // -title takes the next argument as its value, so --help is a window title here and must not
    // be read as a request.
    QTest::newRow("a Qt option's value is no help") << QStringList{"-title", "--help"} << Action::Start;
    // What is no link starts the client all the same; the start ignores it.
    QTest::newRow("word") << QStringList{"no link at all"} << Action::Start;
    QTest::newRow("another scheme") << QStringList{"https://joinmeeting?number=1"} << Action::Start;
    QTest::newRow("unknown option") << QStringList{"--verbose"} << Action::Start;
    QTest::newRow("marker is case-sensitive") << QStringList{"Reboot"} << Action::Start;
}

void TestCommandLine::action()
{
    QFETCH(QStringList, arguments);
    QFETCH(ZkCommandLine::Action, action);
    QCOMPARE(ZkCommandLine(arguments).action(), action);
}

void TestCommandLine::usageAndManualNameWhatTheReadmeDocuments()
{
    QFile readme(ZkTest::sourceDir() + QStringLiteral("/README.md"));
    QFile manual(ZkTest::sourceDir() + QStringLiteral("/packaging/mivolane.1"));
    QVERIFY(readme.open(QIODevice::ReadOnly) && manual.open(QIODevice::ReadOnly));
    const QString readmeText = QString::fromUtf8(readme.readAll());
    // The manual escapes its hyphens and underscores only where troff needs it.
    const QString manualText = QString::fromUtf8(manual.readAll()).remove(QLatin1Char('\\'));
    // The variables the client reads (build options are set with -D).
    QStringList names;
    // The lookbehind drops a name that directly follows -D: "-DZK_X" yields nothing, "ZK_X" yields
    // itself. A name found twice is listed twice and merely checked again.
    QRegularExpressionMatchIterator variables = QRegularExpression(QStringLiteral("(?<!-D)ZK_[A-Z_]+")).globalMatch(readmeText);
    while (variables.hasNext())
        names << variables.next().captured();
    // The editions' table: "| `standard` | ...".
    QRegularExpressionMatchIterator editions =
        QRegularExpression(QStringLiteral("^  \\| `([a-z]+)` \\|"), QRegularExpression::MultilineOption).globalMatch(readmeText);
    int editionCount = 0;
    while (editions.hasNext()) {
        names << editions.next().captured(1);
        ++editionCount;
    }
    // These two checks keep the loop below from passing on nothing: a README whose layout no
    // longer fits the patterns would leave the list short or empty.
    QVERIFY(names.contains(QLatin1String("ZK_EDITION")));
    QCOMPARE(editionCount, 4);
    for (const QString& name : qAsConst(names)) {
        QVERIFY2(ZkCommandLine::usage().contains(name), qPrintable(name));
        QVERIFY2(manualText.contains(name), qPrintable(name));
    }
}

void TestCommandLine::clientAnswersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "kestro-private-mivo://joinmeeting?number=" << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << QStringLiteral("mivolane %1\n").arg(ZkApp::appVersion())
                             << "";
}

void TestCommandLine::clientAnswersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    // Declared ahead of the process, so destroyed after it: the client's home folder outlasts the
    // client.
    QTemporaryDir home;
    ClientProcess client(home.path());
    QProcessEnvironment environment = client.environment();
    // No display of any kind: a client that went on to start would fail here
    // or wait for a window, never exit 0 at once.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(ClientProcess::clientPath(), arguments);
    // Also false when the program could not be started, so a missing client fails here.
    QVERIFY(process.waitForFinished(30000));
    // Comes before the exit code, which has no meaning after a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QString standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString standardError = QString::fromLocal8Bit(process.readAllStandardError());
    // Not QCOMPARE, so that a wrong exit code is reported with what the client wrote to standard
    // error.
    QVERIFY2(process.exitCode() == exitCode, qPrintable(standardError));
    QVERIFY2(standardOutput.contains(output), qPrintable(standardOutput));
    // startsWith() accepts any text for an empty prefix, so silence on standard error needs a
    // check of its own.
    if (errors.isEmpty())
        QVERIFY2(standardError.isEmpty(), qPrintable(standardError));
    else
        QVERIFY2(standardError.startsWith(errors), qPrintable(standardError));
    // Nothing of a start: no log folder, no crash handler's files.
    QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral(".local/share/mivolane"))));
}

ZK_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
