/*
 * Formats a crash report as text and sends it to the given descriptor through a small buffer: the
 * text helpers feed _raw(), and _flush() hands full buffers to _writeAll(). preload() and
 * hideValue() prepare static state before a crash; the section methods then run in the handler,
 * and finish() must come last to push out the remaining bytes and report failures. The stack is
 * copied to a static buffer and blanked there before printing, so the live stack stays unchanged.
 */
#include "app/ZkDumpWriter.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace {
const char kMapsFile[] = "/proc/self/maps";
const char kStatFile[] = "/proc/self/stat";
constexpr int kWordsPerLine = 4;
// Fields 48 to 51 of /proc/self/stat: arg_start, arg_end, env_start, env_end.
// Counting from the state (field 3), the first token after the command name.
constexpr int kArgStartToken = 48 - 3;

// Raw bytes without a terminator; only the length tells where the value ends.
struct HiddenValue
{
    unsigned char bytes[ZkDumpWriter::kMaxHiddenValueBytes];
    std::size_t length;
};
HiddenValue g_hiddenValues[ZkDumpWriter::kMaxHiddenValues];
// A volatile sig_atomic_t can be read whole by a handler that interrupts a write to it.
volatile sig_atomic_t g_hiddenCount = 0;
int g_nextHidden = 0;
// The copy of the stack that is scrubbed before it is written.
unsigned char g_stackCopy[ZkDumpWriter::kStackBytes];

// Zeroes the part of [start, start + length) that overlaps [from, to).
void blankOverlap(unsigned char* copy, std::uintptr_t start, std::size_t length, std::uintptr_t from,
                  std::uintptr_t to)
{
    // With start 100, length 50 and the range 120 to 200, first is 120 and last is 150, so offsets
    // 20 to 49 of the copy are zeroed. Ranges that do not meet give first >= last and change
    // nothing.
    const std::uintptr_t end = start + length;
    const std::uintptr_t first = from > start ? from : start;
    const std::uintptr_t last = to < end ? to : end;
    if (first < last)
        std::memset(copy + (first - start), 0, last - first);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a hexadecimal number at `text`; returns where it stopped.
const char* parseHex(const char* text, std::uintptr_t& value)
{
    // Text without a hexadecimal digit gives 0 and an unmoved pointer, so callers check the
    // character where parsing stopped.
    value = 0;
    int digit = 0;
    while ((digit = hexDigit(*text)) >= 0) {
        value = value * 16 + std::uintptr_t(digit);
        ++text;
    }
    return text;
}
} // namespace

void ZkDumpWriter::preload()
{
    void* frame = nullptr;
    backtrace(&frame, 1);
}

void ZkDumpWriter::hideValue(const char* data, std::size_t length)
{
    if (!data || length == 0)
        return;
    // Cut before the comparison below, so that a long value seen again equals its stored form.
    if (length > kMaxHiddenValueBytes)
        length = kMaxHiddenValueBytes;
    // Secrets arrive from the GUI and the SDK's threads; the handler itself never locks.
    static std::mutex writers;
    const std::lock_guard<std::mutex> lock(writers);
    // A value seen again (the same key at every sign-in) keeps its entry, so
    // repeats never push other secrets out of the table.
    for (std::size_t i = 0; i < std::size_t(g_hiddenCount); ++i) {
        if (g_hiddenValues[i].length == length && std::memcmp(g_hiddenValues[i].bytes, data, length) == 0)
            return;
    }
    // The handler reads only the first g_hiddenCount entries: the entry is
    // filled before it is counted, and a reused entry is emptied first.
    HiddenValue& value = g_hiddenValues[g_nextHidden];
    value.length = 0;
    std::memcpy(value.bytes, data, length);
    value.length = length;
    // After slot 31 the index returns to 0, the oldest entry, while the count stays at 32.
    g_nextHidden = (g_nextHidden + 1) % kMaxHiddenValues;
    if (g_hiddenCount < kMaxHiddenValues)
        g_hiddenCount = g_hiddenCount + 1;
}

void ZkDumpWriter::clearHiddenValuesForTesting()
{
    g_hiddenCount = 0;
    g_nextHidden = 0;
}

void ZkDumpWriter::writeHeader(int signal, const siginfo_t* info, const void* ucontext)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);

    _text("crash dump 1\nsignal: ");
    _decimal(signal);
    _text(" ");
    _text(_signalName(signal));
    _text("\ncode: ");
    _decimal(info ? info->si_code : 0);
    _text("\naddress: ");
    // Without signal information the code and the address are both written as 0.
    _hex(info ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0);
    _text("\npid: ");
    _decimal(getpid());
    _text("\ntid: ");
    _decimal(syscall(SYS_gettid));
    _text("\ntime: ");
    _decimal(now.tv_sec);
    _text("\npc: ");
    _hex(_instructionPointer(ucontext));
    _text("\nsp: ");
    _hex(_stackPointer(ucontext));
    _text("\n");
}

