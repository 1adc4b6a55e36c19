#include "home/HomeWidget.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "login/LoginWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/BaseTitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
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
    layout->addStretch();
    layout->addLayout(bottom);

    setStyleSheet(QStringLiteral("HomeWidget{background:#FFFFFF;}"));
    setTitleBar(m_titleBar, true);

    connect(m_signOut, &QPushButton::clicked, this, &HomeWidget::onSignOutClicked);
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigKickOut, this, &HomeWidget::onkicKout);
    _showAccount();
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

void HomeWidget::onSignOutClicked()
{
    KorvSdkAdaptor::getInstance()->logout();
    onLogout();
}

void HomeWidget::onLogout()
{
    UILogImpl("UI", 2, "%s", "onLogout");
    KorvSdkAdaptor::getInstance()->reUserInfo();
    close();
    deleteLater();
    auto* login = new LoginWindow(LoginWindow::AfterLogout, nullptr);
    login->show();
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
        if (code == KickOutPlainReturn) {
            auto* login = new LoginWindow(LoginWindow::AfterLogout, nullptr);
            login->show();
            return;
        }
        auto* login = new LoginWindow(LoginWindow::AfterKickOut, nullptr);
        login->setKickoutByAuthFail(code == KickOutAuthenticationFailed);
        login->show();
        sdk->getLoginState();
    });
}

void HomeWidget::_showAccount()
{
    const QString name = KorvSdkAdaptor::getInstance()->signedInAccount().displayName;
    m_welcome->setText(name.isEmpty() ? tr("欢迎使用") : tr("欢迎，%1").arg(name));
}
