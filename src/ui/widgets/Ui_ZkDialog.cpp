/*
 * Creates the whole widget tree of the message dialog: a title bar, a separator, a stack of five
 * content pages and a stack of two bottom rows. Each widget gets a Qt parent, which owns it, and a
 * pointer in the form object for ZkDialog to use. ZkDialog then picks one page from each stack by
 * index and hides what it does not need. setupUi has to run before anything else touches the form.
 */
#include "ui/widgets/Ui_ZkDialog.h"

#include "ui/framework/ImageButton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A point size of 0 keeps the inherited font, and bold is then ignored.
QLabel* makeLabel(QWidget* parent, const char* name, int pointSize, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    if (pointSize > 0) {
        QFont font = label->font();
        font.setPointSize(pointSize);
        font.setBold(bold);
        label->setFont(font);
    }
    return label;
}

// A page's index is its place in the order of calls, and ZkDialog selects pages by index, so new
// pages belong at the end of their stack.
QWidget* makePage(QStackedWidget* stack, const char* name)
{
    auto* page = new QWidget(stack);
    page->setObjectName(QLatin1String(name));
    stack->addWidget(page);
    return page;
}

} // namespace

void Ui_ZkDialog::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("ZkDialog"));
    dialog->resize(420, 290);
    dialog->setMinimumSize(420, 140);
    dialog->setSizeGripEnabled(false);

    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);

    contentView = new QWidget(dialog);
    contentView->setObjectName(QStringLiteral("contentView"));
    contentView->setMinimumWidth(420);
    verticalLayout->addWidget(contentView);
    contentLayout = new QVBoxLayout(contentView);
    contentLayout->setObjectName(QStringLiteral("contentLayout"));
    contentLayout->setContentsMargins(0, 12, 0, 0);
    contentLayout->setSpacing(0);

    titleBar = new QWidget(contentView);
    titleBar->setObjectName(QStringLiteral("titleBar"));
    titleBar->setFixedHeight(18);
    titleBarLayout = new QHBoxLayout(titleBar);
    titleBarLayout->setObjectName(QStringLiteral("titleBarLayout"));
    // In a 420 px wide bar the margins and the 18 px close button leave 420 - 17 - 12 - 18 = 373
    // px for the title and the stretches on both sides of it.
    titleBarLayout->setContentsMargins(17, 0, 12, 0);
    titleBarLayout->setSpacing(0);
    titleBarLayout->addStretch();
    titleLabel = makeLabel(titleBar, "titleLabel", 0, false);
    titleLabel->setMinimumWidth(200);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleBarLayout->addWidget(titleLabel);
    titleBarLayout->addStretch();
    closeBtn = new ImageButton(titleBar);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setFixedSize(18, 18);
    closeBtn->setIconSize(QSize(12, 12));
    closeBtn->setWhatsThis(QStringLiteral("win_buttons"));
    closeBtn->setIcon(QStringLiteral(":/res/framework/title_close.png"));
    titleBarLayout->addWidget(closeBtn);
    contentLayout->addWidget(titleBar);

    // The line sits in a holder of fixed height: hiding only the line keeps the 18 px gap under
    // the title, while hiding the holder closes it. ZkDialog uses both.
    lineWidget = new QWidget(contentView);
    lineWidget->setObjectName(QStringLiteral("lineWidget"));
    lineWidget->setFixedHeight(18);
    auto* lineLayout = new QHBoxLayout(lineWidget);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    line = new QFrame(lineWidget);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    lineLayout->addWidget(line);
    contentLayout->addWidget(lineWidget);

    contentStackedWidget = new QStackedWidget(contentView);
    contentStackedWidget->setObjectName(QStringLiteral("contentStackedWidget"));
    contentLayout->addWidget(contentStackedWidget);

    contentPage1 = makePage(contentStackedWidget, "contentPage1");
    auto* page1Layout = new QVBoxLayout(contentPage1);
    // Side margins of 20 leave 420 - 40 = 380 px, the fixed width of the labels here and of the
    // line edit on the next page.
    page1Layout->setContentsMargins(20, 10, 20, 20);
    page1Layout->setSpacing(10);
    lb_subTitle_p1 = makeLabel(contentPage1, "lb_subTitle_p1", 14, true);
    lb_subTitle_p1->setFixedSize(380, 20);
    page1Layout->addWidget(lb_subTitle_p1);
    lb_msg_p1 = makeLabel(contentPage1, "lb_msg_p1", 0, false);
    lb_msg_p1->setFixedWidth(380);
    // With the width fixed, wrapping makes a long message grow downwards.
    lb_msg_p1->setWordWrap(true);
    page1Layout->addWidget(lb_msg_p1);

    contentPage2 = makePage(contentStackedWidget, "contentPage2");
    auto* page2Layout = new QVBoxLayout(contentPage2);
    page2Layout->setContentsMargins(20, 10, 20, 20);
    lineEdit_p2 = new QLineEdit(contentPage2);
    lineEdit_p2->setObjectName(QStringLiteral("lineEdit_p2"));
    lineEdit_p2->setFixedSize(380, 32);
    page2Layout->addWidget(lineEdit_p2);
    lb_msg_p2 = makeLabel(contentPage2, "lb_msg_p2", 0, false);
    lb_msg_p2->setFixedWidth(380);
    lb_msg_p2->setWordWrap(true);
    page2Layout->addWidget(lb_msg_p2);

    contentPage3 = makePage(contentStackedWidget, "contentPage3");
    auto* page3Layout = new QVBoxLayout(contentPage3);
    page3Layout->setContentsMargins(20, 10, 20, 20);
    lb_subTitle_p3 = makeLabel(contentPage3, "lb_subTitle_p3", 14, true);
    lb_msg1_p3 = makeLabel(contentPage3, "lb_msg1_p3", 12, false);
    lb_msg2_p3 = makeLabel(contentPage3, "lb_msg2_p3", 12, false);
    lb_note_p3 = makeLabel(contentPage3, "lb_note_p3", 12, false);
    // The 18 px cap leaves room for a single line in each label.
    for (QLabel* label : {lb_subTitle_p3, lb_msg1_p3, lb_msg2_p3, lb_note_p3}) {
        label->setMaximumHeight(18);
        page3Layout->addWidget(label);
    }

    contentPage4 = makePage(contentStackedWidget, "contentPage4");
    auto* page4Layout = new QVBoxLayout(contentPage4);
    page4Layout->setContentsMargins(20, 10, 20, 20);
    lb_subTitle_p4 = makeLabel(contentPage4, "lb_subTitle_p4", 18, false);
    page4Layout->addWidget(lb_subTitle_p4);
    // Holding both boxes in one widget lets the page lay them out as one row below the subtitle.
    widget_p4 = new QWidget(contentPage4);
    widget_p4->setObjectName(QStringLiteral("widget_p4"));
    auto* boxesLayout = new QHBoxLayout(widget_p4);
    boxesLayout->setSpacing(16);
    cb_camera_p4 = new QCheckBox(widget_p4);
    cb_camera_p4->setObjectName(QStringLiteral("cb_camera_p4"));
    cb_mute_p4 = new QCheckBox(widget_p4);
    cb_mute_p4->setObjectName(QStringLiteral("cb_mute_p4"));
    boxesLayout->addWidget(cb_camera_p4);
    boxesLayout->addWidget(cb_mute_p4);
    // Takes up the spare width, so the boxes stay at the left.
    boxesLayout->addStretch();
    page4Layout->addWidget(widget_p4);

    contentPage5 = makePage(contentStackedWidget, "contentPage5");
    auto* page5Layout = new QVBoxLayout(contentPage5);
    // Wider margins than on the other pages: 420 - 80 = 340 px remain for the text. Word wrap
    // stays off on this label; ZkDialog passes its text through ZkTools::textWrapContent on each
    // show.
    page5Layout->setContentsMargins(40, 10, 40, 20);
    lb_msg_p5 = makeLabel(contentPage5, "lb_msg_p5", 0, false);
    page5Layout->addWidget(lb_msg_p5);

    bottomStackedWidget = new QStackedWidget(contentView);
    bottomStackedWidget->setObjectName(QStringLiteral("bottomStackedWidget"));
    // This range holds only until ZkDialog fixes the height to suit the row it selects.
    bottomStackedWidget->setMinimumHeight(40);
    bottomStackedWidget->setMaximumHeight(56);
    contentLayout->addWidget(bottomStackedWidget);

    bottomPage1 = makePage(bottomStackedWidget, "bottomPage1");
    horizontalLayout = new QHBoxLayout(bottomPage1);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // In a row 56 px high the bottom margin of 24 leaves 32 px for the buttons.
    horizontalLayout->setContentsMargins(0, 0, 0, 24);
    // Created without a parent; addLayout below hands it to horizontalLayout.
    bottonLayout = new QHBoxLayout();
    bottonLayout->setObjectName(QStringLiteral("bottonLayout"));
    bottonLayout->setSpacing(12);
    bottonLayout->setContentsMargins(20, 0, 20, 0);
    // ZkDialog removes the spacer at index 2 by position, so these three must stay first and in
    // this order. The expanding spacer that remains in front pushes later buttons to the right.
    bottonLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bottonLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    bottonLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addLayout(bottonLayout);

    bottomPage2 = makePage(bottomStackedWidget, "bottomPage2");
    auto* page2BottomLayout = new QVBoxLayout(bottomPage2);
    progressBar = new QProgressBar(bottomPage2);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setMaximumHeight(6);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    page2BottomLayout->addWidget(progressBar);

    // Comes last because it writes to widgets from nearly every section above.
    retranslateUi(dialog);
}

