/*
 * Drives the sign-in window through three pages: a choice, the platform list, and the SSO domain
 * entry, which doubles as an e-mail search. Platform and SSO data are requested from
 * KorvSdkAdaptor and come back as signals; the resulting address opens in the browser or in a
 * ZkSignOnPage, and both paths report to the LoginSignOnPending passed in. The in-app page's
 * answer reaches _signIn, which takes it only while that record is pending, then calls SSOLogin
 * and emits sigThirdLoginWindowClose. Once endSignOn has dropped the record, no answer is
 * accepted.
 */
#include "login/ThirdLoginWindow.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "login/LoginMenu.h"
#include "login/LoginResources.h"
#include "login/LoginSignOnPending.h"
#include "proxy/ProxyDialog.h"
#include "login/ServerConfigDialog.h"
#include "login/ThirdLoginCompanyItem.h"
#include "login/ThirdLoginWindowForm.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui/framework/ImageButton.h"
#include "ui/framework/ZkSignOnPage.h"
#include "ui/framework/ZkWindowNavigator.h"
#include "ui/widgets/BaseLineEdit.h"
#include "sdk/KorvSdkText.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QUrl>

namespace {
// Must equal the role that ThirdLoginCompanyItem::paint reads, or the rows come out without their
// names.
constexpr int kThirdPlatformRole = Qt::UserRole + 1;
constexpr int kThirdListHeight = 120;

// The values are indexes into stackedWidget and follow the order in which setupUi adds its pages.
enum ThirdLoginPage
{
    ThirdChoicePage = 0,
    ThirdPlatformPage = 1,
    ThirdSsoPage = 2,
};

} // namespace

ThirdLoginWindow::ThirdLoginWindow(QWidget* parent, QPoint pos, LoginSignOnPending* pending)
    : BaseFramelessWidget(parent)
    , ui(new Ui::ThirdLoginWindow)
    , m_pending(pending)
{
    LoginResources::ensureLoaded();
    // QPoint::isNull is true for (0, 0), so that position counts as none given and the window is
    // not moved.
    if (!pos.isNull())
        move(pos);
    ui->setupUi(this);
    // Connects the slots named after a widget and its signal, such as on_continue_btn_clicked. It
    // looks the widgets up by object name, so setupUi must have created and named them before;
    // renaming a widget or slot breaks the link.
    QMetaObject::connectSlotsByName(this);
    setStyleSheet(AutoResizeHandler::readStyleSheet(QStringLiteral(":/stylesheet/style_thirdLoginWindow.qss")));
    setWindowTitle(tr("其他账号登录"));
    setTitleBar(ui->titlebar, true);

    ui->error_label->hide();
    ui->stackedWidget->setCurrentIndex(ThirdChoicePage);
    ui->stackedWidget_2->setCurrentIndex(0);
    ui->sso_lineedit->setPlaceholderText(tr("企业的域名"));
    ui->company_name_lineedit->setReadOnly(true);
    ui->company_name_lineedit->setIconVisible(false);
    ui->company_name_lineedit->setClearMode(false);
    ui->continue_btn->setEnabled(false);
    ui->arrow_btn->setIcon(QStringLiteral(":/res/home/ic_arrow_down.png"));
    ui->arrow_btn->setHoverIcon(QStringLiteral(":/res/home/ic_arrow_down_hover.png"));

    connect(ui->close_btn, &ImageButton::clicked, this, &ThirdLoginWindow::windowClose);
    connect(ui->back_btn, &QPushButton::clicked, this, &ThirdLoginWindow::windowClose);
    connect(ui->min_btn, &ImageButton::clicked, this, &QWidget::showMinimized);

    // A queued signal can only carry argument types known to Qt's meta-type system, so the records
    // are registered before the connections are made.
    KorvSdkMetaTypes::registerAll();
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->getThirdLoginCompanyInfo();
    connect(sdk, &KorvSdkAdaptor::sigGetThirdCompanyInfo, this, &ThirdLoginWindow::getThirdCompanyInfoResult);
    connect(sdk, &KorvSdkAdaptor::sigGetSSOInfo, this, &ThirdLoginWindow::getSSOInfoResult);

    ZkCache* cache = ZkCache::instance();
    const bool remember = cache->getBool(ZkCacheKey::ssoRememberDomain(), false);
    ui->checkBox->setChecked(remember);
    // clicked comes from the user and not from setChecked, so restoring the tick above leaves the
    // stored domain alone. Each click empties that domain; on_continue_btn_clicked stores it anew
    // while the box is ticked.
    connect(ui->checkBox, &QCheckBox::clicked, this, [this] {
        ZkCache::instance()->set(QString(), ZkCacheKey::ssoLoginDomain());
        ZkCache::instance()->set(ui->checkBox->isChecked(), ZkCacheKey::ssoRememberDomain());
    });

    connect(ui->sso_lineedit, &QLineEdit::textChanged, this, &ThirdLoginWindow::onSSOLineTextChanged);

    m_loginMenu = new LoginMenu(this, ui->more_btn);
    ui->more_btn->setMenu(m_loginMenu->getMenu());
    connect(m_loginMenu, &LoginMenu::sigSetServerActionTriggered, this, &ThirdLoginWindow::onActionServerConfig);
    connect(m_loginMenu, &LoginMenu::sigSetProxyActionTriggered, this, &ThirdLoginWindow::onActionProxy);
    connect(m_loginMenu, &LoginMenu::sigAboutActionTriggered, this, &ThirdLoginWindow::onActionAbout);

    // textChanged is connected by now, so a restored domain also passes through
    // onSSOLineTextChanged.
    if (remember)
        ui->sso_lineedit->setText(cache->getString(ZkCacheKey::ssoLoginDomain()));

    connect(ui->company_name_lineedit, &BaseLineEdit::clicked, this, &ThirdLoginWindow::on_arrow_btn_clicked);
    connect(ui->sso_lineedit, &BaseLineEdit::focusIn, this,
            [this] { ui->sso_frame->setStyleSheet(QStringLiteral("#sso_frame{border: 1px solid #3876FF}")); });
    // An empty sheet removes the focus border, and the window's own style sheet applies again.
    connect(ui->sso_lineedit, &BaseLineEdit::focusOut, this, [this] { ui->sso_frame->setStyleSheet(QString()); });
    ui->sso_lineedit->setClearMode(false);
}

