#pragma once

#include <QObject>
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <functional>

namespace KorvSDK {
struct ZkDownloadStatusInfo;
}

// Downloads of remote pictures into a cache folder, shared by every image
// view: one download per address at a time, and the result always stored
// under the lower-case hex MD5 of the address, whatever name the downloader
// gave it.
class ZkImageDownloads : public QObject
{
    Q_OBJECT

public:
    // Starts a download of url into folder; the SDK bridge by default.
    using Starter = std::function<void(const QString& url, const QString& folder)>;

    static ZkImageDownloads* instance();

    static QString cacheKey(const QString& url);
    static QString cacheFilePath(const QString& folder, const QString& url);

    // Asks for url to land in folder. A download of the same address that is
    // still running is joined instead of started again; one that has not
    // answered within the retry time (the SDK drops requests while it is not
    // loaded) is started again.
    void request(const QString& url, const QString& folder);
    bool isPending(const QString& url) const { return m_pending.contains(url); }

    void setStarter(Starter starter);
    void setRetryAfterMs(qint64 ms) { m_retryAfterMs = ms; }

signals:
    // localPath is the cache file when downloaded is true.
    void sigDownloadFinished(const QString& url, const QString& localPath, bool downloaded);

public slots:
    void onDownloadResult(const KorvSDK::ZkDownloadStatusInfo& result);

private:
    ZkImageDownloads();

    // Moves what the downloader wrote to the digest name; false when the
    // reported file is not a file directly in the cache folder.
    bool _storeAsCacheFile(const QString& reportedPath, const QString& cacheFile);

    struct Pending
    {
        QString folder;
        QElapsedTimer started;
    };

    Starter m_starter;
    qint64 m_retryAfterMs = 30000;
    // Downloads still running, by address.
    QHash<QString, Pending> m_pending;
};
