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
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Call states the SDK reports.
constexpr int CallConnected = 0;
constexpr int CallDisconnected = 1;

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

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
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
    setTitleBar(m_titleBar, true);
    setWindowTitle(tr("会议"));

    connect(m_leave, &QPushButton::clicked, this, &ZkMeetingWindow::onLeaveClicked);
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
    KorvSdkAdaptor::getInstance()->log(QStringLiteral("[MeetingWindow] closeWindow form:%1").arg(int(form)));
    disconnect(KorvSdkAdaptor::getInstance(), nullptr, this, nullptr);
    close();
    deleteLater();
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
    if (!m_connected)
        _finish(QStringLiteral("STATE:200"));
}

void ZkMeetingWindow::onConfStateChanged(const KorvSDK::ZkCallStateInfo& info)
{
    if (m_finished)
        return;
    if (info.callState == CallConnected) {
        m_connected = true;
        m_meetingTitle = QString::fromUtf8(info.displayName.c_str());
        _showStatus();
        return;
    }
    if (info.callState == CallDisconnected) {
        QString reason = QString::fromUtf8(info.disconnectReason.c_str());
        if (reason.isEmpty())
            reason = QStringLiteral("STATE:200");
        _finish(reason);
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
    m_status->setText(m_connected ? tr("会议中：%1").arg(title) : tr("正在呼叫 %1 …").arg(m_number));
}

void ZkMeetingWindow::_finish(const QString& reason)
{
    m_finished = true;
    m_connected = false;
    emit sigMeetingFinished(reason);
    if (m_quitWhenCallFinish)
        QCoreApplication::quit();
}
