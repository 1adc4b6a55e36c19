#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// The display can still fail Qt's own connection after ZkDisplayCheck passed
// (the server went away, or refused one more client, in between). Qt then
// ends the process with an abort, which the crash handler reports as a crash.
// While the guard lives, that failure runs `noDisplay` with the reason, in
// English, for the terminal; `noDisplay` must end the process.
class ZkPlatformStartGuard
{
public:
    ZkPlatformStartGuard(int argc, char** argv, std::function<void(const QString& reason)> noDisplay);
    ~ZkPlatformStartGuard();

    ZkPlatformStartGuard(const ZkPlatformStartGuard&) = delete;
    ZkPlatformStartGuard& operator=(const ZkPlatformStartGuard&) = delete;

private:
    static void _onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);
};
