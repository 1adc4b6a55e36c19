/*
 * Asks the user to answer an incoming video call and reports the choice as the dialog's result.
 * The accept button ends in accept, while the drop and close buttons end in reject; closing an
 * open invitation in another way also declines it, unless it was marked cancelled. The caller's
 * name is cut to two lines that fit the label. It should be set before the avatar, which takes its
 * display name from that label.
 */
#include "meeting/features/InvitedCallingDialog.h"

#include "app/ZkPeerText.h"
#include "ui/framework/ImageButton.h"
#include "ui/widgets/ZkImageView.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shown from the start, used when the caller has no avatar address, and set as the picture for a
// failed load.
const char* const kDefaultAvatar = ":/res/home/contact_big.png";
} // namespace

// Creates the widgets and their layout in a dialog of fixed size. The signals are connected by the
// dialog's constructor.
class Ui_InvitedCallingDialog
{
public:
    ImageButton* buttonClose = nullptr;
    QLabel* invitedCallTitle = nullptr;
    ZkImageView* avatarWidget = nullptr;
    QLabel* invitedCallName = nullptr;
    QLabel* invitedCallContent = nullptr;
    QPushButton* btInviteAccept = nullptr;
    QPushButton* btInviteDrop = nullptr;

    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName(QStringLiteral("InvitedCallingDialog"));
        dialog->setFixedSize(421, 246);
        dialog->setWindowTitle(InvitedCallingDialog::tr("青禾畅联"));
        auto* verticalLayout_6 = new QVBoxLayout(dialog);
        verticalLayout_6->setSpacing(0);
        verticalLayout_6->setContentsMargins(0, 10, 8, 24);

        auto* horizontalLayout_2 = new QHBoxLayout;
        horizontalLayout_2->addStretch();
        buttonClose = new ImageButton(dialog);
        buttonClose->setObjectName(QStringLiteral("buttonClose"));
        buttonClose->setMaximumSize(10, 10);
        buttonClose->setIconSize(QSize(10, 10));
        buttonClose->setLayoutDirection(Qt::LeftToRight);
        buttonClose->setText(QStringLiteral("..."));
        horizontalLayout_2->addWidget(buttonClose);
        verticalLayout_6->addLayout(horizontalLayout_2);

        auto* verticalLayout_5 = new QVBoxLayout;
        verticalLayout_5->setSpacing(0);
        verticalLayout_5->setContentsMargins(40, 13, 32, -1);
        invitedCallTitle = new QLabel(InvitedCallingDialog::tr("视频通话"), dialog);
        invitedCallTitle->setObjectName(QStringLiteral("invitedCallTitle"));
        verticalLayout_5->addWidget(invitedCallTitle);
        auto* horizontalLayout = new QHBoxLayout;
        horizontalLayout->setSpacing(16);
        horizontalLayout->setContentsMargins(-1, 28, -1, 32);
        avatarWidget = new ZkImageView(dialog);
        avatarWidget->setObjectName(QStringLiteral("avatarWidget"));
        avatarWidget->setFixedSize(56, 56);
        horizontalLayout->addWidget(avatarWidget);
        auto* verticalLayout = new QVBoxLayout;
        verticalLayout->setSpacing(4);
        invitedCallName = new QLabel(dialog);
        invitedCallName->setObjectName(QStringLiteral("invitedCallName"));
        // The caller's name is the service's text: never markup.
        invitedCallName->setTextFormat(Qt::PlainText);
        // The width that elidedLineText measures against. Being fixed, it is already right before
        // the dialog is first shown and laid out.
        invitedCallName->setFixedWidth(265);
        invitedCallName->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        verticalLayout->addWidget(invitedCallName);
        invitedCallContent = new QLabel(InvitedCallingDialog::tr("邀请您视频通话"), dialog);
        invitedCallContent->setObjectName(QStringLiteral("invitedCallContent"));
        invitedCallContent->setFixedWidth(264);
        invitedCallContent->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        verticalLayout->addWidget(invitedCallContent);
        horizontalLayout->addLayout(verticalLayout);
        verticalLayout_5->addLayout(horizontalLayout);
        verticalLayout_6->addLayout(verticalLayout_5);

        auto* horizontalLayout_3 = new QHBoxLayout;
        horizontalLayout_3->setSpacing(16);
        horizontalLayout_3->setContentsMargins(40, -1, 8, -1);
        horizontalLayout_3->addStretch();
        btInviteAccept = new QPushButton(dialog);
        btInviteAccept->setObjectName(QStringLiteral("btInviteAccept"));
        btInviteAccept->setFixedSize(104, 32);
        horizontalLayout_3->addWidget(btInviteAccept);
        btInviteDrop = new QPushButton(dialog);
        btInviteDrop->setObjectName(QStringLiteral("btInviteDrop"));
        btInviteDrop->setFixedSize(104, 32);
        horizontalLayout_3->addWidget(btInviteDrop);
        verticalLayout_6->addLayout(horizontalLayout_3);
    }
};

