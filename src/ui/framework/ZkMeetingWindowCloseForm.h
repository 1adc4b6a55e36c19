#pragma once

// Who closes a meeting window: the login window, the home window, or the
// window's own quit handler.
enum ZkMeetingWindowCloseForm
{
    ZkMeetingWindowCloseNone = 0,
    ZkMeetingWindowCloseByLogin = 1,
    ZkMeetingWindowCloseByHome = 2,
    ZkMeetingWindowCloseBySelf = 3,
};
