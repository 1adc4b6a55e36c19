#pragma once

#include "app/ZkServiceBackend.h"

// The foundation's service backend carried by the SDK adaptor: requests go to
// the adaptor, its answers come back as Qt values on the GUI thread.
class KorvSdkServiceBackend : public ZkServiceBackend
{
    Q_OBJECT

public:
    // Installs one backend for the process; call on the GUI thread.
    static void install();

    void log(const char* line) override;
    void updateRestServer(const QString& address) override;
    void reportCapability(qint64 mask) override;
    void queryParticipantInfo(const QString& callUri) override;
    void downloadFile(const QString& url, const QString& directory) override;

private:
    KorvSdkServiceBackend();
};
