/*
 * Supplies pictures for meeting participants and call-history entries, and draws text avatars and
 * rounded images. Participant records are keyed by call URI: cache() asks the backend for details,
 * the answer fills the record and raises a signal, and retrieve() gives the address or a default
 * picture. History pictures are keyed by a hash of their URL: cacheFromAvatarURL() starts a
 * download, onDownloadResult() marks the file present and raises the same signal, and getAvatar()
 * decodes it. Both flows keep status numbers in maps, but the numbers mean different things in
 * each.
 */
#include "app/ZkAvatarCache.h"

#include "app/UILog.h"
#include "app/ZkConfig.h"
#include "app/ZkPictureReader.h"
#include "app/ZkProcessSingleton.h"
#include "app/ZkTools.h"
#include "app/ZkServiceBackend.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QUrl>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initAvatarResources()
{
    // Registers the compiled-in pictures explicitly, which Qt needs when the resource is linked
    // from a static library.
    Q_INIT_RESOURCE(avatars);
}

namespace {
// Keys of the inner maps. Participants and downloads both carry a status; only participant records
// carry an avatar entry.
const QString kStatus = QStringLiteral("status");
const QString kAvatar = QStringLiteral("avatar");

// Participant statuses.
constexpr unsigned kDetailsWithAvatar = 0;
// While a record is in this state retrieve() answers with a default picture, so a tile has
// something to show before the reply.
constexpr unsigned kDetailsRequested = 1;
constexpr unsigned kDetailsWithoutAvatar = 2;
// Download statuses.
constexpr unsigned kFilePresent = 0;
constexpr unsigned kDownloadRequested = 1;
// Reported by the backend on a scale of its own: 2 is success here, whereas 2 in a participant
// record means no avatar.
constexpr int kSdkDownloadFinished = 2;

// These counters only feed the log. An answer that arrives after clear() is still counted, so
// answers can exceed requests.
int s_requestCount = 0;
int s_answerCount = 0;

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

bool isWebAddress(const QString& url)
{
    // StrictMode makes a malformed address invalid instead of letting QUrl repair it, so the text
    // is judged as given.
    return ZkTools::isWebAddress(QUrl(url, QUrl::StrictMode));
}
} // namespace

ZkAvatarCache* ZkAvatarCache::instance()
{
    static ZkProcessSingleton<ZkAvatarCache> holder;
    return holder.get([] { return new ZkAvatarCache; });
}

ZkAvatarCache::ZkAvatarCache() : m_avatarFolder(ZkConfig::avatarDirectory())
{
    initAvatarResources();
    // Results come back through these signals and not from the calls, so they are connected before
    // any request can go out.
    ZkServiceBackend* backend = ZkServiceBackend::instance();
    connect(backend, &ZkServiceBackend::sigDownloadResult, this, &ZkAvatarCache::onDownloadResult);
    connect(backend, &ZkServiceBackend::sigParticipantInfo, this, &ZkAvatarCache::onGetParticipantInfoResult);
}

// ---- Participants of a meeting ----

void ZkAvatarCache::cache(const QString& callUri)
{
    if (callUri.isEmpty()) {
        UILogImpl("UI", 0, "%s callUri is Empty", "cache");
        return;
    }
    // A URI with a record in any state is not asked for again until clear().
    if (m_participants.contains(callUri))
        return;
    ++s_requestCount;
    UILogImpl("UI", 2, "%s =====> reqCount=%d", "cache", s_requestCount);
    ZkServiceBackend::instance()->queryParticipantInfo(callUri);
    m_participants[callUri].insert(kStatus, kDetailsRequested);
}

void ZkAvatarCache::onGetParticipantInfoResult(const QString& callUri, const QString& reportedUrl)
{
    QString avatarUrl = reportedUrl;
    // Such an answer is dropped whole: no record change, no signal, no count. A URI already
    // requested stays in that state and keeps its default picture.
    if (avatarUrl.contains(QLatin1String("deviceavatars")))
        return;
    // Safe form: tiles load what retrieve gives them, so an address from the
    // server that is not a web address must never reach them as a path of
    // this machine (a device file read as a picture hangs the window).
    if (!avatarUrl.isEmpty() && !isWebAddress(avatarUrl)) {
        UILogImpl("UI", 2, "%s refused avatar url=%s", "onGetParticipantInfoResult", utf8(avatarUrl).constData());
        // Emptied rather than dropped, so the participant is recorded as having no avatar and
        // listeners still get their signal.
        avatarUrl.clear();
    }
    // operator[] inserts a missing record, so an answer arriving after clear() brings that one
    // participant back.
    QMap<QString, QVariant>& record = m_participants[callUri];
    record.insert(kStatus, avatarUrl.isEmpty() ? kDetailsWithoutAvatar : kDetailsWithAvatar);
    record.insert(kAvatar, avatarUrl);
    // Raised once the record is complete, so a slot that calls retrieve() at once gets the new
    // result.
    emit sigAvatarCacheFinished(callUri);
    ++s_answerCount;
    UILogImpl("UI", 2, "%s =====> rspCount=%d", "onGetParticipantInfoResult", s_answerCount);
}

