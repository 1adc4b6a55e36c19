/*
 * Runs the employee and visitor sign-in pages on a form that already exists, from filling the
 * fields to sending the credentials to the SDK. The constructor dresses and connects the widgets;
 * after that, edits drive the state: a changed account is looked up in the remembered list, which
 * sets the password, and the sign-in buttons follow the contents of their fields. Both sign-in
 * handlers move the stacked widget to page 2, emit their signal and then call the SDK, whose
 * answer is not handled here. The remembered list is held by reference and stays the caller's.
 */
#include "login/LoginVelkiPages.h"

#include "login/LoginAccountItemDelegate.h"
#include "sdk/KorvSdkAdaptor.h"
#include "ui/widgets/BaseLineEdit.h"

#include "ui_LoginWindow.h"

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>

namespace {
constexpr int kVelkiLogoWidth = 115;
constexpr int kVelkiLogoHeight = 38;

// Changes just the Active colour group, with alpha 76 of 255, about 30 percent. The base palette
// is a parameter so that the new account field can start from the palette of tv_account's line
// edit.
void setVelkiPlaceholderColour(QLineEdit* edit, const QPalette& base)
{
    QPalette palette = base;
    palette.setColor(QPalette::Active, QPalette::PlaceholderText, QColor(57, 57, 70, 76));
    edit->setPalette(palette);
}

QPixmap roundedVelkiBackground(const QSize& size)
{
    const QPixmap picture =
        QPixmap(QStringLiteral(":/res/login/velkc3.png")).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap rounded(size);
    // A new QPixmap has undefined pixels and the clip below leaves the corners unpainted, so
    // without this fill they would show garbage.
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 4, 4);
    painter.setClipPath(path);
    painter.drawPixmap(0, 0, picture);
    return rounded;
}
} // namespace

// The vector behind remembered must outlive this object, since a reference to it is stored. The
// form must be set up, and tv_account must already have a line edit, because its palette is read
// here.
LoginVelkiPages::LoginVelkiPages(QWidget* window, Ui::LoginWindow* form,
                                 const QVector<QPair<QString, QString>>& remembered)
    : QObject(window)
    , m_window(window)
    , ui(form)
    , m_remembered(remembered)
{
    ui->stackedWidget->setCurrentIndex(kEmployeePage);
    ui->velki_error_label->setFixedHeight(0);
    ui->velki_login->setEnabled(false);
    ui->velki_vistor_login->setEnabled(false);
    ui->velki_pwd->setEchoMode(QLineEdit::Password);
    ui->velki_vistor_pwd->setEchoMode(QLineEdit::Password);

    // Its own line edit first, so that the list below fills the field it shows.
    auto* accountEdit = new BaseLineEdit(ui->velki_user);
    accountEdit->setStyleSheet(QStringLiteral("BaseLineEdit{font: 23 12px;}"));
    setVelkiPlaceholderColour(accountEdit, ui->tv_account->lineEdit()->palette());
    ui->velki_user->setLineEdit(accountEdit);
    // Runs before the account signals are connected, so filling the list starts neither
    // _onAccountEdited nor _onAccountChosen; it sets the first password itself.
    setVelkiAccountMessage();
    connect(ui->velki_user, &QComboBox::editTextChanged, this, &LoginVelkiPages::_onAccountEdited);
    connect(ui->velki_user, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { _onAccountChosen(ui->velki_user->itemText(index)); });
    const auto onSecretEdited = [this](const QString& text) {
        if (text.isEmpty()) {
            ui->velki_error_label->hide();
            ui->velki_error_label->setFixedHeight(0);
        }
        _updateLoginButton();
    };
    connect(ui->velki_pwd, &QLineEdit::textChanged, this, onSecretEdited);
    connect(ui->velki_damic_pwd_edit, &QLineEdit::textChanged, this, onSecretEdited);

    m_background = new QLabel(window);
    m_background->setStyleSheet(QStringLiteral("QLabel{border-radius:10px;}"));
    m_background->setScaledContents(true);
    m_background->setGeometry(QRect(QPoint(0, 0), window->size()));
    m_background->setPixmap(roundedVelkiBackground(window->size()));
    // The label is a child of the window, like the form's own widgets, so it must go to the bottom
    // or it would cover them. Its size is taken once, here.
    m_background->lower();
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, [this](int index) {
        m_background->setVisible(index == kEmployeePage);
        m_background->lower();
    });

    auto* logo = new QLabel(ui->page_velki);
    logo->setPixmap(QPixmap(QStringLiteral(":/res/login/velkc2.png")));
    logo->setFixedSize(kVelkiLogoWidth, kVelkiLogoHeight);
    logo->setScaledContents(true);
    // Centres the logo: in a window 401 wide, (401 - 115) / 2 puts it at x = 143.
    logo->move((window->width() - kVelkiLogoWidth) / 2, 6);
    ui->velki_company->setAlignment(Qt::AlignCenter);

    setVelkiPlaceholderColour(ui->velki_pwd, ui->velki_pwd->palette());
    setVelkiPlaceholderColour(ui->velki_damic_pwd_edit, ui->velki_damic_pwd_edit->palette());
    accountEdit->setPlaceholderText(tr("请输入统一身份认证账号"));
    ui->velki_damic_pwd_edit->setPlaceholderText(QStringLiteral("请输入远帆移动云(远帆通)动态口令"));
    ui->velki_damic_pwd_edit->setPaddingRight(0);

    connect(ui->velki_login_vistor, &QPushButton::clicked, this, [this] {
        ui->stackedWidget->setCurrentIndex(kVisitorPage);
        emit sigReturnPageChanged(kVisitorPage);
    });
    // Clearing filled fields runs onVelkiVistorInfoChanged, which hides the error and disables the
    // visitor button again.
    connect(ui->velki_vistor_back, &QPushButton::clicked, this, [this] {
        ui->stackedWidget->setCurrentIndex(kEmployeePage);
        emit sigReturnPageChanged(kEmployeePage);
        ui->velki_vistor_user->clear();
        ui->velki_vistor_pwd->clear();
    });
    connect(ui->velki_login, &QPushButton::clicked, this, &LoginVelkiPages::_onEmployeeSignIn);
    connect(ui->velki_vistor_login, &QPushButton::clicked, this, &LoginVelkiPages::_onVisitorSignIn);
    connect(ui->velki_vistor_user, &QLineEdit::textChanged, this, &LoginVelkiPages::onVelkiVistorInfoChanged);
    connect(ui->velki_vistor_pwd, &QLineEdit::textChanged, this, &LoginVelkiPages::onVelkiVistorInfoChanged);
}

