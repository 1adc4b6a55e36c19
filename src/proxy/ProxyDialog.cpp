/*
 * Edits the client's proxy settings for HTTP, UDP media and SOCKS5. The constructor reads
 * _proxySetting from the cache and the three load methods fill the pages from it. A kind picked in
 * the drop-down list reaches the page through _onListClicked() and changes only what is shown. A
 * page's OK copies the fields into _proxySetting, hands them on, stores them and restarts the
 * client. The SOCKS5 test is asynchronous, from onSocks5TestBtnClicked() to
 * _onSocksProxyValidateCompleted(), and the window's height follows _sizeState.
 */
#include "proxy/ProxyDialog.h"

#include "app/UIConfig.h"
#include "ui/framework/ZkWindowNavigator.h"
#include "app/ZkHardware.h"
#include "app/ZkTools.h"
#include "proxy/ZkProxyResources.h"
#include "proxy/ProxyAlert.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/BaseLineEdit.h"
#include "ui/widgets/BasePullWidget.h"
#include "ui/widgets/ZkProgressHUD.h"
#include "ui/widgets/ZkToast.h"
#include "ui_ProxyDialog.h"

#include <QMouseEvent>
#include <QNetworkProxy>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTabBar>

namespace {
const char kProxyDialogStyleSheet[] = ":/stylesheet/style_Proxy.qss";
const char kArrowIcon[] = ":/res/login/xiala_normal.png";
const char kSampleHost[] = "proxy.example.com";
const char kSamplePort[] = "5000";
constexpr int kDialogWidth = 468;
// The three heights belong to the three size states: the plain page, SOCKS5 with its address
// fields, and SOCKS5 with the login panel as well.
constexpr int kNormalHeight = 400;
constexpr int kMediumHeight = 424;
constexpr int kExpandedHeight = 594;
constexpr int kListRowHeight = 32;
// The list's frame and shadow around its rows.
constexpr int kListChrome = 9;
constexpr int kAuthClickDelayMs = 100;
} // namespace

