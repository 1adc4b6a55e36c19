#pragma once

#include "sdk/ZkWaylandCapture.h"
#include "share/KwaylandFrameHandler.h"

#include <QList>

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
// States: idle and capturing. A failed connection ends its thread, a dead one
// also frees its thread, connection and event queue; either way the capture
// stays on, so a start is ignored until a stop. A stop releases the
// remote access only: the connection, its thread and the other Wayland
// objects stay until the object is destroyed, and the next start connects
// anew.
class Kwayland : public ZkWaylandCapture
{
    Q_OBJECT

public:
    explicit Kwayland(QObject* parent = nullptr);
    // Tests and benchmarks take the frames in place of the SDK.
    Kwayland(QObject* parent, KwaylandFrameHandler::Sink sink);
    // Stops, ends every connection and its thread, and waits for the frames
    // already handed on.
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
    // What a stopped capture leaves behind, ended with the object.
    struct Link
    {
        QThread* thread = nullptr;
        KWayland::Client::ConnectionThread* connection = nullptr;
        KWayland::Client::EventQueue* queue = nullptr;
        KWayland::Client::Registry* registry = nullptr;
        KWayland::Client::Output* output = nullptr;
    };

    bool _connectionAlive() const;
    void _forgetProxies();
    void _releaseLater(KWayland::Client::RemoteBuffer* buffer);
    void _flush();
    static void _endLink(const Link& link);

    KwaylandFrameHandler m_frames;
    bool m_capturing = false;
    QThread* m_thread = nullptr;
    KWayland::Client::ConnectionThread* m_connection = nullptr;
    KWayland::Client::EventQueue* m_queue = nullptr;
    KWayland::Client::Registry* m_registry = nullptr;
    KWayland::Client::Output* m_output = nullptr;
    KWayland::Client::RemoteAccessManager* m_manager = nullptr;
    QList<Link> m_stopped;
};
