/*
 * Fills a panel with the details of a meeting room and copies parts of them to the clipboard. The
 * owner passes the details to setConfig, which updates the labels and keeps the values that the
 * copy buttons need. Each copy button then goes through one shared step that sets the clipboard,
 * shows a toast, emits a signal and closes the panel. Until setConfig has run, the buttons would
 * copy empty values or an invitation without details.
 */
#include "meeting/features/InviteLink.h"

#include "app/UILog.h"
#include "ui/widgets/ZkToast.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Used while the external resource pack has no sheet for the panel.
const char kInviteLinkStyle[] = "#trueWidget{background:#FFFFFF;border-radius:3px;}"
                                "#lb_title{color:#393946;font-size:14px;font-weight:bold;}"
                                "QLabel{color:rgba(57,57,70,0.8);font-size:12px;}"
                                "#bt_close{border:none;color:#999999;}"
                                "#bt_copyLink,#bt_copyNumber{border:none;color:#3876FF;font-size:12px;}"
                                "#bt_copyInvitation{border:none;border-radius:3px;color:#FFFFFF;font-size:13px;"
                                "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #69AEFF,stop:1 #3876FF);}";
} // namespace

// Builds the panel as a title row, the room's name, a grid of details and a bottom row with the
// invitation button. The object names given here are what the style sheet selectors match, so
// renaming a widget also means changing the sheets.
class Ui_InviteLink
{
public:
    QWidget* trueWidget = nullptr;
    QLabel* lb_title = nullptr;
    QPushButton* bt_close = nullptr;
    QLabel* lb_name = nullptr;
    QLabel* lb_linkCaption = nullptr;
    QLabel* lb_link = nullptr;
    QPushButton* bt_copyLink = nullptr;
    QLabel* lb_numberCaption = nullptr;
    QLabel* lb_number = nullptr;
    QPushButton* bt_copyNumber = nullptr;
    QLabel* lb_passwordCaption = nullptr;
    QLabel* lb_password = nullptr;
    QLabel* lb_dialInCaption = nullptr;
    QLabel* lb_dialIn = nullptr;
    QLabel* lb_voiceCaption = nullptr;
    QLabel* lb_voice = nullptr;
    QLabel* lb_otherDialInCaption = nullptr;
    QLabel* lb_otherDialIn = nullptr;
    QPushButton* bt_copyInvitation = nullptr;

    void setupUi(QWidget* panel)
    {
        panel->setObjectName(QStringLiteral("InviteLink"));
        panel->resize(420, 300);
        auto* outer = new QVBoxLayout(panel);
        outer->setContentsMargins(0, 0, 0, 0);
        trueWidget = new QWidget(panel);
        trueWidget->setObjectName(QStringLiteral("trueWidget"));
        outer->addWidget(trueWidget);
        auto* body = new QVBoxLayout(trueWidget);
        body->setContentsMargins(20, 8, 10, 20);
        body->setSpacing(10);

        auto* titleRow = new QHBoxLayout;
        lb_title = label(trueWidget, "lb_title");
        titleRow->addWidget(lb_title, 1);
        bt_close = new QPushButton(QStringLiteral("✕"), trueWidget);
        bt_close->setObjectName(QStringLiteral("bt_close"));
        bt_close->setFixedSize(24, 24);
        titleRow->addWidget(bt_close, 0, Qt::AlignTop);
        body->addLayout(titleRow);

        lb_name = label(trueWidget, "lb_name");
        body->addWidget(lb_name);
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(6);
        // The value column takes the spare width, so captions and copy buttons keep their natural
        // size at either side.
        grid->setColumnStretch(1, 1);
        lb_linkCaption = label(trueWidget, "lb_linkCaption");
        lb_link = label(trueWidget, "lb_link");
        bt_copyLink = button(trueWidget, "bt_copyLink");
        addRow(grid, 0, lb_linkCaption, lb_link, bt_copyLink);
        lb_numberCaption = label(trueWidget, "lb_numberCaption");
        lb_number = label(trueWidget, "lb_number");
        bt_copyNumber = button(trueWidget, "bt_copyNumber");
        addRow(grid, 1, lb_numberCaption, lb_number, bt_copyNumber);
        lb_passwordCaption = label(trueWidget, "lb_passwordCaption");
        lb_password = label(trueWidget, "lb_password");
        addRow(grid, 2, lb_passwordCaption, lb_password, nullptr);
        lb_dialInCaption = label(trueWidget, "lb_dialInCaption");
        lb_dialIn = label(trueWidget, "lb_dialIn");
        addRow(grid, 3, lb_dialInCaption, lb_dialIn, nullptr);
        lb_voiceCaption = label(trueWidget, "lb_voiceCaption");
        lb_voice = label(trueWidget, "lb_voice");
        addRow(grid, 4, lb_voiceCaption, lb_voice, nullptr);
        lb_otherDialInCaption = label(trueWidget, "lb_otherDialInCaption");
        lb_otherDialIn = label(trueWidget, "lb_otherDialIn");
        addRow(grid, 5, lb_otherDialInCaption, lb_otherDialIn, nullptr);
        body->addLayout(grid);
        // Takes up the spare height, so the details stay at the top and the invitation button at
        // the bottom, also when setConfig hides rows.
        body->addStretch(1);

        auto* bottom = new QHBoxLayout;
        bottom->addStretch(1);
        bt_copyInvitation = button(trueWidget, "bt_copyInvitation");
        bt_copyInvitation->setFixedHeight(32);
        bt_copyInvitation->setMinimumWidth(120);
        bottom->addWidget(bt_copyInvitation);
        body->addLayout(bottom);
        // Has to come last, as it writes to widgets created above.
        retranslateUi(panel);
    }

