#include "shell/ZkShell.h"

int main(int argc, char* argv[])
{
    return ZkShell::run(argc, argv);
}
