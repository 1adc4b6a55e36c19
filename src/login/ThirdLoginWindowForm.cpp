/*
 * Builds the widgets of the third-party sign-in window in code: a fixed-size frame with title
 * buttons, logo and subtitle above two stacks. The upper stack holds the choice, platform and SSO
 * pages, the lower one the buttons that go with them; ThirdLoginWindow sets an index in each, so
 * the order in which pages are added is part of the contract. The object names are too, since that
 * window connects slots and selects style rules by them. Parents and layouts own the widgets, so
 * nothing is deleted here.
 */
#include "login/ThirdLoginWindowForm.h"

#include "ui/framework/ImageButton.h"
#include "ui/widgets/BaseLineEdit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Must match the context given in each QT_TRANSLATE_NOOP below, or the lookup finds no
// translation.
const char* const kThirdFormContext = "ThirdLoginWindow";

// QT_TRANSLATE_NOOP only marks a text for extraction; the translation happens here, when the
// window is built. A text without a translation comes back as it is.
QString thirdFormText(const char* text)
{
    return QCoreApplication::translate(kThirdFormContext, text);
}

ImageButton* thirdTitleButton(QWidget* parent, const char* name)
{
    auto* button = new ImageButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(10, 10);
    button->setIconSize(QSize(10, 10));
    return button;
}

// Only the height is fixed; the width follows the page's layout.
QPushButton* thirdWideButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedHeight(36);
    return button;
}

// addWidget appends, so the first call for a stack makes index 0, the second index 1, and so on.
QWidget* thirdPage(QStackedWidget* stack, const char* name)
{
    auto* widget = new QWidget(stack);
    widget->setObjectName(QLatin1String(name));
    stack->addWidget(widget);
    return widget;
}
} // namespace