QString ZkAvatarCache::retrieve(const QString& callUri) const
{
    if (callUri.isEmpty()) {
        UILogImpl("UI", 0, "%s callUri is Empty", "retrieve");
        return QString();
    }
    const auto found = m_participants.constFind(callUri);
    // A miss gives an empty string, not a default picture; cache() has to come first.
    if (found == m_participants.constEnd()) {
        UILogImpl("UI", 0, "%s cache miss", "retrieve");
        return QString();
    }
    const unsigned status = found->value(kStatus).toUInt();
    if (status == kDetailsWithAvatar)
        return found->value(kAvatar).toString();
    // The device type is the text after the last '@': "12@H323" gives "H323" and its picture. A
    // URI without '@' is compared whole.
    if (status == kDetailsRequested || status == kDetailsWithoutAvatar)
        return getMeetingDefaultAvatar(callUri.split(QLatin1Char('@')).last());
    return QString();
}

void ZkAvatarCache::clear()
{
    // Only participant records go. Download states and the pending list stay, so call-history
    // pictures are not affected.
    m_participants.clear();
    s_requestCount = 0;
    s_answerCount = 0;
}

// ---- Default pictures ----

QString ZkAvatarCache::getMeetingDefaultAvatar(const QString& deviceType) const
{
    // Types match exactly, letter case included. An unlisted or empty type falls through to the
    // contact picture.
    if (deviceType == QLatin1String("TOLAV"))
        return QStringLiteral(":/res/meeting/meeting_avatar_kt.png");
    if (deviceType == QLatin1String("TVBOX"))
        return QStringLiteral(":/res/meeting/meeting_avatar_kt60.png");
    if (deviceType == QLatin1String("H323"))
        return QStringLiteral(":/res/meeting/meeting_avatar_323.png");
    if (deviceType == QLatin1String("HARD") || deviceType == QLatin1String("KORV"))
        return QStringLiteral(":/res/meeting/meeting_avatar_ko.png");
    if (deviceType == QLatin1String("CONFERENCE") || deviceType == QLatin1String("CONFNO"))
        return QStringLiteral(":/res/meeting/cloud_big.png");
    if (deviceType == QLatin1String("PSTN") || deviceType == QLatin1String("TEL") ||
        deviceType == QLatin1String("PSTNGW"))
        return QStringLiteral(":/res/meeting/meeting_avatar_pstn.png");
    if (deviceType == QLatin1String("SHTL"))
        return QStringLiteral(":/res/meeting/meeting_avatar_monitor.png");
    return QStringLiteral(":/res/meeting/contact_big.png");
}

// Knows fewer types than the meeting variant: PSTN, TEL, PSTNGW and SHTL get the contact picture
// here. The second argument is ignored.
QString ZkAvatarCache::getDefaultAvatar(const QString& deviceType, QString) const
{
    if (deviceType == QLatin1String("TOLAV"))
        return QStringLiteral(":/res/home/meeting_avatar_kt.png");
    if (deviceType == QLatin1String("TVBOX"))
        return QStringLiteral(":/res/home/meeting_avatar_kt60.png");
    if (deviceType == QLatin1String("H323"))
        return QStringLiteral(":/res/home/meeting_avatar_323.png");
    if (deviceType == QLatin1String("HARD") || deviceType == QLatin1String("KORV"))
        return QStringLiteral(":/res/home/meeting_avatar_ko.png");
    if (deviceType == QLatin1String("CONFERENCE") || deviceType == QLatin1String("CONFNO"))
        return QStringLiteral(":/res/meeting/cloud_big.png");
    return QStringLiteral(":/res/home/contact_big.png");
}

QString ZkAvatarCache::_getDefaultAvatar(const ZkCallRecord& record) const
{
    // The two service numbers are tested first, so they win over whatever kind the record carries.
    if (record.number == ZkConfig::preSaleCustomerService())
        return QStringLiteral(":/res/home/188.png");
    if (record.number == ZkConfig::afterSaleCustomerService())
        return QStringLiteral(":/res/home/288.png");
    return getDefaultAvatar(record.kind, QString());
}

// ---- Call-history avatars ----

