#include "sharewayland/Kwayland.h"

#include <KWayland/Client/connection_thread.h>
#include <KWayland/Client/event_queue.h>
#include <KWayland/Client/output.h>
#include <KWayland/Client/registry.h>
#include <KWayland/Client/remote_access.h>
#include <QThread>
#include <unistd.h>

using namespace KWayland::Client;

Kwayland::Kwayland(QObject* parent) : Kwayland(parent, KwaylandFrameHandler::Sink()) {}

Kwayland::Kwayland(QObject* parent, KwaylandFrameHandler::Sink sink)
    : ZkWaylandCapture(parent), m_frames(std::move(sink))
{
}

Kwayland::~Kwayland()
{
    stopContentCapture();
    m_frames.drain();
}

void Kwayland::startContentCapture()
{
    if (m_capturing)
        return;
    m_capturing = true;
    m_thread = new QThread(this);
    m_connection = new ConnectionThread;
    connect(m_connection, &ConnectionThread::connected, this, &Kwayland::onConnected);
    connect(m_connection, &ConnectionThread::connectionDied, this, &Kwayland::onConnectionDied);
    connect(m_connection, &ConnectionThread::failed, this, &Kwayland::onFailed);
    m_thread->start();
    m_connection->moveToThread(m_thread);
    m_connection->initConnection();
}

void Kwayland::stopContentCapture()
{
    if (!m_capturing)
        return;
    _tearDown(true);
}

void Kwayland::pauseContentCapture()
{
    m_frames.setPaused(true);
}

void Kwayland::restartContentCapture()
{
    m_frames.setPaused(false);
}

void Kwayland::onConnected()
{
    if (!m_connection)
        return;
    m_queue = new EventQueue(this);
    m_queue->setup(m_connection);
    m_registry = new Registry(this);
    connect(m_registry, &Registry::outputAnnounced, this, &Kwayland::onOutputAnnounced);
    connect(m_registry, &Registry::outputRemoved, this, &Kwayland::onOutputRemoved);
    m_registry->create(m_connection);
    m_registry->setEventQueue(m_queue);
    m_registry->setup();
    _flush();
}

void Kwayland::onFailed()
{
    // The compositor cannot be reached: the thread ends, but the capture stays
    // on, so that a new start waits for the bridge's stop.
    _tearDown(false);
    m_capturing = true;
}

void Kwayland::onConnectionDied()
{
    if (!m_capturing)
        return;
    _tearDown(false);
    m_capturing = true;
}

void Kwayland::onOutputAnnounced(quint32 name, quint32 version)
{
    // One output: the capture follows the first screen the compositor names.
    // Taking every output's buffers would interleave the frames of several
    // screens into one shared picture.
    if (m_output || !m_registry)
        return;
    m_output = new Output(this);
    m_output->setup(m_registry->bindOutput(name, version));
    connect(m_output, &Output::changed, this, &Kwayland::onChanged);
    _flush();
}

void Kwayland::onOutputRemoved(quint32 name)
{
    Q_UNUSED(name)
}

void Kwayland::onChanged()
{
    // One manager for the capture, however often the output changes: a new
    // one at every change would leave the earlier ones bound, each handing
    // every frame on again, and still handing frames to the SDK after a stop.
    if (m_manager || !m_registry || !m_registry->hasInterface(Registry::Interface::RemoteAccessManager))
        return;
    const Registry::AnnouncedInterface announced =
        m_registry->interface(Registry::Interface::RemoteAccessManager);
    m_manager = m_registry->createRemoteAccessManager(announced.name, announced.version, this);
    connect(m_manager, &RemoteAccessManager::bufferReady, this, &Kwayland::onBufferReady);
    _flush();
}

void Kwayland::onBufferReady(const void* output, const RemoteBuffer* buffer)
{
    if (!buffer)
        return;
    auto* remote = const_cast<RemoteBuffer*>(buffer);
    const bool ours = m_output && output == static_cast<const void*>(static_cast<wl_output*>(*m_output));
    connect(remote, &RemoteBuffer::parametersObtained, this, [this, remote, ours] {
        if (ours) {
            onParametersObtained(remote);
            return;
        }
        // Another output's buffer: only its descriptor is closed.
        if (remote->fd() > 0)
            ::close(remote->fd());
        _releaseLater(remote);
    });
}

void Kwayland::onParametersObtained(RemoteBuffer* buffer)
{
    if (!buffer)
        return;
    m_frames.handleBuffer(buffer->fd(), buffer->width(), buffer->height(), buffer->stride());
    _releaseLater(buffer);
}

void Kwayland::_releaseLater(RemoteBuffer* buffer)
{
    // Deleting it releases the compositor's buffer; not inside its own signal.
    QMetaObject::invokeMethod(
        buffer,
        [this, buffer] {
            delete buffer;
            _flush();
        },
        Qt::QueuedConnection);
}

void Kwayland::_flush()
{
    // Requests wait in the client's buffer until flushed; the connection's
    // own flush runs only when the main event loop blocks.
    if (m_connection)
        m_connection->flush();
}

void Kwayland::_tearDown(bool alive)
{
    m_capturing = false;
    if (m_connection)
        disconnect(m_connection, nullptr, this, nullptr);
    // After a dead connection the proxies are only forgotten, never sent on.
    if (m_manager) {
        disconnect(m_manager, nullptr, this, nullptr);
        if (alive)
            m_manager->release();
        else
            m_manager->destroy();
    }
    if (m_output && !alive)
        m_output->destroy();
    if (m_registry && !alive)
        m_registry->destroy();
    if (m_queue && !alive)
        m_queue->destroy();
    // Buffers still waiting for their parameters are the manager's children.
    delete m_manager;
    delete m_output;
    delete m_registry;
    delete m_queue;
    if (alive)
        _flush();
    m_manager = nullptr;
    m_output = nullptr;
    m_registry = nullptr;
    m_queue = nullptr;
    if (m_thread) {
        // The connection is deleted on its own thread as that thread ends.
        if (m_connection)
            connect(m_thread, &QThread::finished, m_connection, &QObject::deleteLater);
        // The thread runs only its event loop: quit always ends it.
        m_thread->quit();
        m_thread->wait();
    }
    m_connection = nullptr;
    delete m_thread;
    m_thread = nullptr;
}
