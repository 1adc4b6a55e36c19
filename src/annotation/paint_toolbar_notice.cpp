/*
 * Asks for confirmation before a drawing action and reports the answer by signal; it carries out
 * nothing itself. The type given to the constructor selects both the texts and the signal sent on
 * confirming. The form's own texts are those for clearing the whiteboard, and _applyTexts()
 * replaces them for the other two types, so it has to run after each retranslation. Confirming
 * closes the dialog without sigClosed, whereas cancelling and the title bar's close button do send
 * it.
 */
#include "annotation/paint_toolbar_notice.h"

#include "annotation/ZkAnnotationResources.h"
#include "ui/framework/ImageButton.h"
#include "ui/framework/ZkFrameworkResources.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void Ui_paint_toolbar_notice::setupUi(QDialog* form)
{
    form->setObjectName(QStringLiteral("paint_toolbar_notice"));
    form->resize(413, 189);
    auto* verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    widget = new QWidget(form);
    widget->setObjectName(QStringLiteral("widget"));
    auto* titleLayout = new QHBoxLayout(widget);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(10, 0, 0, 0);
    label = new QLabel(widget);
    label->setObjectName(QStringLiteral("label"));
    titleLayout->addWidget(label, 0, Qt::AlignVCenter);
    titleLayout->addStretch();
    bt_close = new ImageButton(widget);
    bt_close->setObjectName(QStringLiteral("bt_close"));
    bt_close->setMinimumSize(24, 24);
    bt_close->setIconSize(QSize(12, 12));
    bt_close->setIcon(QStringLiteral(":/res/framework/title_close.png"));
    titleLayout->addWidget(bt_close, 0, Qt::AlignVCenter);
    // The rows are stretched 1 : 3 : 2, so of 189 pixels the title gets about 31, the text 94 and
    // the buttons 63, as far as their minimum sizes allow.
    verticalLayout->addWidget(widget, 1);

    auto* textLayout = new QHBoxLayout();
    textLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    textLayout->setContentsMargins(10, 0, 0, 0);
    label_2 = new QLabel(form);
    label_2->setObjectName(QStringLiteral("label_2"));
    textLayout->addWidget(label_2);
    verticalLayout->addLayout(textLayout, 3);

    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 10, 0);
    buttons->addStretch();
    buttons->addStretch();
    pushButton_2 = new QPushButton(form);
    pushButton_2->setObjectName(QStringLiteral("pushButton_2"));
    pushButton_2->setFixedSize(80, 30);
    buttons->addWidget(pushButton_2);
    pushButton = new QPushButton(form);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setMinimumSize(80, 30);
    pushButton->setMaximumHeight(30);
    buttons->addWidget(pushButton);
    verticalLayout->addLayout(buttons, 2);

    retranslateUi(form);
    // Binds pushButton and pushButton_2 to their on_..._clicked slots by object name, so renaming
    // either side breaks the link. bt_close has no such slot and is connected in the constructor.
    QMetaObject::connectSlotsByName(form);
}

void Ui_paint_toolbar_notice::retranslateUi(QDialog* form)
{
    form->setWindowTitle(QCoreApplication::translate("paint_toolbar_notice", "青禾畅联"));
    label->setText(QCoreApplication::translate("paint_toolbar_notice", "清除白板"));
    label_2->setText(QCoreApplication::translate("paint_toolbar_notice", "    确定清除白板中的所有内容？"));
    pushButton_2->setText(QCoreApplication::translate("paint_toolbar_notice", "取消"));
    pushButton->setText(QCoreApplication::translate("paint_toolbar_notice", "确定"));
}

paint_toolbar_notice::paint_toolbar_notice(int type, QWidget* parent)
    : FramelessDialog(parent, false, false)
    , ui(new Ui_paint_toolbar_notice)
    , m_type(type)
{
    ZkAnnotationResources::ensureLoaded();
    // The header's close icon is the framework's.
    ZkFrameworkResources::ensureLoaded();
    ui->setupUi(this);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_whiteboard_clear.qss")));
    setTitleBar(ui->widget);
    _applyTexts();
    // Unlike the cancel button, this sends no clearAnnotation(false) for type 3, only sigClosed.
    connect(ui->bt_close, &QPushButton::clicked, this, [this] {
        emit sigClosed();
        close();
    });
}

paint_toolbar_notice::~paint_toolbar_notice()
{
    delete ui;
}

// The flag matters for type 1 alone, where it changes the message and decides whether confirming
// sends closeWhiteboard(). The cancel button is hidden whatever the type.
void paint_toolbar_notice::setWhiteboardEnabled(bool enabled)
{
    m_mayClose = enabled;
    _applyTexts();
    // Closing the board is answered with 确定; the title bar's close button is the way back.
    ui->pushButton_2->hide();
}

QString paint_toolbar_notice::title() const
{
    return ui->label->text();
}

QString paint_toolbar_notice::message() const
{
    return ui->label_2->text();
}

void paint_toolbar_notice::on_pushButton_clicked()
{
    // Type 1 without permission matches none of the branches, so the button then just closes the
    // dialog.
    if (m_type == 1 && m_mayClose)
        emit closeWhiteboard();
    else if (m_type == 2)
        emit clearDraw();
    else if (m_type == 3)
        emit clearAnnotation(true);
    close();
}

void paint_toolbar_notice::on_pushButton_2_clicked()
{
    // Type 3 is answered either way, true on confirming and false here; the other types learn of a
    // cancel only through sigClosed.
    if (m_type == 3)
        emit clearAnnotation(false);
    emit sigClosed();
    close();
}

void paint_toolbar_notice::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // retranslateUi() has just put back the wording for clearing the whiteboard, so types 1
        // and 3 need their own texts again.
        _applyTexts();
    }
    FramelessDialog::changeEvent(event);
}

void paint_toolbar_notice::_applyTexts()
{
    // Type 2 has no branch, because the texts set by retranslateUi() are already the right ones
    // for it.
    if (m_type == 1) {
        ui->label->setText(tr("关闭白板"));
        ui->label_2->setText(m_mayClose ? tr("关闭白板将会使通话中的所有人退出白板功能") : tr("您没有权限关闭白板"));
    } else if (m_type == 3) {
        ui->label->setText(tr("清除提示"));
        ui->label_2->setText(tr("您将清除所有人的标注内容，请确认是否继续？"));
    }
}
