#pragma once

#include "app/ZkCallRecord.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVariant>

// The one source of avatars. Meeting tiles ask for a participant's avatar by
// call URI (the SDK is asked once for the participant's details); call-history
// rows hand in their avatar URL, which is downloaded once through the SDK into
// the avatar folder and read from there. Both fall back to default pictures by
// device type. It also draws initials avatars and rounds pictures.
//
// Only http and https addresses from the server are downloaded or handed to
// tiles: anything else (a "file:" URL, a local path, another scheme) is not.
// Downloaded files are named by the MD5 digest of their address only.
//
// A downloaded picture with more than kMaxPixels pixels is never decoded (a
// small file can unpack to gigabytes): its default is shown.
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
    // The picture of a call-history row: the downloaded avatar, read and
    // decoded at every call, else its default.
    QImage getAvatar(const ZkCallRecord& record) const;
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


signals:
    // A participant's details were stored (carries the call URI), or a
    // call-history download finished (carries the URL).
    void sigAvatarCacheFinished(const QString& callUri);

private slots:
    void onGetParticipantInfoResult(const QString& callUri, const QString& avatarUrl);
    void onDownloadResult(const QString& url, int status);

private:
    ZkAvatarCache();

    QString _cacheDirForUrl(const QString& url) const;
    bool _avatarCached(const QString& url) const;
    QString _getDefaultAvatar(const ZkCallRecord& record) const;

    QMap<QString, QMap<QString, QVariant>> m_participants;
    QString m_avatarFolder;
    QList<QString> m_pendingDownloads;
    QMap<QString, QMap<QString, QVariant>> m_downloads;
};
