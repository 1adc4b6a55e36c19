#include "share/ScreenGrabber.h"

#include "app/ZkSystemInfo.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QWidget>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Nearest integer, halves away from zero.
int roundHalfAway(qreal value)
{
    return int(std::round(value));
}

// Reads at most `limit` bytes of an open descriptor; false on a read error
// or a longer file.
bool readWhole(int fd, qint64 size, qint64 limit, QByteArray& bytes)
{
    if (size < 0 || size > limit)
        return false;
    bytes.resize(int(size));
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}
} // namespace

ScreenGrabber::ScreenGrabber(QObject* parent) : QObject(nullptr)
{
    Q_UNUSED(parent)
}

QPixmap ScreenGrabber::grabEntireWindow(bool& ok, QScreen* screen, unsigned long long windowId)
{
    ok = true;
    if (!ZkSystemInfo::isWayland())
        return screen ? screen->grabWindow(WId(windowId), 0, 0, -1, -1) : QPixmap();
    QWidget* widget = QWidget::find(WId(windowId));
    if (!widget)
        return QPixmap();

    QPixmap fullScreen;
    const int family = ZkSystemInfo::systemOS();
    if (family == ZkSystemInfo::KylinV10 || family == ZkSystemInfo::KylinV10SP1) {
        fullScreen = QPixmap(QStringLiteral(":/res/meeting/screen.png"));
    } else {
        fullScreen = kwinScreenshot(QDBusConnection::sessionBus());
        if (fullScreen.isNull()) {
            ok = false;
            return QPixmap();
        }
    }
    const QRect screenGeometry = screen ? screen->geometry() : QRect();
    return cutWindow(fullScreen, widget->geometry(), screenGeometry, widget->devicePixelRatioF());
}

QPixmap ScreenGrabber::cutWindow(const QPixmap& fullScreen, const QRect& window, const QRect& screen,
                                 qreal ratio)
{
    const int x = roundHalfAway((window.x() - screen.x()) * ratio) + screen.x();
    const int y = roundHalfAway((window.y() - screen.y()) * ratio) + screen.y();
    return fullScreen.copy(x, y, window.width(), window.height());
}

QPixmap ScreenGrabber::kwinScreenshot(const QDBusConnection& bus)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.KWin"), QStringLiteral("/Screenshot"),
        QStringLiteral("org.kde.kwin.Screenshot"), QStringLiteral("screenshotFullscreen"));
    const QDBusReply<QString> reply = bus.call(call, QDBus::Block, kScreenshotTimeoutMs);
    if (!reply.isValid())
        return QPixmap();
    return takeScreenshotFile(reply.value());
}

QPixmap ScreenGrabber::takeScreenshotFile(const QString& path)
{
    if (path.isEmpty())
        return QPixmap();
    const QFileInfo named(path);
    const QByteArray localPath = QFile::encodeName(named.absoluteFilePath());
    const int fd = ::open(localPath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QPixmap();
    struct stat status = {};
    QByteArray bytes;
    const bool read = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                      readWhole(fd, status.st_size, kMaxScreenshotBytes, bytes);
    ::close(fd);
    QPixmap picture;
    if (!read || !picture.loadFromData(bytes))
        return QPixmap(); // left for the user to look at
    // Safe form: the path comes from whoever answers on the bus, and the file
    // is deleted: only a regular file of this user directly in the temporary
    // folder, and only when what stands at the name now is the file that was
    // read, so that no name or link leads the deletion elsewhere.
    const QString folder = QFileInfo(named.absolutePath()).canonicalFilePath();
    struct stat now = {};
    if (!folder.isEmpty() && folder == QFileInfo(QDir::tempPath()).canonicalFilePath() &&
        status.st_uid == ::getuid() && ::lstat(localPath.constData(), &now) == 0 &&
        S_ISREG(now.st_mode) && now.st_dev == status.st_dev && now.st_ino == status.st_ino)
        ::unlink(localPath.constData());
    return picture;
}