QString ZkAvatarCache::downloadKey(const QString& url)
{
    // The hash turns a URL of any length, slashes included, into 32 hex digits usable as a file
    // name. URLs differing in one character get separate entries.
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString ZkAvatarCache::_cacheDirForUrl(const QString& url) const
{
    // This is the path of the picture file itself, not of a folder. downloadFile() is given only
    // the folder, so the lookup relies on the file being saved under this name.
    return m_avatarFolder + QDir::separator() + downloadKey(url);
}

bool ZkAvatarCache::_avatarCached(const QString& url) const
{
    return QFileInfo::exists(_cacheDirForUrl(url));
}

void ZkAvatarCache::cacheFromAvatarURL(const QString& url)
{
    if (url.isEmpty()) {
        UILogImpl("UI", 2, "CallHistory: %s callUri is Empty", "cacheFromAvatarURL");
        return;
    }
    const QString key = downloadKey(url);
    // Any status stops a repeat, including the requested state that a failed download leaves
    // behind.
    if (m_downloads.contains(key))
        return;
    if (_avatarCached(url)) {
        // No signal is raised here, unlike after a download: the file is already there for
        // getAvatar() to read.
        m_downloads[key].insert(kStatus, kFilePresent);
        UILogImpl("UI", 2, "CallHistory: %s already in cache: %s", "cacheFromAvatarURL", utf8(key).constData());
        return;
    }
    // Safe form: the downloader is handed web addresses only, never a file of
    // this machine named by the server.
    if (!isWebAddress(url)) {
        UILogImpl("UI", 0, "CallHistory: %s url is invalid, url=%s", "cacheFromAvatarURL", utf8(url).constData());
        return;
    }
    UILogImpl("UI", 0, "CallHistory: %s download avatar begin, url=%s", "cacheFromAvatarURL", utf8(url).constData());
    // onDownloadResult() accepts only URLs in this list, so the entry has to exist before the
    // result arrives.
    m_pendingDownloads.append(url);
    ZkServiceBackend::instance()->downloadFile(url, m_avatarFolder);
    m_downloads[key].insert(kStatus, kDownloadRequested);
}

void ZkAvatarCache::onDownloadResult(const QString& url, int status)
{
    // Other parts of the client download through the same path.
    if (!m_pendingDownloads.removeOne(url))
        return;
    // On failure the record stays at kDownloadRequested, so getAvatar() keeps giving the default
    // picture.
    if (status != kSdkDownloadFinished) {
        UILogImpl("UI", 2, "%s download failed, status=%d, url=%s", "onDownloadResult", status,
                  utf8(url).constData());
        return;
    }
    UILogImpl("UI", 0, "CallHistory: %s download avatar success, url=%s", "onDownloadResult", utf8(url).constData());
    m_downloads[downloadKey(url)].insert(kStatus, kFilePresent);
    // Carries the URL, while participant answers send a call URI through the same signal;
    // listeners must compare with the right one.
    emit sigAvatarCacheFinished(url);
}

QImage ZkAvatarCache::getAvatar(const ZkCallRecord& record) const
{
    // Prepared first because every path without a usable picture returns it.
    const QImage defaultImage(_getDefaultAvatar(record));
    const bool serviceNumber = record.number == ZkConfig::preSaleCustomerService() ||
                               record.number == ZkConfig::afterSaleCustomerService();
    // A service number keeps its own picture even when the record has an avatar address.
    if (serviceNumber || record.avatarUrl.isEmpty() || !QUrl(record.avatarUrl).isValid()) {
        UILogImpl("UI", 0, "%s avatarUrl is Empty model.meetingNumber %s", "getAvatar",
                  utf8(record.number).constData());
        return defaultImage;
    }
    // A URL without a record is not turned away, since its file may remain from an earlier run;
    // the disk then decides. A record still waiting for its download does stop here, before a
    // possibly incomplete file is read.
    const auto download = m_downloads.constFind(downloadKey(record.avatarUrl));
    if (download != m_downloads.constEnd() && download->value(kStatus).toUInt() != kFilePresent)
        return defaultImage;
    const QString path = _cacheDirForUrl(record.avatarUrl);
    // Fault mended: a small file can unpack to gigabytes and end the process;
    // a picture over kMaxPixels is not decoded.
    const ZkPictureReader::Result read = ZkPictureReader::read(path, QSize(), kMaxPixels);
    switch (read.outcome) {
    case ZkPictureReader::Decoded:
        return read.image;
    case ZkPictureReader::Missing:
        UILogImpl("UI", 0, "%s file dose not exists, cacheDir=%s", "_readFile", utf8(path).constData());
        UILogImpl("UI", 0, "CallHistory: %s bytes is Empty", "getAvatar");
        break;
    case ZkPictureReader::Unreadable:
        UILogImpl("UI", 0, "%s file open failed, cacheDir=%s", "_readFile", utf8(path).constData());
        UILogImpl("UI", 0, "CallHistory: %s bytes is Empty", "getAvatar");
        break;
    case ZkPictureReader::TooLarge:
        UILogImpl("UI", 2, "CallHistory: %s picture of %dx%d refused, more than %lld pixels", "getAvatar",
                  read.headerSize.width(), read.headerSize.height(), kMaxPixels);
        break;
    default:
        // The size only chooses the log text, telling an empty file from content that did not
        // decode.
        if (QFileInfo(path).size() == 0)
            UILogImpl("UI", 0, "CallHistory: %s bytes is Empty", "getAvatar");
        else
            UILogImpl("UI", 2, "CallHistory: %s image isNull", "getAvatar");
        break;
    }
    return defaultImage;
}

// ---- Drawing ----

QString ZkAvatarCache::getAvatarName(const QString& name)
{
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression ideographs(QStringLiteral("[\\x{4E00}-\\x{9FA5}]+"));
    // The first Latin letter wins wherever it stands: "王bob" gives "B".
    const QRegularExpressionMatch letter = latin.match(name);
    if (letter.hasMatch())
        return letter.captured().toUpper();
    // Runs of ideographs are joined across gaps, so "张-小明" becomes "张小明" and yields its last two
    // characters, "小明".
    QString joined;
    QRegularExpressionMatchIterator runs = ideographs.globalMatch(name);
    while (runs.hasNext())
        joined += runs.next().captured();
    if (!joined.isEmpty())
        return joined.right(2);
    // Names with neither letters nor these ideographs end here: "42" gives "4".
    if (name.isEmpty())
        return QString();
    // One character, also when it takes two UTF-16 units.
    return name.left(name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1);
}

int ZkAvatarCache::textAvatarFontSize(int width)
{
    // Tested from the largest width down, so the first match decides: 96 gives 32, 80 gives 24 and
    // 71 gives 18.
    if (width >= 96)
        return 32;
    if (width >= 72)
        return 24;
    return 18;
}

QPixmap ZkAvatarCache::getTextAvatarImage(const QString& name, const QSize& size)
{
    // QImage leaves new pixels uninitialised, so the rectangle below has to cover the whole area.
    // RGB32 has no transparency; the result is opaque.
    QImage image(size.width(), size.height(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(QPen(QBrush(QColor(0, 160, 230)), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // For a 96 by 96 image the gradient runs from (10, 0) to (86, 96); beyond its ends the end
    // colours continue.
    QLinearGradient gradient(QPointF(10, 0), QPointF(size.width() - 10, size.height()));
    gradient.setColorAt(0, QColor(QStringLiteral("#3876FF")));
    gradient.setColorAt(1, QColor(QStringLiteral("#447EFF")));
    painter.setBrush(gradient);
    painter.drawRect(0, 0, size.width(), size.height());

    QFont font(QGuiApplication::font().family());
    // Set in pixels, not points, so the text keeps its proportion to the image at any screen
    // resolution.
    font.setPixelSize(textAvatarFontSize(size.width()));
    font.setWeight(57);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#FFFFFF")));
    painter.drawText(image.rect(), Qt::AlignHCenter | Qt::AlignVCenter, getAvatarName(name));
    // Painting ends before the image is read for the conversion.
    painter.end();
    return QPixmap::fromImage(image);
}

void ZkAvatarCache::processImage(QImage* image, const QSize& size, int radius)
{
    if (!image)
        return;
    // A negative side, as in a default QSize, keeps the present size. A zero side passes the test,
    // and scaled() then returns a null image. Proportions are not kept: 200 by 100 scaled to 50 by
    // 50 is squeezed.
    if (size.width() >= 0 && size.height() >= 0)
        *image = image->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage rounded(image->size(), QImage::Format_ARGB32_Premultiplied);
    // The clip leaves the corners undrawn, so they show this fill; without it they would hold
    // uninitialised pixels.
    rounded.fill(Qt::transparent);
    // A null source gives a null canvas that no painter can draw on; the caller then gets a null
    // image back.
    if (!rounded.isNull()) {
        QPainter painter(&rounded);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // A negative radius counts as 0 and gives square corners.
        const qreal corner = qMax(0, radius);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, image->width(), image->height()), corner, corner);
        painter.setClipPath(clip);
        painter.drawImage(0, 0, *image);
    }
    *image = rounded;
}
