/*
 * Checks that the resource text is read unchanged from the root window's RESOURCE_MANAGER
 * property, and that a missing property or display gives an empty text. The property is set and
 * removed with xprop, and is gone after each test, whatever it held before.
 */
#include "app/ZkSystemInfo.h"
#include "support/TestEnvironment.h"

#include <QProcess>
#include <QtTest>

// The start-up scaling reads the session's X resources (Xft.dpi) from the
// display itself, as `xrdb -query` would print them, without starting a program.
class TestXResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void resourcesComeFromTheRootWindow();
    void noDisplayGivesNothing();

private:
    static bool _setResources(const QString& text);
};

// A null text removes the property; any other text, even an empty one, sets it as an 8-bit string.
bool TestXResources::_setResources(const QString& text)
{
    QProcess xprop;
    if (text.isNull())
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-remove"),
                                              QStringLiteral("RESOURCE_MANAGER")});
    else
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-f"),
                                              QStringLiteral("RESOURCE_MANAGER"), QStringLiteral("8s"),
                                              QStringLiteral("-set"), QStringLiteral("RESOURCE_MANAGER"), text});
    return xprop.waitForFinished(10000) && xprop.exitStatus() == QProcess::NormalExit && xprop.exitCode() == 0;
}

void TestXResources::initTestCase()
{
    // A skip here keeps the test functions from running.
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
        QSKIP("xprop is not installed");
}

void TestXResources::cleanup()
{
    _setResources(QString());
}

void TestXResources::resourcesComeFromTheRootWindow()
{
    QVERIFY(_setResources(QString()));
    QCOMPARE(ZkSystemInfo::xResources(), QString());

    const QString resources = QStringLiteral("Xcursor.size:\t24\nXft.dpi:\t144\nXft.antialias:\t1\n");
    QVERIFY(_setResources(resources));
    QCOMPARE(ZkSystemInfo::xResources(), resources);
    // 144 dpi over the usual 96 gives 1.5.
    QCOMPARE(ZkSystemInfo::scaleRatioFromXrdb(ZkSystemInfo::xResources()), 1.5);
}

void TestXResources::noDisplayGivesNothing()
{
    const QByteArray display = qgetenv("DISPLAY");
    // Set first, so that an empty result can only come from the missing DISPLAY.
    QVERIFY(_setResources(QStringLiteral("Xft.dpi:\t192\n")));
    qunsetenv("DISPLAY");
    const QString resources = ZkSystemInfo::xResources();
    // Restored before the comparison, which returns on failure; cleanup() needs the display.
    qputenv("DISPLAY", display);
    QCOMPARE(resources, QString());
}

ZK_TEST_MAIN(TestXResources)
#include "tst_xresources_x11.moc"