// The order matters: all pages are first laid out for kind 0, then the signals are connected, then
// the stored values are loaded, so that loading runs the same handlers as typing.
ProxyDialog::ProxyDialog(QWidget* parent) : FramelessDialog(parent, true, false), ui(new Ui::ProxyDialog)
{
    ZkProxyResources::ensureLoaded();
    ui->setupUi(this);
    ui->bt_close->setIconSize(QSize(12, 12));

    ui->label_error->adjustSize();
    ui->label_error->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _setWrapContent(ui->label_error, tr("同步代理设置失败，请检查浏览器代理设置后重试"));
    for (QLabel* warning : {ui->label_warning, ui->label_warning_udp, ui->label_warning_socks5})
        _setWrapContent(warning, tr("更改代理设置后，客户端会自动重启"));

    setStyleSheet(readStyleSheet(QString::fromLatin1(kProxyDialogStyleSheet)));
    setTitleBar(ui->title);
    setWindowTitle(UIConfig::getInstance()->getAppName());
    ui->bt_cancel_socks5->setFocusPolicy(Qt::NoFocus);

    const QRegularExpression digits(QStringLiteral("[0-9]+$"));
    for (QLineEdit* host : {ui->le_host, ui->le_host_udp, ui->le_host_socks5})
        host->setPlaceholderText(QString::fromLatin1(kSampleHost));
    for (QLineEdit* port : {ui->le_port, ui->le_port_udp, ui->le_port_socks5}) {
        port->setPlaceholderText(QString::fromLatin1(kSamplePort));
        // Limits typing to digits; text set from code is not checked. Each validator is a child of
        // its field and goes away with it.
        port->setValidator(new QRegularExpressionValidator(digits, port));
    }

    connect(ui->bt_close, &QPushButton::clicked, this, &QDialog::close);
    for (QPushButton* cancel : {ui->bt_cancel, ui->bt_cancel_udp, ui->bt_cancel_socks5})
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The text handlers run only on a change, so the buttons need this starting state. Loading a
    // stored host and port enables them.
    ui->bt_ok->setEnabled(false);
    ui->bt_ok_udp->setEnabled(false);
    _setSocks5ButtonsEnabled(false);
    for (BaseLineEdit* field : {ui->cmd_type, ui->le_type_udp, ui->le_type_socks5}) {
        connect(field, &BaseLineEdit::clicked, this, &ProxyDialog::showListView);
        connect(field, &BaseLineEdit::actionClicked, this, &ProxyDialog::showListView);
        _setLineEditArrow(field);
    }
    ui->tabWidget->setStyleSheet(
        QStringLiteral("QTabWidget::pane{border-top: 1px solid rgba(255, 255, 255, 1);}"));
    onCmbTypeUDPChanged(0);
    onCmbTypeSocks5Changed(0);
    ui->le_pwd_socks5->setEchoMode(QLineEdit::Password);

    connect(ui->le_host, &QLineEdit::textChanged, this, &ProxyDialog::onLE1Edit);
    connect(ui->le_port, &QLineEdit::textChanged, this, &ProxyDialog::onLE2Edit);
    connect(ui->le_host_udp, &QLineEdit::textChanged, this, &ProxyDialog::onUdpHostTextChanged);
    connect(ui->le_port_udp, &QLineEdit::textChanged, this, &ProxyDialog::onUdpPortTextChanged);
    connect(ui->le_host_socks5, &QLineEdit::textChanged, this, &ProxyDialog::onSocks5HostTextChanged);
    connect(ui->le_port_socks5, &QLineEdit::textChanged, this, &ProxyDialog::onSocks5PortTextChanged);
    connect(ui->bt_ok, &QPushButton::clicked, this, &ProxyDialog::onBTOKClicked);
    connect(ui->bt_ok_udp, &QPushButton::clicked, this, &ProxyDialog::onUdpOkBtnClicked);
    connect(ui->bt_ok_socks5, &QPushButton::clicked, this, &ProxyDialog::onSocks5OkBtnClicked);
    connect(ui->btn_test_socks5, &QPushButton::clicked, this, &ProxyDialog::onSocks5TestBtnClicked);
    connect(ui->btn_test_socks5_2, &QPushButton::clicked, this, &ProxyDialog::onSocks5TestBtnClicked);
    // Uses clicked and not toggled, so setChecked() from code does not run the handler; only a
    // real or simulated click does.
    connect(ui->cb_auth_socks5, &QCheckBox::clicked, this, &ProxyDialog::onSocks5AuthStateChanged);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &ProxyDialog::onTabIndexChanged);
    onCmbTypeChanged(0);

    // Must come before the load methods, which take everything they show from _proxySetting.
    _readCacheForProxy();
    _loadProxyDefaultSetting();
    _loadUdpDefaultSetting();
    _loadSocks5DefaultSetting();

    _progressHUD = new ZkProgressHUD(ui->widget_4);
    _progressHUD->setLoadingText(tr("正在测试…"));
    _progressHUD->setBackgroundEnabled(true);
    // The adaptor is shared, but Qt removes this connection with the dialog, so a late test result
    // cannot reach a deleted object.
    connect(KorvSdkAdaptor::getInstance(), &KorvSdkAdaptor::sigSocksProxyValidateCompleted, this,
            &ProxyDialog::_onSocksProxyValidateCompleted);

    _setWrapContent(ui->label_error, tr("同步代理设置失败，请检查浏览器代理设置后重试"));
    _setWrapContent(ui->label_warning, tr("更改代理设置后，客户端会自动重启"));

    // Only the HTTP proxy is offered; the other pages keep their stored values.
    ui->tab_udp->hide();
    ui->tab_socks5->hide();
    // The second call uses index 1 again because the remaining page moves down after the first
    // removal. removeTab() does not delete the page, so the ui pointers to its fields stay valid.
    ui->tabWidget->removeTab(1);
    ui->tabWidget->removeTab(1);
    ui->tabWidget->setTabBarAutoHide(true);
}

