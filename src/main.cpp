#include "app/ZkRendererChoice.h"
#include "app/ZkResourceLimits.h"
#include "shell/ZkCommandLine.h"
#include "shell/ZkShell.h"

int main(int argc, char* argv[])
{
    // The usage, the version and a refused argument need no display.
    const int answered = ZkCommandLine::answer(argc, argv);
    if (answered >= 0)
        return answered;
    ZkResourceLimits::raiseOpenFiles();
    ZkRendererChoice::chooseAtStart();
    return ZkShell::run(argc, argv);
}
