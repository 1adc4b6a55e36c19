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
    // Fault mended: a thread still running as its QThread is deleted would abort the process.
    for (const Link& link : qAsConst(m_stopped))
        _endLink(link);
    m_stopped.clear();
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
    m_capturing = false;
    // Fault mended: a connection that went away has already freed its display: a release
    // request would write through it.
    const bool alive = _connectionAlive();
    if (!alive)
        _forgetProxies();
    if (m_connection)
        disconnect(m_connection, nullptr, this, nullptr);
    if (m_registry) {
        disconnect(m_registry, &Registry::outputAnnounced, this, &Kwayland::onOutputAnnounced);
        disconnect(m_registry, &Registry::outputRemoved, this, &Kwayland::onOutputRemoved);
    }
    if (m_output)
        disconnect(m_output, &Output::changed, this, &Kwayland::onChanged);
    if (m_manager) {
        disconnect(m_manager, &RemoteAccessManager::bufferReady, this, &Kwayland::onBufferReady);
        m_manager->release();
        m_manager->destroy();
        // Fault mended: with it go the buffers still waiting for their parameters, which
        // would otherwise still reach the SDK after the stop.
        delete m_manager;
        m_manager = nullptr;
    }
    if (alive)
        _flush();
    // The rest stays as it is; the next start builds its own.
    m_stopped.append({m_thread, m_connection, m_queue, m_registry, m_output});
    m_thread = nullptr;
    m_connection = nullptr;
    m_queue = nullptr;
    m_registry = nullptr;
    m_output = nullptr;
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
    if (!m_connection || sender() != m_connection)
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
    if (!m_thread || sender() != m_connection)
        return;
    m_thread->quit();
    m_thread->wait();
}

void Kwayland::onConnectionDied()
{
    if (!m_thread || sender() != m_connection)
        return;
    // Fault mended: the connection has freed its display: every proxy on it is only
    // forgotten, as releasing one (deleting the queue too) would write
    // through the freed display.
    _forgetProxies();
    delete m_queue;
    m_queue = nullptr;
    m_connection->deleteLater();
    m_connection = nullptr;
    m_thread->quit();
    if (!m_thread->wait(3000)) {
        m_thread->terminate();
        m_thread->wait();
    }
    delete m_thread;
    m_thread = nullptr;
}

void Kwayland::onOutputAnnounced(quint32 name, quint32 version)
{
    // Fault mended: one output: the capture follows the first screen the
    // compositor names. Taking every output's buffers would interleave the
    // frames of several screens into one shared picture.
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
    // Fault mended: one manager for the capture, however often the output
    // changes: a new one at every change would leave the earlier ones bound,
    // each handing every frame on again, and still handing frames to the SDK
    // after a stop.
    if (m_manager || !m_registry || !m_registry->hasInterface(Registry::Interface::RemoteAccessManager))
        return;
    const Registry::AnnouncedInterface announced =
        m_registry->interface(Registry::Interface::RemoteAccessManager);
    m_manager = m_registry->createRemoteAccessManager(announced.name, announced.version, nullptr);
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
    if (_connectionAlive())
        m_connection->flush();
}

bool Kwayland::_connectionAlive() const
{
    // The connection drops its display when the compositor goes away.
    return m_connection && m_connection->display();
}

void Kwayland::_forgetProxies()
{
    if (m_manager) {
        for (RemoteBuffer* buffer : m_manager->findChildren<RemoteBuffer*>(QString(), Qt::FindDirectChildrenOnly))
            buffer->destroy();
        m_manager->destroy();
    }
    if (m_output)
        m_output->destroy();
    if (m_registry)
        m_registry->destroy();
    if (m_queue)
        m_queue->destroy();
}

void Kwayland::_endLink(const Link& link)
{
    const bool alive = link.connection && link.connection->display();
    if (!alive) {
        if (link.output)
            link.output->destroy();
        if (link.registry)
            link.registry->destroy();
        if (link.queue)
            link.queue->destroy();
    }
    // Released while the connection still carries the requests.
    delete link.output;
    delete link.registry;
    delete link.queue;
    if (alive)
        link.connection->flush();
    if (link.thread && link.thread->isRunning()) {
        // The connection is deleted on its own thread as that thread ends.
        if (link.connection)
            connect(link.thread, &QThread::finished, link.connection, &QObject::deleteLater);
        link.thread->quit();
        link.thread->wait();
    } else {
        // Its thread has ended: nothing runs it any more.
        delete link.connection;
    }
    delete link.thread;
}
