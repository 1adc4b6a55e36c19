#pragma once

#include <QMutex>
#include <QScopedPointer>
#include <atomic>

// Holds a process-wide object that is created on first use and deleted when
// the process exits. The lock is only taken while the object is still
// missing; later calls from any thread read the published pointer.
template <typename T>
class ZkProcessSingleton
{
public:
    template <typename Create>
    T* get(Create create)
    {
        T* object = m_object.load(std::memory_order_acquire);
        if (object)
            return object;
        QMutexLocker lock(&m_mutex);
        object = m_object.load(std::memory_order_relaxed);
        if (!object) {
            object = create();
            m_owner.reset(object);
            m_object.store(object, std::memory_order_release);
        }
        return object;
    }

private:
    std::atomic<T*> m_object{nullptr};
    QMutex m_mutex;
    QScopedPointer<T> m_owner;
};
