#pragma once

#include <QObject>
#include <QString>

// What the foundation needs from the conferencing service: a log to write to,
// the REST server to use, the capability report, participant details and file
// downloads. The SDK bridge sits above the foundation, so it plugs its own
// backend in at start-up; until then requests go nowhere and nothing answers.
//
// Answers are emitted on the GUI thread.
class ZkServiceBackend : public QObject
{
    Q_OBJECT

public:
    // Never null: a backend that does nothing until one is installed.
    static ZkServiceBackend* instance();
    // Kept for the rest of the process; the first one installed stays.
    static void install(ZkServiceBackend* backend);

    // Safe from any thread.
    virtual void log(const char* line) = 0;
    virtual void updateRestServer(const QString& address) = 0;
    virtual void reportCapability(qint64 mask) = 0;
    virtual void queryParticipantInfo(const QString& callUri) = 0;
    virtual void downloadFile(const QString& url, const QString& directory) = 0;

signals:
    void sigConnectionChanged(bool connected);
    void sigCapabilityResult(int code, const QString& message, qint64 mask);
    // `avatarUrl` is the service's text as it came.
    void sigParticipantInfo(const QString& callUri, const QString& avatarUrl);
    void sigDownloadResult(const QString& url, int status);
};