// Puts the default texts into the widgets, replacing what they hold; setupUi calls it before a
// caller can set texts of its own.
void Ui_ZkDialog::retranslateUi(QDialog* dialog)
{
    // The form is not a QObject and has no tr of its own, so the translation context is named
    // here; it must match the context in the translation files.
    auto tr = [](const char* text) { return QCoreApplication::translate("ZkDialog", text); };
    dialog->setWindowTitle(tr("青禾畅联"));
    titleLabel->setText(tr("TextLabel"));
    lb_subTitle_p1->setText(tr("这是一个大标题"));
    lb_msg_p1->setText(tr("这是说明文字-可以换行-也可以单独显示"));
    lb_msg_p2->setText(tr("这是说明文字-可以换行-也可以单独显示"));
    lb_subTitle_p3->setText(tr("您有一场会议正在进行"));
    lb_msg1_p3->setText(tr("会议号："));
    lb_msg2_p3->setText(tr("会议主题："));
    lb_note_p3->setText(tr("结束会议，进入新会议？"));
    lb_subTitle_p4->setText(tr("这是一个大标题"));
    cb_camera_p4->setText(tr("入会时关闭摄像头"));
    cb_mute_p4->setText(tr("入会时静音"));
    lb_msg_p5->setText(tr("这是说明文字-可以换行-也可以单独显示"));
}
