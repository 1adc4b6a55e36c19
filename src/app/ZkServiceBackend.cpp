/*
 * Publishes one process-wide backend through an atomic pointer and falls back to a do-nothing
 * object while that pointer is null.
 */
#include "app/ZkServiceBackend.h"

#include <atomic>

namespace {
class NoServiceBackend : public ZkServiceBackend
{
public:
    void log(const char*) override {}
    void updateRestServer(const QString&) override {}
    void reportCapability(qint64) override {}
    void queryParticipantInfo(const QString&) override {}
    void downloadFile(const QString&, const QString&) override {}
};

std::atomic<ZkServiceBackend*> g_backend{nullptr};
} // namespace

ZkServiceBackend* ZkServiceBackend::instance()
{
    if (ZkServiceBackend* backend = g_backend.load(std::memory_order_acquire))
        return backend;
    static NoServiceBackend none;
    return &none;
}

void ZkServiceBackend::install(ZkServiceBackend* backend)
{
    ZkServiceBackend* expected = nullptr;
    // Succeeds only while the pointer is null; a later backend is ignored, and not deleted here.
    g_backend.compare_exchange_strong(expected, backend, std::memory_order_acq_rel);
}
