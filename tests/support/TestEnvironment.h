#pragma once

#include "shell/ZkShell.h"
#include "ui/framework/ZkWebEngineSetup.h"

#include <QString>

// Where a test finds the built programs and the source tree, as CTest tells it.
namespace ZkTest {
QString binDir();
QString sourceDir();
// Keeps QStandardPaths away from the user's real folders.
void isolatePaths();
} // namespace ZkTest

#define ZK_TEST_MAIN(TestClass)                                                                              \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        ZkTest::isolatePaths();                                                                              \
        ZkWebEngineSetup::prepareBeforeApplication();                                                        \
        QApplication app(argc, argv);                                                                        \
        ZkShell::wireLayers();                                                                               \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
