#pragma once

#include <cstddef>
#include <string>

// Where crash dumps go: a folder fixed when the crash handler is installed and
// the file of the dump being written. Plain buffers only, because the crash
// handler names and opens the file inside a signal handler.
class ZkDumpDescriptor
{
public:
    static constexpr std::size_t kMaxPath = 4096;

    // A folder that is empty or does not fit leaves the descriptor invalid.
    explicit ZkDumpDescriptor(const std::string& directory);

    bool isValid() const { return m_directory[0] != '\0'; }
    const char* directory() const { return m_directory; }
    // The file of the last dump named, empty before the first.
    const char* path() const { return m_path; }

    // Names a new file "<seconds>-<nanoseconds>-<pid>.dmp" in the folder.
    // Async-signal-safe; false when the descriptor is invalid.
    bool nameNewDump();

private:
    char m_directory[kMaxPath];
    char m_path[kMaxPath];
};