ThirdLoginWindow::~ThirdLoginWindow()
{
    // Goes first, while ui and the other members still exist, and cuts the page's connections to
    // this window.
    endSignOn();
    // QListView::setModel takes no ownership and the model was made without parent, so it is freed
    // here. The view, still alive at this point, lets go of a model that is destroyed.
    if (m_model) {
        m_model->clear();
        delete m_model;
    }
    delete m_listView;
    delete m_proxyDialog;
    delete ui;
}

// The page is closed before the pointer is dropped, because _closeWebWindow still has to report
// the closed window to m_pending. With m_pending null, _signIn ignores every callback. A second
// call, such as the destructor's after the login window's, finds both pointers null and does
// nothing.
void ThirdLoginWindow::endSignOn()
{
    _closeWebWindow();
    m_pending = nullptr;
}

// Safe form: the addresses come from the service's answers and are handed to
// the desktop's opener, which would also run a local file or another
// program's scheme; only web pages are opened.
bool ThirdLoginWindow::isWebAddress(const QUrl& url)
{
    // The host is required as well: an http address without one is refused, just like a file
    // address.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// A press that no child widget takes lands here and closes the drop-down, as a click beside a
// combo box's list does.
void ThirdLoginWindow::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    hiddenListView();
}

void ThirdLoginWindow::resizeEvent(QResizeEvent* event)
{
    BaseFramelessWidget::resizeEvent(event);
    // The list is placed by hand when it opens, so after a resize it would no longer sit under
    // third_frame.
    hiddenListView();
}

void ThirdLoginWindow::on_third_login_btn_clicked()
{
    ui->stackedWidget->setCurrentIndex(ThirdPlatformPage);
    ui->stackedWidget_2->setCurrentIndex(1);
    // The platform list may still be on its way; getThirdCompanyInfoResult enables the button if
    // it arrives while this page is shown.
    ui->continue_btn->setEnabled(!m_platforms.empty());
    setWindowTitle(tr("第三方登录"));
    ui->subtitle->setText(tr("请选择认证机构"));
}

