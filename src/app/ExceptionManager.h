#pragma once

#include <QObject>
#include <QString>

class ZkDumpDescriptor;

// Installs the crash handler that writes a dump into the day folder under
// ZkConfig::crashDirectory() when the process crashes, keeps those folders
// tidy and asks for the dumps to be uploaded through the SDK once the user is
// signed in. GUI thread, apart from instance().
class ExceptionManager : public QObject
{
    Q_OBJECT

public:
    static ExceptionManager* instance();

    // Keeps the log directory; the first call also prepares the day folder and
    // installs the crash handler on it for the rest of the process's life.
    void init(const QString& logDirectory);

    // Safe form: a dump copies the crashed stack, stays on the disk and is
    // uploaded; a launch link's password or token, the account's security key
    // and the gateway's secrets would sit in it in the clear. They are blanked
    // out, in the forms they take in memory (UTF-8 and UTF-16).
    static void hideLaunchSecrets(const QString& launchText);
    // Keeps one secret (an account key, a token) out of any later dump, in both forms.
    static void hideSecret(const QString& value);

    // The folder of today's dumps, ending with a separator. Created when
    // missing; when it exists and no dump is stored anywhere, the whole crash
    // folder is cleared first so that old empty day folders go.
    static QString generateDumpFolder();
    // True when no "*.dmp" file lies anywhere under the crash folder (files
    // only; symbolic links are neither counted nor followed).
    static bool isCrashFolderEmpty();

    // Asks for an upload when dumps are stored.
    void checkAndUpload();
    // The dumps went up: clears the crash folder and prepares today's again.
    void didUploadCrashDump();

    // The crash handler's callback; runs inside the crashed process, so it
    // only hands back whether the dump was written.
    static bool dumpCallback(const ZkDumpDescriptor& descriptor, void* context, bool succeeded);

signals:
    void uploadCrashDump();
    void logDumpPath(QString& path);

private:
    ExceptionManager() = default;

    QString m_logDirectory;
};