ProxyDialog::~ProxyDialog()
{
    // Ends a failure notice still running over this dialog.
    delete _proxyAlert;
    // Deleted while the form's pointers still exist; the form object itself goes last.
    delete _progressHUD;
    delete ui;
}

// The kinds are 0 for none, 1 for manual and 2 for the browser's proxy. The same numbers are
// stored as types and used as rows of the list, so the order of the list's items must follow them.
QString ProxyDialog::_kindText(int kind)
{
    switch (kind) {
    case 0:
        return tr("不使用代理");
    case 1:
        return tr("手动");
    case 2:
        return tr("同步默认浏览器代理");
    default:
        return QString();
    }
}

void ProxyDialog::_setLineEditArrow(BaseLineEdit* lineEdit)
{
    lineEdit->setIconSize(QSize(12, 12));
    lineEdit->setIcon(QString::fromLatin1(kArrowIcon));
    lineEdit->setHoverIcon(QString());
    lineEdit->setIconVisible(true);
    lineEdit->setClearMode(false);
    // The field acts as a drop-down: it can be clicked to open the list but not typed into.
    lineEdit->setReadOnly(true);
}

void ProxyDialog::_setWrapContent(QLabel* label, QString text)
{
    label->setText(ZkTools::textWrapContent(label, text));
}

// Lays out the HTTP page for a kind without saving anything. An index other than 0, 1 or 2 leaves
// the page as it is.
void ProxyDialog::onCmbTypeChanged(int index)
{
    const QList<QWidget*> widgets{ui->label_host, ui->le_host, ui->label_port, ui->le_port};
    switch (index) {
    case 0:
        // The fields are hidden but not cleared, so OK stays enabled if a host and port were
        // filled in. That lets the user switch a stored proxy off.
        for (QWidget* widget : widgets)
            widget->hide();
        ui->label_error->hide();
        break;
    case 1:
        for (QWidget* widget : widgets)
            widget->show();
        // Returning to manual shows the stored values and drops unsaved typing. A stored port of 0
        // gives an empty field, which keeps OK disabled, while 8080 gives "8080".
        ui->le_host->setText(_proxySetting.host);
        ui->le_port->setText(_proxySetting.port == 0 ? QString() : QString::number(_proxySetting.port));
        ui->label_error->hide();
        break;
    case 2: {
        // Cleared before the system is asked, so that a failed lookup leaves both fields empty
        // and, through their handlers, OK disabled beside the error line.
        ui->le_host->clear();
        ui->le_port->clear();
        for (QWidget* widget : widgets)
            widget->show();
        QNetworkProxy system;
        if (ZkHardware::syncSystemProxy(system)) {
            ui->le_host->setText(system.hostName());
            ui->le_port->setText(QString::number(system.port()));
            ui->label_error->hide();
        } else {
            ui->label_error->show();
        }
        break;
    }
    default:
        break;
    }
}

// This page knows only kinds 0 and 1; another index changes nothing.
void ProxyDialog::onCmbTypeUDPChanged(int index)
{
    const QList<QWidget*> widgets{ui->label_host_udp, ui->le_host_udp, ui->label_port_udp, ui->le_port_udp};
    if (index == 0) {
        for (QWidget* widget : widgets)
            widget->hide();
    } else if (index == 1) {
        for (QWidget* widget : widgets)
            widget->show();
        ui->le_host_udp->setText(_proxySetting.udpHost);
        ui->le_port_udp->setText(_proxySetting.udpPort == 0 ? QString()
                                                            : QString::number(_proxySetting.udpPort));
    }
}

