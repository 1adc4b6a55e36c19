#pragma once

// Work the first window waits for that needs nothing of the main thread:
// fontconfig reading its configuration and caches, and Qt loading its image
// format plugins (every image read looks into each of them first). Started
// beside the main thread's own start-up, it is done or nearly so when the
// first window needs it; whichever thread comes second finds it done.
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
