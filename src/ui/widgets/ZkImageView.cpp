/*
 * Loads one picture at a time and paints it stretched over the widget. setUrl sends an address to
 * the local or the remote path; a remote one is read from the cache folder or requested from the
 * SDK, whose answer arrives in onDownloadResult. Loads end in setSucceedPixmap or _fail, which set
 * m_state and schedule a repaint. Apart from that state, m_textAvatarShown and
 * m_textAvatarsAllowed together decide whether paintEvent draws the initials instead.
 */
#include "ui/widgets/ZkImageView.h"

#include "app/UILog.h"
#include "app/ZkAvatarCache.h"
#include "app/ZkConfig.h"
#include "app/ZkPictureReader.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace {

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

constexpr int kStatusDownloaded = 2;

// The default contact picture, for which the initials stand in.
const char* const kDefaultContact = ":/res/meeting/contact_big.png";

// Fault mended: a downloaded picture comes from outside; decoded whole, a small
// file that unpacks into gigabytes stalls the window. It is read only as a
// plain file and never decoded past the avatar cache's pixel cap.
QPixmap readDownloaded(const QString& path)
{
    // Callers test the returned pixmap for null to recognise a failed read.
    const ZkPictureReader::Result read = ZkPictureReader::read(path, QSize(), ZkAvatarCache::kMaxPixels);
    if (read.outcome == ZkPictureReader::TooLarge)
        UILogImpl("UI", 2, "%s picture of %dx%d refused", "ZkImageView", read.headerSize.width(),
                  read.headerSize.height());
    return QPixmap::fromImage(read.image);
}

} // namespace

ZkImageView::ZkImageView(QWidget* parent) : QWidget(parent), m_cacheFolder(ZkConfig::avatarDirectory())
{
    // mkdir creates only the last level of the path, so the parent folder must already exist.
    if (!QDir(m_cacheFolder).exists() && !QDir().mkdir(m_cacheFolder)) {
        UILogImpl("UI", 2, "%s mkdir failed, cacheDir=%s", metaObject()->className(), utf8(m_cacheFolder).constData());
        return;
    }
    _readTextAvatarSwitch();
    // A signal queued between threads can carry only argument types known to Qt's meta-type
    // system.
    qRegisterMetaType<KorvSDK::ZkDownloadStatusInfo>("ZkDownloadStatusInfo");
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigDownloadResult, this, &ZkImageView::onDownloadResult);
}

void ZkImageView::_readTextAvatarSwitch()
{
    // The switch is inverted: 0 allows text avatars, and other values forbid them.
    m_textAvatarsAllowed = KorvSdkAdaptor::getInstance()->textAvatarSwitch() == 0;
}

void ZkImageView::setDisplayName(const QString& name)
{
    if (name == m_displayName)
        return;
    // The initials are drawn for the size the widget has now. If it is resized later,
    // updateTextAvatarRect has to be called, since setting the same name again returns early.
    m_textAvatar = ZkAvatarCache::instance()->getTextAvatarImage(name, size());
    m_displayName = name;
    update();
}

void ZkImageView::updateTextAvatarRect(const QSize& size)
{
    if (!m_textAvatarsAllowed || m_displayName.isEmpty())
        return;
    m_textAvatar = ZkAvatarCache::instance()->getTextAvatarImage(m_displayName, size);
    update();
}

void ZkImageView::setUrl(QString url, bool asLocalPath, bool noTextAvatar)
{
    // Stored before anything loads, because onDownloadResult compares against it: a late answer
    // for the previous address no longer matches and is dropped.
    m_url = url;
    UILogImpl("UI", 2, "%s  url=%s", "setUrl", utf8(url).constData());
    // For the default contact picture only the flag changes. No file is read, m_state stays as it
    // was, and sigImageLoadFinished is not emitted.
    if (url == QLatin1String(kDefaultContact) && m_textAvatarsAllowed) {
        UILogImpl("UI", 2, "%s  url=%s _bShowTextAvatar: %d", "setUrl", utf8(url).constData(), int(m_textAvatarShown));
        m_textAvatarShown = true;
        update();
        return;
    }
    m_noTextAvatar = noTextAvatar;
    if (url.isEmpty()) {
        _fail();
        emit sigImageLoadFinished();
        return;
    }
    const QUrl parsed(url, QUrl::TolerantMode);
    // A plain path such as /tmp/a.png has no scheme yet parses as a valid URL, so it counts as
    // remote unless the caller sets asLocalPath.
    const bool remote = !parsed.isLocalFile() && parsed.scheme() != QLatin1String("file") && parsed.isValid()
                        && !asLocalPath;
    if (remote)
        _loadRemote(url);
    else
        _loadLocal(url);
}