// Lays out the SOCKS5 page and picks the window height to match: normal for kind 0, medium for the
// address fields alone, expanded when the login box is ticked. btn_test_socks5_2 gives way to the
// login panel in the expanded form.
void ProxyDialog::onCmbTypeSocks5Changed(int index)
{
    const QList<QWidget*> address{ui->label_host_socks5, ui->le_host_socks5, ui->label_port_socks5,
                                  ui->le_port_socks5};
    if (index == 0) {
        for (QWidget* widget : address)
            widget->hide();
        ui->cb_auth_socks5->hide();
        ui->btn_test_socks5_2->hide();
        ui->wgt_auth_socks5->hide();
        _resetNormal();
        // Drops the layout's cached sizes, so that the space is worked out again for the widgets
        // now shown.
        ui->tab_socks5->layout()->invalidate();
    } else if (index == 1) {
        for (QWidget* widget : address)
            widget->show();
        ui->cb_auth_socks5->show();
        ui->btn_test_socks5_2->show();
        ui->le_host_socks5->setText(_proxySetting.socks5Host);
        ui->le_port_socks5->setText(
            _proxySetting.socks5Port == 0 ? QString() : QString::number(_proxySetting.socks5Port));
        ui->le_username_socks5->setText(_proxySetting.username);
        ui->le_pwd_socks5->setText(_proxySetting.password);
        if (!ui->cb_auth_socks5->isChecked()) {
            _resetMedium();
        } else {
            _resetExpand();
            ui->wgt_auth_socks5->show();
            ui->btn_test_socks5_2->hide();
            ui->tab_socks5->layout()->invalidate();
        }
    }
}

void ProxyDialog::onLE1Edit(const QString& str)
{
    // The new text arrives as the argument and only the other field is read. The port's handler
    // mirrors this, so both must be filled whichever is edited last.
    ui->bt_ok->setEnabled(!str.isEmpty() && !ui->le_port->text().isEmpty());
}

void ProxyDialog::onLE2Edit(const QString& str)
{
    ui->bt_ok->setEnabled(!str.isEmpty() && !ui->le_host->text().isEmpty());
}

void ProxyDialog::onUdpHostTextChanged(const QString& str)
{
    ui->bt_ok_udp->setEnabled(!str.isEmpty() && !ui->le_port_udp->text().isEmpty());
}

void ProxyDialog::onUdpPortTextChanged(const QString& str)
{
    ui->bt_ok_udp->setEnabled(!str.isEmpty() && !ui->le_host_udp->text().isEmpty());
}

void ProxyDialog::onSocks5HostTextChanged(const QString& str)
{
    _setSocks5ButtonsEnabled(!str.isEmpty() && !ui->le_port_socks5->text().isEmpty());
}

void ProxyDialog::onSocks5PortTextChanged(const QString& str)
{
    _setSocks5ButtonsEnabled(!str.isEmpty() && !ui->le_host_socks5->text().isEmpty());
}

void ProxyDialog::_setSocks5ButtonsEnabled(bool enabled)
{
    // OK and both test buttons share one state, since all of them need a host and a port.
    ui->bt_ok_socks5->setEnabled(enabled);
    ui->btn_test_socks5->setEnabled(enabled);
    ui->btn_test_socks5_2->setEnabled(enabled);
}

void ProxyDialog::onBTOKClicked()
{
    // _httpType holds the kind chosen on screen; it becomes part of the settings only here.
    _proxySetting.type = _httpType;
    _proxySetting.host = ui->le_host->text();
    _proxySetting.port = ui->le_port->text().toInt();
    // Kind 0 must not keep an address. The hidden fields may still hold one, so the copies made
    // above are cleared.
    if (_httpType == 0) {
        _proxySetting.host.clear();
        _proxySetting.port = 0;
    }
    _changeProxy();
    // Stored before the restart, because the constructor takes its settings from the cache and
    // would otherwise load the old ones.
    _setCacheForProxy();
    _restart();
}

void ProxyDialog::onUdpOkBtnClicked()
{
    _proxySetting.udpType = _udpType;
    _proxySetting.udpHost = ui->le_host_udp->text();
    _proxySetting.udpPort = ui->le_port_udp->text().toInt();
    // For kind 0 the adaptor below receives an empty host and the port "0".
    if (_udpType == 0) {
        _proxySetting.udpHost.clear();
        _proxySetting.udpPort = 0;
    }
    _setCacheForProxy();
    KorvSdkAdaptor::getInstance()->setMediaProxy(_proxySetting.udpHost,
                                                 QString::number(_proxySetting.udpPort));
    _restart();
}