InvitedCallingDialog::InvitedCallingDialog(QWidget* parent)
    : FramelessDialog(parent, true, false), m_ui(new Ui_InvitedCallingDialog)
{
    m_ui->setupUi(this);
    setStyleSheet(readStyleSheet(QStringLiteral(":/stylesheet/style_invited_call_dialog.qss")));
    setWindowFlags(Qt::FramelessWindowHint);
    // Set before the first picture, so that the default avatar is already drawn round.
    m_ui->avatarWidget->enableCircleImage();
    m_ui->avatarWidget->setUrl(QString::fromLatin1(kDefaultAvatar), true);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btInviteDrop, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->btInviteAccept, &QPushButton::clicked, this, &QDialog::accept);
}

InvitedCallingDialog::~InvitedCallingDialog()
{
    delete m_ui;
}

void InvitedCallingDialog::setInvitedName(const QString& name)
{
    // Cut first: the lines are measured a letter at a time.
    m_ui->invitedCallName->setText(elidedLineText(m_ui->invitedCallName, 2, ZkPeerText::shownPart(name)));
}

// Takes the display name from the name label, so it is the shortened text and can contain a line
// break. A later setInvitedName does not update it.
void InvitedCallingDialog::setInvitedAvatar(const QString& url)
{
    const QString shown = url.isEmpty() ? QString::fromLatin1(kDefaultAvatar) : url;
    m_ui->avatarWidget->setDisplayName(m_ui->invitedCallName->text());
    // Set before the address, so the replacement is in place if loading fails.
    m_ui->avatarWidget->setFailedPixmap(QString::fromLatin1(kDefaultAvatar));
    m_ui->avatarWidget->setUrl(shown, false, false);
}

// Breaks the text by letters, not words, into at most the given number of lines and joins them
// with line breaks. With letters of 10 pixels and a width of 265, 26 letters (260) fit within 264
// and the 27th does not. A text of 60 letters therefore gives a full first line and a second one
// ending in dots, while 40 letters give lines of 26 and 14. Empty text gives an empty result.
QString InvitedCallingDialog::elidedLineText(QWidget* widget, int lines, const QString& text)
{
    const int width = widget->width();
    // Fault mended: with no width, or no line count to reach, the walk and the
    // ellipsis loop below never ended.
    if (lines <= 0 || width <= 0)
        return QString();
    const QFontMetrics metrics(widget->font());
    // For a single line Qt's own eliding is enough.
    if (lines == 1)
        return metrics.elidedText(text, Qt::ElideRight, width);
    QStringList done;
    QString rest = text;
    int i = 0;
    while (i < rest.size()) {
        if (metrics.horizontalAdvance(rest.left(i)) <= width - 1) {
            ++i;
            continue;
        }
        // The last letter tried did not fit, so the line ends one before it. This is not negative,
        // because an empty prefix always fits a width above zero. If even one letter is too wide
        // the line is empty, but it still counts, so the loop ends once the line count is reached.
        const int take = i - 1;
        done.append(rest.left(take));
        // Leaves before the text is removed, so rest still holds this last line and everything
        // after it. The width check below relies on that to see that text was cut.
        if (done.size() == lines)
            break;
        rest.remove(0, take);
        i = 1;
    }
    // The walk ended before all lines were used, so what is left becomes the final line.
    if (done.size() < lines && !rest.isEmpty())
        done.append(rest);
    if (metrics.horizontalAdvance(rest) > width && !done.isEmpty()) {
        QString last = done.takeLast() + QStringLiteral("...");
        while (metrics.horizontalAdvance(last) > width - 1)
            last.remove(0, 1);
        done.append(last);
    }
    return done.join(QLatin1Char('\n'));
}

void InvitedCallingDialog::closeEvent(QCloseEvent* event)
{
    // Fault mended: declining on every close rejected a call already accepted,
    // and for a withdrawn invitation dropped the call the window was in; only
    // an open invitation is declined.
    const bool open = isVisible();
    FramelessDialog::closeEvent(event);
    // A dialog already hidden by accept or reject is not open here, so its result stands. The flag
    // covers an invitation that was cancelled while still on screen.
    if (open && !m_cancelled)
        reject();
}
