/*
 * Runs a message dialog whose body and bottom row are chosen once, in the constructor, by two enum
 * values that serve as page indexes. The setters then write to the label that the chosen page has
 * for the purpose and ignore calls that do not fit the type. Added buttons are numbered, and a
 * click emits that number and ends the dialog with it as the result. Check boxes report through
 * one slot, which tells them apart by object name.
 */
#include "ui/widgets/ZkDialog.h"

#include "app/UILog.h"
#include "app/ZkSystemInfo.h"
#include "app/ZkTools.h"
#include "ui/framework/ImageButton.h"
#include "ui/widgets/Ui_ZkDialog.h"
#include "ui/widgets/ZkWidgetsResources.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

namespace {

constexpr int kButtonRowHeight = 56;
constexpr int kProgressRowHeight = 46;

// Texts from callers often carry names and server messages: never rich text.
void setPlainText(QLabel* label, const QString& text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

} // namespace

ZkDialog::ZkDialog(DialogContentType contentType, DialogBottomType bottomType, QWidget* parent, bool showSeparator)
    : FramelessDialog(parent, true, false)
    , m_ui(new Ui_ZkDialog)
{
    ZkWidgetsResources::ensureLoaded();
    // Callers may queue the check-box signal.
    qRegisterMetaType<ZkDialog::CheckBoxType>("ZkDialog::CheckBoxType");
    // Read here but applied in showEvent, and only if the dialog has no style sheet by then.
    m_styleText = readStyleSheet(QStringLiteral(":/stylesheet/style_base_dialog.qss"));
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::SubWindow);
    setTitleBar(m_ui->titleBar);
    if (parent)
        move((parent->width() - 1) / 2 - (width() - 1) / 2, (parent->height() - 1) / 2 - (height() - 1) / 2);
    // _initialize reads these three, so they have to be set before it runs.
    m_contentType = contentType;
    m_bottomType = bottomType;
    m_separatorHidden = !showSeparator;
    _initialize();
    if (ZkSystemInfo::systemOS() == ZkSystemInfo::UOS)
        m_ui->lb_subTitle_p1->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 520; color:#393946"));
}

ZkDialog::~ZkDialog()
{
    for (ZkDialogButton* button : findChildren<ZkDialogButton*>())
        button->deleteLater();
    // Frees only the object that holds the pointers; the widgets are the dialog's children and go
    // with it.
    delete m_ui;
}

