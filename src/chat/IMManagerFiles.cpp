#include "chat/IMManager.h"

#include "app/QtJson.h"
#include "app/UILog.h"
#include "app/ZkSafeFileName.h"
#include "chat/IMStatusManager.h"
#include "chat/IMWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/ZkFileDialog.h"
#include "web/ZkDownloadedFile.h"
#include "web/ZkWebUrlLog.h"
#include "sdk/KorvSdkText.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

// Files shared in the chat: the page asks to open, save or cancel one; the SDK
// downloads it into the user's downloads folder, never beside the client's own
// data, and once it is there the file's own pending request is carried out.

namespace {

struct FileRequest
{
    QString url;
    QString msgId;
};

FileRequest parseRequest(const QString& msg)
{
    const QVariantMap map = QtJson::parse(msg).toMap();
    return {map.value(QStringLiteral("url")).toString(), map.value(QStringLiteral("msgId")).toString()};
}

// The name the file keeps: the server's, cleaned and fitted to the file system.
QString keptName(const KorvSDK::ZkDownloadStatusInfo& result, const QString& localPath)
{
    return ZkDownloadedFile::serverFileName(korvText(result.fileName), QFileInfo(localPath).fileName());
}

QString downloadFolder()
{
    return ZkFileDialog::folder(ZkFileDialog::Downloads);
}
} // namespace

bool IMManager::_needDownloadIMFile(const QString& url) const
{
    const auto found = m_files.constFind(url);
    if (found == m_files.constEnd() || found->localStorePath.isEmpty())
        return true;
    if (found->downloadStatus == 2)
        return !QFileInfo::exists(found->localStorePath);
    return found->downloadStatus != 0 && found->downloadStatus != 1;
}

void IMManager::onIMFileOpen(const QString& msg)
{
    _requestFile(msg, IMFileInfo::ActionOpen);
}

void IMManager::onIMFileSaveAs(const QString& msg)
{
    _requestFile(msg, IMFileInfo::ActionSaveAs);
}

void IMManager::_requestFile(const QString& msg, IMFileInfo::Action action)
{
    const FileRequest request = parseRequest(msg);
    IMFileInfo& file = m_files[request.url];
    if (_needDownloadIMFile(request.url)) {
        file.msgId = request.msgId;
        file.downloadStatus = 1;
        file.pendingAction = action;
        KorvSdkAdaptor::getInstance()->downloadFile(request.url, downloadFolder());
        return;
    }
    file.pendingAction = IMFileInfo::ActionNone;
    if (action == IMFileInfo::ActionSaveAs) {
        _saveStoredFile(file.localStorePath);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file.localStorePath)))
        UILogImpl("UI", 2, "%s failed, localStorePath=%s", "onIMFileOpen", file.localStorePath.toUtf8().constData());
}