void ZkImageView::_loadRemote(const QString& url)
{
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
    const QString cacheFile = m_cacheFolder + QDir::separator() + key;
    const QFileInfo cached(cacheFile);
    // An empty file is a download cut short: fetch it again.
    if (cached.exists() && cached.size() != 0) {
        const QPixmap picture = readDownloaded(QDir::toNativeSeparators(cacheFile));
        if (picture.isNull()) {
            _fail();
        } else {
            m_textAvatarShown = false;
            setSucceedPixmap(picture);
        }
        emit sigImageLoadFinished();
        return;
    }
    // While loading, paintEvent draws no picture, but initials already on show stay until a
    // picture succeeds.
    m_state = Loading;
    update();
    KorvSdkAdaptor::getInstance()->downloadFile(url, m_cacheFolder);
}

void ZkImageView::_loadLocal(const QString& path)
{
    const QPixmap picture(path);
    // A null picture with m_noTextAvatar false asks for the initials. The state still becomes
    // Failed below, but paintEvent looks at the initials first.
    m_textAvatarShown = picture.isNull() && !m_noTextAvatar;
    UILogImpl("UI", 2, "%s name=%s, url=%s _bShowTextAvatar: %d", "setUrl", utf8(m_displayName).constData(),
              utf8(path).constData(), int(m_textAvatarShown));
    if (picture.isNull())
        _fail();
    else
        setSucceedPixmap(picture);
    if (!_isProfilePicture(path))
        emit sigImageLoadFinished();
}

bool ZkImageView::_isProfilePicture(const QString& path) const
{
    // Pictures under the working folder's "zkprofile" end their load quietly.
    return path.contains(QDir::currentPath() + QDir::separator() + QLatin1String("zkprofile"));
}

void ZkImageView::setFailedPixmap(const QString& path)
{
    // Read again here, so a switch changed since construction takes effect before the default
    // picture is judged.
    _readTextAvatarSwitch();
    if (path == QLatin1String(kDefaultContact) && m_textAvatarsAllowed) {
        UILogImpl("UI", 2, "%s  url=%s _bShowTextAvatar: %d", "setFailedPixmap", utf8(path).constData(),
                  int(m_textAvatarShown));
        m_textAvatarShown = true;
        update();
        return;
    }
    m_failedPixmap = QPixmap(path);
}

void ZkImageView::setSucceedPixmap(QPixmap picture)
{
    m_loadedPixmap = picture;
    m_state = Loaded;
    // The cut uses the widget's size at this moment: 100 by 60 gives radius 50 and a 100 by 100
    // picture, which paintEvent then fits to the widget.
    if (m_circle)
        m_loadedPixmap = circleCut(m_loadedPixmap, qMax(width(), height()) / 2);
    update();
}

QPixmap ZkImageView::circleCut(const QPixmap& picture, int radius)
{
    if (picture.isNull())
        return picture;
    const int side = 2 * radius;
    // The aspect ratio is ignored so that the picture fills the whole square; one of 200 by 100 is
    // squeezed to half its width for a radius of 50.
    const QPixmap scaled = picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap result(side, side);
    // A new pixmap has undefined contents, so the corners outside the circle must be made
    // transparent explicitly.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(0, 0, side, side);
    painter.setClipPath(clip);
    painter.drawPixmap(0, 0, scaled);
    return result;
}

void ZkImageView::onDownloadResult(const KorvSDK::ZkDownloadStatusInfo& result)
{
    const QString url = QString::fromUtf8(result.url.c_str());
    // Every connected view receives the result of every download, and each picks out its own by
    // address. Views showing the same address all react to one result.
    if (url != m_url)
        return;
    if (result.status == kStatusDownloaded) {
        const QPixmap picture = readDownloaded(QString::fromLocal8Bit(result.localPath.c_str()));
        if (picture.isNull()) {
            _fail();
        } else {
            m_textAvatarShown = false;
            setSucceedPixmap(picture);
        }
    } else {
        UILogImpl("UI", 2, "%s download failed, status=%d, url=%s", "onDownloadResult", result.status,
                  utf8(url).constData());
        // A failed download leaves m_textAvatarShown alone, so initials already visible stay in
        // front of the failure picture.
        _fail();
    }
    emit sigImageLoadFinished();
}

void ZkImageView::_fail()
{
    m_state = Failed;
    update();
}

void ZkImageView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    if (isTextAvatarShown()) {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addEllipse(QRectF(rect()));
        painter.setClipPath(clip);
        painter.drawPixmap(rect(), m_textAvatar);
        return;
    }
    // Failed selects the failure picture. Loading would select it too, so the next test returns
    // before it can flash up during a download; a null picture likewise leaves the widget
    // unpainted.
    const QPixmap& picture = m_state == Loaded ? m_loadedPixmap : m_failedPixmap;
    if (m_state == Loading || picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture);
}