void ThirdLoginWindow::on_sso_login_btn_clicked()
{
    ui->stackedWidget->setCurrentIndex(ThirdSsoPage);
    ui->stackedWidget_2->setCurrentIndex(1);
    // The field may already hold the remembered domain, in which case the user can continue at
    // once.
    ui->continue_btn->setEnabled(!ui->sso_lineedit->text().isEmpty());
    setWindowTitle(tr("SSO登录"));
    ui->subtitle->setText(tr("使用SSO登录"));
    ui->sso_lineedit->clearFocus();
}

// Goes back one step: from the e-mail search to the domain entry, and from the domain entry or the
// platform page to the choice.
void ThirdLoginWindow::on_back_btn_2_clicked()
{
    if (ui->stackedWidget->currentIndex() == ThirdSsoPage && _isEmailMode()) {
        switchSSOStatus(false);
        // switchSSOStatus has just emptied the field, so the remembered domain has to be put back
        // after it.
        ZkCache* cache = ZkCache::instance();
        if (cache->getBool(ZkCacheKey::ssoRememberDomain(), false))
            ui->sso_lineedit->setText(cache->getString(ZkCacheKey::ssoLoginDomain()));
        return;
    }
    ui->stackedWidget->setCurrentIndex(ThirdChoicePage);
    ui->stackedWidget_2->setCurrentIndex(0);
    ui->subtitle->setText(tr("其他账号登录"));
}

void ThirdLoginWindow::on_search_btn_clicked()
{
    switchSSOStatus(true);
}

void ThirdLoginWindow::windowClose()
{
    // frameGeometry().topLeft() is the point that move() expects, so the position can be handed to
    // another window as it is.
    emit sigThirdLoginWindowClose(false, frameGeometry().topLeft());
}

void ThirdLoginWindow::getThirdCompanyInfoResult(const std::vector<KorvSDK::ZkThirdPlatformInfo>& result)
{
    m_platforms = result;
    // front() on an empty vector is undefined, so an empty answer ends here.
    if (result.empty())
        return;
    ui->company_name_lineedit->setText(korvText(result.front().text2));
    // The first platform is the default choice, in step with row 0, which on_arrow_btn_clicked
    // marks as current.
    m_currentPlatform = result.front();
    if (ui->stackedWidget->currentIndex() == ThirdPlatformPage)
        ui->continue_btn->setEnabled(true);
}

// Receives the answers to both kinds of query; the page's mode tells them apart. An e-mail search
// ends back in the domain entry with the found domain filled in, and the user continues from
// there; a domain query opens the sign-on address. The content of errorInfo is not shown, only its
// presence counts.
void ThirdLoginWindow::getSSOInfoResult(const KorvSDK::ZkSSOInfo& info, const QString& errorInfo)
{
    const bool email = _isEmailMode();
    if (!errorInfo.isEmpty()) {
        showErrorInfo(email ? tr("未找到匹配域名") : tr("企业域名不存在，请重新输入"));
        return;
    }
    if (email) {
        // The switch clears the field, so the text is set after it.
        switchSSOStatus(false);
        ui->sso_lineedit->setText(korvText(info.text1));
        return;
    }
    const QString address = korvText(info.text2);
    // 1 selects the client's own web window, any other value the browser.
    if (info.value == 1)
        _openWebWindow(address);
    else
        _openInBrowser(address);
}

// The first click builds the list and shows it; later clicks toggle it. The same slot serves a
// click on the read-only name field.
void ThirdLoginWindow::on_arrow_btn_clicked()
{
    if (!m_listView) {
        m_model = new QStandardItemModel;
        m_listView = new QListView(this);
        m_listView->setObjectName(QStringLiteral("third_list_view"));
        m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The rows are built once, from the list known now.
        for (const KorvSDK::ZkThirdPlatformInfo& platform : m_platforms) {
            auto* item = new QStandardItem;
            item->setData(QVariant::fromValue(platform), kThirdPlatformRole);
            m_model->appendRow(item);
        }
        // setItemDelegate takes no ownership either, so the delegate gets this window as its
        // parent.
        m_listView->setItemDelegate(new ThirdLoginCompanyItem(this));
        m_listView->setModel(m_model);
        if (m_model->rowCount() > 0)
            m_listView->setCurrentIndex(m_model->index(0, 0));
        connect(m_listView, &QListView::clicked, this, &ThirdLoginWindow::listViewClicked);
    } else if (m_listView->isVisible()) {
        hiddenListView();
        return;
    }
    // The list is a child of the window, not of third_frame, which would clip it. The frame's
    // corner is therefore mapped into window coordinates: at y 150 with a frame 36 high, the list
    // starts at 186. raise() then lifts it above its siblings.
    const QPoint topLeft = ui->third_frame->mapTo(this, QPoint(0, 0));
    m_listView->move(topLeft.x(), topLeft.y() + ui->third_frame->height());
    m_listView->resize(ui->third_frame->width(), kThirdListHeight);
    m_listView->show();
    m_listView->raise();
    ui->arrow_btn->setIcon(QStringLiteral(":/res/home/ic_arrow_up.png"));
    ui->arrow_btn->setHoverIcon(QStringLiteral(":/res/home/ic_arrow_up_hover.png"));
}