void IMManager::_saveStoredFile(const QString& path)
{
    const QString proposed = QStringLiteral("%1/%2").arg(downloadFolder(), QFileInfo(path).fileName());
    const QString chosen = _chooseSavePath(proposed);
    if (chosen.isEmpty() || QFileInfo(chosen).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        return;
    // Over a file already there the copy replaces it, as the dialog asked the
    // user, the same as a save right after the download does.
    if (!ZkDownloadedFile::copyOver(path, chosen))
        UILogImpl("UI", 2, "%s copy failed, localStorePath=%s, filePath=%s", "onIMFileSaveAs",
                  path.toUtf8().constData(), chosen.toUtf8().constData());
}

QString IMManager::_chooseSavePath(const QString& proposed)
{
    if (m_savePathChooser)
        return m_savePathChooser(proposed);
    return QFileDialog::getSaveFileName(m_window, tr("保存文件"), proposed, QString(), nullptr,
                                        QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
}

void IMManager::onIMFileCancelDownload(const QString& msg)
{
    const FileRequest request = parseRequest(msg);
    KorvSdkAdaptor::getInstance()->cancelDownload(request.url.toUtf8().constData());
}

void IMManager::onDownloadProgress(const KorvSDK::ZkDownloadProgress& progress)
{
    const auto found = m_files.constFind(korvText(progress.id));
    if (found == m_files.constEnd() || found->msgId.isEmpty()) {
        UILogImpl("UI", 2, "%s msgId is empty!", "onDownloadProgress");
        return;
    }
    _imFileDownloadProgress(found->msgId, double(progress.progress));
}

void IMManager::onDownloadResult(const KorvSDK::ZkDownloadStatusInfo& result)
{
    const QString url = korvText(result.url);
    const auto found = m_files.find(url);
    if (found == m_files.end())
        return;
    found->downloadStatus = result.status;
    _imFileDownloadStatus(found->msgId, result.status);
    if (result.status != 2) {
        UILogImpl("UI", 2, "%s download failed, status=%d, url=%s", "onDownloadResult", int(result.status),
                  ZkWebUrlLog::masked(url).constData());
        if (found->msgId.isEmpty())
            UILogImpl("UI", 2, "%s msgId is empty!", "onDownloadResult");
        return;
    }
    const int action = found->pendingAction;
    found->pendingAction = IMFileInfo::ActionNone;
    if (action == IMFileInfo::ActionOpen)
        _openIMFile(result);
    else if (action == IMFileInfo::ActionSaveAs)
        _saveIMFile(result);
}

void IMManager::_openIMFile(const KorvSDK::ZkDownloadStatusInfo& result)
{
    const QString url = korvText(result.url);
    const QString cached = korvText(result.localPath);
    const QString folder = QFileInfo(cached).absolutePath();
    // The server's name stays inside the folder of the download, whatever it holds.
    QString target = QDir(folder).filePath(keptName(result, cached));
    QString opened = cached;
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(cached).absoluteFilePath()) {
        opened = target;
    } else {
        if (QFileInfo::exists(target))
            target = ZkSafeFileName::uniquePath(folder, QFileInfo(target).fileName());
        if (QFile::rename(cached, target))
            opened = target;
        else
            UILogImpl("UI", 2, "%s rename failed, cachePath=%s, renamedFilepath=%s", "_openIMFile",
                      cached.toUtf8().constData(), target.toUtf8().constData());
    }
    // The file that is there: the renamed one, or the download as it came,
    // readable by the user alone.
    QFile::setPermissions(opened, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_files[url].localStorePath = opened;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(opened)))
        UILogImpl("UI", 2, "%s failed, cachePath=%s, renamedFilepath=%s", "_openIMFile", cached.toUtf8().constData(),
                  opened.toUtf8().constData());
}

void IMManager::_saveIMFile(const KorvSDK::ZkDownloadStatusInfo& result)
{
    const QString url = korvText(result.url);
    const QString cached = korvText(result.localPath);
    const QString downloads = downloadFolder();
    QString proposed;
    const QString serverName = ZkDownloadedFile::serverFileName(korvText(result.fileName), QString());
    if (!serverName.isEmpty()) {
        proposed = QStringLiteral("%1/%2").arg(downloads, serverName);
    } else {
        QString extension = url.section(QLatin1Char('.'), -1);
        extension = extension.section(QLatin1Char('?'), 0, 0);
        proposed = QStringLiteral("%1/%2").arg(
            downloads,
            ZkSafeFileName::fileName(QStringLiteral("%1.%2").arg(QFileInfo(cached).fileName(), extension)));
    }
    UILogImpl("UI", 2, "%s savePath=%s", "_saveIMFile", proposed.toUtf8().constData());
    const QString chosen = _chooseSavePath(proposed);
    if (chosen.isEmpty()) {
        if (QFileInfo(cached).isFile())
            QFile::remove(cached);
        return;
    }
    m_files[url].localStorePath = chosen;
    if (QFileInfo(chosen).absoluteFilePath() == QFileInfo(cached).absoluteFilePath())
        return;
    // The file already at the chosen path goes only as the download takes its
    // place: removed first, a failed move lost the user's file with nothing
    // in its stead.
    if (ZkDownloadedFile::replaceWith(cached, chosen))
        return;
    UILogImpl("UI", 2, "%s rename failed, cachePath=%s, filePath=%s", "_saveIMFile", cached.toUtf8().constData(),
              chosen.toUtf8().constData());
}

void IMManager::_cancelAllDownloadTasks()
{
    for (auto file = m_files.constBegin(); file != m_files.constEnd(); ++file) {
        if (file->downloadStatus == 1)
            KorvSdkAdaptor::getInstance()->cancelDownload(file.key().toUtf8().constData());
    }
}

void IMManager::_imFileDownloadProgress(const QString& msgId, double progress)
{
    if (_isRunning() && m_window)
        m_window->imFileDownloadProgress(msgId, progress);
}

void IMManager::_imFileDownloadStatus(const QString& msgId, int status)
{
    if (_isRunning() && m_window)
        m_window->imFileDownloadStatus(msgId, status);
}