void Ui::ThirdLoginWindow::setupUi(QWidget* window)
{
    window->setObjectName(QStringLiteral("ThirdLoginWindow"));
    // The sizes depend on each other: 328 by 428 less a margin of 4 on each side leaves the 320 by
    // 420 of content_frame. Change them together.
    window->setFixedSize(328, 428);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(4, 4, 4, 4);
    content_frame = new QFrame(window);
    content_frame->setObjectName(QStringLiteral("content_frame"));
    content_frame->setFixedSize(320, 420);
    outer->addWidget(content_frame);
    auto* column = new QVBoxLayout(content_frame);
    // Side margins of 24 leave 272 of the frame's 320 for the rows.
    column->setContentsMargins(24, 12, 24, 24);
    column->setSpacing(12);

    titlebar = new QWidget(content_frame);
    titlebar->setObjectName(QStringLiteral("titlebar"));
    auto* titleRow = new QHBoxLayout(titlebar);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(12);
    // The leading stretch pushes the three buttons to the right edge.
    titleRow->addStretch();
    more_btn = thirdTitleButton(titlebar, "more_btn");
    min_btn = thirdTitleButton(titlebar, "min_btn");
    close_btn = thirdTitleButton(titlebar, "close_btn");
    titleRow->addWidget(more_btn);
    titleRow->addWidget(min_btn);
    titleRow->addWidget(close_btn);
    column->addWidget(titlebar);

    logo_widget = new QWidget(content_frame);
    logo_widget->setObjectName(QStringLiteral("logo_widget"));
    // No picture is set here; the attribute lets the widget show a background given by a style
    // sheet.
    logo_widget->setAttribute(Qt::WA_StyledBackground);
    logo_widget->setMinimumWidth(134);
    logo_widget->setMaximumWidth(138);
    logo_widget->setFixedHeight(28);
    column->addWidget(logo_widget, 0, Qt::AlignHCenter);
    subtitle = new QLabel(thirdFormText(QT_TRANSLATE_NOOP("ThirdLoginWindow", "其他账号登录")), content_frame);
    subtitle->setObjectName(QStringLiteral("subtitle"));
    subtitle->setAlignment(Qt::AlignCenter);
    column->addWidget(subtitle);

    stackedWidget = new QStackedWidget(content_frame);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // The pages must be added as choice, platforms, SSO to match the ThirdLoginPage values 0, 1
    // and 2. The object names page, page_3 and page_2 do not follow that order.
    QWidget* choice = thirdPage(stackedWidget, "page");
    auto* choiceColumn = new QVBoxLayout(choice);
    choiceColumn->setContentsMargins(0, 0, 0, 0);
    third_login_btn = thirdWideButton(choice, "third_login_btn",
        thirdFormText(QT_TRANSLATE_NOOP("ThirdLoginWindow", "使用认证机构登录")));
    sso_login_btn = thirdWideButton(choice, "sso_login_btn",
        thirdFormText(QT_TRANSLATE_NOOP("ThirdLoginWindow", "使用SSO登录")));
    choiceColumn->addWidget(third_login_btn);
    choiceColumn->addWidget(sso_login_btn);
    // The closing stretch keeps the controls at the top of the page; the other two pages do the
    // same.
    choiceColumn->addStretch();

    QWidget* platforms = thirdPage(stackedWidget, "page_3");
    auto* platformColumn = new QVBoxLayout(platforms);
    platformColumn->setContentsMargins(0, 0, 0, 0);
    third_frame = new QFrame(platforms);
    third_frame->setObjectName(QStringLiteral("third_frame"));
    third_frame->setFixedHeight(36);
    auto* thirdRow = new QHBoxLayout(third_frame);
    // Margins of 1 above and below leave 34 of the frame's 36 for the field and the arrow.
    thirdRow->setContentsMargins(1, 1, 6, 1);
    company_name_lineedit = new BaseLineEdit(third_frame);
    company_name_lineedit->setObjectName(QStringLiteral("company_name_lineedit"));
    arrow_btn = new ImageButton(third_frame);
    arrow_btn->setObjectName(QStringLiteral("arrow_btn"));
    arrow_btn->setFixedSize(24, 24);
    arrow_btn->setIconSize(QSize(12, 12));
    thirdRow->addWidget(company_name_lineedit);
    thirdRow->addWidget(arrow_btn);
    platformColumn->addWidget(third_frame);
    platformColumn->addStretch();

    QWidget* sso = thirdPage(stackedWidget, "page_2");
    auto* ssoColumn = new QVBoxLayout(sso);
    ssoColumn->setContentsMargins(0, 0, 0, 0);
    sso_frame = new QFrame(sso);
    sso_frame->setObjectName(QStringLiteral("sso_frame"));
    auto* ssoRow = new QHBoxLayout(sso_frame);
    // Leaves a pixel on each side for the border that ThirdLoginWindow draws around sso_frame on
    // focus. With the field 36 high, the frame needs at least 38.
    ssoRow->setContentsMargins(1, 1, 1, 1);
    sso_lineedit = new BaseLineEdit(sso_frame);
    sso_lineedit->setObjectName(QStringLiteral("sso_lineedit"));
    sso_lineedit->setFixedHeight(36);
    ssoRow->addWidget(sso_lineedit);
    ssoColumn->addWidget(sso_frame);
    // Created with a text and not hidden here; the window's constructor hides it until there is an
    // error.
    error_label = new QLabel(thirdFormText(QT_TRANSLATE_NOOP("ThirdLoginWindow", "企业域名不存在，请重新输入")), sso);
    error_label->setObjectName(QStringLiteral("error_label"));
    error_label->setWordWrap(true);
    ssoColumn->addWidget(error_label);
    // Made without parent; addLayout below hands it to ssoColumn.
    auto* boxRow = new QHBoxLayout;
    checkBox = new QCheckBox(thirdFormText(QT_TRANSLATE_NOOP("ThirdLoginWindow", "记住企业域名")), sso);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    search_btn = new QPushButton(thirdFormText(QT_TRANSLATE_NOOP("ThirdLoginWindow", "查找我的企业域名")), sso);
    search_btn->setObjectName(QStringLiteral("search_btn"));
    boxRow->addWidget(checkBox);
    boxRow->addStretch();
    boxRow->addWidget(search_btn);
    ssoColumn->addLayout(boxRow);
    ssoColumn->addStretch();
    // The stretch factor gives the spare height to the pages and so keeps the button stack at the
    // bottom.
    column->addWidget(stackedWidget, 1);

    stackedWidget_2 = new QStackedWidget(content_frame);
    stackedWidget_2->setObjectName(QStringLiteral("stackedWidget_2"));
    // Index 0 goes with the choice page and index 1, added below, with the platform and SSO pages.
    // back_btn here closes the window, while back_btn_2 there steps back inside it.
    QWidget* backOnly = thirdPage(stackedWidget_2, "page_4");
    auto* backRow = new QHBoxLayout(backOnly);
    backRow->setContentsMargins(0, 0, 0, 0);
    back_btn = new QPushButton(QIcon(QStringLiteral(":/res/login/icon-back@3x.png")),
        thirdFormText(QT_TRANSLATE_NOOP("ThirdLoginWindow", "返回")), backOnly);
    back_btn->setObjectName(QStringLiteral("back_btn"));
    back_btn->setMaximumWidth(50);
    backRow->addStretch();
    backRow->addWidget(back_btn);
    backRow->addStretch();
    QWidget* actions = thirdPage(stackedWidget_2, "page_5");
    auto* actionColumn = new QVBoxLayout(actions);
    actionColumn->setContentsMargins(0, 0, 0, 0);
    continue_btn = thirdWideButton(actions, "continue_btn", thirdFormText(QT_TRANSLATE_NOOP("ThirdLoginWindow", "继续")));
    back_btn_2 = thirdWideButton(actions, "back_btn_2", thirdFormText(QT_TRANSLATE_NOOP("ThirdLoginWindow", "返回")));
    actionColumn->addWidget(continue_btn);
    actionColumn->addWidget(back_btn_2);
    column->addWidget(stackedWidget_2);
}
