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
// Ends as the client does: leaves the event loop (aboutToQuit), then closes
// the web pages when this program has the web layer loaded, all before the
// application object goes.
void endLikeTheClient(QCoreApplication& app);
} // namespace ZkTest

#define ZK_TEST_MAIN(TestClass)                                                                              \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        ZkTest::isolatePaths();                                                                              \
        ZkWebEngineSetup::prepareBeforeApplication();                                                        \
        QApplication app(argc, argv);                                                                        \
        ZkShell::wireLayers();                                                                               \
        TestClass test;                                                                                      \
        const int failed = QTest::qExec(&test, argc, argv);                                                  \
        ZkTest::endLikeTheClient(app);                                                                       \
        return failed;                                                                                       \
    }