void ZkDumpWriter::writeModules()
{
    _text("\n[modules]\n");
    // Hands the header to the kernel first, so it is kept if a later step faults.
    _flush();
    const int maps = open(kMapsFile, O_RDONLY | O_CLOEXEC);
    if (maps < 0) {
        _text("unreadable\n");
        return;
    }
    char chunk[1024];
    for (;;) {
        const ssize_t count = read(maps, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        _raw(chunk, std::size_t(count));
    }
    close(maps);
}

void ZkDumpWriter::writeStack(const void* ucontext)
{
    _text("\n[stack]\n");
    // Rounds down to a whole word, so that the printed addresses are word addresses: with 8-byte
    // words, 0x1235 becomes 0x1230.
    std::uintptr_t start = _stackPointer(ucontext) & ~std::uintptr_t(sizeof(std::uintptr_t) - 1);
    std::uintptr_t end = 0;
    // A stack pointer outside any readable mapping (an overflow into the guard
    // area, say) leaves nothing that can be read without faulting again.
    if (start == 0 || !_readableEnd(start, end)) {
        _text("unreadable\n");
        return;
    }
    // Keeps the part next to the stack pointer, which holds the most recent frames.
    if (end - start > kStackBytes)
        end = start + kStackBytes;
    const std::size_t length = std::size_t(end - start);
    std::memcpy(g_stackCopy, reinterpret_cast<const void*>(start), length);
    // The main thread's stack ends in the argument and environment strings.
    // Without knowing where they are, nothing of the stack is shown.
    if (!_blankProcessStrings(g_stackCopy, start, length)) {
        _text("unreadable\n");
        return;
    }
    // Works on bytes before they are grouped into words, so a value that starts inside a word or
    // spans several is still found.
    _blankHiddenValues(g_stackCopy, length);
    const std::size_t words = length / sizeof(std::uintptr_t);
    // The inner loop advances index, four words to a line, and the last line may be shorter. With
    // 8-byte words, a full 16 KB makes 2048 words in 512 lines.
    for (std::size_t index = 0; index < words;) {
        _hex(start + index * sizeof(std::uintptr_t));
        _text(":");
        for (int i = 0; i < kWordsPerLine && index < words; ++i, ++index) {
            std::uintptr_t word = 0;
            std::memcpy(&word, g_stackCopy + index * sizeof(std::uintptr_t), sizeof word);
            _text(" ");
            _hex(word);
        }
        _text("\n");
    }
}

bool ZkDumpWriter::_blankProcessStrings(unsigned char* copy, std::uintptr_t start, std::size_t length)
{
    const int stat = open(kStatFile, O_RDONLY | O_CLOEXEC);
    if (stat < 0)
        return false;
    char text[2048];
    std::size_t used = 0;
    for (;;) {
        // One byte of the buffer is held back for the terminator, on which the scans below rely to
        // stop.
        const ssize_t count = read(stat, text + used, sizeof text - 1 - used);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        used += std::size_t(count);
        if (used == sizeof text - 1)
            break;
    }
    close(stat);
    text[used] = '\0';
    // The command name (field 2) may hold spaces and parentheses: fields are
    // counted from after its last ")".
    const char* cursor = nullptr;
    for (const char* c = text; *c; ++c) {
        if (*c == ')')
            cursor = c + 1;
    }
    if (!cursor)
        return false;
    std::uintptr_t bounds[4] = {};
    // Token 0 is the state, field 3, so token 45 is field 48 (arg_start) and the loop ends after
    // token 48, field 51 (env_end).
    for (int token = 0; token < kArgStartToken + 4; ++token) {
        while (*cursor == ' ')
            ++cursor;
        // Too few fields means the areas are unknown; the caller then prints no stack words.
        if (!*cursor)
            return false;
        if (token >= kArgStartToken) {
            std::uintptr_t value = 0;
            while (*cursor >= '0' && *cursor <= '9')
                value = value * 10 + std::uintptr_t(*cursor++ - '0');
            bounds[token - kArgStartToken] = value;
        }
        // Skips what is left of the token, which for fields before arg_start is all of it.
        while (*cursor && *cursor != ' ')
            ++cursor;
    }
    blankOverlap(copy, start, length, bounds[0], bounds[1]);
    blankOverlap(copy, start, length, bounds[2], bounds[3]);
    return true;
}

void ZkDumpWriter::_blankHiddenValues(unsigned char* copy, std::size_t length)
{
    const int count = g_hiddenCount;
    for (int v = 0; v < count; ++v) {
        const HiddenValue& value = g_hiddenValues[v];
        // A length of 0 marks an entry that was being refilled when the crash came. A value longer
        // than the copy cannot occur in it.
        if (value.length == 0 || value.length > length)
            continue;
        for (std::size_t at = 0; at + value.length <= length; ++at) {
            if (copy[at] == value.bytes[0] && std::memcmp(copy + at, value.bytes, value.length) == 0)
                std::memset(copy + at, 0, value.length);
        }
    }
}

void ZkDumpWriter::writeBacktrace()
{
    _text("\n[backtrace]\n");
    // backtrace_symbols_fd() bypasses m_buffer; without this flush the frames would land in the
    // file ahead of their heading.
    _flush();
    void* frames[kBacktraceFrames];
    const int count = backtrace(frames, kBacktraceFrames);
    // Writes straight to the file without allocating.
    backtrace_symbols_fd(frames, count, m_fd);
}

bool ZkDumpWriter::finish()
{
    _flush();
    return m_ok;
}

void ZkDumpWriter::_text(const char* text)
{
    _raw(text, std::strlen(text));
}

void ZkDumpWriter::_decimal(long long value)
{
    char digits[24];
    int count = 0;
    // Negating in unsigned arithmetic also covers the lowest long long, whose positive counterpart
    // does not fit the signed type.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // The sign goes in last because the digits are reversed: -45 is gathered as 5, 4, - and
    // written as "-45".
    if (value < 0)
        digits[count++] = '-';
    char text[24];
    for (int i = 0; i < count; ++i)
        text[i] = digits[count - 1 - i];
    _raw(text, std::size_t(count));
}

void ZkDumpWriter::_hex(std::uintptr_t value)
{
    static const char kDigits[] = "0123456789abcdef";
    constexpr int kWidth = int(sizeof(std::uintptr_t) * 2);
    char text[2 + kWidth];
    text[0] = '0';
    text[1] = 'x';
    // Fills from the right at a fixed width, so small numbers keep their leading zeros: with
    // 8-byte words every value takes 16 digits.
    for (int i = kWidth - 1; i >= 0; --i) {
        text[2 + i] = kDigits[value & 0xf];
        value >>= 4;
    }
    _raw(text, sizeof text);
}

void ZkDumpWriter::_raw(const char* data, std::size_t length)
{
    // A piece is not split across flushes: with 1000 bytes used, 30 more exceed the 24 left, so
    // the buffer is written out and the piece starts at 0.
    if (length > sizeof m_buffer - m_used)
        _flush();
    // Larger than the whole buffer: it goes straight out, in order, since the flush above has just
    // emptied the buffer.
    if (length > sizeof m_buffer) {
        // The write stands before the &&, so it is still tried after an earlier failure, while
        // m_ok, once false, stays false.
        m_ok = _writeAll(data, length) && m_ok;
        return;
    }
    std::memcpy(m_buffer + m_used, data, length);
    m_used += length;
}

void ZkDumpWriter::_flush()
{
    if (m_used == 0)
        return;
    m_ok = _writeAll(m_buffer, m_used) && m_ok;
    // Emptied even when the write failed, so later sections have room and can still be attempted.
    m_used = 0;
}

bool ZkDumpWriter::_writeAll(const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = write(m_fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as failure, as retrying it could loop forever.
        if (written <= 0)
            return false;
        data += written;
        length -= std::size_t(written);
    }
    return true;
}

const char* ZkDumpWriter::_signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "?";
    }
}

