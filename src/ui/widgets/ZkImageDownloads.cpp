/*
 * Fetches pictures by address and files each result under a name derived from that address. A
 * request is noted in m_pending and handed to the starter; the SDK's result signal later comes
 * back to onDownloadResult. That removes the entry, moves the file to its cache name and tells the
 * listeners, with an empty path on failure.
 */
#include "ui/widgets/ZkImageDownloads.h"

#include "app/UILog.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kStatusDownloaded = 2;

} // namespace

ZkImageDownloads* ZkImageDownloads::instance()
{
    // Built on the first call, and the object belongs to the thread that makes it. Queued results
    // are delivered in that thread, which needs a running event loop.
    static ZkImageDownloads downloads;
    return &downloads;
}

ZkImageDownloads::ZkImageDownloads()
{
    KorvSdkAdaptor* adaptor = KorvSdkAdaptor::getInstance();
    m_starter = [adaptor](const QString& url, const QString& folder) { adaptor->downloadFile(url, folder); };
    // Results arrive on an SDK thread; the automatic connection queues them here.
    connect(adaptor, &KorvSdkAdaptor::sigDownloadResult, this, &ZkImageDownloads::onDownloadResult);
}

QString ZkImageDownloads::cacheKey(const QString& url)
{
    // The digest is 32 hex digits whatever the address holds, so slashes or an overlong address
    // never reach the file name.
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString ZkImageDownloads::cacheFilePath(const QString& folder, const QString& url)
{
    return folder + QDir::separator() + cacheKey(url);
}

void ZkImageDownloads::setStarter(Starter starter)
{
    m_starter = std::move(starter);
}

void ZkImageDownloads::request(const QString& url, const QString& folder)
{
    const auto running = m_pending.constFind(url);
    // With the default of 30000 ms, a repeat after 10 seconds returns here, while one after 31
    // seconds starts the download again with a new clock and the folder just given.
    if (running != m_pending.constEnd() && running->started.elapsed() < m_retryAfterMs)
        return;
    Pending pending{folder, QElapsedTimer()};
    pending.started.start();
    // The entry goes in before the starter runs, so a starter that answers at once still finds its
    // request.
    m_pending.insert(url, pending);
    m_starter(url, folder);
}

void ZkImageDownloads::onDownloadResult(const KorvSDK::ZkDownloadStatusInfo& result)
{
    const QString url = QString::fromUtf8(result.url.c_str());
    // Downloads that other parts of the client asked for are theirs.
    if (!m_pending.contains(url))
        return;
    // take() removes the entry before the signal goes out, so a listener may request the same
    // address again from its slot.
    const QString cacheFile = cacheFilePath(m_pending.take(url).folder, url);
    if (result.status != kStatusDownloaded) {
        UILogImpl("UI", 2, "%s download failed, status=%d, url=%s", __func__, result.status, url.toUtf8().constData());
        emit sigDownloadFinished(url, QString(), false);
        return;
    }
    const bool stored = _storeAsCacheFile(QString::fromLocal8Bit(result.localPath.c_str()), cacheFile);
    emit sigDownloadFinished(url, stored ? cacheFile : QString(), stored);
}

bool ZkImageDownloads::_storeAsCacheFile(const QString& reportedPath, const QString& cacheFile)
{
    const QFileInfo reported(reportedPath);
    const QFileInfo target(cacheFile);
    // The downloader may already have used the cache name; then there is nothing to move, and
    // removing the target below would delete the picture itself.
    if (reported.absoluteFilePath() == target.absoluteFilePath())
        return reported.isFile();
    // Only a file the downloader wrote into the cache folder is moved; the
    // server's file name never becomes a path of ours.
    if (!reported.isFile() || reported.canonicalPath() != QFileInfo(target.absolutePath()).canonicalFilePath()) {
        UILogImpl("UI", 2, "%s refused download path %s", __func__, reportedPath.toUtf8().constData());
        return false;
    }
    // QFile::rename does not overwrite, so an older cache file has to go first.
    QFile::remove(cacheFile);
    if (!QFile::rename(reported.absoluteFilePath(), cacheFile)) {
        UILogImpl("UI", 2, "%s rename failed %s", __func__, reportedPath.toUtf8().constData());
        return false;
    }
    return true;
}
