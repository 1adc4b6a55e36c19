#include "home/StartMeetingPage.h"

#include "app/ConfigurationManager.h"
#include "app/ZkApp.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "home/ConfJoinLinkDialog.h"
#include "home/ConfJoinTextDialog.h"
#include "home/ConfJoinWechatDialog.h"
#include "home/HomeResources.h"
#include "sdk/KorvSdkAdaptor.h"

#include "ui_StartMeetingPage.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>

namespace {
// The loading label sits in the middle of the page's form size and stays there.
const QRect kStartLoadingGeometry(332, 222, 40, 40);
const char kStartInviteMarker[] = "?mt=";

bool isBankEditionForStart()
{
    return ConfigurationManager::getInstance()->isMivoCustomized();
}
} // namespace

StartMeetingPage::StartMeetingPage(QWidget* parent)
    : BasePagerWidget(parent)
    , ui(new Ui::StartMeetingPage)
{
    HomeResources::ensureLoaded();
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_start_meeting.qss")));

    ui->bt_copy_join->setIcon(QIcon(QStringLiteral(":/res/ConferencePage/copy_link.png")));
    connect(ui->bt_copy_join, &QPushButton::clicked, this, &StartMeetingPage::onJoinLinkClicked);
    ui->bt_copy_text->setIcon(QIcon(QStringLiteral(":/res/ConferencePage/copy_text.png")));
    connect(ui->bt_copy_text, &QPushButton::clicked, this, &StartMeetingPage::onJoinTextClicked);
    connect(ui->bt_start_meeting, &QPushButton::clicked, this, &StartMeetingPage::onStartMeetingClicked);
    ui->shareByWechatBtn->setIcon(QIcon(QStringLiteral(":/res/ConferencePage/copy_wechat@2x.png")));
    connect(ui->shareByWechatBtn, &QPushButton::clicked, this, &StartMeetingPage::onJoinWeChatClicked);

    m_loadingLabel = new QLabel(this);
    m_loadingLabel->setGeometry(kStartLoadingGeometry);
    m_loadingMovie = new QMovie(QStringLiteral(":/res/home/loader.gif"), QByteArray(), this);
    m_loadingMovie->setScaledSize(kStartLoadingGeometry.size());
    m_loadingLabel->setMovie(m_loadingMovie);
    m_loadingMovie->start();

    for (QWidget* button : {ui->bt_start_meeting, ui->bt_copy_join, ui->bt_copy_text})
        button->setEnabled(false);

    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    connect(sdk, &KorvSdkAdaptor::sigClientConfigResult, this, &StartMeetingPage::onRefreshUIConfigs);
    connect(sdk, &KorvSdkAdaptor::sigUpdateConfConfigJson, this, &StartMeetingPage::updateConfConfigResult);
    _applyInvitationSwitches();
    _retitle();
}

StartMeetingPage::~StartMeetingPage()
{
    delete ui;
    for (QDialog* dialog : {static_cast<QDialog*>(m_linkDialog.data()), static_cast<QDialog*>(m_textDialog.data()),
                            static_cast<QDialog*>(m_wechatDialog.data())}) {
        if (dialog) {
            dialog->close();
            delete dialog;
        }
    }
}

void StartMeetingPage::_retitle()
{
    // The bank edition names the page in its own words, in every language.
    if (isBankEditionForStart())
        ui->tv_title->setText(QStringLiteral("快速会议"));
}

void StartMeetingPage::setMeetingNum(const QString& number)
{
    m_loadingMovie->stop();
    m_loadingLabel->close();
    for (QWidget* button : {ui->bt_start_meeting, ui->bt_copy_join, ui->bt_copy_text})
        button->setEnabled(true);
    ui->tv_meeting_number->setText(number);
}

void StartMeetingPage::setConfConfig(const QString& roomName, const QString& secondUrl, const QString& shareUrl,
                                     QString roomNumber, const QString& roomPassword, const QString& dialNumber,
                                     const QString& voicePromptInput, const QString& altDialText)
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    m_roomName = roomName;
    m_secondUrl = sdk->convertUrlToCustomWithCK(secondUrl, false);
    m_shareUrl = sdk->convertUrlToCustomWithCK(shareUrl, false);
    m_roomNumber = roomNumber;
    m_roomPassword = roomPassword;
    m_dialNumber = dialNumber;
    m_voicePromptInput = voicePromptInput;
    m_altDialText = altDialText;
}

void StartMeetingPage::setMainWidget(QWidget* widget)
{
    if (m_mainWidget != widget)
        m_mainWidget = widget;
}

