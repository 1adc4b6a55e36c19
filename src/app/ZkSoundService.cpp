#include "app/ZkSoundService.h"

#include "app/UILog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLibrary>
#include <QPointer>
#include <QThread>

namespace {
// The sound service is reached through libpulse, the library the
// multimedia module uses; its few calls are looked up at run time.
struct PulseCalls
{
    using NewLoop = void* (*)();
    using LoopApi = void* (*)(void*);
    using Iterate = int (*)(void*, int, int*);
    using FreeLoop = void (*)(void*);
    using NewContext = void* (*)(void*, const char*);
    using Connect = int (*)(void*, const char*, int, const void*);
    using State = int (*)(const void*);
    using Disconnect = void (*)(void*);
    using Unref = void (*)(void*);

    NewLoop newLoop = nullptr;
    LoopApi loopApi = nullptr;
    Iterate iterate = nullptr;
    FreeLoop freeLoop = nullptr;
    NewContext newContext = nullptr;
    Connect connect = nullptr;
    State state = nullptr;
    Disconnect disconnect = nullptr;
    Unref unref = nullptr;

    bool load(QLibrary& library)
    {
        newLoop = reinterpret_cast<NewLoop>(library.resolve("pa_mainloop_new"));
        loopApi = reinterpret_cast<LoopApi>(library.resolve("pa_mainloop_get_api"));
        iterate = reinterpret_cast<Iterate>(library.resolve("pa_mainloop_iterate"));
        freeLoop = reinterpret_cast<FreeLoop>(library.resolve("pa_mainloop_free"));
        newContext = reinterpret_cast<NewContext>(library.resolve("pa_context_new"));
        connect = reinterpret_cast<Connect>(library.resolve("pa_context_connect"));
        state = reinterpret_cast<State>(library.resolve("pa_context_get_state"));
        disconnect = reinterpret_cast<Disconnect>(library.resolve("pa_context_disconnect"));
        unref = reinterpret_cast<Unref>(library.resolve("pa_context_unref"));
        return newLoop && loopApi && iterate && freeLoop && newContext && connect && state && disconnect && unref;
    }
};

// pa_context_state_t and pa_context_flags_t values of the library's stable interface.
constexpr int kContextReady = 4;
constexpr int kContextFailed = 5;
constexpr int kContextTerminated = 6;
// Connected as the multimedia module does, so both get the same answer.
constexpr int kNoFlags = 0;
constexpr int kAnswerWithinMs = 1500;

bool pulseAnswers()
{
    QLibrary library(QStringLiteral("pulse"), 0);
    PulseCalls pa;
    // Without the library the multimedia module has no sound service to be refused by.
    if (!library.load() || !pa.load(library))
        return true;
    void* loop = pa.newLoop();
    if (!loop)
        return false;
    void* context = pa.newContext(pa.loopApi(loop), "mivolane-sound-check");
    bool ready = false;
    if (context && pa.connect(context, nullptr, kNoFlags, nullptr) >= 0) {
        QElapsedTimer waited;
        waited.start();
        int state = pa.state(context);
        while (state != kContextReady && state != kContextFailed && state != kContextTerminated &&
               waited.elapsed() < kAnswerWithinMs) {
            if (pa.iterate(loop, 0, nullptr) == 0)
                QThread::msleep(5);
            state = pa.state(context);
        }
        ready = state == kContextReady;
        pa.disconnect(context);
    }
    if (context)
        pa.unref(context);
    pa.freeLoop(loop);
    return ready;
}
} // namespace

ZkSoundService* ZkSoundService::instance()
{
    // Owned by the application object, like the players that ask it.
    static QPointer<ZkSoundService> service;
    if (!service)
        service = new ZkSoundService(pulseAnswers, kFirstPauseMs, kLongestPauseMs, QCoreApplication::instance());
    return service;
}

ZkSoundService::ZkSoundService(Probe probe, int firstPauseMs, int longestPauseMs, QObject* parent)
    : QObject(parent), m_probe(std::move(probe)), m_firstPauseMs(firstPauseMs), m_longestPauseMs(longestPauseMs),
      m_nextPauseMs(firstPauseMs)
{
    m_check.setSingleShot(true);
    connect(&m_check, &QTimer::timeout, this, &ZkSoundService::_onCheckDue);
}

bool ZkSoundService::isReachable()
{
    if (m_state == State::Unknown) {
        if (m_probe())
            m_state = State::Reachable;
        else
            _onMissing();
    }
    return m_state == State::Reachable;
}

void ZkSoundService::reportUnreachable()
{
    if (m_state == State::Missing)
        return;
    // The probe may keep answering while the users fail: the pause goes on
    // growing from where it was, so they do not retry every few seconds.
    m_reported = true;
    _onMissing();
}

int ZkSoundService::pauseMs() const
{
    return m_state == State::Missing ? m_check.interval() : 0;
}

void ZkSoundService::_onMissing()
{
    m_state = State::Missing;
    m_check.start(m_nextPauseMs);
    m_nextPauseMs = qMin(2 * m_nextPauseMs, m_longestPauseMs);
    if (!m_told) {
        m_told = true;
        UILogImpl("UI", 3, "Audio: the sound service cannot be reached; sounds stay silent until it answers, "
                  "checked again after growing pauses");
    }
}

void ZkSoundService::_onCheckDue()
{
    if (!m_probe()) {
        m_reported = false;
        _onMissing();
        return;
    }
    m_state = State::Reachable;
    if (!m_reported)
        m_nextPauseMs = m_firstPauseMs;
    m_reported = false;
    m_told = false;
    UILogImpl("UI", 2, "Audio: the sound service answers again");
    emit sigReachableAgain();
}
