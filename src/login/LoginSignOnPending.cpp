/*
 * Tracks whether a sign-on is still awaited, from an open-window flag or the clock reading stored
 * when a browser page opened.
 */
#include "login/LoginSignOnPending.h"

#include <QDeadlineTimer>

LoginSignOnPending::LoginSignOnPending()
    : _clock([] { return QDeadlineTimer::current().deadline(); })
{
}

void LoginSignOnPending::browserPageOpened()
{
    _browserOpenedAt = _clock();
}

void LoginSignOnPending::finish()
{
    _windowOpen = false;
    _browserOpenedAt = -1;
}

bool LoginSignOnPending::isPending() const
{
    if (_windowOpen)
        return true;
    if (_browserOpenedAt < 0)
        return false;
    const qint64 waited = _clock() - _browserOpenedAt;
    // The wait is over at exactly 600000 ms.
    return waited >= 0 && waited < kBrowserWaitMs;
}
