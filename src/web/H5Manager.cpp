/*
 * Turns the requests that web pages make through the in-page schemes into application signals.
 * init() installs one MySchemeHandler and connects its signals to the slots here; most slots only
 * emit the matching signal of the manager, while downloads go to the desktop's browser and
 * previews to a player window that is reused while it is open. init() has to come before any
 * request can arrive, and close() has to run while the application object still exists, since it
 * deletes windows and releases web pages.
 */
#include "web/H5Manager.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "web/H5LoadWidget.h"
#include "web/MySchemeHandler.h"
#include "web/ZkWebEngine.h"
#include "web/ZkWebUrlLog.h"
#include "web/ZkWebView.h"
#include "web/livePlayerWideget.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {
constexpr int kPreviewShowDelayMs = 100;

// Both the scheme and the host must fit: a file address fails on its scheme, and text without a
// scheme is parsed as a mere path, so its host is empty and it fails too.
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
} // namespace

H5Manager* H5Manager::getInstance()
{
    static H5Manager instance;
    return &instance;
}

// The static instance is destroyed at program exit. After close() the player is already gone, and
// closeLive() returns at once.
H5Manager::~H5Manager()
{
    closeLive();
}

void H5Manager::init()
{
    if (_initialised)
        return;
    // Set before anything is built: the window created at the end of this method holds a web view,
    // which calls init() again and must find the work already claimed.
    _initialised = true;
    auto* handler = new MySchemeHandler(this);
    ZkWebEngine::installSchemeHandler(handler);
    connect(handler, &MySchemeHandler::sigMeetingStart, this, &H5Manager::onMeetingStart);
    connect(handler, &MySchemeHandler::sigAnnouncementWebHeight, this, &H5Manager::onAnnouncementWebHeight);
    connect(handler, &MySchemeHandler::sigOpenNotificationCenter, this, &H5Manager::onOpenNotificationCenter);
    connect(handler, &MySchemeHandler::sigCompereStart, this, &H5Manager::onCompereStart);
    connect(handler, &MySchemeHandler::sigFileDownloadUrl, this, &H5Manager::onFileDownloadUrl);
    connect(handler, &MySchemeHandler::sigVideoPreview, this, &H5Manager::onVideoPreview);
    connect(handler, &MySchemeHandler::sigThirdLogin, this, &H5Manager::onThirdLogin);
    connect(handler, &MySchemeHandler::sigLiveStart, this, &H5Manager::onLiveStart);
    connect(handler, &MySchemeHandler::sigLiveCompereStart, this, &H5Manager::onLiveCompereStart);
    connect(handler, &MySchemeHandler::sigLivePlayback, this, &H5Manager::onLivePlayback);
    connect(handler, &MySchemeHandler::sigNoticeParentCallback, this, &H5Manager::onNoticeParentCallback);
    m_loadWidget = new H5LoadWidget(nullptr, false, true);
}

void H5Manager::close()
{
    if (!_initialised)
        return;
    _initialised = false;
    // Fault mended: close() runs after the event loop, where a later deletion
    // never comes and the window's page outlived the engine's profile (a
    // crash at the end); deleted now, as the pages of the windows still alive.
    delete m_loadWidget.data();
    closeLive();
    ZkWebView::releaseAllPages();
}

void H5Manager::closeLive()
{
    if (!m_livePlayer)
        return;
    // Closing can emit closeWindow, whose handler clears m_livePlayer. The local pointer keeps the
    // player reachable for the delete, and the member is cleared first so that nothing run by
    // close() finds a player on its way out.
    livePlayerWideget* player = m_livePlayer;
    m_livePlayer = nullptr;
    player->close();
    delete player;
}

void H5Manager::onMeetingStart(const QString& callNumber, const QString& scheduledMeetingId)
{
    // Set before the signal, because directly connected slots run inside the emit and may already
    // read this setting.
    ZkCache::instance()->set(true, ZkCacheKey::useMicCameraMuteDefault());
    emit sigMeetingStart(callNumber, scheduledMeetingId);
}

void H5Manager::onCompereStart(const QString& scheduledMeetingId, const QString& meetingNum, const QString& name)
{
    emit sigCompereStart(scheduledMeetingId, meetingNum, name);
}

void H5Manager::onFileDownloadUrl(const QString& url)
{
    const QUrl address(url);
    // Safe form: a page may only send the user to a web address, never to a
    // file or a program.
    if (!isWebAddress(address)) {
        UILogImpl("UI", 2, "%s refused, url = %s", __FUNCTION__, ZkWebUrlLog::masked(url).constData());
        return;
    }
    QDesktopServices::openUrl(address);
}

void H5Manager::onVideoPreview(const QString& url)
{
    if (!m_livePlayer) {
        m_livePlayer = new livePlayerWideget(nullptr);
        connect(m_livePlayer, &livePlayerWideget::closeWindow, this, [this] { m_livePlayer = nullptr; });
    }
    m_livePlayer->loadUrl(url);
    const QUrlQuery query(QUrl(url).query());
    // A query with customWidth=800&customHeight=450 sets 800 and 450. A missing item reads as an
    // empty string, and its setter is then not called.
    const QString width = query.queryItemValue(QStringLiteral("customWidth"));
    const QString height = query.queryItemValue(QStringLiteral("customHeight"));
    if (!width.isEmpty())
        m_livePlayer->setCustomWidth(width.toInt());
    if (!height.isEmpty())
        m_livePlayer->setCustomHeight(height.toInt());
    // The player may be closed during the 100 ms wait, so the callback looks at the member again
    // instead of capturing the pointer.
    QTimer::singleShot(kPreviewShowDelayMs, this, [this] {
        if (!m_livePlayer)
            return;
        m_livePlayer->moveToScreenCenter(nullptr);
        m_livePlayer->show();
        m_livePlayer->raise();
    });
}

// This slot and the ones after it pass their arguments on unchanged. Receivers connect to the
// manager, which exists from the first getInstance(), and so need not wait for init() to create
// the handler.
void H5Manager::onThirdLogin(const QString& url)
{
    emit sigThirdLogin(url);
}

void H5Manager::onLiveStart(const QString& url)
{
    emit sigLiveStart(url);
}

void H5Manager::onLiveCompereStart(const QString& url)
{
    emit sigLiveCompereStart(url);
}

void H5Manager::onLivePlayback(const QString& url)
{
    emit sigLivePlayback(url);
}

void H5Manager::onNoticeParentCallback(const QString& url, const QString& callback, const QString& fromPage)
{
    emit sigNoticeParentCallback(url, callback, fromPage);
}

void H5Manager::onAnnouncementWebHeight(int height)
{
    emit sigAnnouncementWebHeight(height);
}

void H5Manager::onOpenNotificationCenter()
{
    emit sigOpenNotificationCenter();
}
