/*
 * Builds the generated login form on a plain QWidget, without the login window's own code, and
 * checks what other code depends on: names, page order, texts, limits, widget classes and images.
 * Every test and data row gets a fresh form from init() and loses it in cleanup(), so nothing a
 * test types or clicks carries over. Most checks find a widget by its object name and read it
 * through Qt's property or meta-object system. The style sheet and image tests load the login
 * resources first, and the former catches Qt's warnings through a temporary message handler.
 */
#include "login/LoginResources.h"
#include "ui/framework/ImageButton.h"
#include "ui/widgets/BaseLineEdit.h"
#include "ui_LoginWindow.h"

#include <QLabel>
#include <QRegularExpression>
#include <QtTest>

// The login window's form: its object names, page indices, texts and limits
// are what the window's code and its style sheet select by.
class TestLoginForm : public QObject
{
    Q_OBJECT

private slots:
    // Run around every data row as well as every plain test, so each row of the long tables works
    // on a newly built form.
    void init();
    void cleanup();

    void windowSizeAndTitle();
    void outerPagesInOrder();
    void innerTabsInOrder();
    void startsOnVisitorPageAndCodeTab();
    void everyNamedWidgetExists_data();
    void everyNamedWidgetExists();
    void textsAndPlaceholders_data();
    void textsAndPlaceholders();
    void velkiCompanyEndsWithSupportNumber();
    void passwordFieldHidesInput();
    void applicationFieldsCapInput_data();
    void applicationFieldsCapInput();
    void tabButtonsExcludeEachOther();
    void initialStates();
    void promotedWidgetsHaveTheirClasses_data();
    void promotedWidgetsHaveTheirClasses();
    void styleSheetParsesCleanly();
    void everyReferencedImageIsEmbedded_data();
    void everyReferencedImageIsEmbedded();

private:
    template <typename T>
    T* child(const char* name) const
    {
        return m_window->findChild<T*>(QString::fromLatin1(name));
    }

    // Set only while a test runs. Qt Test calls the _data slots before init(), so those must not
    // touch the form; they work from literals and resources alone.
    QWidget* m_window = nullptr;
    // Only holds pointers to the widgets. The widgets themselves belong to m_window, so deleting
    // this frees none of them.
    Ui_LoginWindow* m_ui = nullptr;
};

namespace {

// At file scope because a Qt message handler is a plain function and cannot be handed an object to
// collect into.
QStringList g_warnings;

// While installed it takes the place of the test's own logging, so messages are kept here and not
// printed. The test that uses it prints them itself when it fails.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug and info output says nothing about the style sheet and is dropped.
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_warnings << message;
}

// A file that cannot be opened gives a null string and no error, just as an empty file gives an
// empty one. Callers have to check the result, or they would go on with no text at all.
QString readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Decoded as UTF-8, so that text outside ASCII survives.
    return QString::fromUtf8(file.readAll());
}

} // namespace

void TestLoginForm::init()
{
    m_window = new QWidget;
    m_ui = new Ui_LoginWindow;
    // Creates all widgets as descendants of m_window and sets the window's own name, title and
    // size limits on it.
    m_ui->setupUi(m_window);
}

// The pointers are cleared so that nothing can reach the deleted form between two tests. Deleting
// the window also deletes every widget in it.
void TestLoginForm::cleanup()
{
    delete m_ui;
    m_ui = nullptr;
    delete m_window;
    m_window = nullptr;
}

void TestLoginForm::windowSizeAndTitle()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("LoginWindow"));
    QCOMPARE(m_window->minimumSize(), QSize(320, 40));
    // QWIDGETSIZE_MAX is Qt's value for no limit, so the width may grow freely while the height
    // stops at 440.
    QCOMPARE(m_window->maximumSize(), QSize(QWIDGETSIZE_MAX, 440));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(m_ui->trueWidget->minimumSize(), QSize(320, 420));
    QCOMPARE(m_ui->trueWidget->maximumSize(), QSize(320, 600));
    QCOMPARE(m_ui->widget_5->maximumHeight(), 30);
}

