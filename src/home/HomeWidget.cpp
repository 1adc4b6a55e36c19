#include "home/HomeWidget.h"

#include "app/UILog.h"
#include "app/ZkAvatarCache.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "home/HomeCallHistoryDelegate.h"
#include "home/HomeCallHistoryModel.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/RecordManager.h"
#include "ui/framework/BaseTitleBar.h"
#include "ui/framework/ZkWindowNavigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A forced offline with this code is an ordinary return to the login window.
constexpr int KickOutPlainReturn = 4010;
constexpr int KickOutAuthenticationFailed = 4003;
constexpr int KickOutDelayMs = 500;
} // namespace

HomeWidget::HomeWidget(QWidget* parent)
    : BaseFramelessWidget(parent)
{
    setObjectName(QStringLiteral("HomeWidget"));
    resize(1006, 572);
    setWindowTitle(tr("Form"));

    m_titleBar = new BaseTitleBar(this);
    m_welcome = new QLabel(this);
    m_welcome->setObjectName(QStringLiteral("lb_home_welcome"));
    m_welcome->setAlignment(Qt::AlignCenter);
    m_welcome->setTextFormat(Qt::PlainText);
    m_welcome->setStyleSheet(QStringLiteral("color: #393946; font-size: 18px;"));
    m_recentCallsModel = new HomeCallHistoryModel(this);
    m_recentCalls = new QListView(this);
    m_recentCalls->setObjectName(QStringLiteral("lv_home_recent_calls"));
    m_recentCalls->setModel(m_recentCallsModel);
    m_recentCalls->setItemDelegate(new HomeCallHistoryDelegate(m_recentCalls));
    m_recentCalls->setMouseTracking(true);
    m_recentCalls->setSelectionMode(QAbstractItemView::NoSelection);
    m_recentCalls->setFrameShape(QFrame::NoFrame);
    m_recentCalls->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_recentCalls->setFixedWidth(480);
    m_signOut = new QPushButton(tr("退出登录"), this);
    m_signOut->setObjectName(QStringLiteral("bt_home_logout"));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_signOut);
    bottom->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->addWidget(m_titleBar);
    layout->addStretch();
    layout->addWidget(m_welcome);
    layout->addSpacing(16);
    layout->addWidget(m_recentCalls, 4, Qt::AlignHCenter);
    layout->addStretch();
    layout->addLayout(bottom);

    setStyleSheet(QStringLiteral("HomeWidget{background:#FFFFFF;}"));
    setTitleBar(m_titleBar, true);

    connect(m_signOut, &QPushButton::clicked, this, &HomeWidget::onSignOutClicked);
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigKickOut, this, &HomeWidget::onkicKout);
    qRegisterMetaType<QList<ZkCallRecord>>();
    connect(sdk, &KorvSdkAdaptor::sigCallHistory, this, &HomeWidget::onCallHistory);
    // A finished avatar download changes how rows look, not which rows there are.
    connect(ZkAvatarCache::instance(), &ZkAvatarCache::sigAvatarCacheFinished, m_recentCalls->viewport(),
            QOverload<>::of(&QWidget::update));
    onCallHistory(sdk->currentCallHestoryList());
    _showAccount();

    // The SDK learns the recordings folder anew at every sign-in.
    RecordManager* recorder = RecordManager::instance();
    recorder->setRecordingsFilePath(recorder->getRecordingsFilePath());
}

HomeWidget::~HomeWidget() = default;

void HomeWidget::loadAVDefaultSetting()
{
    ZkCache* cache = ZkCache::instance();
    m_cameraMuteDefault = cache->getBool(ZkCacheKey::cameraMuteDefault(), false);
    m_micMuteDefault = cache->getBool(ZkCacheKey::micMuteDefault(), false);
    _showAccount();
}

void HomeWidget::scheduleMeetingNotification(const KorvSDK::ZkScheduleMeetingInfo& info)
{
    UILogImpl("UI", 2, "%s", "HomeWidget scheduleMeetingNotification");
    m_lastScheduledMeeting = info;
}

void HomeWidget::showEvent(QShowEvent* event)
{
    BaseFramelessWidget::showEvent(event);
    KorvSdkAdaptor::getInstance()->callHistory();
}

void HomeWidget::onCallHistory(const QList<ZkCallRecord>& records)
{
    m_recentCallsModel->setRecords(records);
    ZkAvatarCache* avatars = ZkAvatarCache::instance();
    for (const ZkCallRecord& record : records) {
        if (!record.avatarUrl.isEmpty())
            avatars->cacheFromAvatarURL(record.avatarUrl);
    }
}

void HomeWidget::onSignOutClicked()
{
    KorvSdkAdaptor::getInstance()->logout();
    onLogout();
}

void HomeWidget::onLogout()
{
    UILogImpl("UI", 2, "%s", "onLogout");
    KorvSdkAdaptor::getInstance()->clearCallHestoryList();
    KorvSdkAdaptor::getInstance()->reUserInfo();
    close();
    deleteLater();
    ZkWindowNavigator::instance()->openLogin(ZkWindowNavigator::LoginAfterLogout, false);
}

void HomeWidget::onkicKout(int code)
{
    QTimer::singleShot(KickOutDelayMs, this, [this, code] {
        UILogImpl("UI", 2, "logout: %s code:%d", "onkicKout", code);
        KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
        sdk->reUserInfo();
        sdk->logout();
        close();
        deleteLater();
        ZkWindowNavigator* navigator = ZkWindowNavigator::instance();
        if (code == KickOutPlainReturn) {
            navigator->openLogin(ZkWindowNavigator::LoginAfterLogout, false);
            return;
        }
        navigator->openLogin(ZkWindowNavigator::LoginAfterKickOut, code == KickOutAuthenticationFailed);
        sdk->getLoginState();
    });
}

void HomeWidget::_showAccount()
{
    const QString name = KorvSdkAdaptor::getInstance()->signedInAccount().displayName;
    m_welcome->setText(name.isEmpty() ? tr("欢迎使用") : tr("欢迎，%1").arg(name));
}
