/*
 * Builds dump file paths in fixed buffers. The constructor does the string work and keeps the
 * folder; nameNewDump() later adds the time and process id without heap or stdio.
 */
#include "app/ZkDumpDescriptor.h"

#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {
// Appends the decimal digits of `value` at `out`, which has room for them.
char* appendDecimal(char* out, unsigned long long value)
{
    char digits[24];
    int count = 0;
    do {
        // Digits come out lowest first, 120 as 0, 2, 1, and are reversed below; the do-while gives
        // 0 its one digit.
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

// Room for "/", three numbers of up to 20 digits, two dashes, ".dmp" and the terminator.
constexpr std::size_t kFileNameRoom = 1 + 3 * 20 + 2 + 4 + 1;
} // namespace

ZkDumpDescriptor::ZkDumpDescriptor(const std::string& directory)
{
    m_directory[0] = '\0';
    m_path[0] = '\0';
    std::string folder = directory;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // Reserving the longest name here spares nameNewDump() length checks: 4096 less 68 leaves 4028
    // characters for the folder.
    if (folder.empty() || folder.size() + kFileNameRoom > kMaxPath)
        return;
    std::memcpy(m_directory, folder.c_str(), folder.size() + 1);
}

bool ZkDumpDescriptor::nameNewDump()
{
    if (!isValid())
        return false;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);

    const std::size_t folderLength = std::strlen(m_directory);
    std::memcpy(m_path, m_directory, folderLength);
    char* out = m_path + folderLength;
    // Only the root folder "/" still ends in a slash.
    if (folderLength == 0 || m_directory[folderLength - 1] != '/')
        *out++ = '/';
    out = appendDecimal(out, static_cast<unsigned long long>(now.tv_sec));
    *out++ = '-';
    out = appendDecimal(out, static_cast<unsigned long long>(now.tv_nsec));
    *out++ = '-';
    out = appendDecimal(out, static_cast<unsigned long long>(getpid()));
    // Five bytes, to include the terminator.
    std::memcpy(out, ".dmp", 5);
    return true;
}