// The position in this list is the page index. Code that switches pages by number would open the
// wrong page if one were inserted or moved, even though all the names still existed.
void TestLoginForm::outerPagesInOrder()
{
    const QStringList pages = {
        "page_3", "page_9", "page_10", "page_forgrtCode_1", "page_forgetCode_2",
        "page_register_1", "page_register_2", "page_register_3",
        "page_twoStepVerify_Pwd", "page_twoStepVerify_Captcha", "page_setupPersonalInfo",
        "page_velki", "page", "page_qmb_visitor", "page_qmb_visitor_apply",
    };
    // Compared before the loop: it catches an extra page at the end, which the loop would not see,
    // and a missing one, for which widget(i) would return null.
    QCOMPARE(m_ui->stackedWidget->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(m_ui->stackedWidget->widget(i)->objectName(), pages.at(i));

    // Each page holds the widgets the window reaches it by.
    QCOMPARE(m_ui->stackedWidget->indexOf(m_ui->account_verify_stackw->parentWidget()), 0);
    // isAncestorOf() accepts any depth, so the layout inside a page may change freely; only moving
    // the widget to another page fails.
    QVERIFY(m_ui->page_9->isAncestorOf(m_ui->bt_join_meeting_2));
    QVERIFY(m_ui->page_10->isAncestorOf(m_ui->label_loging));
    QVERIFY(m_ui->page->isAncestorOf(m_ui->velki_vistor_login));
    QVERIFY(m_ui->page_qmb_visitor->isAncestorOf(m_ui->qmb_vistor_login));
    QVERIFY(m_ui->page_qmb_visitor_apply->isAncestorOf(m_ui->qmb_vistor_login_2));
}

// Index 0 is the account and password tab, index 1 the code tab. The sample widgets make sure that
// the contents did not change places while the page names stayed.
void TestLoginForm::innerTabsInOrder()
{
    QCOMPARE(m_ui->account_verify_stackw->count(), 2);
    QCOMPARE(m_ui->account_verify_stackw->widget(0), m_ui->page_account);
    QCOMPARE(m_ui->account_verify_stackw->widget(1), m_ui->page_verify);
    QVERIFY(m_ui->page_account->isAncestorOf(m_ui->tv_password));
    QVERIFY(m_ui->page_account->isAncestorOf(m_ui->bt_quickModifyHost));
    QVERIFY(m_ui->page_verify->isAncestorOf(m_ui->le_phone));
    QVERIFY(m_ui->page_verify->isAncestorOf(m_ui->le_verify));
}

void TestLoginForm::startsOnVisitorPageAndCodeTab()
{
    // In the order checked by outerPagesInOrder(), 13 is page_qmb_visitor. Index 1 of the inner
    // stack is page_verify. Both are the state the form itself is saved with, before any window
    // code picks a page.
    QCOMPARE(m_ui->stackedWidget->currentIndex(), 13);
    QCOMPARE(m_ui->account_verify_stackw->currentIndex(), 1);
}

// One row per name, so a single run reports every missing widget and does not stop at the first.
void TestLoginForm::everyNamedWidgetExists_data()
{
    QTest::addColumn<QString>("name");
    const char* const names[] = {
        // title row and page 0
        "widget_5", "lb_left_top_corner", "bt_more", "bt_minimize", "bt_close", "verticalLayout_4",
        "bt_account_login", "bt_verify_login", "tv_account", "tv_password", "bt_forgetCode", "widget_19",
        "tv_domain", "bt_quickModifyHost", "label_login_error", "cb_remember_password", "cb_auto_login",
        "le_custom_name", "Widget_VerigyCode_login", "le_select_countryCode", "login_linelabel", "le_phone",
        "le_verify", "lb_verify_error", "bt_login", "bt_register", "cb_agree_policy", "bt_qmb_visitor",
        "wgt_privacy", "lb_personal_policy", "widget_24", "lb_ipv61", "widget_7", "bt_other_login",
        "line_label", "bt_join_meeting", "widget_log_title", "widget_8", "widget_2", "widget_4",
        "widget_28", "lb_agree_policy", "lb_ipv6",
        // page 1
        "lb_join", "tv_meeting_number", "tv_display_name", "lb_joinmeeting_error", "cb_camera", "cb_mic",
        "qmb_visitor_spacer", "bt_join_meeting_2", "bt_qmb_logout", "widget", "bt_back", "join_resgister_btn",
        // pages 3 and 4
        "label_findCode", "widget_11", "le_countryCode", "bt_verticalline", "le_countryName", "phoneNum",
        "label_phoneNum", "widget_emailFindCode", "bt_emailFindCode", "bt_back_2", "bt_next",
        "brand_logo", "brand_logo_2", "label_findCode_2", "label_notice", "widget_9", "widget_10",
        "lineEdit_verificationCode", "bt_resend", "lineEdit_newCode", "bt_eye", "label_NewPasswordErr",
        "bt_back_3", "bt_finish",
        // pages 5 to 7
        "logo_regis_widget", "lb_register1_register", "widget_12", "le_register1_countrycode",
        "bt_register1_spacer", "le_register1_countryname", "le_register1_phonenum", "label_register1_info",
        "checkBox", "lb_register1_1", "bt_register1_back", "bt_register1_next",
        "logo_regis_widget1", "lb_register2_register", "lb_register2_notice", "widget_14",
        "le_register2_verificationcode", "bt_register2_resend", "lb_register2__warning", "bt_register2_back",
        "bt_register2_next", "lb_register3_zklogo", "lb_register3_register", "le_register3_name",
        "password_input", "le_register3_code", "code_switch", "le_register3_email", "bt_register3_warning",
        "bt_register3_back", "bt_register3_finish",
        // pages 8 to 10
        "lb_tsvp_title", "wgt_tsvp_account", "le_tsvp_countryCode", "bt_tsvp_line", "le_tsvp_account",
        "wgt_tsvp_pwd", "le_tsvp_pwd", "bt_tsvp_forgetPwd", "lb_tsvp_error", "bt_tsvp_login", "lb_tsvp_tips",
        "bt_tsvp_back", "lb_tsvc_title", "wgt_tsvc_account", "le_tsvc_countryCode", "bt_tsvc_line",
        "le_tsvc_account", "wgt_tsvc_captcha", "lb_tsvc_captcha", "bt_tsvc_line_2", "le_tsvc_captcha",
        "bt_tsvc_getCaptcha", "lb_tsvc_error", "bt_tsvc_login", "lb_tsvc_tips", "bt_tsvc_back",
        "lb_setupPersonalInfo_title", "lineEdit_setupPersonalInfo_name", "setupPersonalInfo_pwd",
        "lineEdit__setupPersonalInfo_pwd", "codetransform", "lb_setupPersonalInfo_error",
        "pushButton_setupPersonalInfo_ok", "checkBox_2", "lb_setupPersonalInfo_policy",
        "button_setupPersonalInfo_back",
        // pages 11 and 12
        "velki_user", "velki_pwd", "widget_27", "velki_damic_pwd", "velki_line_label", "velki_damic_pwd_edit",
        "velki_error_label", "velki_checkbox", "velki_login", "velki_login_vistor", "velki_company",
        "velki_vistor_back", "velki_vistor_title", "velki_vistor_user", "velki_vistor_pwd",
        "velki_vistor_error_label", "velki_vistor_login",
        // pages 13 and 14
        "qmb_vistor_back", "qmb_vistor_title", "qmb_vistor_user", "widget_qmb_visitor_pwd", "qmb_vistor_pwd",
        "bt_qmb_visitor_pwd", "qmb_vistor_error_label", "qmb_vistor_login", "bt_apply_visitor_account",
        "cb_agree_policy_2", "lb_agree_policy_2", "lb_personal_policy_2", "lb_ipv6_2", "lb_ipv61_2",
        "qmb_vistor_back_2", "qmb_vistor_title_2", "lb_qmb_time", "lb_qmb_time_err", "le_qmb_name",
        "le_qmb_company", "le_qmb_phone", "widget_qmb_visitor_pwd_2", "qmb_vistor_pwd_2",
        "bt_qmb_visitor_pwd_2", "le_qmb_reason", "widget_err_des", "qmb_vistor_error_label_2",
        "qmb_vistor_login_2",
    };
    // The widget's name is the row's name too, so a failure in the log says at once which one is
    // concerned.
    for (const char* name : names)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestLoginForm::everyNamedWidgetExists()
{
    QFETCH(QString, name);
    // Looks for QObject and not QWidget, so that a layout can be found as well. Exactly one match
    // is required: none means the name is gone, and with two a lookup by name could return the
    // wrong one.
    const QList<QObject*> found = m_window->findChildren<QObject*>(name);
    QCOMPARE(found.size(), 1);
}

void TestLoginForm::textsAndPlaceholders_data()
{
    QTest::addColumn<QString>("name");
    // Kept as bytes because QObject::property() takes a C string; the test can pass it on without
    // converting it.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("expected");

    // Names and properties are plain ASCII, but the expected text is Chinese in UTF-8, which
    // fromLatin1() would garble. Hence the different conversion for the third value.
    auto row = [](const char* name, const char* property, const char* expected) {
        // Builds a row name such as bt_login.text, which stays distinct even if one widget is
        // checked for two properties.
        QTest::addRow("%s.%s", name, property)
            << QString::fromLatin1(name) << QByteArray(property) << QString::fromUtf8(expected);
    };
    row("bt_account_login", "text", "账号密码登录");
    row("bt_verify_login", "text", "手机验证码登录");
    row("bt_forgetCode", "text", "忘记了？");
    row("bt_quickModifyHost", "text", "确定");
    row("label_login_error", "text", "账户或密码错误，或超时");
    row("cb_remember_password", "text", "记住密码");
    row("cb_auto_login", "text", "自动登录");
    row("le_phone", "placeholderText", "请输入您的手机号");
    row("le_verify", "placeholderText", "请输入验证码");
    row("lb_verify_error", "text", "验证码错误");
    row("bt_login", "text", "登录");
    row("bt_register", "text", "注册");
    row("bt_qmb_visitor", "text", "访客登录");
    row("lb_agree_policy", "text", "我已阅读并同意");
    row("lb_personal_policy", "text", "《个人隐私政策》");
    row("lb_ipv6", "text", "已支持");
    row("lb_ipv61", "text", "IPv6");
    row("bt_other_login", "text", "其他账号登录");
    // The space at the end of this text, like those at the start of some below, belongs to the
    // form's text. The comparison is exact, so trimming it on one side only makes the row fail.
    row("bt_join_meeting", "text", "加入会议 ");
    row("lb_join", "text", " 加入会议");
    row("tv_meeting_number", "placeholderText", "输入终端号/云会议号");
    row("tv_display_name", "placeholderText", "会议中显示的名字");
    row("cb_camera", "text", "入会时关闭摄像头");
    row("cb_mic", "text", "入会时静音");
    row("bt_join_meeting_2", "text", " 加入会议");
    row("bt_qmb_logout", "text", "退出登录");
    row("bt_back", "text", "返回");
    row("join_resgister_btn", "text", "注册账号");
    row("label_loging", "text", "登录中.....");
    row("label_findCode", "text", "手机号找回密码");
    row("bt_emailFindCode", "text", "邮箱找回密码");
    row("bt_next", "text", "下一步");
    row("label_findCode_2", "text", "找回密码");
    row("bt_finish", "text", "下一步");
    row("lb_register1_register", "text", "注册账号");
    row("bt_register3_finish", "text", "完成");
    row("lb_tsvp_title", "text", "双重验证");
    row("le_tsvp_countryCode", "text", "+86");
    row("bt_tsvp_forgetPwd", "text", "忘记密码");
    row("lb_tsvp_error", "text", "如果忘记密码请点击“忘记了”找回密码");
    row("lb_tsvp_tips", "text", "管理员提高了密码的安全强度，输入密码后，才能登录");
    row("le_tsvc_countryCode", "text", "+86");
    row("lb_tsvc_captcha", "text", "验证码");
    row("bt_tsvc_getCaptcha", "text", "获取验证码");
    row("lb_tsvc_error", "text", "验证码无效");
    row("lb_tsvc_tips", "text", "管理员提高了密码的安全强度，输入手机验证，才能登录");
    row("lb_setupPersonalInfo_title", "text", "设置个人信息");
    row("pushButton_setupPersonalInfo_ok", "text", "完成");
    row("velki_pwd", "placeholderText", "请输入统一身份认证密码");
    row("velki_damic_pwd", "text", "动态口令");
    row("velki_checkbox", "text", "记住密码");
    row("velki_login", "text", "登录");
    row("velki_login_vistor", "text", "访客登录");
    row("velki_vistor_title", "text", "访客登录");
    row("velki_vistor_user", "placeholderText", "账号");
    row("velki_vistor_pwd", "placeholderText", "密码");
    row("qmb_vistor_back", "text", "返回");
    row("qmb_vistor_title", "text", "访客登录");
    row("qmb_vistor_user", "placeholderText", "请输入您的手机号");
    row("qmb_vistor_pwd", "placeholderText", "请输入验证码");
    row("bt_qmb_visitor_pwd", "text", "发送验证码");
    row("qmb_vistor_login", "text", "登录");
    row("bt_apply_visitor_account", "text", "申请访客账号");
    row("lb_agree_policy_2", "text", "我已阅读并同意");
    row("lb_personal_policy_2", "text", "《个人隐私政策》");
    row("lb_ipv6_2", "text", "已支持");
    row("lb_ipv61_2", "text", "IPv6");
    row("qmb_vistor_back_2", "text", "返回");
    row("qmb_vistor_title_2", "text", "申请访客账号");
    row("lb_qmb_time", "text", "有效时长：10天0小时");
    row("lb_qmb_time_err", "text", "有效时长获取失败，您可继续申请或稍后再试");
    row("le_qmb_name", "placeholderText", "请输入您的真实姓名");
    row("le_qmb_company", "placeholderText", "请输入您的公司名称");
    row("le_qmb_phone", "placeholderText", "请输入您的手机号");
    row("qmb_vistor_pwd_2", "placeholderText", "请输入验证码");
    row("bt_qmb_visitor_pwd_2", "text", "发送验证码");
    row("le_qmb_reason", "placeholderText", "请填写申请理由，100字以内");
    row("qmb_vistor_login_2", "text", "提交申请");
}

void TestLoginForm::textsAndPlaceholders()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, property);
    QFETCH(QString, expected);
    QObject* object = m_window->findChild<QObject*>(name);
    // Stops here when the name is not found; the next line would otherwise use a null pointer.
    QVERIFY(object);
    // An unknown property gives an invalid value that turns into an empty string. No row expects
    // an empty text, so a mistyped property name fails and cannot pass by accident.
    QCOMPARE(object->property(property.constData()).toString(), expected);
}

