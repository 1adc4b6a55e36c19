#include "support/TestEnvironment.h"
#include "ui/framework/ZkSharedGLContext.h"
#include "ui/framework/ZkWebEngineSetup.h"
#include "web/ZkWebView.h"

#include <QOpenGLContext>
#include <QtTest>

// The client leaves the OpenGL context it shares with web pages uncreated
// while it builds its first window (creating it starts the driver), and the
// engine's first page creates it before the engine uses it.
class TestSharedContext : public QObject
{
    Q_OBJECT

private slots:
    void waitsForTheFirstPage();
};

void TestSharedContext::waitsForTheFirstPage()
{
    QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    QVERIFY(shared);
    QVERIFY(!shared->isValid());
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));

    ZkWebView view;
    QCOMPARE(QOpenGLContext::globalShareContext(), shared);
    QVERIFY(shared->isValid());
    // Once only.
    ZkSharedGLContext::ensureCreated();
    QCOMPARE(QOpenGLContext::globalShareContext(), shared);
}

int main(int argc, char* argv[])
{
    ZkTest::isolatePaths();
    ZkWebEngineSetup::prepareBeforeApplication(ZkWebEngineSetup::SharedContext::Later);
    QApplication app(argc, argv);
    ZkShell::wireLayers();
    TestSharedContext test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sharedcontext_x11.moc"
