/*
 * Runs the chat of a meeting: it keeps the configuration, the permission and the status object,
 * and builds the chat window when it is first needed. Local calls such as show(), hide() and
 * close() record a command in m_status through _sendMessage() and then act on the window through
 * their underscored twins. Commands received as maps go through _handleCommand(), which updates
 * the status before anything else. Loading needs both a permission and a configuration, which may
 * arrive in either order. The window's own signals come back to the on... slots, which update the
 * same status.
 */
#include "chat/IMManager.h"

#include "app/UILog.h"
#include "chat/IMStatusManager.h"
#include "chat/IMWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/ZkUiCompat.h"
#include "web/ZkWebUrlLog.h"
#include "sdk/KorvSdkText.h"

#include <QCoreApplication>
#include <QMutex>
#include <QScopedPointer>
#include <QScreen>
#include <QWindow>

namespace {

bool samePermission(const KorvSDK::ZkIMPermission& a, const KorvSDK::ZkIMPermission& b)
{
    return korvText(a.text1) == korvText(b.text1) && korvText(a.text2) == korvText(b.text2) &&
           korvText(a.text3) == korvText(b.text3) && korvText(a.text4) == korvText(b.text4);
}
} // namespace

IMManager* IMManager::instance()
{
    static QMutex mutex;
    static QScopedPointer<IMManager> manager;
    if (!manager) {
        QMutexLocker lock(&mutex);
        if (!manager)
            manager.reset(new IMManager);
    }
    return manager.data();
}

void IMManager::_teardown()
{
    // The chat window is a web view: it must go while the application object
    // and the web engine are whole, not with the static objects after them.
    if (IMWindow* window = m_window) {
        // Forgotten and disconnected before the delete, so that a signal sent while the window
        // goes cannot reach hide(), which would build a new window.
        m_window = nullptr;
        window->disconnect(this);
        delete window;
    }
    // Chat windows closed earlier wait for an event loop that will not run again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

IMManager::IMManager()
{
    m_status = new IMStatusManager();
    connect(m_status, &IMStatusManager::sigIMUnreadCountDidChanged, this, &IMManager::onIMUnreadCountDidChanged);
    connect(m_status, &IMStatusManager::sigIMStatusDidChanged, this, &IMManager::onIMStatusDidChanged);
    // Queued delivery of these SDK structures between threads works only once their types are
    // registered under the names the signals use.
    qRegisterMetaType<KorvSDK::ZkDownloadStatusInfo>("ZkDownloadStatusInfo");
    qRegisterMetaType<KorvSDK::ZkDownloadProgress>("ZkDownloadProgress");
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigDownloadResult, this, &IMManager::onDownloadResult);
    connect(sdk, &KorvSdkAdaptor::sigDownloadProgress, this, &IMManager::onDownloadProgress);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &IMManager::_teardown);
}

// At the process's end, after the application object: the chat window, if
// one is left, is not touched any more.
IMManager::~IMManager() = default;

bool IMManager::enableIM()
{
    const QString meetingId = m_config.value(QStringLiteral("meetingId")).toString();
    // A permission given for another meeting has no say here. With "7" configured and text2 "5"
    // the chat is enabled whatever the switches hold; with "7" in both, text1 or text3 must be
    // "on".
    if (korvText(m_permission.text2) != meetingId)
        return true;
    return korvText(m_permission.text1) == QLatin1String("on") || korvText(m_permission.text3) == QLatin1String("on");
}

void IMManager::configMeeting(const QVariantMap& config)
{
    m_config = config;
    // A new configuration starts a load only when an earlier loadIM() was left waiting for one;
    // otherwise it is just stored and announced.
    if (m_loadPending)
        loadIM();
    emit sigMeetingConfigChanged();
}

void IMManager::updatePermission(const KorvSDK::ZkIMPermission& permission)
{
    if (samePermission(permission, m_permission))
        return;
    const KorvSDK::ZkIMPermission old = m_permission;
    // Stored before enableIM() is asked, since that judges m_permission; the old copy is kept to
    // see what changed. A change of text4 alone is announced without a load.
    m_permission = permission;
    QVariantMap userInfo;
    if (enableIM()) {
        if (korvText(old.text2) != korvText(permission.text2) || korvText(old.text1) != korvText(permission.text1) ||
            korvText(old.text3) != korvText(permission.text3))
            loadIM();
    } else {
        // Asked before close(), which changes the state: listeners learn from the flag that the
        // chat was on screen when it was taken away.
        if (getDisplayState() == IMDisplayShown)
            userInfo.insert(QStringLiteral("flag"), QStringLiteral("show"));
        close();
    }
    emit sigIMPermissionDidChanged(userInfo);
}