void TestLoginForm::velkiCompanyEndsWithSupportNumber()
{
    auto* label = m_window->findChild<QLabel*>(QStringLiteral("velki_company"));
    QVERIFY(label);
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    // Has to come before lines.at(1), which must not be read when the label has only one line.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("远帆能源集团有限公司信息技术中心出品"));
    // Wants the caption, then a digit, then at least one more digit or hyphen up to the end of the
    // line. The caption alone, a space or a placeholder word fails, while the number itself is
    // left open, so changing it does not break the test.
    QVERIFY2(QRegularExpression(QStringLiteral("^技术支持电话：[0-9][0-9-]+$")).match(lines.at(1)).hasMatch(),
             qPrintable(lines.at(1)));
}

void TestLoginForm::passwordFieldHidesInput()
{
    QCOMPARE(m_ui->tv_password->echoMode(), QLineEdit::Password);
    QCOMPARE(m_ui->tv_password->minimumSize(), QSize(201, 32));
    // With the minimum height of 32 above, this fixes the height; only the width can still grow.
    QCOMPARE(m_ui->tv_password->maximumHeight(), 32);
}

void TestLoginForm::applicationFieldsCapInput_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxLength");
    // Qt Test turns a plain literal streamed into a row into a QString, so it fits the column
    // declared as such.
    QTest::newRow("name") << "le_qmb_name" << 40;
    QTest::newRow("company") << "le_qmb_company" << 50;
    QTest::newRow("phone") << "le_qmb_phone" << 11;
    QTest::newRow("code") << "qmb_vistor_pwd_2" << 6;
    // The same limit that the field's placeholder promises the user, 100 characters; the two have
    // to be changed together.
    QTest::newRow("reason") << "le_qmb_reason" << 100;
}

