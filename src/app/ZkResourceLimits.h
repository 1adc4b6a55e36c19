#pragma once

#include <QCoreApplication>
#include <QString>

// What the process was started with. Below what the client itself needs to
// run (open files, address space, a font to lay out any text) it hangs or
// dies with nothing said, so such a start is refused with the reason instead.
// The web engine's page renderer needs more address space than the rest of
// the client: below that the client runs, and its web pages say why they
// cannot be shown.
class ZkResourceLimits
{
    Q_DECLARE_TR_FUNCTIONS(ZkResourceLimits)

public:
    // Fewer open files than this (the hard limit, once the soft one is raised):
    // a meeting with its web pages was measured holding 71 descriptors, the
    // web engine's processes open theirs against the same limit, and at 64
    // the start fails.
    static constexpr unsigned long long kMinOpenFiles = 128;
    // The address space (bytes) a sign-in and a meeting need on a machine
    // with `processors` processors online. Most of it is malloc's arenas of
    // 64 MiB, one for each thread that allocates, up to eight per processor;
    // the web engine starts about two threads more for each processor. With
    // 8 processors a sign-in and a meeting were measured to reserve 44 arenas
    // and 0.9 GiB besides (3.7 GiB at their peak): at 3.5 GiB threads could
    // no longer be made, at 3 GiB the sign-in never reached the home window.
    static unsigned long long minAddressSpace(long processors);
    // The soft limit of open files raised to the hard one, as browsers do:
    // the common soft limit (1024) is below what the engine may open.
    static void raiseOpenFiles();
    // Why the client cannot run under these limits and fonts; empty when it can.
    static QString problem();
    // Whether fontconfig finds any font to lay out text with.
    static bool hasFonts();
};
