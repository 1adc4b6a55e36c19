#pragma once

#include "shell/ZkShell.h"
#include "ui/framework/ZkWebEngineSetup.h"

#include <QCoreApplication>
#include <QString>

// Where a test finds the built programs and the source tree, as CTest tells it.
namespace ZkTest {
QString binDir();
QString sourceDir();
// Keeps QStandardPaths away from the user's real folders.
void isolatePaths();
// What the client's shell does after its event loop for the web pages, when
// this program has the web layer loaded.
void closeWebPages();
} // namespace ZkTest

// After the tests the program ends as the client does: it leaves its event
// loop (aboutToQuit) and closes the web pages before the application object
// goes.
#define ZK_TEST_MAIN(TestClass)                                                                              \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        ZkTest::isolatePaths();                                                                              \
        ZkWebEngineSetup::prepareBeforeApplication();                                                        \
        QApplication app(argc, argv);                                                                        \
        ZkShell::wireLayers();                                                                               \
        TestClass test;                                                                                      \
        const int failed = QTest::qExec(&test, argc, argv);                                                  \
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);                      \
        app.exec();                                                                                          \
        ZkTest::closeWebPages();                                                                             \
        return failed;                                                                                       \
    }
