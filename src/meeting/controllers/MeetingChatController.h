#pragma once

#include "meeting/controllers/MeetingController.h"
#include "sdk/KorvSdkRecords.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class IMBubbleView;
class QTimer;
struct ZkChatMessage;

// Chat and its bubble.
class MeetingChatController : public MeetingController
{
public:
    using MeetingController::MeetingController;

    void _initChat();
    // The call connected: the chat is configured for it.
    void _makeChatInfo(const QString& text);
    void _clearChatPermission();
    void _reloadIMHost();
    // The more menu's and the sharing toolbar's chat entry.
    void _imAction();
    void _refreshIMTag();
    void _placeIMBubble();
    void _hideIMBubbleView();
    IMBubbleView* imBubble() const;
    static QString chatPreviewText(const ZkChatMessage& message, const QStringList& faces);

private:
    void _showIMBubbleView();
    void _updateIMBubble(const ZkChatMessage& message);
    void _didRecvChatMessage(const ZkChatMessage& message);
    void _didWithdrawChatMessage(const ZkChatMessage& message);
    bool _isShowIM() const;
    bool _isMinIM() const;
    void _openIMWebView(bool open);
    void _clickBubbleAction();
    void _closeIM();
    void _repeatLoadIM();
    void _didLoadIMConfig();
    void _refreshMoreBtnTagView(int count);
    void _refreshIMBadge();
    void _didChangeIMStatus();
    void _enableIM(const QVariantMap& userInfo);
    void _onIMPermissionChanged(const KorvSDK::ZkIMPermission& permission);

    QPointer<IMBubbleView> m_imBubble;
    QPointer<QTimer> m_imBubbleTimer;
};
