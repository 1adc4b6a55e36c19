#pragma once

#include <QCoreApplication>
#include <QString>

// What the process was started with: the web engine opens many files, maps a
// large address space and needs a font to lay out any text. Without them it
// dies in the first meeting (a trap in the engine, a crash painting) with
// nothing said, so such a start is refused with the reason instead.
class ZkResourceLimits
{
    Q_DECLARE_TR_FUNCTIONS(ZkResourceLimits)

public:
    // Fewer open files than this (the hard limit, once the soft one is raised).
    static constexpr unsigned long long kMinOpenFiles = 512;
    // A smaller address space than this (bytes).
    static constexpr unsigned long long kMinAddressSpace = 4ULL << 30;

    // The soft limit of open files raised to the hard one, as browsers do:
    // the common soft limit (1024) is below what the engine may open.
    static void raiseOpenFiles();
    // Why the client cannot run under these limits and fonts; empty when it can.
    static QString problem();
};
