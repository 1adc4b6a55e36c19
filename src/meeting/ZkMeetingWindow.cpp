#include "meeting/ZkMeetingWindow.h"

#include "app/ZkAvatarCache.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "meeting/MeetingLayout.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "sdk/RecordManager.h"
#include "ui/framework/BaseTitleBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Call states the SDK reports.
constexpr int CallConnected = 0;
constexpr int CallDisconnected = 1;
// How often a running meeting tells a later start that it is still alive.
constexpr int kResumeRefreshMs = 30000;
const char kUserEndReason[] = "STATE:200";

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}
} // namespace

ZkMeetingWindow* ZkMeetingWindow::create(bool contentOnly, QWidget* parent)
{
    return new ZkMeetingWindow(contentOnly, parent);
}

ZkMeetingWindow::ZkMeetingWindow(bool contentOnly, QWidget* parent)
    : BaseFramelessWidget(parent)
    , m_contentOnly(contentOnly)
{
    setObjectName(QStringLiteral("ZkMeetingWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(960, 640);

    m_titleBar = new BaseTitleBar(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lb_meeting_status"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 16px;"));
    m_leave = new QPushButton(tr("离开会议"), this);
    m_leave->setObjectName(QStringLiteral("bt_leave_meeting"));
    m_leave->setStyleSheet(QStringLiteral(
        "QPushButton{color:#FFFFFF;background:#F53F3F;border:none;border-radius:4px;padding:6px 18px;}"));

    m_accept = new QPushButton(tr("接听"), this);
    m_accept->setObjectName(QStringLiteral("bt_accept_call"));
    m_accept->setStyleSheet(QStringLiteral(
        "QPushButton{color:#FFFFFF;background:#00B42A;border:none;border-radius:4px;padding:6px 18px;}"));
    m_reject = new QPushButton(tr("拒绝"), this);
    m_reject->setObjectName(QStringLiteral("bt_reject_call"));
    m_reject->setStyleSheet(m_leave->styleSheet());
    _showInvitationButtons(false);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_accept);
    bottom->addWidget(m_reject);
    bottom->addWidget(m_leave);
    bottom->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(m_titleBar);
    layout->addStretch();
    layout->addWidget(m_status);
    layout->addStretch();
    layout->addLayout(bottom);

    setStyleSheet(QStringLiteral("ZkMeetingWindow{background:#1F2129;}"));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
    setTitleBar(m_titleBar, true);
    setWindowTitle(tr("会议"));

    connect(m_leave, &QPushButton::clicked, this, &ZkMeetingWindow::onLeaveClicked);
    connect(m_accept, &QPushButton::clicked, this, &ZkMeetingWindow::onAcceptClicked);
    connect(m_reject, &QPushButton::clicked, this, &ZkMeetingWindow::onRejectClicked);
    m_resumeTimer = new QTimer(this);
    m_resumeTimer->setInterval(kResumeRefreshMs);
    connect(m_resumeTimer, &QTimer::timeout, this, &ZkMeetingWindow::onResumeTick);
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigConfStateChanged, this,
            &ZkMeetingWindow::onConfStateChanged, Qt::UniqueConnection);

    // Local recording places its elements by this window's tiles.
    m_layout = new MeetingLayout(this);
    const QPointer<MeetingLayout> meetingLayout = m_layout;
    const auto tileGeometry = [meetingLayout](const QString& callUri, bool content) {
        return meetingLayout ? meetingLayout->getVideoCellRectProportion(callUri, content) : QVector<float>();
    };
    RecordManager::instance()->setTileGeometryProvider(m_layout, tileGeometry);
}

ZkMeetingWindow::~ZkMeetingWindow()
{
    // A window closed late must not take the layout of the meeting that followed it.
    RecordManager* recorder = RecordManager::instance();
    if (recorder->tileGeometryOwner() == m_layout)
        recorder->setTileGeometryProvider(nullptr, {});
    // The next meeting asks for its participants' avatars afresh.
    ZkAvatarCache::instance()->clear();
}