void TestLoginForm::applicationFieldsCapInput()
{
    QFETCH(QString, name);
    QFETCH(int, maxLength);
    // Asks for QLineEdit, although these fields are of the derived class BaseLineEdit; findChild()
    // also matches derived classes.
    auto* edit = m_window->findChild<QLineEdit*>(name);
    QVERIFY(edit);
    QCOMPARE(edit->maxLength(), maxLength);

    // Types five characters too many through key events, as a user would. For the phone field 16
    // sevens are typed and 11 must remain. A digit is used because it is also plausible input for
    // the phone and code fields.
    QTest::keyClicks(edit, QString(maxLength + 5, QLatin1Char('7')));
    QCOMPARE(edit->text(), QString(maxLength, QLatin1Char('7')));
}

void TestLoginForm::tabButtonsExcludeEachOther()
{
    // The account button starts checked although the inner stack starts on the code tab, as
    // startsOnVisitorPageAndCodeTab() shows. In the bare form the buttons' state says nothing
    // about the tab on display.
    QVERIFY(m_ui->bt_account_login->isChecked());
    QVERIFY(!m_ui->bt_verify_login->isChecked());
    QCOMPARE(m_ui->bt_account_login->focusPolicy(), Qt::NoFocus);
    QCOMPARE(m_ui->bt_account_login->size(), QSize(110, 38));

    // click() works on a window that was never shown, so the test needs no event loop or exposed
    // window.
    m_ui->bt_verify_login->click();
    QVERIFY(m_ui->bt_verify_login->isChecked());
    QVERIFY(!m_ui->bt_account_login->isChecked());

    // Clicking the checked tab keeps it checked.
    m_ui->bt_verify_login->click();
    QVERIFY(m_ui->bt_verify_login->isChecked());
    QVERIFY(!m_ui->bt_account_login->isChecked());
}

