/*
 * Composes a meeting invitation from seven strings, shows it as labels and copies it as one text.
 * setLinkText stores the strings, and _fillLabels builds most labels from them, again after a
 * language change. The heading and the link may be cut on screen to fit, so invitationText takes
 * the name and link from the members and the other lines from the labels; setLinkText therefore
 * has to run before a copy.
 */
#include "home/ConfJoinTextDialog.h"

#include "app/ConfigurationManager.h"
#include "app/ZkApp.h"

#include "ui_ConfJoinTextDialog.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>

namespace {
constexpr int kTextHeadingWidth = 310;
constexpr int kTextLinkWidth = 308;
} // namespace

ConfJoinTextDialog::ConfJoinTextDialog(QWidget* parent)
    : ConfJoinDialogBase(parent)
    , ui(new Ui::ConfJoinTextDialog)
{
    ui->setupUi(this);
    // Name, link, number and password come from the service: shown as they
    // are, never as markup.
    for (QLabel* label : findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    _applyLook(ui->trueWidget, QStringLiteral(":/stylesheet/style_confjointext.qss"));
    setWindowTitle(tr("邀请文本"));
    connect(ui->bt_close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->bt_copy, &QPushButton::clicked, this, &ConfJoinTextDialog::onCopyClicked);

    const bool isPrivate = ZkApp::isPrivate();
    // SetFixedSize ties the laid-out widget to its size hint, so that it shrinks when the phone
    // rows are hidden below.
    const QLayout::SizeConstraint constraint = isPrivate ? QLayout::SetFixedSize : QLayout::SetDefaultConstraint;
    ui->gridLayout->setSizeConstraint(constraint);
    ui->verticalLayout_2->setSizeConstraint(constraint);
    // Hidden labels are still filled by _fillLabels, so invitationText has to check isPrivate for
    // itself.
    for (QWidget* phone : {ui->lb_title_phone, ui->lb_link_number, ui->lb_pstn, ui->lb_voice})
        phone->setVisible(!isPrivate);
    ui->lb_qmb_prompt->setVisible(ConfigurationManager::isYolmLogin());
    _enableTextSelectableByMouse();
}

ConfJoinTextDialog::~ConfJoinTextDialog()
{
    delete ui;
}

void ConfJoinTextDialog::setLinkText(const QString& name, const QString& link, const QString& number,
                                     const QString& password, const QString& dial, const QString& voice,
                                     const QString& pstn)
{
    m_name = name;
    m_link = link;
    m_number = number;
    m_password = password;
    m_dial = dial;
    m_voice = voice;
    m_pstn = pstn;
    _fillLabels();
    // The whole link goes in here; showEvent cuts it to width on the next show.
    ui->lb_11->setText(m_link);
}

void ConfJoinTextDialog::_fillLabels()
{
    _elideHeading();
    ui->lb_21->setText(tr("拨打云会议室号：") + m_number);
    ui->lb_22->setText(tr("入会密码：") + m_password);
    // An empty password hides the row, and invitationText then leaves the line out too.
    ui->lb_22->setVisible(!m_password.isEmpty());
    ui->lb_link_number->setText(tr("点击拨打号码：") + m_dial);
    ui->lb_voice->setText(tr("按语音提示输入：") + m_voice);
    ui->lb_pstn->setText(tr("或拨打：") + m_pstn);
}

void ConfJoinTextDialog::_elideHeading()
{
    // Built from m_name each time and not from the label, whose text may already end in an
    // ellipsis.
    const QString heading = m_name + QLatin1Char(' ') + tr("邀请您参加视频会议");
    ui->lb_title2->setText(ui->lb_title2->fontMetrics().elidedText(heading, Qt::ElideRight, kTextHeadingWidth));
}

QString ConfJoinTextDialog::invitationText() const
{
    QStringList lines{m_name + QLatin1Char(' ') + tr("邀请您参加视频会议"),
                      QString(),
                      ui->lb_title3->text(),
                      m_link,
                      QString(),
                      ui->lb_title4->text(),
                      ui->lb_21->text()};
    if (!m_password.isEmpty())
        lines << ui->lb_22->text();
    QString text = lines.join(QLatin1Char('\n'));
    // The added line breaks leave one blank line before the phone block and end the text with a
    // newline. In the private case the text has neither and stops at the room number or the
    // password.
    if (!ZkApp::isPrivate()) {
        // The voice prompt goes before the dial-in numbers, unlike on screen.
        text += QLatin1Char('\n');
        for (const QLabel* phone : {ui->lb_title_phone, ui->lb_link_number, ui->lb_voice, ui->lb_pstn})
            text += QLatin1Char('\n') + phone->text();
        text += QLatin1Char('\n');
    }
    return text;
}

void ConfJoinTextDialog::onCopyClicked()
{
    QGuiApplication::clipboard()->setText(invitationText(), QClipboard::Clipboard);
    emit sigCopyText();
    close();
}

void ConfJoinTextDialog::_enableTextSelectableByMouse()
{
    for (QLabel* label : ui->widgetlink->findChildren<QLabel*>())
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void ConfJoinTextDialog::showEvent(QShowEvent* event)
{
    Q_UNUSED(event)
    _elideHeading();
    ui->lb_11->setText(ui->lb_11->fontMetrics().elidedText(m_link, Qt::ElideRight, kTextLinkWidth));
    center(nullptr);
    raise();
}

void ConfJoinTextDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        setWindowTitle(tr("邀请文本"));
        // retranslateUi resets labels to the form's texts, so the values go back in after it, with
        // their prefixes in the new language.
        _fillLabels();
        ui->lb_11->setText(ui->lb_11->fontMetrics().elidedText(m_link, Qt::ElideRight, kTextLinkWidth));
    }
    ConfJoinDialogBase::changeEvent(event);
}