void ZkMeetingWindow::makeCall(const QString& number, const QString& displayName, const QString& password,
                               bool muteCamera, bool muteMic, const QString& extraText,
                               const QString& scheduledMeetingId, KorvSDK::ZkCallMode mode)
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    ZkCache* cache = ZkCache::instance();
    if (cache->getBool(ZkCacheKey::useMicCameraMuteDefault(), false)) {
        sdk->log("[MeetingWindow] makeCall => useAVDefault=true");
        muteCamera = cache->getBool(ZkCacheKey::cameraMuteDefault(), false);
        muteMic = cache->getBool(ZkCacheKey::micMuteDefault(), false);
    }
    m_number = number.trimmed();
    m_displayName = displayName;
    m_connected = false;
    m_finished = false;
    m_invitationPending = false;
    _showInvitationButtons(false);
    if (m_contentOnly) {
        // Joining only to share content starts with camera and microphone off.
        muteCamera = true;
        muteMic = true;
    }
    _showStatus();
    show();
    sdk->makeCall(utf8(m_number), utf8(password), mode, utf8(displayName), utf8(extraText),
                  utf8(scheduledMeetingId), muteCamera, muteMic);
}

void ZkMeetingWindow::setSchemeTopic(const QString& topic)
{
    m_schemeTopic = topic;
    _showStatus();
}

void ZkMeetingWindow::setQuitWhenCallfinish(bool quit)
{
    m_quitWhenCallFinish = quit;
}

void ZkMeetingWindow::closeWindow(ZkMeetingWindowCloseForm form)
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->log(QStringLiteral("[MeetingWindow] closeWindow form:%1").arg(int(form)));
    disconnect(sdk, nullptr, this, nullptr);
    m_resumeTimer->stop();
    if (form == ZkMeetingWindowCloseBySelf && !m_finished) {
        sdk->stopCamera(1);
        sdk->dropCall();
    }
    // Whoever closes the window this way has already taken over: no second end.
    m_finished = true;
    close();
    deleteLater();
}

void ZkMeetingWindow::setScheduledStartTime(const QString& startTime)
{
    m_scheduledStartTime = startTime;
    _showStatus();
}

void ZkMeetingWindow::enableShareJoinMeeting(bool enable)
{
    m_contentOnly = enable;
}

void ZkMeetingWindow::setLiveUrl(const QString& url)
{
    m_liveUrl = url;
    m_liveMode = true;
    m_leave->setText(tr("退出直播"));
}

void ZkMeetingWindow::onMeetingInvited(const QString& displayName, const KorvSDK::ZkCallInfo& callInfo,
                                       bool muteCamera, bool muteAudio)
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->log(QStringLiteral("[MeetingWindow] onMeetingInvited camera:%1 mic:%2").arg(muteCamera).arg(muteAudio));
    // A call arriving during a running meeting is offered on top of it.
    if (m_connected && !m_finished) {
        m_inviterName = QString::fromUtf8(callInfo.callerName.c_str());
        m_invitationPending = true;
        _showInvitationButtons(true);
        _showStatus();
        return;
    }
    m_displayName = displayName;
    m_number = QString::fromUtf8(callInfo.callerNumber.c_str());
    m_inviterName = QString::fromUtf8(callInfo.callerName.c_str());
    m_connected = false;
    m_finished = false;
    m_invitationPending = true;
    sdk->setJoinMeetingAudioStatus(muteAudio);
    _showInvitationButtons(true);
    _showStatus();
    show();
    raise();
}

void ZkMeetingWindow::onAcceptClicked()
{
    if (!m_invitationPending)
        return;
    m_invitationPending = false;
    _showInvitationButtons(false);
    KorvSdkAdaptor::getInstance()->acceptCall();
    _showStatus();
    emit sigAcceptedCall();
}

