#pragma once

#include <cstring>
#include <vector>

// Arguments for benchmark::Initialize with steadier defaults on a shared,
// noisy machine: each benchmark repeated, the repetitions interleaved at
// random so that a passing load weighs on every side alike, and medians
// reported. Flags given on the command line still win.
class BenchDefaults
{
public:
    BenchDefaults(int argc, char* argv[])
    {
        m_arguments.assign(argv, argv + argc);
        _addUnlessGiven("--benchmark_repetitions", "--benchmark_repetitions=9");
        _addUnlessGiven("--benchmark_enable_random_interleaving", "--benchmark_enable_random_interleaving=true");
        _addUnlessGiven("--benchmark_report_aggregates_only", "--benchmark_report_aggregates_only=true");
        m_count = int(m_arguments.size());
        m_arguments.push_back(nullptr);
    }

    int* argc() { return &m_count; }
    char** argv() { return m_arguments.data(); }

private:
    void _addUnlessGiven(const char* flag, const char* withDefault)
    {
        for (const char* argument : m_arguments) {
            if (std::strncmp(argument, flag, std::strlen(flag)) == 0)
                return;
        }
        m_arguments.push_back(const_cast<char*>(withDefault));
    }

    std::vector<char*> m_arguments;
    int m_count = 0;
};
