#pragma once

#include "chat/IMCommand.h"
#include "chat/IMFileInfo.h"
#include "chat/ZkChatMessage.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/KorvSdkRecords.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>

class IMStatusManager;
class IMWindow;
class QWidget;

// The in-meeting chat: whether it is allowed, when its page loads, where its
// window stands, how the window's events feed the chat's state, the messages
// the page reports and the chat's file transfers.
class IMManager : public QObject
{
    Q_OBJECT

public:
    static IMManager* instance();
    ~IMManager() override;

    bool enableIM();
    void configMeeting(const QVariantMap& config);
    void updatePermission(const KorvSDK::ZkIMPermission& permission);
    void loadIM();
    void attachWindow(const QWidget* window);
    void show();
    void hide();
    void close();
    void onHold(bool hold);
    void isHost(bool host);
    IMDisplayState getDisplayState() const;
    int getUnreadCount() const;
    void clearUnReadCount();
    void read();
    void front();
    KorvSDK::ZkIMPermission getPermission() const { return m_permission; }
    static bool fullScreenInSidebar() { return false; }
    // The waiting room never offers a chat with the host.
    static bool enableWaiterChatToHost() { return false; }
    void exitMeeting();
    // The meeting window the chat stands beside is going: the chat goes with it.
    void detachWindow(const QWidget* window);
    void recvMessage(const QVariantMap& map);

    // Read by the meeting window's tests and the chat's own.
    IMWindow* chatWindow() const { return m_window; }
    QVariantMap chatConfig() const { return m_config; }
    QString lastMeetingId() const { return m_lastMeetingId; }
    bool isLoadPending() const { return m_loadPending; }
    bool isOnHold() const { return m_onHold; }
    QMap<QString, IMFileInfo> chatFiles() const { return m_files; }
    // Stands in for the save dialog in tests: returns the chosen path.
    void setSavePathChooser(std::function<QString(const QString& proposed)> chooser);

signals:
    void sigIMLoadRepeated();
    void sigIMLoadConfigDidFinished();
    void sigIMPermissionDidChanged(const QVariantMap& userInfo);
    void sigIMUnreadCountDidChanged();
    void sigIMStatusDidChanged();
    void sigIMDidRecvChatMessage(const ZkChatMessage& message);
    void sigIMDidWithdrawMsg(const ZkChatMessage& message);
    void sigMeetingConfigChanged();

public slots:
    void onMessageFromH5(const QString& msg);
    void onWithdrawMsg(const QString& msg);
    void onIMFileSaveAs(const QString& msg);
    void onIMFileOpen(const QString& msg);
    void onIMFileCancelDownload(const QString& msg);
    void onIMWindowDidShowNormal();

private slots:
    void onIMWindowDidClosed();
    void onIMWindowDidHide();
    void onIMWindowDidDeminiaturize();
    void onIMUnreadCountDidChanged();
    void onIMStatusDidChanged();
    void onDownloadResult(const KorvSDK::ZkDownloadStatusInfo& result);
    void onDownloadProgress(const KorvSDK::ZkDownloadProgress& progress);

private:
    IMManager();
    // At the end of the event loop: the chat window goes while the application runs.
    void _teardown();

    void _sendMessage(const IMCommand& command);
    void _loadIM(const IMCommand& command);
    void _show();
    void _hide();
    void _close();
    void minForWindow();
    IMWindow* _getIMWindow();
    void _placeWindow();
    void _handleCommand(const IMCommand& command);
    bool _isRunning() const;
    static bool _isSameIM(const IMCommand&) { return false; }

    // File transfer (IMManagerFiles.cpp)
    bool _needDownloadIMFile(const QString& url) const;
    void _requestFile(const QString& msg, IMFileInfo::Action action);
    void _openIMFile(const KorvSDK::ZkDownloadStatusInfo& result);
    void _saveIMFile(const KorvSDK::ZkDownloadStatusInfo& result);
    void _saveStoredFile(const QString& path);
    QString _chooseSavePath(const QString& proposed);
    void _cancelAllDownloadTasks();
    void _imFileDownloadProgress(const QString& msgId, double progress);
    void _imFileDownloadStatus(const QString& msgId, int status);

    IMStatusManager* m_status = nullptr;
    KorvSDK::ZkIMPermission m_permission;
    QVariantMap m_config;
    bool m_loadPending = false;
    IMWindow* m_window = nullptr;
    // Fault mended: held weakly, a meeting window deleted without leaving its
    // meeting (never closed) left a dangling pointer for the next placement.
    QPointer<const QWidget> m_attached;
    bool m_screenChanged = false;
    bool m_placementDue = true;
    bool m_onHold = false;
    QMap<QString, IMFileInfo> m_files;
    // What the last file request asked for; the next finished chat download
    // carries it out, whichever file it is.
    int m_pendingFileAction = IMFileInfo::ActionNone;
    QString m_lastMeetingId;
    std::function<QString(const QString&)> m_savePathChooser;
};