void TestLoginForm::initialStates()
{
    QVERIFY(!m_ui->cb_agree_policy->isChecked());
    QVERIFY(!m_ui->cb_agree_policy_2->isChecked());
    QVERIFY(m_ui->le_register1_countrycode->isReadOnly());
    QVERIFY(m_ui->le_register1_countryname->isReadOnly());
    // Needed for typing an account that is not among the entries; the code sign-in tests fill it
    // through its edit text.
    QVERIFY(m_ui->tv_account->isEditable());
    QCOMPARE(m_ui->tv_account->maxVisibleItems(), 5);
    // With duplicates off, text a user enters is not added again when the list already holds it.
    QVERIFY(!m_ui->tv_account->duplicatesEnabled());
    QVERIFY(m_ui->velki_user->isEditable());
    QVERIFY(m_ui->lb_register1_1->openExternalLinks());
    QVERIFY(m_ui->lb_setupPersonalInfo_policy->openExternalLinks());
    QVERIFY(m_ui->code_switch->isCheckable());
    QVERIFY(!m_ui->code_switch->isChecked());
    QVERIFY(!m_ui->codetransform->isChecked());

    // setupUi leaves every widget enabled; the window decides what to show.
    const QList<QWidget*> all = m_window->findChildren<QWidget*>();
    // isEnabled() is also false when a parent is disabled, so one disabled container would be
    // reported through the widgets inside it as well.
    for (QWidget* w : all)
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    for (QWidget* w : all) {
        // Pages behind the current one and the inner parts of Qt's and our own
        // widgets (combo pop-ups, scroll bars, action buttons) are their owners' business.
        const QString name = w->objectName();
        // Skips separate windows such as combo pop-ups, pages of a stack, which the stack hides
        // while another is current, unnamed widgets, Qt's own qt_ parts and whatever sits directly
        // in a BaseLineEdit. Without these exceptions the check would fail on widgets that are
        // rightly hidden.
        if (w->isWindow() || qobject_cast<QStackedWidget*>(w->parentWidget()) || name.isEmpty()
            || name.startsWith(QLatin1String("qt_")) || qobject_cast<BaseLineEdit*>(w->parentWidget()))
            continue;
        // Asks isHidden() and not isVisible(): the window is never shown here, so isVisible()
        // would be false for every widget, while isHidden() tells whether this one was hidden
        // itself.
        QVERIFY2(!w->isHidden(), qPrintable(w->objectName()));
    }
}

