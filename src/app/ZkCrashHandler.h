#pragma once

#include "app/ZkDumpDescriptor.h"

#include <csignal>

// Writes a crash dump when the process receives SIGSEGV, SIGBUS, SIGFPE, SIGILL
// or SIGABRT, then lets the process die of that signal. The handler runs on an
// alternate signal stack of the installing thread, so a stack overflow there
// still leaves a dump; other threads crash on their own stacks.
//
// Everything the handler needs (the folder, the callback, the unwinder) is
// prepared at install time: inside the handler only async-signal-safe calls run.
// Only one handler holds the signals at a time.
class ZkCrashHandler
{
public:
    // Called in the crashed process after a dump was attempted; `succeeded`
    // tells whether the whole dump was written. Must itself be
    // async-signal-safe. Its result is passed on; the process dies either way.
    using Callback = bool (*)(const ZkDumpDescriptor& descriptor, void* context, bool succeeded);

    // With `installHandlers` set, takes over the crash signals until destroyed;
    // not when another handler holds them or the descriptor is invalid.
    ZkCrashHandler(const ZkDumpDescriptor& descriptor, Callback callback, void* context,
                   bool installHandlers);
    ~ZkCrashHandler();
    ZkCrashHandler(const ZkCrashHandler&) = delete;
    ZkCrashHandler& operator=(const ZkCrashHandler&) = delete;

    bool isInstalled() const { return m_installed; }
    const ZkDumpDescriptor& descriptor() const { return m_descriptor; }

private:
    static constexpr int kSignalCount = 5;
    static const int kSignals[kSignalCount];

    bool _install();
    void _uninstall();
    bool _writeDump(int signal, const siginfo_t* info, const void* ucontext);

    static void _installAlternateStack();
    static int _create(const char* path);
    // mkdir -p with async-signal-safe calls.
    static bool _makeFolders(const char* directory);
    static void _onSignal(int signal, siginfo_t* info, void* ucontext);
    static void _dieOf(int signal);

    ZkDumpDescriptor m_descriptor;
    Callback m_callback;
    void* m_context;
    bool m_installed = false;
    struct sigaction m_previous[kSignalCount];
};
