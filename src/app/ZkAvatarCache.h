#pragma once

#include "app/ZkCallRecord.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QVariant>

// The one source of avatars. Meeting tiles ask for a participant's avatar by
// call URI (the SDK is asked once for the participant's details); call-history
// rows hand in their avatar URL, which is downloaded once through the SDK into
// the avatar folder and read from there. Both fall back to default pictures by
// device type. It also draws initials avatars and rounds pictures.
//
// Only http and https addresses from the server are used: anything else (a
// "file:" URL, a local path, another scheme) is neither downloaded nor read.
// Downloaded files are named by the MD5 digest of their address only.
//
// A downloaded picture is decoded once for each size it is shown at, on a
// worker thread, scaled as it is read; one with more than kMaxPixels pixels
// is never decoded and its default is shown. Painting only looks the result up.
//
// GUI thread only; the service's answers arrive as signals of its backend.
class ZkAvatarCache : public QObject
{
    Q_OBJECT

public:
    static ZkAvatarCache* instance();

    // Asks the SDK once for the participant's details.
    void cache(const QString& callUri);
    // The avatar URL once known, else the device default; empty for an
    // unknown URI.
    QString retrieve(const QString& callUri) const;
    QString getMeetingDefaultAvatar(const QString& deviceType) const;
    // The second text does not affect the result.
    QString getDefaultAvatar(const QString& deviceType, QString) const;

    // Downloads a call-history avatar once per process.
    void cacheFromAvatarURL(const QString& url);
    // The picture of a call-history row at `shownSize` (invalid: its own
    // size): the downloaded avatar once decoded, else its default. Nothing is
    // decoded here: a picture not yet decoded is read on the worker thread and
    // sigAvatarCacheFinished(avatar URL) follows when it is settled.
    QImage getAvatar(const ZkCallRecord& record, const QSize& shownSize = QSize());
    // Downloaded pictures with more pixels than this are not decoded.
    static constexpr qint64 kMaxPixels = qint64(4096) * 4096;

    // The initials of a text avatar, at most two characters.
    QString getAvatarName(const QString& name);
    QPixmap getTextAvatarImage(const QString& name, const QSize& size);
    // Pixel size of the initials for a text avatar of that width.
    static int textAvatarFontSize(int width);
    // Scales the image to `size` when both sides are 0 or more, then rounds
    // its corners (a negative radius counts as 0).
    static void processImage(QImage* image, const QSize& size, int radius);

    // Forgets the participants, so the next meeting asks afresh.
    void clear();

    // The download key of an address: lower-case hex MD5 of its UTF-8 bytes.
    static QString downloadKey(const QString& url);

    ~ZkAvatarCache() override;

signals:
    // A participant's details were stored (carries the call URI), or a
    // call-history download finished or its picture was decoded or refused
    // (carries the URL).
    void sigAvatarCacheFinished(const QString& callUri);

private slots:
    void onGetParticipantInfoResult(const QString& callUri, const QString& avatarUrl);
    void onDownloadResult(const QString& url, int status);

private:
    ZkAvatarCache();

    QString _cacheDirForUrl(const QString& url) const;
    bool _avatarCached(const QString& url) const;
    QString _getDefaultAvatar(const ZkCallRecord& record) const;
    QImage _defaultImage(const QString& resource);
    // Reads the cache file of url at shownSize on the worker thread.
    void _decodeLater(const QString& url, const QString& decodedKey, const QSize& shownSize, quint64 ticket);
    void _onDecoded(const QString& url, const QString& decodedKey, quint64 ticket, int outcome, const QImage& image,
                    const QSize& headerSize);
    // Drops what was decoded, or found missing, from the file of url.
    void _forgetDecoded(const QString& url);

    QMap<QString, QMap<QString, QVariant>> m_participants;
    QString m_avatarFolder;
    QList<QString> m_pendingDownloads;
    QMap<QString, QMap<QString, QVariant>> m_downloads;
    // Cache file and shown size to the decoded picture; a null picture when
    // the file is missing or was refused.
    QCache<QString, QImage> m_decoded;
    // Decodes under way, by key, with the ticket of the latest: a result of
    // an earlier look (before the file was downloaded again) is dropped.
    QHash<QString, quint64> m_decoding;
    quint64 m_lastTicket = 0;
    QHash<QString, QImage> m_defaultImages;
    // One picture at a time: a second large one never doubles the memory.
    QThreadPool m_decoder;
};