// The class decides which methods a widget has and which style rules match it. The prefix of a
// name is no guide: bt_resend is a QToolButton, bt_eye an ImageButton and bt_register3_warning a
// QLabel.
void TestLoginForm::promotedWidgetsHaveTheirClasses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    const char* const lineEdits[] = {
        "tv_password", "tv_domain", "le_select_countryCode", "le_phone", "tv_meeting_number", "tv_display_name",
        "le_countryCode", "le_countryName", "phoneNum", "lineEdit_verificationCode", "lineEdit_newCode",
        "le_register1_countrycode", "le_register1_countryname", "le_register1_phonenum",
        "le_register2_verificationcode", "le_register3_name", "le_register3_code", "le_register3_email",
        "lineEdit__setupPersonalInfo_pwd", "velki_pwd", "velki_damic_pwd_edit", "velki_vistor_user",
        "velki_vistor_pwd", "qmb_vistor_user", "qmb_vistor_pwd", "le_qmb_name", "le_qmb_company",
        "le_qmb_phone", "qmb_vistor_pwd_2", "le_qmb_reason",
    };
    for (const char* name : lineEdits)
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("BaseLineEdit");
    for (const char* name : {"bt_more", "bt_minimize", "bt_close", "bt_eye"})
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("ImageButton");
    // These stay plain QLineEdit although their neighbours are promoted: le_phone is a
    // BaseLineEdit, le_verify beside it is not.
    for (const char* name : {"le_custom_name", "le_verify", "le_tsvp_countryCode", "le_tsvp_account", "le_tsvp_pwd",
                             "le_tsvc_countryCode", "le_tsvc_account", "le_tsvc_captcha",
                             "lineEdit_setupPersonalInfo_name"})
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QLineEdit");
    for (const char* name : {"bt_forgetCode", "bt_quickModifyHost", "bt_resend", "bt_tsvp_forgetPwd",
                             "bt_tsvc_getCaptcha"})
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QToolButton");
    for (const char* name : {"bt_register3_warning", "velki_company"})
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QLabel");
    for (const char* name : {"trueWidget", "password_input", "setupPersonalInfo_pwd"})
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QFrame");
    for (const char* name : {"tv_account", "velki_user"})
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QComboBox");
}