void ThirdLoginWindow::hiddenListView()
{
    // A mouse press or resize can arrive before the list was ever opened.
    if (!m_listView)
        return;
    m_listView->hide();
    ui->arrow_btn->setIcon(QStringLiteral(":/res/home/ic_arrow_down.png"));
    ui->arrow_btn->setHoverIcon(QStringLiteral(":/res/home/ic_arrow_down_hover.png"));
}

void ThirdLoginWindow::listViewClicked(const QModelIndex& index)
{
    // m_platforms can be replaced by a later answer while the rows stay as built, so the row is
    // checked against its present size before use.
    if (index.row() >= 0 && size_t(index.row()) < m_platforms.size()) {
        m_currentPlatform = m_platforms[size_t(index.row())];
        ui->company_name_lineedit->setText(korvText(m_currentPlatform.text2));
    }
    hiddenListView();
}

void ThirdLoginWindow::on_continue_btn_clicked()
{
    const int page = ui->stackedWidget->currentIndex();
    if (page == ThirdPlatformPage) {
        _openInBrowser(korvText(m_currentPlatform.text4));
        return;
    }
    // The choice page has no continue button; only the SSO page goes on from here.
    if (page != ThirdSsoPage)
        return;
    const QString text = ui->sso_lineedit->text();
    if (_isEmailMode()) {
        if (isEmail(text))
            KorvSdkAdaptor::getInstance()->getSSOInfoWithEmail(text.toUtf8().constData());
        else
            showErrorInfo(tr("未找到匹配域名"));
        return;
    }
    if (ZkCache::instance()->getBool(ZkCacheKey::ssoRememberDomain(), false))
        ZkCache::instance()->set(text, ZkCacheKey::ssoLoginDomain());
    // Outside the search the field must hold a domain, so an e-mail address is turned down without
    // asking the service.
    if (isEmail(text)) {
        showErrorInfo(tr("企业域名不存在，请重新输入"));
        return;
    }
    // Removes the message of an earlier attempt before the new query starts.
    ui->error_label->clear();
    ui->error_label->hide();
    // The same SDK call serves the domain and the e-mail query. The UTF-8 buffer lives only until
    // this statement ends.
    KorvSdkAdaptor::getInstance()->getSSOInfoWithEmail(text.toUtf8().constData());
}

void ThirdLoginWindow::onSSOLineTextChanged(const QString& text)
{
    ui->continue_btn->setEnabled(!text.isEmpty());
}

void ThirdLoginWindow::showErrorInfo(const QString& text)
{
    ui->error_label->setText(text);
    ui->error_label->show();
}

bool ThirdLoginWindow::isEmail(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9_-][+.a-zA-Z0-9_-]*@[a-zA-Z0-9_-]+(\\.[a-zA-Z0-9_-]+)+$"));
    return pattern.match(text).hasMatch();
}

// Hiding search_btn is more than looks: _isEmailMode reads the mode back from it, so the button
// must not be hidden or shown elsewhere.
void ThirdLoginWindow::switchSSOStatus(bool email)
{
    ui->checkBox->setVisible(!email);
    ui->search_btn->setVisible(!email);
    ui->sso_lineedit->setPlaceholderText(email ? tr("请输入您企业的电子邮件") : tr("企业的域名"));
    // If there was text, this runs onSSOLineTextChanged, which disables continue_btn until
    // something is typed.
    ui->sso_lineedit->clear();
    ui->subtitle->setText(email ? tr("搜索企业域名") : tr("使用SSO登录"));
    ui->error_label->hide();
}

bool ThirdLoginWindow::_isEmailMode() const
{
    // isHidden looks at the button's own state; isVisible would also be false while a parent is
    // hidden and would then report the e-mail mode.
    return ui->search_btn->isHidden();
}

