#pragma once

#include <QtGlobal>
#include <functional>

// Whether a sign-on this client opened is still waiting for its answer: its
// window is open, or a browser page was opened less than ten minutes ago. A
// sign-on answer (a page's callback or a "thridauth" launch URL) counts only
// then; anyone can send the client a launch URL.
class LoginSignOnPending
{
public:
    static constexpr qint64 kBrowserWaitMs = 10 * 60 * 1000;

    LoginSignOnPending();

    void setWindowOpen(bool open) { _windowOpen = open; }
    void browserPageOpened();
    // The answer arrived: a second one does not count.
    void finish();
    bool isPending() const;

    // Milliseconds of a steady clock; tests move it.
    void setClock(std::function<qint64()> clock) { _clock = std::move(clock); }

private:
    std::function<qint64()> _clock;
    bool _windowOpen = false;
    qint64 _browserOpenedAt = -1;
};
