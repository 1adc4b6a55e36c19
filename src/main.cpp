#include "app/ZkRendererChoice.h"
#include "shell/ZkShell.h"

int main(int argc, char* argv[])
{
    ZkRendererChoice::chooseAtStart();
    return ZkShell::run(argc, argv);
}