void IMManager::loadIM()
{
    if (!enableIM())
        return;
    if (m_config.isEmpty()) {
        // Remembered so that configMeeting() can resume the load. A load that enableIM() refuses
        // is not remembered.
        m_loadPending = true;
        return;
    }
    m_loadPending = false;
    m_lastMeetingId = m_config.value(QStringLiteral("meetingId")).toString();
    const IMCommand command = IMCommandHandler::commandFrom(IMCommandLoad, QVariant(m_config));
    if (_isSameIM(command)) {
        emit sigIMLoadRepeated();
        return;
    }
    // A running chat is not moved to another address; it has to be closed first.
    if (_isRunning())
        return;
    _sendMessage(command);
    _loadIM(command);
}

void IMManager::_loadIM(const IMCommand& command)
{
    UILogImpl("UI", 2, "%s url = %s", "_loadIM", ZkWebUrlLog::masked(command.getContent()).constData());
    _getIMWindow()->loadWeb(command.getContent());
    emit sigIMLoadConfigDidFinished();
}

void IMManager::attachWindow(const QWidget* window)
{
    // The first window stays the anchor until exitMeeting() clears it. It must already have a
    // native window, as windowHandle() is null before that and a change of screen would go
    // unnoticed.
    if (m_attached)
        return;
    m_attached = window;
    connect(window->windowHandle(), &QWindow::screenChanged, this, [this] { m_screenChanged = true; });
}

IMWindow* IMManager::_getIMWindow()
{
    if (!m_window) {
        m_placementDue = true;
        m_window = new IMWindow(nullptr);
        connect(m_window, &IMWindow::sigMessageFromH5, this, &IMManager::onMessageFromH5);
        connect(m_window, &IMWindow::sigWithdrawMsg, this, &IMManager::onWithdrawMsg);
        connect(m_window, &IMWindow::sigIMFileSaveAs, this, &IMManager::onIMFileSaveAs);
        connect(m_window, &IMWindow::sigIMFileOpen, this, &IMManager::onIMFileOpen);
        connect(m_window, &IMWindow::sigIMFileCancelDownload, this, &IMManager::onIMFileCancelDownload);
        connect(m_window, &IMWindow::sigIMWindowDidClosed, this, &IMManager::onIMWindowDidClosed);
        connect(m_window, &IMWindow::sigIMWindowDidHide, this, &IMManager::onIMWindowDidHide);
        connect(m_window, &IMWindow::sigIMWindowDidDeminiaturize, this, &IMManager::onIMWindowDidDeminiaturize);
        connect(m_window, &IMWindow::sigIMWindowDidShowNormal, this, &IMManager::onIMWindowDidShowNormal);
    }
    // A change of screen only sets a flag, and the move waits for the next use of the chat window.
    // A chat window built before anything is attached keeps its placement due until then.
    if (m_attached && (m_screenChanged || m_placementDue)) {
        m_screenChanged = false;
        m_placementDue = false;
        _placeWindow();
    }
    return m_window;
}

void IMManager::_placeWindow()
{
    QScreen* screen = ZkUiCompat::screenAt(m_attached->pos());
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // Against the right edge, centred vertically: on a 1920x1080 screen at 0,0 a 400x600 window
    // goes to 1520,240. The screen's own offset is added for further monitors.
    m_window->move(area.left() + area.width() - m_window->width(),
                   area.top() + (area.height() - m_window->height()) / 2);
}

void IMManager::show()
{
    if (!_isRunning())
        return;
    // The command is recorded only on a change of state, but the window is brought up either way.
    if (getDisplayState() != IMDisplayShown)
        _sendMessage(IMCommandHandler::commandFrom(IMCommandShow, QVariant()));
    _show();
}

void IMManager::_show()
{
    IMWindow* window = _getIMWindow();
    // show() alone would leave a minimised window minimised.
    if (window->isMinimized()) {
        window->showNormal();
        window->activateWindow();
    } else {
        window->show();
    }
}

void IMManager::hide()
{
    if (!_isRunning())
        return;
    _sendMessage(IMCommandHandler::commandFrom(IMCommandHide, QVariant()));
    _hide();
}

void IMManager::_hide()
{
    _getIMWindow()->hide();
}

void IMManager::close()
{
    if (!_isRunning())
        return;
    _sendMessage(IMCommandHandler::commandFrom(IMCommandClose, QVariant()));
    _close();
}