    // Sets the fixed wording only. The values, and the room name with its translated ending, come
    // from setConfig, so a change of language at run time would need that call again for the name.
    // The texts use InviteLink::tr because this class is no QObject and has no translation context
    // of its own.
    void retranslateUi(QWidget* panel)
    {
        panel->setWindowTitle(InviteLink::tr("邀请链接"));
        lb_title->setText(InviteLink::tr("邀请链接"));
        lb_linkCaption->setText(InviteLink::tr("会议链接："));
        bt_copyLink->setText(InviteLink::tr("复制链接"));
        lb_numberCaption->setText(InviteLink::tr("云会议室号："));
        bt_copyNumber->setText(InviteLink::tr("复制会议号"));
        lb_passwordCaption->setText(InviteLink::tr("入会密码："));
        lb_dialInCaption->setText(InviteLink::tr("电话入会："));
        lb_voiceCaption->setText(InviteLink::tr("语音提示后输入："));
        lb_otherDialInCaption->setText(InviteLink::tr("备用电话入会："));
        bt_copyInvitation->setText(InviteLink::tr("复制邀请信息"));
    }

private:
    // Creates a label under the given parent, which owns it. The name serves as the object name
    // for style sheets and must be plain Latin-1.
    static QLabel* label(QWidget* parent, const char* name)
    {
        auto* label = new QLabel(parent);
        label->setObjectName(QLatin1String(name));
        // Names and numbers come from the service: shown as they are.
        label->setTextFormat(Qt::PlainText);
        return label;
    }

    static QPushButton* button(QWidget* parent, const char* name)
    {
        auto* button = new QPushButton(parent);
        button->setObjectName(QLatin1String(name));
        return button;
    }

    // Puts caption, value and copy button in columns 0, 1 and 2 of one row. A null button leaves
    // column 2 empty, as in the password and dial-in rows.
    static void addRow(QGridLayout* grid, int row, QLabel* caption, QLabel* value, QPushButton* copy)
    {
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row, 1);
        if (copy)
            grid->addWidget(copy, row, 2);
    }
};

