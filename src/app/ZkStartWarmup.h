#pragma once

// Fontconfig reading its configuration and caches, which the first window's
// first text waits for (several milliseconds, most of it parsing XML), runs
// on a thread of its own beside the SDK's start and the form's making. If the
// main thread comes first, fontconfig keeps whichever configuration was
// loaded first and drops the other.
class ZkStartWarmup
{
public:
    ZkStartWarmup() = delete;

    // Once the application object exists and the environment is written;
    // later calls do nothing.
    static void start();
    // Returns once the started work has finished (at once when none was
    // started). Whoever writes the environment afterwards calls it first:
    // the work reads the environment, and glibc's setenv may free the table
    // another thread is reading.
    static void wait();
};