void LoginVelkiPages::setVelkiAccountMessage()
{
    auto* model = new QStandardItemModel(ui->velki_user);
    for (const QPair<QString, QString>& pair : m_remembered)
        model->appendRow(new QStandardItem(pair.first));
    auto* delegate = new LoginAccountItemDelegate(ui->velki_user);
    // The account text is read before removeRow, after which the index would name another row or
    // none. m_remembered is not changed here; the signal leaves that to its receiver.
    connect(delegate, &LoginAccountItemDelegate::removeItem, this, [this, model](int index) {
        const QString account = model->index(index, 0).data(Qt::DisplayRole).toString();
        model->removeRow(index);
        ui->velki_user->hidePopup();
        emit sigForgetAccount(account);
    });
    ui->velki_user->setView(new QListView(ui->velki_user));
    ui->velki_user->setItemDelegate(delegate);
    ui->velki_user->setModel(model);
    if (m_remembered.isEmpty())
        return;
    ui->velki_user->setCurrentIndex(0);
    ui->velki_pwd->setText(m_remembered.first().second.trimmed());
}

// Exact, case-sensitive match; the first hit wins. The pointer leads into the caller's vector and
// holds only until that vector changes, so use it at once and do not store it.
const QPair<QString, QString>* LoginVelkiPages::_findRemembered(const QString& account) const
{
    for (const QPair<QString, QString>& pair : m_remembered) {
        if (pair.first == account)
            return &pair;
    }
    return nullptr;
}

void LoginVelkiPages::_onAccountEdited(const QString& account)
{
    // Another account's password is never offered for this one.
    const QPair<QString, QString>* remembered = account.isEmpty() ? nullptr : _findRemembered(account);
    // With "anna" remembered, typing "ann" finds nothing and clears the password; the last "a"
    // brings the stored one back. A password typed by hand is dropped in the same way when the
    // account is edited after it.
    ui->velki_pwd->setText(remembered ? remembered->second : QString());
    // With nothing remembered, a new account is remembered with its password.
    if (m_remembered.isEmpty())
        ui->velki_checkbox->setChecked(true);
    _updateLoginButton();
}

void LoginVelkiPages::_onAccountChosen(const QString& account)
{
    if (const QPair<QString, QString>* remembered = _findRemembered(account)) {
        ui->velki_pwd->setText(remembered->second);
        ui->velki_error_label->hide();
        ui->velki_error_label->setFixedHeight(0);
    }
    if (!ui->velki_pwd->text().isEmpty())
        ui->velki_checkbox->setChecked(true);
}

void LoginVelkiPages::_updateLoginButton()
{
    ui->velki_login->setEnabled(!ui->velki_user->currentText().isEmpty() && !ui->velki_pwd->text().isEmpty()
                                && !ui->velki_damic_pwd_edit->text().isEmpty());
}

// The error stays up in one state only: user filled and password empty. The first character of a
// new password, or an emptied user field, takes it away.
void LoginVelkiPages::onVelkiVistorInfoChanged()
{
    const bool user = !ui->velki_vistor_user->text().isEmpty();
    const bool password = !ui->velki_vistor_pwd->text().isEmpty();
    if (!user || password)
        ui->velki_vistor_error_label->hide();
    ui->velki_vistor_login->setEnabled(user && password);
}

void LoginVelkiPages::_onEmployeeSignIn()
{
    ui->stackedWidget->setCurrentIndex(2);
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->clearCallHestoryList();
    sdk->reUserInfo();
    // Remembered as typed; sent without the blanks around them.
    emit sigEmployeeSignInStarted(ui->velki_user->currentText(), ui->velki_pwd->text());
    // The signal above goes out first, so a directly connected receiver has the account and
    // password before the SDK is asked.
    sdk->loginVelkiAccount(ui->velki_user->currentText().trimmed(), ui->velki_pwd->text().trimmed(),
                           ui->velki_damic_pwd_edit->text().trimmed(), QStringLiteral("false"));
}

void LoginVelkiPages::_onVisitorSignIn()
{
    ui->stackedWidget->setCurrentIndex(2);
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    sdk->clearCallHestoryList();
    sdk->reUserInfo();
    emit sigVisitorSignInStarted();
    sdk->loginVelkiVistor(ui->velki_vistor_user->text().trimmed(), ui->velki_vistor_pwd->text().trimmed(),
                          QStringLiteral("false"));
}
