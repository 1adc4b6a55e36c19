#pragma once

#include "sdk/ZkWaylandCapture.h"
#include "share/KwaylandFrameHandler.h"

class QThread;
namespace KWayland {
namespace Client {
class ConnectionThread;
class EventQueue;
class Output;
class Registry;
class RemoteAccessManager;
class RemoteBuffer;
} // namespace Client
} // namespace KWayland

// Screen capture on KDE Wayland sessions, created by the SDK adaptor when the
// session runs on Wayland: a Wayland connection of its own, on its own thread,
// binds the compositor's remote access to one output and passes every screen
// buffer it hands out to the frame handler, which feeds the SDK. A new object
// captures nothing until asked to.
//
// States: idle and capturing. A failed or dead connection ends the thread and
// frees every Wayland object but stays capturing: a start is ignored until a
// stop, after which the next start connects anew.
class Kwayland : public ZkWaylandCapture
{
    Q_OBJECT

public:
    explicit Kwayland(QObject* parent = nullptr);
    // Tests and benchmarks take the frames in place of the SDK.
    Kwayland(QObject* parent, KwaylandFrameHandler::Sink sink);
    // Stops, and waits for the frames already handed on.
    ~Kwayland() override;

    void startContentCapture() override;
    void stopContentCapture() override;
    void pauseContentCapture() override;
    void restartContentCapture() override;

    bool isCapturing() const { return m_capturing; }
    // While paused, received screen buffers are not handed on.
    bool isPaused() const { return m_frames.isPaused(); }
    // Whether the compositor's remote access is bound.
    bool hasRemoteAccess() const { return m_manager != nullptr; }
    KwaylandFrameHandler& frames() { return m_frames; }

    // Handlers of the connection, registry, output and remote-access manager.
    void onConnected();
    void onFailed();
    void onConnectionDied();
    void onOutputAnnounced(quint32 name, quint32 version);
    void onOutputRemoved(quint32 name);
    void onChanged();
    void onBufferReady(const void* output, const KWayland::Client::RemoteBuffer* buffer);
    void onParametersObtained(KWayland::Client::RemoteBuffer* buffer);

private:
    // alive: whether the connection can still carry the release requests.
    void _tearDown(bool alive);
    void _releaseLater(KWayland::Client::RemoteBuffer* buffer);
    void _flush();

    KwaylandFrameHandler m_frames;
    bool m_capturing = false;
    QThread* m_thread = nullptr;
    KWayland::Client::ConnectionThread* m_connection = nullptr;
    KWayland::Client::EventQueue* m_queue = nullptr;
    KWayland::Client::Registry* m_registry = nullptr;
    KWayland::Client::Output* m_output = nullptr;
    KWayland::Client::RemoteAccessManager* m_manager = nullptr;
};
