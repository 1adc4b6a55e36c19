// Crash dumps go up through the SDK: ExceptionManager asks for an upload when
// dumps are stored, and hears back whether it went through. The answers come on
// the SDK's threads; ExceptionManager works on the GUI thread, so they are
// handed over there.

#include "app/ExceptionManager.h"
#include "sdk/KorvSdkAdaptor.h"

void KorvSdkAdaptor::_connectCrashDumps()
{
    // A later init reuses the SDK; wiring twice would ask for every upload twice.
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    ExceptionManager* manager = ExceptionManager::instance();
    connect(
        manager, &ExceptionManager::uploadCrashDump, manager, [this] { crashUpload(); },
        Qt::DirectConnection);
    connect(
        manager, &ExceptionManager::logDumpPath, manager,
        [this](QString& path) { log(QStringLiteral("crash dump path:%1").arg(path)); }, Qt::DirectConnection);
}

void KorvSdkAdaptor::_checkCrashDumps()
{
    QMetaObject::invokeMethod(
        this, [] { ExceptionManager::instance()->checkAndUpload(); }, Qt::QueuedConnection);
}

void KorvSdkAdaptor::_crashDumpUploadAnswered(bool succeeded)
{
    QMetaObject::invokeMethod(
        this,
        [succeeded] {
            if (succeeded)
                ExceptionManager::instance()->didUploadCrashDump();
        },
        Qt::QueuedConnection);
}