void IMManager::_close()
{
    // A load still waiting for its configuration is dropped too, so a later configMeeting() does
    // not bring the closed chat back.
    m_loadPending = false;
    m_lastMeetingId.clear();
    if (!m_window)
        return;
    m_window->close();
    // Deleted later, not here, because the call may have come from one of the window's own
    // signals.
    m_window->deleteLater();
    m_window = nullptr;
}

void IMManager::onHold(bool hold)
{
    if (!_isRunning())
        return;
    m_onHold = hold;
    _getIMWindow()->onHold(hold);
}

void IMManager::isHost(bool host)
{
    if (_isRunning())
        _getIMWindow()->isHost(host);
}

IMDisplayState IMManager::getDisplayState() const
{
    return m_status->getDisplayState();
}

int IMManager::getUnreadCount() const
{
    return m_status->getUnreadCount();
}

void IMManager::clearUnReadCount()
{
    m_status->clearUnReadCount();
}

void IMManager::read()
{
    if (_isRunning())
        _sendMessage(IMCommandHandler::commandFrom(IMCommandRead, QVariant()));
}

void IMManager::front()
{
    if (getDisplayState() == IMDisplayShown)
        _show();
}

void IMManager::exitMeeting()
{
    // Downloads are cancelled while the file list and the configuration are still filled; both are
    // emptied right after.
    _cancelAllDownloadTasks();
    m_config.clear();
    m_files.clear();
    m_attached = nullptr;
    m_lastMeetingId.clear();
    close();
}

// Fault mended: a chat left running outlives the meeting window it stands
// beside, and its web view crashed the process at its end.
void IMManager::detachWindow(const QWidget* window)
{
    if (!window || m_attached != window)
        return;
    // exitMeeting() may clear m_window and leave the window to deleteLater(), so it is held here
    // to be deleted at once. The guarded pointer turns null if the window is already gone.
    QPointer<IMWindow> chat = m_window;
    exitMeeting();
    // No event loop may follow (the application may be ending): the window goes now.
    delete chat.data();
}

void IMManager::recvMessage(const QVariantMap& map)
{
    _handleCommand(IMCommandHandler::commandFrom(map));
}

void IMManager::_handleCommand(const IMCommand& command)
{
    m_status->updateStatus(command);
    const IMCommandKey key = command.getCommandKey();
    if (key == IMCommandLoad) {
        loadIM();
        return;
    }
    if (!_isRunning())
        return;
    // The status already holds this command, so the underscored forms are called; hide() would
    // record it a second time.
    if (key == IMCommandShow)
        _show();
    else if (key == IMCommandHide)
        _hide();
    else if (key == IMCommandClose)
        _close();
}

void IMManager::_sendMessage(const IMCommand& command)
{
    const IMCommandKey key = command.getCommandKey();
    // A load passes while nothing runs, because it is what starts the chat. A count is not
    // recorded from this side.
    if ((_isRunning() || key == IMCommandLoad) && key != IMCommandCount)
        m_status->updateStatus(command);
}

bool IMManager::_isRunning() const
{
    return m_status->isRunning();
}

void IMManager::onIMWindowDidClosed()
{
    // Closing the window only hides it: the chat goes on running and the window object is kept for
    // the next show().
    hide();
}

void IMManager::onIMWindowDidHide()
{
    minForWindow();
}

void IMManager::minForWindow()
{
    if (_isRunning())
        _sendMessage(IMCommandHandler::commandFrom(IMCommandMinimise, QVariant()));
}

void IMManager::onIMWindowDidDeminiaturize()
{
    show();
}

void IMManager::onIMWindowDidShowNormal()
{
    // Put back beside the screen's edge on each return to normal size, whether or not the screen
    // changed.
    if (m_attached)
        _placeWindow();
}

void IMManager::onIMUnreadCountDidChanged()
{
    emit sigIMUnreadCountDidChanged();
}

void IMManager::onIMStatusDidChanged()
{
    emit sigIMStatusDidChanged();
}

void IMManager::onMessageFromH5(const QString& msg)
{
    // While the chat is on hold a message is dropped altogether: it is neither counted as unread
    // nor announced.
    if (m_onHold)
        return;
    m_status->addUnreadCount();
    emit sigIMDidRecvChatMessage(ZkChatMessage::fromRecord(msg));
}

void IMManager::onWithdrawMsg(const QString& msg)
{
    m_status->reduceUnreadCount();
    emit sigIMDidWithdrawMsg(ZkChatMessage::fromRecord(msg));
}

void IMManager::setSavePathChooser(std::function<QString(const QString&)> chooser)
{
    // Replaces any earlier chooser; an empty function clears it.
    m_savePathChooser = std::move(chooser);
}