void ProxyDialog::onSocks5OkBtnClicked()
{
    _proxySetting.socks5Type = _socks5Type;
    _proxySetting.socks5Host = ui->le_host_socks5->text();
    _proxySetting.socks5Port = ui->le_port_socks5->text().toInt();
    _proxySetting.username = ui->le_username_socks5->text();
    _proxySetting.password = ui->le_pwd_socks5->text();
    _proxySetting.authChecked = ui->cb_auth_socks5->isChecked();
    // Switching off clears the login data too, so neither the cache nor the adaptor receives the
    // name and password left in the fields.
    if (_socks5Type == 0) {
        _proxySetting.socks5Host.clear();
        _proxySetting.socks5Port = 0;
        _proxySetting.username.clear();
        _proxySetting.password.clear();
        _proxySetting.authChecked = false;
    }
    _setCacheForProxy();
    KorvSdkAdaptor::getInstance()->setSocksProxyParam(_proxySetting.socks5Host,
                                                      QString::number(_proxySetting.socks5Port),
                                                      _proxySetting.username, _proxySetting.password);
    _restart();
}

void ProxyDialog::_restart()
{
    hide();
    ZkWindowNavigator::instance()->restartClient();
}

void ProxyDialog::onSocks5TestBtnClicked()
{
    // Tests what is typed in the fields, which need not be saved yet. The call only starts the
    // test; the loading display ends when the result signal arrives.
    _progressHUD->startLoading();
    _setSocks5ButtonsEnabled(false);
    // Named arrays keep the pointers from constData() valid throughout the call below.
    const QByteArray host = ui->le_host_socks5->text().toUtf8();
    const QByteArray user = ui->le_username_socks5->text().toUtf8();
    const QByteArray password = ui->le_pwd_socks5->text().toUtf8();
    KorvSdkAdaptor::getInstance()->validateSocksProxy(host.constData(), ui->le_port_socks5->text().toInt(),
                                                      user.constData(), password.constData());
}

void ProxyDialog::_onSocksProxyValidateCompleted(const QString& errorCode)
{
    // Runs for success and failure alike, so the page becomes usable again before the result is
    // shown.
    _progressHUD->stopLoading();
    _setSocks5ButtonsEnabled(true);
    if (errorCode == QLatin1String("OK"))
        ZkToast::instance()->show(this, tr("代理连接测试成功！"), ZkToast::Info, QString());
    else
        _showProxyAlert(errorCode);
}

QString ProxyDialog::_getSocksProxyValidateErrorString(const QString& errorCode) const
{
    // Stays empty for a code that is not listed below.
    QString reason;
    if (errorCode == QLatin1String("SOCK_ERROR_NETWORK"))
        reason = tr("网络问题");
    else if (errorCode == QLatin1String("SOCK_ERROR_AUTH_METHOD"))
        reason = tr("认证方式错误");
    else if (errorCode == QLatin1String("SOCK_ERROR_USER_PASSWORD"))
        reason = tr("请检查用户名或密码是否正确");
    else if (errorCode == QLatin1String("SOCK_ERROR_SERVER_REFUSED"))
        reason = tr("服务器拒绝了请求");
    else if (errorCode == QLatin1String("SOCK_ERROR_TIMEOUT"))
        reason = tr("连接超时");
    else if (errorCode == QLatin1String("SOCK_ERROR_UNKNOWN"))
        reason = tr("未知错误");
    return tr("代理连接测试失败") + QStringLiteral(", ") + reason;
}