QSet<QWidget*> StartMeetingPage::includeDragRegionWidgets() const
{
    return {ui->tv_title};
}

void StartMeetingPage::onPagerStateChanged(bool active)
{
    Q_UNUSED(active)
}

void StartMeetingPage::_applyInvitationSwitches()
{
    ConfigurationManager* configuration = ConfigurationManager::getInstance();
    if (configuration->isVelkiCustomized()) {
        ui->inviteView->hide();
        return;
    }
    if (configuration->isMivoCustomized()) {
        ui->bt_copy_join->hide();
        ui->shareByWechatBtn->hide();
        return;
    }
    ZkCache* cache = ZkCache::instance();
    ui->inviteView->setVisible(cache->getBool(ZkCacheKey::uiconfigStartMeetingInvite(), true));
    const bool wechatAllowed = cache->getBool(ZkCacheKey::uiconfigStartMeetingWx(), true);
    ui->shareByWechatBtn->setVisible(wechatAllowed && !ZkApp::isPrivate());
}

void StartMeetingPage::onRefreshUIConfigs()
{
    _applyInvitationSwitches();
}

void StartMeetingPage::updateConfConfigResult(int code)
{
    if (code == 0)
        KorvSdkAdaptor::getInstance()->getMeetingRoomConfig();
}

void StartMeetingPage::refreshPasswordLabel()
{
    const bool hasPassword = !KorvSdkAdaptor::getInstance()->meetingRoomPassword().isEmpty();
    ui->lb_password->setText(hasPassword ? tr("已设置入会密码") : tr("未设置入会密码"));
}

void StartMeetingPage::onStartMeetingClicked()
{
    // The meeting window then applies the user's stored camera and microphone defaults.
    ZkCache::instance()->set(true, ZkCacheKey::useMicCameraMuteDefault());
    emit sigMeetingStart(ui->tv_meeting_number->text());
}

void StartMeetingPage::onJoinLinkClicked()
{
    if (!m_linkDialog) {
        m_linkDialog = new ConfJoinLinkDialog(window());
        m_linkDialog->setObjectName(QStringLiteral("ConfJoinLinkDialog"));
        connect(m_linkDialog, &ConfJoinLinkDialog::sigCloseDialog, this, [this] { emit sigJoinLink(m_shareUrl); });
    }
    const int marker = m_shareUrl.indexOf(QLatin1String(kStartInviteMarker));
    m_linkDialog->setLink(marker < 0 ? m_shareUrl : m_shareUrl.left(marker));
    m_linkDialog->show();
}

void StartMeetingPage::onJoinTextClicked()
{
    if (!m_textDialog) {
        m_textDialog = new ConfJoinTextDialog(window());
        m_textDialog->setObjectName(QStringLiteral("ConfJoinTextDialog"));
        connect(m_textDialog, &ConfJoinTextDialog::sigCopyText, this, &StartMeetingPage::sigJoinText);
    }
    // The password may have changed in the settings since the room's texts came.
    const QString password = KorvSdkAdaptor::getInstance()->meetingRoomPassword();
    if (m_roomPassword != password)
        m_roomPassword = password;
    m_textDialog->setLinkText(m_roomName, m_shareUrl, m_roomNumber, m_roomPassword, m_dialNumber,
                              m_voicePromptInput, m_altDialText);
    m_textDialog->show();
}

void StartMeetingPage::onJoinWeChatClicked()
{
    if (!m_wechatDialog) {
        m_wechatDialog = new ConfJoinWechatDialog(window());
        m_wechatDialog->setObjectName(QStringLiteral("ConfJoinWechatDialog"));
    }
    m_wechatDialog->setUrl(m_shareUrl);
    m_wechatDialog->show();
}

void StartMeetingPage::_resizeIcon()
{
    for (QPushButton* button : {ui->bt_copy_join, ui->bt_copy_text, ui->shareByWechatBtn})
        button->setIconSize(QSize(16, 16));
}

void StartMeetingPage::showEvent(QShowEvent* event)
{
    BasePagerWidget::showEvent(event);
    refreshPasswordLabel();
    _resizeIcon();
}

void StartMeetingPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _resizeIcon();
}

void StartMeetingPage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        const QString number = ui->tv_meeting_number->text();
        ui->retranslateUi(this);
        ui->tv_meeting_number->setText(number);
        _retitle();
        refreshPasswordLabel();
    }
    QWidget::changeEvent(event);
}
