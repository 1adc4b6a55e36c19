#include "app/ZkCrashHandler.h"

#include "app/ZkDumpWriter.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Large enough for the writer's buffers, the unwinder and a signal frame
// carrying the biggest vector registers.
constexpr std::size_t kAlternateStackSize = 64 * 1024;
alignas(16) char g_alternateStack[kAlternateStackSize];

std::atomic<ZkCrashHandler*> g_installed{nullptr};
// Set by the first thread that enters the handler.
std::atomic<bool> g_handling{false};
} // namespace

const int ZkCrashHandler::kSignals[kSignalCount] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

ZkCrashHandler::ZkCrashHandler(const ZkDumpDescriptor& descriptor, Callback callback, void* context,
                               bool installHandlers)
    : m_descriptor(descriptor), m_callback(callback), m_context(context)
{
    std::memset(m_previous, 0, sizeof m_previous);
    if (installHandlers && m_descriptor.isValid())
        m_installed = _install();
}

ZkCrashHandler::~ZkCrashHandler()
{
    if (m_installed)
        _uninstall();
}

bool ZkCrashHandler::_install()
{
    ZkCrashHandler* expected = nullptr;
    if (!g_installed.compare_exchange_strong(expected, this))
        return false;

    ZkDumpWriter::preload();
    _installAlternateStack();

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = &ZkCrashHandler::_onSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // A second fault of any kind while dumping ends the process at once rather
    // than re-entering the handler.
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &action, &m_previous[i]);
    return true;
}

void ZkCrashHandler::_uninstall()
{
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &m_previous[i], nullptr);
    g_installed.store(nullptr);
}

void ZkCrashHandler::_installAlternateStack()
{
    stack_t current;
    std::memset(&current, 0, sizeof current);
    // Keep a large enough stack someone else (a sanitizer, say) set up.
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) &&
        current.ss_size >= kAlternateStackSize)
        return;
    stack_t stack;
    std::memset(&stack, 0, sizeof stack);
    stack.ss_sp = g_alternateStack;
    stack.ss_size = kAlternateStackSize;
    sigaltstack(&stack, nullptr);
}

void ZkCrashHandler::_onSignal(int signal, siginfo_t* info, void* ucontext)
{
    bool expected = false;
    if (!g_handling.compare_exchange_strong(expected, true)) {
        // Another thread is writing the dump and will end the process.
        for (;;)
            pause();
    }
    ZkCrashHandler* handler = g_installed.load();
    if (handler)
        handler->_writeDump(signal, info, ucontext);
    _dieOf(signal);
}

bool ZkCrashHandler::_writeDump(int signal, const siginfo_t* info, const void* ucontext)
{
    bool succeeded = false;
    if (m_descriptor.nameNewDump()) {
        int fd = _create(m_descriptor.path());
        // Fault mended: an upload after midnight clears the crash folder and
        // makes only that day's folder again, not the start day's one the
        // handler writes into; the dump of a later crash was lost.
        if (fd < 0 && errno == ENOENT && _makeFolders(m_descriptor.directory()))
            fd = _create(m_descriptor.path());
        if (fd >= 0) {
            ZkDumpWriter writer(fd);
            writer.writeHeader(signal, info, ucontext);
            writer.writeModules();
            writer.writeStack(ucontext);
            writer.writeBacktrace();
            succeeded = writer.finish();
            succeeded = close(fd) == 0 && succeeded;
        }
    }
    return m_callback ? m_callback(m_descriptor, m_context, succeeded) : succeeded;
}

int ZkCrashHandler::_create(const char* path)
{
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

bool ZkCrashHandler::_makeFolders(const char* directory)
{
    char path[ZkDumpDescriptor::kMaxPath];
    const std::size_t length = std::strlen(directory);
    if (length == 0 || length >= sizeof path)
        return false;
    std::memcpy(path, directory, length + 1);
    for (std::size_t i = 1; i <= length; ++i) {
        if (path[i] != '/' && path[i] != '\0')
            continue;
        const char kept = path[i];
        path[i] = '\0';
        if (mkdir(path, 0700) != 0 && errno != EEXIST)
            return false;
        path[i] = kept;
    }
    return true;
}

void ZkCrashHandler::_dieOf(int signal)
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    // Pending until the handler returns and the signal is unblocked; a fault
    // would also recur on return, but a signal sent by kill or abort would not.
    raise(signal);
}