void TestLoginForm::promotedWidgetsHaveTheirClasses()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QObject* object = m_window->findChild<QObject*>(name);
    QVERIFY(object);
    // Compares the exact class name. A cast to QLineEdit would accept a BaseLineEdit too and so
    // miss a promotion that was added by mistake.
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
}

void TestLoginForm::styleSheetParsesCleanly()
{
    // Has to come first: the sheet and the images it names are read from these resources.
    LoginResources::ensureLoaded();
    const QString sheet = readResource(QStringLiteral(":/stylesheet/style_login.qss"));
    // An empty sheet would raise no warnings and let the test pass without checking anything.
    QVERIFY(!sheet.isEmpty());

    g_warnings.clear();
    // Installed only around the styling. There is no check between here and the restore, because a
    // failing one returns at once and would leave this handler in place for the tests that follow.
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    m_window->setStyleSheet(sheet);
    m_window->show();
    // Pages behind the current one are not painted, so each is brought to the front in turn.
    for (int i = 0; i < m_ui->stackedWidget->count(); ++i) {
        m_ui->stackedWidget->setCurrentIndex(i);
        // The picture is thrown away; what counts is that drawing the page applies its style rules
        // and brings out their warnings.
        m_window->grab();
    }
    // Put back before the check below, so that its failure is reported through the normal logging.
    qInstallMessageHandler(previous);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));

    // The title buttons take their icons from the sheet.
    QCOMPARE(m_ui->bt_close->icon(), QStringLiteral(":/res/login/login_close.png"));
    // icon() and hoverIcon() of this button class give the image's path and not a picture, so they
    // can be compared as text.
    QCOMPARE(m_ui->bt_close->hoverIcon(), QStringLiteral(":/res/login/login_close_hover.png"));
    QCOMPARE(m_ui->bt_more->icon(), QStringLiteral(":/res/login/login_more.png"));
    QCOMPARE(m_ui->bt_minimize->icon(), QStringLiteral(":/res/login/login_min.png"));
}