void ZkMeetingWindow::onRejectClicked()
{
    if (!m_invitationPending)
        return;
    m_invitationPending = false;
    _showInvitationButtons(false);
    KorvSdkAdaptor::getInstance()->rejectCall();
    // Declining a call offered during a meeting keeps that meeting.
    if (m_connected) {
        _showStatus();
        return;
    }
    _writeResume(QLatin1String(kUserEndReason), false);
    _finish(QLatin1String(kUserEndReason));
}

void ZkMeetingWindow::onResumeTick()
{
    ZkCache::instance()->set(uint(QDateTime::currentSecsSinceEpoch()), ZkCacheKey::meetingResumeLastTime());
}

void ZkMeetingWindow::_writeResume(const QString& endReason, bool withNumber)
{
    ZkCache* cache = ZkCache::instance();
    if (withNumber) {
        cache->set(m_number, ZkCacheKey::meetingResumeNum());
        cache->set(KorvSdkAdaptor::getInstance()->signedInAccount().account, ZkCacheKey::meetingResumeAccount());
    }
    cache->set(endReason, ZkCacheKey::meetingResumeEndReason());
    cache->set(uint(QDateTime::currentSecsSinceEpoch()), ZkCacheKey::meetingResumeLastTime());
}

void ZkMeetingWindow::_showInvitationButtons(bool shown)
{
    m_accept->setVisible(shown);
    m_reject->setVisible(shown);
    m_leave->setVisible(!shown || m_connected);
}

void ZkMeetingWindow::onCloseAction()
{
    onLeaveClicked();
}

void ZkMeetingWindow::onLeaveClicked()
{
    if (m_finished)
        return;
    KorvSdkAdaptor::getInstance()->dropCall();
    // A connected call ends when the SDK confirms it with the disconnected
    // state; a call still ringing out ends here.
    if (!m_connected) {
        _writeResume(QLatin1String(kUserEndReason), false);
        _finish(QLatin1String(kUserEndReason));
    }
}

void ZkMeetingWindow::onConfStateChanged(const KorvSDK::ZkCallStateInfo& info)
{
    if (m_finished)
        return;
    if (info.callState == CallConnected) {
        m_connected = true;
        m_invitationPending = false;
        _showInvitationButtons(false);
        m_meetingTitle = QString::fromUtf8(info.displayName.c_str());
        const QString remote = QString::fromUtf8(info.remoteNumber.c_str());
        if (!remote.isEmpty())
            m_number = remote;
        _writeResume(QString(), true);
        m_resumeTimer->start();
        _showStatus();
        return;
    }
    if (info.callState == CallDisconnected) {
        const QString reported = QString::fromUtf8(info.disconnectReason.c_str());
        // The rejoin offer looks at the SDK's own reason; the creator hears
        // "ended by the user" when the SDK gave none.
        _writeResume(reported, false);
        _finish(reported.isEmpty() ? QLatin1String(kUserEndReason) : reported);
    }
}

void ZkMeetingWindow::_showStatus()
{
    QString title = m_schemeTopic;
    if (title.isEmpty())
        title = m_meetingTitle;
    if (title.isEmpty())
        title = m_number;
    m_titleBar->setTitle(title);
    if (m_invitationPending) {
        const QString who = m_inviterName.isEmpty() ? m_number : m_inviterName;
        m_status->setText(tr("%1 邀请您加入会议").arg(who));
        return;
    }
    if (m_connected) {
        m_status->setText(tr("会议中：%1").arg(title));
        return;
    }
    QString calling = tr("正在呼叫 %1 …").arg(m_number);
    if (!m_scheduledStartTime.isEmpty())
        calling += QLatin1Char('\n') + tr("开始时间：%1").arg(m_scheduledStartTime);
    m_status->setText(calling);
}

void ZkMeetingWindow::_finish(const QString& reason)
{
    m_resumeTimer->stop();
    m_finished = true;
    m_connected = false;
    emit sigMeetingFinished(reason);
    if (m_quitWhenCallFinish)
        QCoreApplication::quit();
}