InviteLink::InviteLink(QWidget* parent)
    : BaseFramelessWidget(parent)
    , m_ui(new Ui_InviteLink)
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    // Has to run before the check below, which sees an empty sheet when nothing could be loaded
    // and then applies the built-in one.
    setFramelessStyleSheet(QStringLiteral(":/stylesheet/style_invitelink.qss"));
    if (styleSheet().isEmpty())
        setStyleSheet(QString::fromLatin1(kInviteLinkStyle));
    setTitleBar(m_ui->trueWidget, true);
    connect(m_ui->bt_close, &QPushButton::clicked, this, &QWidget::close);
    // The three handlers read the members when clicked, not now, so they copy what the latest
    // setConfig call stored. The last argument is the type that sigCopyFinished reports: "link",
    // "number" or "invitation".
    connect(m_ui->bt_copyLink, &QPushButton::clicked, this,
            [this] { _copy(m_link, tr("入会链接已复制到剪切板中"), QStringLiteral("link")); });
    connect(m_ui->bt_copyNumber, &QPushButton::clicked, this,
            [this] { _copy(m_roomNumber, tr("云会议号已复制到剪切板中"), QStringLiteral("number")); });
    connect(m_ui->bt_copyInvitation, &QPushButton::clicked, this,
            [this] { _copy(invitationText(), tr("邀请信息已复制到剪切板中"), QStringLiteral("invitation")); });
}

// Frees only the struct of pointers; the widgets are children of the panel and go with it.
InviteLink::~InviteLink()
{
    delete m_ui;
}

// Can be called again at any time, as each call replaces all the values. Only the four values used
// for copying are kept as members; the dial-in numbers and voice digits live in their labels
// alone, so invitationText cannot include them.
void InviteLink::setConfig(const QString& name, const QString& link, const QString& roomNumber,
                           const QString& password, const QString& dialIn, const QString& voiceDigits,
                           const QString& otherDialIn)
{
    m_name = name;
    m_link = link;
    m_roomNumber = roomNumber;
    m_password = password;
    m_ui->lb_name->setText(name + tr("的云会议室"));
    m_ui->lb_link->setText(link);
    m_ui->lb_number->setText(roomNumber);
    m_ui->lb_password->setText(password);
    m_ui->lb_dialIn->setText(dialIn);
    m_ui->lb_voice->setText(voiceDigits);
    m_ui->lb_otherDialIn->setText(otherDialIn);
    // Rows without a value are left out.
    const QList<QPair<QLabel*, QLabel*>> rows{{m_ui->lb_passwordCaption, m_ui->lb_password},
                                              {m_ui->lb_dialInCaption, m_ui->lb_dialIn},
                                              {m_ui->lb_voiceCaption, m_ui->lb_voice},
                                              {m_ui->lb_otherDialInCaption, m_ui->lb_otherDialIn}};
    // Caption and value are switched together, in both directions, so a row hidden by one call
    // returns when a later call has a value for it. With an empty password and a dial-in number,
    // row 2 disappears and row 3 stays. The link and number rows are not in the list and remain
    // visible even when empty.
    for (const auto& row : rows) {
        row.first->setVisible(!row.second->text().isEmpty());
        row.second->setVisible(!row.second->text().isEmpty());
    }
}

// Builds the text anew from the stored values on each call. Without a password it has seven lines,
// two of them blank; a password adds an eighth. An empty link still takes up its line below the
// caption.
QString InviteLink::invitationText() const
{
    QStringList lines{m_name + tr("的云会议室") + QLatin1Char(' ') + tr("邀请您参加视频会议"),
                      QString(),
                      tr("客户端入会链接："),
                      m_link,
                      QString(),
                      tr("硬件终端入会："),
                      tr("拨打云会议室号：") + m_roomNumber};
    if (!m_password.isEmpty())
        lines << tr("入会密码：") + m_password;
    return lines.join(QLatin1Char('\n'));
}

// The shared end of the three copy buttons. The text goes to the clipboard and to the signal's
// receivers, and the type tells them which button it was.
void InviteLink::_copy(const QString& text, const QString& toast, const QString& type)
{
    // Logs the type only, since the text can hold the join link and the password.
    UILogImpl("UI", 2, "%s %s", "InviteLink::_copy", qPrintable(type));
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
    // Shown on the parent, because this panel closes a moment later. For a panel created without a
    // parent, a null pointer is passed on.
    ZkToast::instance()->showCustomToast(toast, parentWidget(), ZkToast::Top, QStringLiteral("#4A4A4A"),
                                         QStringLiteral("white"));
    // Sent before closing, so directly connected receivers run while the panel is still open.
    emit sigCopyFinished(text, type);
    close();
}
