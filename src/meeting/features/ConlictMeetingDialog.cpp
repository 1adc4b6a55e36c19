/*
 * Lays out a fixed-size dialog in code and turns its three buttons into two signals. The UI class
 * creates the widgets and gives them their standing texts; the dialog then adds the style sheet,
 * the shadow and the connections. setContentInfo fills in the meeting's number and topic
 * afterwards, and can be called again to replace them. No button handler hides or closes the
 * dialog, so it stays up until the receiver of the signals acts.
 */
#include "meeting/features/ConlictMeetingDialog.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Used while the external resource pack has no sheet for the dialog.
} // namespace

class Ui_ConlictMeetingDialog
{
public:
    // These pointers only refer to the widgets. Each widget has the dialog or trueWidget as its
    // parent, and Qt deletes it with that parent.
    QWidget* trueWidget = nullptr;
    QPushButton* bt_close = nullptr;
    QLabel* lb_title = nullptr;
    QLabel* lb_number = nullptr;
    QLabel* lb_meetingTitle = nullptr;
    QLabel* lb_note = nullptr;
    QPushButton* bt_cancel = nullptr;
    QPushButton* bt_confirm = nullptr;

    void setupUi(QWidget* dialog)
    {
        dialog->setObjectName(QStringLiteral("ConlictMeetingDialog"));
        dialog->setFixedSize(420, 226);
        auto* outer = new QVBoxLayout(dialog);
        outer->setContentsMargins(0, 0, 0, 0);
        trueWidget = new QWidget(dialog);
        trueWidget->setObjectName(QStringLiteral("trueWidget"));
        outer->addWidget(trueWidget);
        auto* body = new QVBoxLayout(trueWidget);
        // The right margin is half the left one, so that the close button sits nearer the edge.
        // The button row adds 10 of its own on the right: 10 + 10 gives the 20 of the left side.
        body->setContentsMargins(20, 4, 10, 20);
        body->setSpacing(8);
        auto* closeRow = new QHBoxLayout;
        closeRow->addStretch(1);
        bt_close = new QPushButton(QStringLiteral("✕"), trueWidget);
        bt_close->setObjectName(QStringLiteral("bt_close"));
        bt_close->setFixedSize(24, 24);
        closeRow->addWidget(bt_close);
        body->addLayout(closeRow);
        QFont fourteen = dialog->font();
        fourteen.setPointSize(14);
        QFont twelve = dialog->font();
        twelve.setPointSize(12);
        lb_title = label(trueWidget, "lb_title", fourteen);
        lb_number = label(trueWidget, "lb_number", twelve);
        lb_meetingTitle = label(trueWidget, "lb_meetingTitle", twelve);
        lb_note = label(trueWidget, "lb_note", twelve);
        // Inside this loop the name label means the variable and hides the helper function used
        // just above.
        for (QLabel* label : {lb_title, lb_number, lb_meetingTitle, lb_note})
            body->addWidget(label);
        body->addStretch(1);
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(0, 0, 10, 0);
        buttons->setSpacing(12);
        buttons->addStretch(1);
        bt_cancel = new QPushButton(trueWidget);
        bt_cancel->setObjectName(QStringLiteral("bt_cancel"));
        bt_cancel->setFixedSize(80, 32);
        bt_confirm = new QPushButton(trueWidget);
        bt_confirm->setObjectName(QStringLiteral("bt_confirm"));
        bt_confirm->setFixedSize(80, 32);
        buttons->addWidget(bt_cancel);
        buttons->addWidget(bt_confirm);
        body->addLayout(buttons);
        retranslateUi();
    }

    // Puts the number and topic lines back to their bare captions, so a call after setContentInfo
    // must be followed by another setContentInfo.
    void retranslateUi()
    {
        lb_title->setText(ConlictMeetingDialog::tr("您有一场会议正在进行"));
        lb_number->setText(ConlictMeetingDialog::tr("会议号："));
        lb_meetingTitle->setText(ConlictMeetingDialog::tr("会议主题："));
        lb_note->setText(ConlictMeetingDialog::tr("结束会议，进入新会议？"));
        bt_cancel->setText(ConlictMeetingDialog::tr("取消"));
        bt_confirm->setText(ConlictMeetingDialog::tr("确定"));
    }

private:
    // The object name is what a style sheet selects the label by, so renaming one here can cost it
    // its style.
    static QLabel* label(QWidget* parent, const char* name, const QFont& font)
    {
        auto* label = new QLabel(parent);
        label->setObjectName(QLatin1String(name));
        label->setFont(font);
        // The topic is the organiser's text: shown as it is.
        label->setTextFormat(Qt::PlainText);
        return label;
    }
};

ConlictMeetingDialog::ConlictMeetingDialog(QWidget* parent)
    : FramelessDialog(parent, true, false)
    , m_ui(new Ui_ConlictMeetingDialog)
{
    // Has to come first: everything below reaches through the pointers that this call fills.
    m_ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    const QString sheet = readStyleSheet(QStringLiteral(":/stylesheet/style_conlictmeeting_dialog.qss"));
    setStyleSheet(sheet);
    auto* shadow = new QGraphicsDropShadowEffect(m_ui->trueWidget);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 0x4D));
    shadow->setBlurRadius(20);
    // The widget takes ownership of the effect, so the shadow is not deleted by hand.
    m_ui->trueWidget->setGraphicsEffect(shadow);
    connect(m_ui->bt_confirm, &QPushButton::clicked, this, [this] { emit sigBtnClicked(0); });
    connect(m_ui->bt_cancel, &QPushButton::clicked, this, [this] { emit sigBtnClicked(1); });
    // Closing has a signal of its own, so a listener can tell it from the cancel button.
    connect(m_ui->bt_close, &QPushButton::clicked, this, &ConlictMeetingDialog::sigCloseBtnClicked);
}

ConlictMeetingDialog::~ConlictMeetingDialog()
{
    // Frees only the holder of the pointers; the widgets go later, when the base class destroys
    // its children.
    delete m_ui;
}

// setText replaces the whole line, so the caption is put in front again: number "123" gives
// "会议号：123". The captions must stay the same as those in retranslateUi.
void ConlictMeetingDialog::setContentInfo(const QString& number, const QString& title)
{
    m_ui->lb_number->setText(tr("会议号：") + number);
    m_ui->lb_meetingTitle->setText(tr("会议主题：") + title);
}
