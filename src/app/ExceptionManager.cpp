/*
 * Prepares the folder for crash dumps, installs the crash handler on it and clears the folder
 * again after an upload. The files on disk decide what happens: checkAndUpload() looks for a dump
 * and emits a signal if there is one, and didUploadCrashDump() is to be called once the upload is
 * done. Secrets are registered separately with the dump writer and have to be there before a crash
 * happens.
 */
#include "app/ExceptionManager.h"

#include "app/ZkConfig.h"
#include "app/ZkCrashHandler.h"
#include "app/ZkDumpWriter.h"
#include "app/ZkLaunchTextMask.h"
#include "app/ZkProcessSingleton.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>

ExceptionManager* ExceptionManager::instance()
{
    static ZkProcessSingleton<ExceptionManager> holder;
    return holder.get([] { return new ExceptionManager; });
}

void ExceptionManager::hideLaunchSecrets(const QString& launchText)
{
    for (const QString& value : ZkLaunchTextMask::secretValues(launchText))
        hideSecret(value);
}

void ExceptionManager::hideSecret(const QString& value)
{
    if (value.isEmpty())
        return;
    const QByteArray utf8 = value.toUtf8();
    ZkDumpWriter::hideValue(utf8.constData(), std::size_t(utf8.size()));
    // The size is in bytes here, two per UTF-16 unit: "abc" is hidden as 3 bytes in UTF-8 and as 6
    // in this form.
    ZkDumpWriter::hideValue(reinterpret_cast<const char*>(value.utf16()), std::size_t(value.size()) * 2);
}

void ExceptionManager::init(const QString& logDirectory)
{
    m_logDirectory = logDirectory;
    // Built on the first call only and kept until exit: the handler must
    // outlive everything that can crash.
    static const ZkDumpDescriptor descriptor(generateDumpFolder().toUtf8().toStdString());
    // Declared after the descriptor, so it is destroyed before it. Both keep the first call's
    // folder, even when the process runs past midnight.
    static const ZkCrashHandler handler(descriptor, &ExceptionManager::dumpCallback, nullptr, true);
    Q_UNUSED(handler);
}

QString ExceptionManager::generateDumpFolder()
{
    const QString path =
        ZkConfig::crashDirectory() + QDateTime::currentDateTime().toString(QStringLiteral("/yyyy_MM_dd/"));
    QDir folder(path);
    if (!folder.exists()) {
        folder.mkpath(path);
    } else if (isCrashFolderEmpty()) {
        QDir(ZkConfig::crashDirectory()).removeRecursively();
        // The clearing above took today's folder with it, so it is made anew.
        folder.mkpath(path);
    }
    return path;
}

bool ExceptionManager::isCrashFolderEmpty()
{
    const QString crashFolder = ZkConfig::crashDirectory();
    if (!QDir(crashFolder).exists())
        return true;
    QDirIterator dumps(crashFolder, {QStringLiteral("*.dmp")}, QDir::Files | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    return !dumps.hasNext();
}

void ExceptionManager::checkAndUpload()
{
    if (!isCrashFolderEmpty())
        emit uploadCrashDump();
}

void ExceptionManager::didUploadCrashDump()
{
    const QDir crashFolder(ZkConfig::crashDirectory());
    if (crashFolder.exists())
        QDir(crashFolder).removeRecursively();
    generateDumpFolder();
}

bool ExceptionManager::dumpCallback(const ZkDumpDescriptor& descriptor, void* context, bool succeeded)
{
    Q_UNUSED(descriptor);
    Q_UNUSED(context);
    return succeeded;
}
