#pragma once

// What the start-up benches share around one start of a program: its home
// folder, its start in a process group of its own and the end of that group.

#include "BenchMapWatch.h"

#include <QByteArray>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Points the program's home and its data, settings and cache folders at home.
inline void setBenchHome(QProcessEnvironment& environment, const QString& home)
{
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
}

// Starts the program in a process group of its own, its standard output (and
// with quietErrors its standard error) to /dev/null. The watch is drained and
// startedMs taken right before the start, so that a map the watch reports
// next is the program's. Returns the group's leader; 0 when the start failed,
// which is told on standard error.
inline pid_t startInGroup(MapWatch& watch, const QString& program, const QProcessEnvironment& environment,
                          const QByteArray& argument, bool quietErrors, double& startedMs)
{
    std::vector<QByteArray> environmentBytes;
    for (const QString& entry : environment.toStringList())
        environmentBytes.push_back(entry.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& entry : environmentBytes)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    QByteArray path = QFile::encodeName(program);
    QByteArray firstArgument = argument;
    char* argv[] = {path.data(), argument.isEmpty() ? nullptr : firstArgument.data(), nullptr};

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    // The programs' own output would only bury the figures.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (quietErrors)
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    watch.drain();
    startedMs = nowMs();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, path.constData(), &files, &attributes, argv, envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (failed) {
        std::fprintf(stderr, "cannot start %s: %s\n", path.constData(), strerror(failed));
        return 0;
    }
    return pid;
}

// Ends the group whose leader is pid: asks it to end, gives it 5 s and then
// kills it, unless the leader has ended and been reaped already. Then gives
// helpers of the group that outlived the leader 2 s to go.
inline void endGroup(pid_t pid, bool leaderReaped = false)
{
    if (!leaderReaped) {
        kill(-pid, SIGTERM);
        for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
            usleep(50000);
        kill(-pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    for (int i = 0; i < 40 && kill(-pid, 0) == 0; ++i)
        usleep(50000);
}