std::uintptr_t ZkDumpWriter::_stackPointer(const void* ucontext)
{
    if (!ucontext)
        return 0;
    const mcontext_t& machine = static_cast<const ucontext_t*>(ucontext)->uc_mcontext;
#if defined(__x86_64__)
    return std::uintptr_t(machine.gregs[REG_RSP]);
#elif defined(__aarch64__)
    return std::uintptr_t(machine.sp);
#else
    (void)machine;
    // On other processors the stack pointer is unknown; writeStack() takes the 0 as unreadable.
    return 0;
#endif
}

std::uintptr_t ZkDumpWriter::_instructionPointer(const void* ucontext)
{
    if (!ucontext)
        return 0;
    const mcontext_t& machine = static_cast<const ucontext_t*>(ucontext)->uc_mcontext;
#if defined(__x86_64__)
    return std::uintptr_t(machine.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return std::uintptr_t(machine.pc);
#else
    (void)machine;
    return 0;
#endif
}

bool ZkDumpWriter::_readableEnd(std::uintptr_t address, std::uintptr_t& end)
{
    const int maps = open(kMapsFile, O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return false;
    char chunk[1024];
    // Only the start of a line matters; longer lines are cut.
    char line[128];
    // Kept outside the read loop, because a line may begin in one chunk and end in the next.
    std::size_t lineLength = 0;
    bool found = false;
    while (!found) {
        const ssize_t count = read(maps, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        for (ssize_t i = 0; i < count && !found; ++i) {
            if (chunk[i] == '\n') {
                line[lineLength] = '\0';
                found = _lineCovers(line, address, end);
                lineLength = 0;
            } else if (lineLength < sizeof line - 1) {
                line[lineLength++] = chunk[i];
            }
        }
    }
    close(maps);
    return found;
}

bool ZkDumpWriter::_lineCovers(const char* line, std::uintptr_t address, std::uintptr_t& end)
{
    // "start-end perms offset device inode path"
    std::uintptr_t first = 0;
    std::uintptr_t stop = 0;
    const char* cursor = parseHex(line, first);
    if (*cursor != '-')
        return false;
    cursor = parseHex(cursor + 1, stop);
    // The letter after the space is the read permission; a mapping without it would fault when
    // copied.
    if (*cursor != ' ' || cursor[1] != 'r')
        return false;
    // The end address is exclusive: "1000-3000 r--p" covers 0x1000 to 0x2fff.
    if (address < first || address >= stop)
        return false;
    end = stop;
    return true;
}