void ProxyDialog::_showProxyAlert(const QString& errorCode)
{
    // Created without a parent, so Qt does not delete it with this dialog. The member lets the
    // destructor do that while exec() is still running.
    if (!_proxyAlert)
        _proxyAlert = new ProxyAlert(nullptr);
    _proxyAlert->setMessage(_getSocksProxyValidateErrorString(errorCode));
    QPointer<ProxyDialog> self(this);
    // exec() runs its own event loop, so other events, including the deletion of this dialog, can
    // be handled before it returns.
    _proxyAlert->exec();
    // Fault mended: the dialog may have gone (and taken the alert with it)
    // while the alert ran; deleting the alert then would touch freed memory.
    if (!self)
        return;
    delete _proxyAlert;
    _proxyAlert = nullptr;
}

void ProxyDialog::onSocks5AuthStateChanged(bool isChecked)
{
    ui->wgt_auth_socks5->setVisible(isChecked);
    ui->btn_test_socks5_2->setVisible(!isChecked);
    // The row is 32 pixels high while btn_test_socks5_2 is shown and shrinks to 17 when the login
    // panel takes over.
    ui->wgt_auth_test_socks5->setFixedHeight(isChecked ? 17 : 32);
    ui->tab_socks5->layout()->invalidate();
    // The simulated click from loading arrives after the constructor has removed this page.
    // Without the check it would resize the window while the HTTP page is showing.
    if (ui->tabWidget->currentWidget() != ui->tab_socks5)
        return;
    if (isChecked)
        _resetExpand();
    else
        _resetMedium();
}

void ProxyDialog::onTabIndexChanged(int index)
{
    // Only the SOCKS5 page with a proxy kind needs more height. Any other page, or an index
    // without a page, gets the normal size.
    if (ui->tabWidget->widget(index) == ui->tab_socks5 && _socks5Type != 0) {
        if (ui->cb_auth_socks5->isChecked())
            _resetExpand();
        else
            _resetMedium();
    } else {
        _resetNormal();
    }
    // The list is a child of the page it was opened on, so it must not outlive a change of page.
    _closeListView();
}

// Opens the list of kinds under the field that was clicked. With no list yet, it needs sender() to
// be a BaseLineEdit, so a direct call does nothing.
void ProxyDialog::showListView()
{
    if (_pullWidget) {
        _pullWidget->setVisible(!_pullWidget->isVisible());
        return;
    }
    auto* field = qobject_cast<BaseLineEdit*>(sender());
    if (!field)
        return;
    // Kind 2 is only ever stored, never chosen from the list.
    QList<QString> items{tr("  不使用代理"), tr("  手动")};
    _pullWidget = new BasePullWidget(field->parentWidget(), &items);
    // The list shares the field's parent, so the field's coordinates apply. It reaches 2 pixels
    // past the field on each side and starts 8 below it.
    _pullWidget->move(field->x() - 2, field->y() + field->height() + 8);
    // Two rows give a height of 32 * 2 + 9 = 73.
    _pullWidget->resize(field->width() + 4, kListRowHeight * items.size() + kListChrome);
    connect(_pullWidget, &BasePullWidget::listClicked, this,
            [this, field](int row) { _onListClicked(field, row); });
    _pullWidget->show();
    _pullWidget->raise();
}

void ProxyDialog::_onListClicked(BaseLineEdit* field, int row)
{
    // The object name tells which page the list belongs to, so renaming one of these fields in the
    // form breaks its selection.
    const QString name = field->objectName();
    if (name == QLatin1String("cmd_type")) {
        // Remembered apart from _proxySetting, so closing the dialog without OK leaves the stored
        // kind unchanged.
        _httpType = row;
        onCmbTypeChanged(row);
    } else if (name == QLatin1String("le_type_udp")) {
        _udpType = row;
        onCmbTypeUDPChanged(row);
    } else if (name == QLatin1String("le_type_socks5")) {
        _socks5Type = row;
        onCmbTypeSocks5Changed(row);
    }
    field->setText(_kindText(row));
    _closeListView();
}

void ProxyDialog::_closeListView()
{
    if (!_pullWidget)
        return;
    // The list may be in the middle of reporting the press that closes it.
    _pullWidget->close();
    _pullWidget->deleteLater();
    // Cleared at once although the widget is deleted later, so the next click builds a new list
    // and does not reuse the closing one.
    _pullWidget = nullptr;
}

