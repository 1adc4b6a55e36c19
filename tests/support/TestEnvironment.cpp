#include "TestEnvironment.h"

#include <QStandardPaths>

namespace ZkTest {

QString binDir()
{
    return qEnvironmentVariable("ZK_BIN_DIR");
}

QString sourceDir()
{
    return qEnvironmentVariable("ZK_SOURCE_DIR");
}

void isolatePaths()
{
    QStandardPaths::setTestModeEnabled(true);
}

} // namespace ZkTest
