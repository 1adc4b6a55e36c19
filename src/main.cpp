#include "app/ZkResourceLimits.h"
#include "shell/ZkCommandLine.h"
#include "shell/ZkShell.h"

#include <unistd.h>

int main(int argc, char* argv[])
{
    // The usage, the version and a refused argument need no display.
    const int answered = ZkCommandLine::answer(argc, argv);
    if (answered >= 0)
        return answered;
    ZkResourceLimits::raiseOpenFiles();
    // A display lost while Qt starts ends the run at once, with no clean-up
    // that could touch the half-made application object.
    return ZkShell::run(argc, argv, &::_exit);
}