void ProxyDialog::mousePressEvent(QMouseEvent* event)
{
    // A press that reaches the dialog itself, outside the list, counts as dismissing the list.
    if (_pullWidget && _pullWidget->isVisible())
        _closeListView();
    FramelessDialog::mousePressEvent(event);
}

void ProxyDialog::mouseReleaseEvent(QMouseEvent* event)
{
    // Applies the fixed size of the current state again. _sizeState makes this possible without
    // looking at the tabs and boxes.
    switch (_sizeState) {
    case SizeNormal:
        _resetNormal();
        break;
    case SizeMedium:
        _resetMedium();
        break;
    case SizeExpanded:
        _resetExpand();
        break;
    }
    FramelessDialog::mouseReleaseEvent(event);
}

void ProxyDialog::_resetNormal()
{
    // Size and state are always set as a pair here and in the two methods below; setting only one
    // would make the next mouse release bring back another height.
    setFixedSize(kDialogWidth, kNormalHeight);
    _sizeState = SizeNormal;
}

void ProxyDialog::_resetMedium()
{
    setFixedSize(kDialogWidth, kMediumHeight);
    _sizeState = SizeMedium;
}

void ProxyDialog::_resetExpand()
{
    setFixedSize(kDialogWidth, kExpandedHeight);
    _sizeState = SizeExpanded;
}

void ProxyDialog::_loadProxyDefaultSetting()
{
    const int type = _proxySetting.type;
    // Taken over even when the method returns early, because OK writes _httpType back as the
    // stored type.
    _httpType = type;
    if (type >= 0 && type <= 2)
        ui->cmd_type->setText(_kindText(type));
    if (type == 0)
        return;
    ui->tabWidget->setCurrentWidget(ui->tab_proxy);
    // For kind 2 this fills in the system's current proxy, which the stored host and port then
    // replace. An error line from a failed lookup stays visible.
    onCmbTypeChanged(type);
    ui->le_host->setText(_proxySetting.host);
    ui->le_port->setText(QString::number(_proxySetting.port));
    // A stored proxy is applied when the dialog opens, not only on OK.
    _changeProxy();
}

void ProxyDialog::_loadUdpDefaultSetting()
{
    const int type = _proxySetting.udpType;
    _udpType = type;
    if (type == 0 || type == 1)
        ui->le_type_udp->setText(_kindText(type));
    if (type == 0)
        return;
    // Changing the page runs onTabIndexChanged(), so _udpType and the page's text are set first.
    ui->tabWidget->setCurrentWidget(ui->tab_udp);
    onCmbTypeUDPChanged(type);
    ui->le_host_udp->setText(_proxySetting.udpHost);
    ui->le_port_udp->setText(QString::number(_proxySetting.udpPort));
}

void ProxyDialog::_loadSocks5DefaultSetting()
{
    const int type = _proxySetting.socks5Type;
    // Must be set before the page changes, since onTabIndexChanged() reads it to choose the
    // height.
    _socks5Type = type;
    if (type == 0 || type == 1)
        ui->le_type_socks5->setText(_kindText(type));
    if (type == 0)
        return;
    ui->tabWidget->setCurrentWidget(ui->tab_socks5);
    onCmbTypeSocks5Changed(type);
    ui->le_host_socks5->setText(_proxySetting.socks5Host);
    ui->le_port_socks5->setText(QString::number(_proxySetting.socks5Port));
    // Set the box the other way and click it, so that its handler lays the
    // page out for the stored state.
    ui->cb_auth_socks5->setChecked(!_proxySetting.authChecked);
    // With a stored value of true the box is first unticked, and the click ticks it again after
    // 100 ms and calls the handler with true. The layout is therefore not final when the
    // constructor returns.
    ui->cb_auth_socks5->animateClick(kAuthClickDelayMs);
    ui->le_username_socks5->setText(_proxySetting.username);
    ui->le_pwd_socks5->setText(_proxySetting.password);
}