void TestLoginForm::everyReferencedImageIsEmbedded_data()
{
    // Repeated here because this slot runs on its own before any row, and the test may be started
    // alone. The resources stay loaded for the rows.
    LoginResources::ensureLoaded();
    QTest::addColumn<QString>("path");

    // A set, because both sheets and the fixed list below may name the same image, which should
    // give one row.
    QSet<QString> paths;
    // Images the sheet names, in url(...) and in qproperty- values.
    const QString sheet = readResource(QStringLiteral(":/stylesheet/style_login.qss"))
                          + readResource(QStringLiteral(":/stylesheet/style_kickout.qss"));
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("(:/res/[A-Za-z0-9_@./-]+\\.png)")).globalMatch(sheet);
    while (it.hasNext())
        paths.insert(it.next().captured(1));
    // If the sheets could not be read, or the pattern stopped matching, only the fixed paths below
    // would be tested and the loss would go unnoticed.
    QVERIFY(paths.size() > 10);

    // Images the form's buttons carry, and those the login window sets in code.
    paths << QStringLiteral(":/res/login/icon-back@3x.png") << QStringLiteral(":/res/login/icon-back@2x.png")
          << QStringLiteral(":/res/login/icon-enter.png") << QStringLiteral(":/res/Common/pwd_hide.png")
          << QStringLiteral(":/res/Common/pwd_show.png") << QStringLiteral(":/res/home/arraw_down@2x.png")
          << QStringLiteral(":/res/login/icon-item-delete.png") << QStringLiteral(":res/login/icon_ipv6.png")
          << QStringLiteral(":/res/login/ic_content_hide.png") << QStringLiteral(":/res/login/ic_content_show.png")
          << QStringLiteral(":/res/login/velkc2.png") << QStringLiteral(":/res/login/velkc3.png");

    // The order of a QSet can differ from run to run. Sorting gives the rows a steady order, so
    // that two logs can be compared.
    QStringList sorted = paths.values();
    sorted.sort();
    // qAsConst keeps the loop from making a needless copy of the shared list.
    for (const QString& path : qAsConst(sorted))
        QTest::newRow(qPrintable(path)) << path;
}

void TestLoginForm::everyReferencedImageIsEmbedded()
{
    QFETCH(QString, path);
    // Null when the path is not in the resources and also when the data cannot be decoded as an
    // image, so a damaged file fails like a missing one.
    const QPixmap pixmap(path);
    QVERIFY(!pixmap.isNull());
}

// Creates the QApplication that widgets and pixmaps need before the first test runs. The moc file
// is included below because the Q_OBJECT class is declared in a .cpp file and has no header for
// moc to work on.
QTEST_MAIN(TestLoginForm)
#include "tst_loginform.moc"