void ThirdLoginWindow::onActionServerConfig()
{
    ServerConfigDialog dialog(nullptr);
    dialog.exec();
}

void ThirdLoginWindow::onActionProxy()
{
    if (m_proxyDialog) {
        m_proxyDialog->show();
        return;
    }
    // Made at first use and kept for later ones; it has no parent, so the destructor deletes it.
    m_proxyDialog = new ProxyDialog(nullptr);
    m_proxyDialog->exec();
}

void ThirdLoginWindow::onActionAbout()
{
    ZkWindowNavigator::instance()->showAbout();
}

void ThirdLoginWindow::_openInBrowser(const QString& address)
{
    const QUrl url(address);
    // Safe form: the address comes from the service; handed to the desktop as
    // it is, a file or another scheme would open a local program or file.
    if (!isWebAddress(url)) {
        UILogImpl("UI", 2, "%s", "sso: sign-on address is no web address, not opened");
        return;
    }
    // Recorded before the browser is started, so the sign-on is already known when its page
    // answers.
    if (m_pending)
        m_pending->browserPageOpened();
    QDesktopServices::openUrl(url);
}

void ThirdLoginWindow::_openWebWindow(const QString& address)
{
    const QUrl url(address);
    // Safe form: only web pages load here; a local file would be shown with
    // the client's bridge at its disposal.
    if (!isWebAddress(url)) {
        UILogImpl("UI", 2, "%s", "sso: sign-on address is no web address, not opened");
        return;
    }
    // Safe form: an answer counts only while the page this window tracks is
    // open (see _signIn), so an older page left open would sign on into
    // nothing; the newer page replaces it.
    _closeWebWindow();
    m_signOnPage = ZkSignOnPage::open(url);
    // The lambdas compare this copy with m_signOnPage, so a signal from a page that has since been
    // replaced is dropped.
    ZkSignOnPage* page = m_signOnPage;
    connect(page, &ZkSignOnPage::sigSignedOn, this, [this, page](const QMap<QString, QString>& items) {
        if (page != m_signOnPage)
            return;
        _signIn(items.value(QStringLiteral("code")), items.value(QStringLiteral("type")));
    });
    // Fault mended: the user may close the page's window; it is gone then, and
    // the answer's handling would close it a second time.
    connect(page, &ZkSignOnPage::sigClosed, this, [this, page] {
        if (page != m_signOnPage)
            return;
        _closeWebWindow();
    });
    // _closeWebWindow above reported the window as closed, so the new one has to be reported after
    // it.
    if (m_pending)
        m_pending->setWindowOpen(true);
}

void ThirdLoginWindow::_closeWebWindow()
{
    if (m_pending)
        m_pending->setWindowOpen(false);
    // The QPointer is also null when the page object has been destroyed elsewhere; the record is
    // updated above in either case.
    if (!m_signOnPage)
        return;
    // The member is cleared and the connections are cut before close(), so a sigClosed raised by
    // closing cannot lead back in here.
    ZkSignOnPage* page = m_signOnPage;
    m_signOnPage = nullptr;
    disconnect(page, nullptr, this, nullptr);
    page->close();
}

QWidget* ThirdLoginWindow::webWindow() const
{
    return m_signOnPage ? m_signOnPage->window() : nullptr;
}

void ThirdLoginWindow::_signIn(const QString& code, const QString& type)
{
    // Safe form: any page of the client can navigate to the callback address;
    // taken from anywhere at any time, it would sign the user in to an account
    // someone else chose. It counts only while a sign-on opened here waits.
    if (!m_pending || !m_pending->isPending()) {
        UILogImpl("UI", 2, "%s", "sso: callback while no sign-on is pending, ignored");
        return;
    }
    // Must follow the check above, since it tells m_pending that the window is closed.
    _closeWebWindow();
    m_pending->finish();
    UILogImpl("UI", 2, "sso: %s", "onThirdLogin");
    KorvSdkAdaptor::getInstance()->SSOLogin(code.toUtf8().constData(), type.toUtf8().constData());
    // Comes last, because the receiver may let this window go in response. true means that the
    // sign-in was handed to the SDK; its result is not awaited here.
    emit sigThirdLoginWindowClose(true, frameGeometry().topLeft());
}
