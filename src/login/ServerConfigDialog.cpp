/*
 * Lets the user set the server name and its HTTP and HTTPS ports. The fields start with the
 * configured values; OK checks them, while the default button fills in the built-in ones, and both
 * then store through the same method, which signals the change and closes the dialog. Closing or
 * cancelling stores nothing.
 */
#include "login/ServerConfigDialog.h"

#include "app/UIConfig.h"
#include "app/ZkApp.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/framework/ButtonHoverWatcher.h"
#include "ui_ServerConfigDialog.h"

#include <QRegularExpression>

// The dialog's style sheet sits in a resource file of its own, which a static
// library only keeps when something registers it.
static void initServerConfigResources()
{
    // Q_INIT_RESOURCE does not work inside a namespace, so this function stands outside the
    // unnamed one below.
    Q_INIT_RESOURCE(serverconfig);
}

namespace {
const char kServerConfigStyleSheet[] = ":/stylesheet/style_serverconfig.qss";
const char kRowHoverStyle[] = "#%1{border:1px solid rgba(56,118,255,1);}";
const char kRowNormalStyle[] = "#%1{border:1px solid rgba(216,216,216,1);}";
} // namespace

ServerConfigDialog::ServerConfigDialog(QWidget* parent)
    : FramelessDialog(parent, true, false)
    , ui(new Ui::ServerConfigDialog)
{
    // A static initializer runs once, so opening the dialog again does not register the resource
    // again.
    static const bool resourcesLoaded = (initServerConfigResources(), true);
    Q_UNUSED(resourcesLoaded)

    ui->setupUi(this);
    ui->error_label->setText(tr(" "));

    setStyleSheet(readStyleSheet(QString::fromLatin1(kServerConfigStyleSheet)));
    setWindowTitle(tr("设置服务器"));
    setTitleBar(ui->title);
    connect(ui->bt_close, &QPushButton::clicked, this, &QDialog::close);

    initServer();

    _watchRowHover(ui->widget_2);
    _watchRowHover(ui->widget_4);
    _watchRowHover(ui->widget_5);
}

ServerConfigDialog::~ServerConfigDialog()
{
    delete ui;
}

void ServerConfigDialog::initServer()
{
    UIConfig* config = UIConfig::getInstance();
    ui->serverNameEntryLogin->setText(config->getServerFromDB());
    // A name held by the configuration takes precedence over the one from the database, which
    // stays as the fallback.
    if (!config->serverName().isEmpty())
        ui->serverNameEntryLogin->setText(config->serverName());
    ui->httpPortEntryLogin->setText(config->httpPort());
    ui->httpsPortEntryLogin->setText(config->httpsPort());

    connect(ui->generalSetServerOKButton, &QPushButton::clicked, this, &ServerConfigDialog::onOKButtonClicked);
    connect(ui->generalSetServerDefaultButton, &QPushButton::clicked, this,
            &ServerConfigDialog::onDefaultButtonClicked);
    connect(ui->generalSetServerCancelButton, &QPushButton::clicked, this, &QDialog::close);
}

void ServerConfigDialog::onOKButtonClicked()
{
    const QString serverName = ui->serverNameEntryLogin->text();
    const QString httpPort = ui->httpPortEntryLogin->text();
    const QString httpsPort = ui->httpsPortEntryLogin->text();
    static const QRegularExpression hostPattern(QStringLiteral(
        "^(?=^.{3,255}$)[a-zA-Z0-9][-a-zA-Z0-9]{0,62}(\\.[a-zA-Z0-9][-a-zA-Z0-9]{0,62})+$"));
    if (!hostPattern.match(serverName).hasMatch()) {
        _showError(tr("服务器地址输入非法，请输入有效的地址或IP"));
        return;
    }
    if (httpPort.isEmpty() || httpsPort.isEmpty()) {
        _showError(tr("端口号输入错误"));
        return;
    }
    _apply(serverName, httpPort, httpsPort);
}

// Takes effect at once, without a press on OK; the fields are filled so that they agree with what
// is stored.
void ServerConfigDialog::onDefaultButtonClicked()
{
    const QString serverName = UIConfig::defaultServerName();
    const QString httpPort = UIConfig::defaultHttpPort();
    const QString httpsPort = UIConfig::defaultHttpsPort();
    ui->serverNameEntryLogin->setText(serverName);
    ui->httpPortEntryLogin->setText(httpPort);
    ui->httpsPortEntryLogin->setText(httpsPort);
    _apply(serverName, httpPort, httpsPort);
}

void ServerConfigDialog::_apply(const QString& serverName, const QString& httpPort, const QString& httpsPort)
{
    UIConfig* config = UIConfig::getInstance();
    config->setServerName(serverName);
    config->setHttpPort(httpPort);
    config->setHttpsPort(httpsPort);
    // Follows the three setters, so that the update finds the new values in place; the signal
    // comes last, so its listeners see them too.
    config->updateRestServer();
    emit sigOKButtonClicked();
    close();
}

void ServerConfigDialog::_watchRowHover(QWidget* row)
{
    const QString name = row->objectName();
    // The rule is tied to the row's object name, as in "#widget_2{...}", because a style sheet set
    // on a widget also reaches its children, which would otherwise get the border too. The row
    // therefore needs a name.
    const QString hoverStyle = QString::fromLatin1(kRowHoverStyle).arg(name);
    const QString normalStyle = QString::fromLatin1(kRowNormalStyle).arg(name);
    auto* watcher = new ButtonHoverWatcher(
        row, [row, hoverStyle]() { row->setStyleSheet(hoverStyle); },
        [row, normalStyle]() { row->setStyleSheet(normalStyle); });
    row->installEventFilter(watcher);
}

void ServerConfigDialog::_showError(const QString& text)
{
    ui->error_label->setText(text);
}

void ServerConfigDialog::execForCompanionWindow()
{
    auto* dialog = new ServerConfigDialog(nullptr);
    // The direct connection runs the call inside the emit in _apply, after the new server name is
    // stored and before the dialog closes. Leaving the dialog without applying emits nothing, so
    // no call is made.
    connect(
        dialog, &ServerConfigDialog::sigOKButtonClicked, dialog,
        [] {
            if (ZkApp::isPrivate())
                KorvSdkAdaptor::getInstance()->getAuthSync(UIConfig::getInstance()->serverName());
        },
        Qt::DirectConnection);
    dialog->exec();
    delete dialog;
}