// Must run only once, after setupUi: it removes a spacer by index, and a second run would also
// connect every signal twice.
void ZkDialog::_initialize()
{
    // The third spacer would centre the buttons; without it they sit at the right.
    QLayoutItem* rightSpacer = m_ui->bottonLayout->takeAt(2);
    // takeAt gives up ownership, so the spacer must be deleted here.
    delete rightSpacer;

    m_ui->lineWidget->setVisible(!m_separatorHidden);
    m_ui->titleLabel->hide();
    m_ui->closeBtn->show();

    QStackedWidget* stack = m_ui->contentStackedWidget;
    stack->setCurrentIndex(m_contentType);
    for (int i = 0; i < stack->count(); ++i) {
        // Only the chosen page may take space in the stack.
        const bool chosen = i == m_contentType;
        QWidget* page = stack->widget(i);
        page->setSizePolicy(chosen ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                            chosen ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        // Switches only the page's first child widget; the cases below then adjust single widgets
        // for the chosen type.
        if (QWidget* first = page->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            first->setVisible(chosen);
    }

    switch (m_contentType) {
    // Both labels stay hidden until a setter gives them a text that is not empty.
    case ContentMessage:
        m_ui->lb_subTitle_p1->hide();
        m_ui->lb_msg_p1->hide();
        break;
    case ContentLineEdit:
        m_ui->lineEdit_p2->show();
        break;
    case ContentJoinOptions:
        m_ui->lb_subTitle_p4->hide();
        break;
    case ContentLongNotice:
        m_ui->closeBtn->hide();
        break;
    default:
        break;
    }

    m_ui->bottomStackedWidget->setCurrentIndex(m_bottomType);
    m_ui->bottomStackedWidget->setFixedHeight(m_bottomType == BottomProgress ? kProgressRowHeight
                                                                               : kButtonRowHeight);
    m_ui->bottomStackedWidget->adjustSize();

    connect(m_ui->closeBtn, &QPushButton::clicked, this, &ZkDialog::clostBtnAction);
    connect(m_ui->cb_camera_p4, &QCheckBox::stateChanged, this, &ZkDialog::_onCheckBoxStateChanged);
    connect(m_ui->cb_mute_p4, &QCheckBox::stateChanged, this, &ZkDialog::_onCheckBoxStateChanged);
}

void ZkDialog::setTitle(const QString& title)
{
    setPlainText(m_ui->titleLabel, title);
    m_ui->titleLabel->setVisible(!title.isEmpty());
    // The holder is shown even without a separator, which keeps the gap under the title; only the
    // line inside it obeys m_separatorHidden.
    m_ui->lineWidget->show();
    m_ui->line->setVisible(!m_separatorHidden);
}

void ZkDialog::setSubTitle(const QString& subTitle)
{
    switch (m_contentType) {
    case ContentMessage:
        setPlainText(m_ui->lb_subTitle_p1, subTitle);
        m_ui->lb_subTitle_p1->setVisible(!subTitle.isEmpty());
        break;
    case ContentJoinOptions:
        setPlainText(m_ui->lb_subTitle_p4, subTitle);
        m_ui->lb_subTitle_p4->setVisible(!subTitle.isEmpty());
        break;
    // This label stays visible even for an empty text, unlike the two above.
    case ContentMeetingInProgress:
        setPlainText(m_ui->lb_msg1_p3, subTitle);
        break;
    default:
        break;
    }
}

void ZkDialog::setMessage(const QString& message)
{
    _setMessage(message, Qt::PlainText);
}

// The text is rendered as markup, so a caller must escape any names or server text it puts in.
void ZkDialog::setRichMessage(const QString& message)
{
    _setMessage(message, Qt::RichText);
}

void ZkDialog::_setMessage(const QString& message, Qt::TextFormat format)
{
    QLabel* label = nullptr;
    switch (m_contentType) {
    case ContentMessage:
        label = m_ui->lb_msg_p1;
        label->setVisible(!message.isEmpty());
        break;
    case ContentMeetingInProgress:
        label = m_ui->lb_msg2_p3;
        break;
    case ContentLongNotice:
        label = m_ui->lb_msg_p5;
        break;
    // The other content types leave the call without effect.
    default:
        return;
    }
    label->setTextFormat(format);
    label->setText(message);
}

// Does nothing unless the dialog has the button row. A width of 0 keeps the button's own width,
// and a countdown of 0 means none.
void ZkDialog::addButton(const QString& text, ZkDialogButton::Style style, unsigned char countdownSeconds, int width)
{
    if (m_bottomType != BottomButtons)
        return;
    auto* button = new ZkDialogButton(style, this);
    if (width != 0)
        button->setFixedWidth(width);
    button->setTitle(text);
    _appendButton(button, countdownSeconds);
}

// Takes over the caller's button by making the dialog its parent. On the early return the button
// is left untouched and still belongs to the caller.
void ZkDialog::addButton(ZkDialogButton* button, unsigned char countdownSeconds)
{
    if (m_bottomType != BottomButtons || !button)
        return;
    button->setParent(this);
    _appendButton(button, countdownSeconds);
}

// Numbers rise by one in the order of adding, whichever overload was used, so reordering the calls
// changes the results that callers compare against.
void ZkDialog::_appendButton(ZkDialogButton* button, unsigned char countdownSeconds)
{
    button->setSign(m_nextSign);
    connect(button, &ZkDialogButton::sigClicked, this, &ZkDialog::_onButtonClicked);
    if (countdownSeconds != 0)
        button->startCountdown(countdownSeconds);
    m_ui->bottonLayout->addWidget(button);
    // A child added to a dialog already on screen stays hidden until it is shown.
    button->show();
    ++m_nextSign;
}

void ZkDialog::addCheckBox(const QString& text, CheckBoxType type)
{
    auto* box = new QCheckBox(m_ui->bottomPage1);
    // The type travels in the object name, which _onCheckBoxStateChanged compares to find it
    // again; keep both formats the same.
    box->setObjectName(QStringLiteral("cb_%1").arg(int(type)));
    box->setText(text);
    box->setStyleSheet(QStringLiteral(
        "QCheckBox{font-weight:23;font-size:12px;color:rgba(57, 57, 70, 204);}"
        "QCheckBox:checked{color:rgba(57, 57, 70, 204);}"
        "QCheckBox::indicator{width:16px;height:16px;}"));
    // Index 0 lies before the expanding spacer, so the box sits at the left, and a later box goes
    // to the left of an earlier one.
    m_ui->bottonLayout->insertWidget(0, box);
    connect(box, &QCheckBox::stateChanged, this, &ZkDialog::_onCheckBoxStateChanged);
}

// Reaches only the two boxes of the join options page; custom types are ignored. A real change of
// state also emits sigCheckBoxChange, as a click would.
void ZkDialog::setCheckBoxState(CheckBoxType type, bool checked)
{
    if (type == CheckBoxCamera)
        m_ui->cb_camera_p4->setChecked(checked);
    else if (type == CheckBoxMute)
        m_ui->cb_mute_p4->setChecked(checked);
}

void ZkDialog::showCenter(QWidget* over, bool modal)
{
    UILogImpl("UI", 2, "%s enter", "showCenter");
    adjustSize();
    if (modal) {
        // Blocks in its own event loop until the dialog ends, so the closing log line is written
        // only then.
        exec();
    } else {
        show();
        raise();
        // Comes after show, when showEvent has already applied the style sheet and handled the
        // long notice's text.
        center(over);
    }
    UILogImpl("UI", 2, "%s end", "showCenter");
}

// Only for a dialog created with new; it is deleted once control returns to the event loop.
void ZkDialog::deleteClose()
{
    close();
    deleteLater();
}

void ZkDialog::hideCloseButton()
{
    m_ui->closeBtn->hide();
}

// Closes first and signals afterwards, the reverse of _onButtonClicked.
void ZkDialog::clostBtnAction()
{
    close();
    emit sigCloseAction();
}

// Directly connected slots run while the dialog is still open; done then makes the number the
// return value of exec. A slot must not delete the dialog outright, since done still needs it.
void ZkDialog::_onButtonClicked(int sign)
{
    emit clickedButton(sign);
    done(sign);
}

void ZkDialog::_onCheckBoxStateChanged(int state)
{
    const QString name = sender() ? sender()->objectName() : QString();
    CheckBoxType type = CheckBoxCamera;
    if (name == QLatin1String("cb_mute_p4"))
        type = CheckBoxMute;
    else if (name == QStringLiteral("cb_%1").arg(int(CheckBoxCustom1)))
        type = CheckBoxCustom1;
    else if (name == QStringLiteral("cb_%1").arg(int(CheckBoxCustom2)))
        type = CheckBoxCustom2;
    // A partly checked box counts as checked.
    emit sigCheckBoxChange(type, state != 0);
}

void ZkDialog::showEvent(QShowEvent* event)
{
    if (styleSheet().isEmpty())
        setStyleSheet(m_styleText);
    FramelessDialog::showEvent(event);
    if (m_contentType == ContentLongNotice) {
        QString text = m_ui->lb_msg_p5->text();
        // Runs after the style sheet is applied, as that can change the label's font.
        ZkTools::textWrapContent(m_ui->lb_msg_p5, text);
        m_ui->lb_msg_p5->setText(text);
    }
}

void ZkDialog::resizeEvent(QResizeEvent* event)
{
    FramelessDialog::resizeEvent(event);
    // Equal limits pin the title label to the height of the bar.
    const int height = m_ui->titleBar->height();
    m_ui->titleLabel->setMinimumHeight(height);
    m_ui->titleLabel->setMaximumHeight(height);
}

void ZkDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QWidget::changeEvent(event);
}
