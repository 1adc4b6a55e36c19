#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>

// Writes the content of one crash dump into an open file, from inside a signal
// handler: only async-signal-safe calls (open, read, write, close), no heap, no
// stdio, no Qt. The dump is text: a header (signal, code, fault address, pid,
// tid, registers), the loaded modules (a copy of /proc/self/maps), raw words of
// the crashed thread's stack from its stack pointer, and a backtrace last,
// since unwinding a damaged stack is the step most likely to fault again.
// Safe form: stack words never carry the process's argument and environment
// strings (a launch link with its password or token) nor the values registered
// with hideValue(): those bytes are written as zeros, since the dump is kept
// on the disk and uploaded.
class ZkDumpWriter
{
public:
    // At most this many bytes of the crashed stack go into a dump.
    static constexpr std::size_t kStackBytes = 16 * 1024;
    static constexpr int kBacktraceFrames = 64;

    explicit ZkDumpWriter(int fd) : m_fd(fd) {}

    static constexpr int kMaxHiddenValues = 32;
    static constexpr std::size_t kMaxHiddenValueBytes = 512;

    // backtrace() loads its unwinder on first use, which allocates; calling it
    // once at install time makes the later call in the signal handler safe.
    static void preload();
    // Bytes that a dump must not show (secrets of a launch text). Called
    // outside the signal handler; longer values are cut, the oldest dropped
    // once the table is full.
    static void hideValue(const char* data, std::size_t length);
    static void clearHiddenValuesForTesting();

    void writeHeader(int signal, const siginfo_t* info, const void* ucontext);
    void writeModules();
    void writeStack(const void* ucontext);
    void writeBacktrace();
    // Flushes what is buffered; false when any write failed.
    bool finish();

private:
    void _text(const char* text);
    void _decimal(long long value);
    void _hex(std::uintptr_t value);
    void _raw(const char* data, std::size_t length);
    void _flush();
    bool _writeAll(const char* data, std::size_t length);

    static const char* _signalName(int signal);
    static std::uintptr_t _stackPointer(const void* ucontext);
    static std::uintptr_t _instructionPointer(const void* ucontext);
    // The end of the readable mapping holding `address`, from /proc/self/maps.
    static bool _readableEnd(std::uintptr_t address, std::uintptr_t& end);
    static bool _lineCovers(const char* line, std::uintptr_t address, std::uintptr_t& end);
    // Zeroes what of [start, start + length) lies in the argument and
    // environment areas named by /proc/self/stat; false when it is unreadable.
    static bool _blankProcessStrings(unsigned char* copy, std::uintptr_t start, std::size_t length);
    static void _blankHiddenValues(unsigned char* copy, std::size_t length);

    int m_fd;
    char m_buffer[1024];
    std::size_t m_used = 0;
    bool m_ok = true;
};
