#include "shell/ZkDesktopOpener.h"

#include "app/UILog.h"
#include "app/ZkLaunchTextMask.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include <sys/stat.h>

void ZkDesktopOpener::install(mode_t userMask)
{
    // Owned by the application object, which outlives every window that opens a link.
    auto* opener = new ZkDesktopOpener(userMask);
    opener->setParent(QCoreApplication::instance());
    for (const char* scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), opener, "openUrl");
}

void ZkDesktopOpener::openUrl(const QUrl& url)
{
    // The child takes the mask it is forked with.
    const mode_t clientMask = ::umask(m_userMask);
    const bool started = QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
    ::umask(clientMask);
    if (!started)
        UILogImpl("UI", 3, "%s cannot open %s", __func__, qUtf8Printable(ZkLaunchTextMask::mask(url.toString())));
}
