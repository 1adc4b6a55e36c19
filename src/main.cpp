#include "app/ZkResourceLimits.h"
#include "shell/ZkShell.h"

#include <unistd.h>

int main(int argc, char* argv[])
{
    ZkResourceLimits::raiseOpenFiles();
    // A display lost while Qt starts ends the run at once, with no clean-up
    // that could touch the half-made application object.
    return ZkShell::run(argc, argv, &::_exit);
}
