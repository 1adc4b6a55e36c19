/*
 * Lets the user type a new meeting name and offers OK only while the name passes every check. Each
 * change of the text runs _onTextChanged(), which reads the allowed characters and sets both the
 * error line and the OK button. OK or Enter leads to _onSure(), which stores the trimmed name and
 * emits it. The dialog does not close itself on OK; that is left to the receiver of the signal.
 */
#include "meeting/features/ZkModifyNameDialog.h"

#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkTools.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Both limits are inclusive and count QString units, so a character outside the basic Unicode
// plane, such as most emoji, counts as two.
constexpr int kMinLength = 2;
constexpr int kMaxLength = 40;

const char* const kModifyNameStyle =
    "#trueWidget{background:#FFFFFF;border:1px solid #C8CCD4;}"
    "#lb_title{color:#333333;font-size:14px;font-weight:bold;}"
    "#le_name{border:1px solid #D9D9D9;border-radius:3px;padding:0 8px;font-size:13px;color:#333333;}"
    "#le_name:focus{border:1px solid #3876FF;}"
    "#lb_error{color:#F04B4B;font-size:12px;}"
    "#bt_cancel{color:#333333;background:#FFFFFF;border:1px solid #D9D9D9;border-radius:3px;}"
    "#bt_sure{color:#FFFFFF;border:none;border-radius:3px;background:#3876FF;}"
    "#bt_sure:disabled{background:#A9C2FF;}";
} // namespace

ZkModifyNameDialog::ZkModifyNameDialog(QWidget* parent, const QString& currentName)
    : FramelessDialog(parent, true, false), m_currentName(currentName)
{
    setObjectName(QStringLiteral("ZkModifyNameDialog"));
    setFixedSize(360, 200);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("trueWidget"));
    grid->addWidget(body, 0, 0);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(8);

    auto* title = new QLabel(tr("改名"), body);
    title->setObjectName(QStringLiteral("lb_title"));
    column->addWidget(title);
    m_edit = new QLineEdit(body);
    m_edit->setObjectName(QStringLiteral("le_name"));
    m_edit->setFixedHeight(34);
    // Set before textChanged is connected, because the handler uses m_error and m_sure, which do
    // not exist yet.
    m_edit->setText(currentName);
    column->addWidget(m_edit);
    m_error = new QLabel(tr("不支持输入表情和特殊符号"), body);
    m_error->setObjectName(QStringLiteral("lb_error"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->hide();
    column->addWidget(m_error);
    column->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(tr("取消"), body);
    cancel->setObjectName(QStringLiteral("bt_cancel"));
    cancel->setFixedSize(80, 32);
    buttons->addWidget(cancel);
    m_sure = new QPushButton(tr("确定"), body);
    m_sure->setObjectName(QStringLiteral("bt_sure"));
    m_sure->setFixedSize(80, 32);
    buttons->addWidget(m_sure);
    column->addLayout(buttons);

    // Opaque and square: without a compositor a translucent edge shows black.
    setStyleSheet(QString::fromLatin1(kModifyNameStyle));

    connect(m_edit, &QLineEdit::textChanged, this, &ZkModifyNameDialog::_onTextChanged);
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        // Enter in the edit does not pass through the button, so without this check a refused name
        // could be sent.
        if (m_sure->isEnabled())
            _onSure();
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_sure, &QPushButton::clicked, this, &ZkModifyNameDialog::_onSure);
    // Gives the widgets their first state. The unchanged current name leaves OK disabled.
    _onTextChanged(m_edit->text());
}

bool ZkModifyNameDialog::isErrorShown() const
{
    // Asks for the label's own hidden flag, because isVisible() would also be false whenever the
    // dialog itself is not on screen.
    return !m_error->isHidden();
}

QString ZkModifyNameDialog::allowedCharacters()
{
    // Read from the cache on each call, so a rule that changes while the dialog is open applies
    // from the next keystroke.
    const QString own = ZkCache::instance()->getString(ZkCacheKey::nameSupportCharacters());
    return own.isEmpty() ? ZkCache::instance()->getString(ZkCacheKey::nameDefaultSupportCharacters()) : own;
}

bool ZkModifyNameDialog::isAcceptable(const QString& name, const QString& currentName, const QString& allowed)
{
    const int length = name.length();
    // Trimming before the comparison means that "Anna " does not count as a change from "Anna".
    // The length test comes first, so an empty name never reaches the character checks.
    return length >= kMinLength && length <= kMaxLength && name.trimmed() != currentName &&
           !ZkTools::isFullSpace(name) && ZkTools::isSupportCharacters(name, allowed);
}

void ZkModifyNameDialog::_onTextChanged(const QString& text)
{
    const QString allowed = allowedCharacters();
    // The message is only about characters. A single permitted letter shows no error, yet OK stays
    // disabled because the name is too short; an empty field shows no error either.
    m_error->setVisible(!text.isEmpty() && !ZkTools::isSupportCharacters(text, allowed));
    m_sure->setEnabled(isAcceptable(text, m_currentName, allowed));
}

void ZkModifyNameDialog::_onSure()
{
    // Stored before the signal, so that a slot can already read acceptedName().
    m_acceptedName = m_edit->text().trimmed();
    emit sigSureBtnClicked(m_acceptedName);
}
