#include "chat/IMManager.h"

#include "app/QtJson.h"
#include "app/UILog.h"
#include "app/ZkConfig.h"
#include "app/ZkSafeFileName.h"
#include "app/ZkTools.h"
#include "chat/IMStatusManager.h"
#include "chat/IMWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkText.h"
#include "web/ZkDownloadedFile.h"
#include "web/ZkWebUrlLog.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

// Files shared in the chat: the page asks to open, save or cancel one; the SDK
// downloads it into the application's data folder, and once it is there the
// file's own pending request is carried out.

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

// Safe form: the server's name as a plain file name, cleaned and fitted to
// the file system, so it names a file inside the chosen folder and nothing else.
QString keptName(const KorvSDK::ZkDownloadStatusInfo& result, const QString& localPath)
{
    return ZkDownloadedFile::serverFileName(korvText(result.fileName), QFileInfo(localPath).fileName());
}

QString downloadFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

// "first(n).last" for a name taken in `folder`: n follows the number of the
// second-to-last name of the kind there.
QString numberedName(const QString& folder, const QString& name)
{
    const QStringList parts = name.split(QLatin1Char('.'));
    const QString first = parts.first();
    const QString last = parts.last();
    const QStringList names = ZkTools::searchFileNameList(folder, QStringLiteral("%1*.%2").arg(first, last));
    int number = 1;
    if (names.size() >= 2) {
        const QString previous = names.at(names.size() - 2);
        const int open = previous.indexOf(QLatin1Char('('));
        const int close = previous.lastIndexOf(QLatin1Char(')'));
        if (open >= 0 && close > open)
            number = previous.mid(open + 1, close - open - 1).toInt() + 1;
    }
    return QStringLiteral("%1(%2).%3").arg(first, QString::number(number), last);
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
    m_pendingFileAction = action;
    const FileRequest request = parseRequest(msg);
    if (_needDownloadIMFile(request.url)) {
        IMFileInfo& file = m_files[request.url];
        file.msgId = request.msgId;
        file.downloadStatus = 1;
        KorvSdkAdaptor::getInstance()->downloadFile(request.url, ZkConfig::appDataDirectory());
        return;
    }
    const QString stored = m_files.value(request.url).localStorePath;
    if (action == IMFileInfo::ActionSaveAs)
        _saveStoredFile(stored);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(stored)))
        UILogImpl("UI", 2, "%s failed, localStorePath=%s", "onIMFileOpen", stored.toUtf8().constData());
    m_pendingFileAction = IMFileInfo::ActionNone;
}

void IMManager::_saveStoredFile(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const QString proposed = QStringLiteral("%1/%2").arg(downloadFolder(), name);
    const QString chosen = _chooseSavePath(proposed);
    if (chosen.isEmpty() || chosen == path)
        return;
    // Over a file already there the copy replaces it, as the dialog asked the
    // user, the same as a save right after the download does.
    ZkDownloadedFile::copyOver(path, chosen);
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
    if (m_pendingFileAction == IMFileInfo::ActionOpen)
        _openIMFile(result);
    else if (m_pendingFileAction == IMFileInfo::ActionSaveAs)
        _saveIMFile(result);
    m_pendingFileAction = IMFileInfo::ActionNone;
}

void IMManager::_openIMFile(const KorvSDK::ZkDownloadStatusInfo& result)
{
    const QString url = korvText(result.url);
    const QString cached = korvText(result.localPath);
    const QString folder = cached.left(cached.lastIndexOf(QLatin1Char('/')));
    const QString name = keptName(result, cached);
    QString target = QStringLiteral("%1/%2").arg(folder, name);
    const bool taken = QFileInfo::exists(target);
    bool placed = QFile::rename(cached, target);
    if (!placed && taken) {
        target = QStringLiteral("%1/%2").arg(folder, numberedName(folder, name));
        placed = QFile::rename(cached, target);
        if (!placed)
            UILogImpl("UI", 2, "%s rename failed, cachePath=%s, renamedFilepath=%s", "_openIMFile",
                      cached.toUtf8().constData(), target.toUtf8().constData());
    }
    if (placed)
        m_files[url].localStorePath = target;
    // Fault mended: where no rename succeeded the new name is another file's
    // or none; the download is still where it came, and that opens.
    const QString opened = placed ? target : cached;
    // Safe form: files the client writes are readable by the user alone (a
    // chat file may be private to the meeting).
    QFile::setPermissions(opened, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
    if (chosen == cached)
        return;
    // Fault mended: the file already at the chosen path goes only as the
    // download takes its place; removed first, a failed move lost the user's
    // file with nothing in its stead.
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
    if (_isRunning())
        _getIMWindow()->imFileDownloadProgress(msgId, progress);
}

void IMManager::_imFileDownloadStatus(const QString& msgId, int status)
{
    if (_isRunning())
        _getIMWindow()->imFileDownloadStatus(msgId, status);
}
