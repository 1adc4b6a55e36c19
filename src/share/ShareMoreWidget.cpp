/*
 * Builds a pop-up of four stacked buttons and reports which one was clicked, with a count badge
 * laid over the chat row. The option values tie the parts together: setupUi puts each value into a
 * button's object name, optionButton finds a button by that name, and _onOptionClicked reads the
 * value back out of it. The badge is a child of the pop-up itself and not of the row, so
 * _placeBadge computes its position from the row's geometry on each show and each non-zero count.
 */
#include "share/ShareMoreWidget.h"

#include "app/ZkTools.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const kEnabledStyle =
    "QPushButton{background:#141414;border:none;font:25 12px;color:#FFFFFF;}"
    "QPushButton:hover{background:#2394DC;border:none;}";
const char* const kDisabledStyle = "QPushButton{background:#141414;border:none;font:25 12px;color:#99FFFFFF;}";
const char* const kBadgeHidden = "border-radius:9px;background:#00EF3737;color:#00FFFFFF;";
const char* const kBadgeShown = "border-radius:9px;background:#EF3737;color:#FFFFFF;";
const int kPopupWidth = 108;
// Four rows of 30 pixels; setupUi gives each button that fixed height.
const int kPopupHeight = 120;
} // namespace

void Ui_ShareMoreWidget::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ShareMoreWidget"));
    form->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form->setFixedSize(kPopupWidth, kPopupHeight);
    form->setMouseTracking(true);
    form->setWindowTitle(QCoreApplication::translate("ShareMoreWidget", "Form"));
    form->setStyleSheet(QStringLiteral("#contentWidget{border-radius:3px;background:#141414;}"
                                       "#contentWidget:hover{background:#2394DC;}"));
    auto* outer = new QVBoxLayout(form);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    contentWidget = new QWidget(form);
    contentWidget->setObjectName(QStringLiteral("contentWidget"));
    contentWidget->setMouseTracking(true);
    auto* inner = new QVBoxLayout(contentWidget);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    // The order of this array must follow the enum: value starts at ShareMoreSettings (9) and
    // grows by one per button, so the members get the names button_9 to button_12. A button out of
    // order would report another option's value.
    QPushButton** buttons[] = {&button_9, &button_10, &button_11, &button_12};
    int value = ShareMoreSettings;
    for (QPushButton** slot : buttons) {
        auto* button = new QPushButton(contentWidget);
        button->setObjectName(QStringLiteral("button_%1").arg(value++));
        button->setFixedSize(kPopupWidth, 30);
        button->setMouseTracking(true);
        button->setStyleSheet(QString::fromLatin1(kEnabledStyle));
        inner->addWidget(button);
        *slot = button;
    }
    outer->addWidget(contentWidget);
    retranslateUi(form);
}

void Ui_ShareMoreWidget::retranslateUi(QWidget*)
{
    button_9->setText(ShareMoreWidget::tr("设置"));
    button_10->setText(ShareMoreWidget::tr("键盘"));
    button_11->setText(ShareMoreWidget::tr("挂断"));
    button_12->setText(ShareMoreWidget::tr("聊天"));
}

ShareMoreWidget::ShareMoreWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(new Ui_ShareMoreWidget)
{
    qRegisterMetaType<ShareMoreOption>("ShareMoreOption");
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint
                   | Qt::WindowStaysOnTopHint);
    // Created after the content widget, the badge is stacked above it. It ignores the mouse so
    // that a click on it still reaches the chat button underneath.
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("chatBadge"));
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge->setGeometry(width() - 1 - 21, height() - 1 - 17, 18, 18);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setStyleSheet(QString::fromLatin1(kBadgeHidden));
    for (QPushButton* button : {m_ui->button_9, m_ui->button_10, m_ui->button_11, m_ui->button_12})
        connect(button, &QPushButton::clicked, this, &ShareMoreWidget::_onOptionClicked);
    hide();
}

ShareMoreWidget::~ShareMoreWidget()
{
    // Only the struct of pointers is freed here; the widgets it points to belong to their Qt
    // parents.
    delete m_ui;
}

// Searches the children by object name and returns null for a value that has no button, which
// setEnable and setVisible treat as nothing to do.
QPushButton* ShareMoreWidget::optionButton(ShareMoreOption option) const
{
    return findChild<QPushButton*>(QStringLiteral("button_%1").arg(int(option)));
}

void ShareMoreWidget::showWithAnchor(QPoint point)
{
    move(point);
    show();
}

void ShareMoreWidget::setEnable(ShareMoreOption option, bool enabled)
{
    QPushButton* button = optionButton(option);
    if (!button)
        return;
    button->setMouseTracking(enabled);
    // Only the look and the mouse tracking change. The button itself stays enabled for Qt, so
    // clicked is still emitted.
    button->setStyleSheet(QString::fromLatin1(enabled ? kEnabledStyle : kDisabledStyle));
}

void ShareMoreWidget::setVisible(ShareMoreOption option, bool visible)
{
    QPushButton* button = optionButton(option);
    if (!button)
        return;
    button->setVisible(visible);
    // Works from the current height and does not count rows: hiding one option takes the full
    // pop-up from 120 to 90, and showing it again adds the 30 back.
    const int change = visible ? button->height() : -button->height();
    setFixedHeight(height() + change);
}

void ShareMoreWidget::updateMessageNumber(unsigned int count)
{
    if (count == 0) {
        // The badge is hidden by fully transparent colours, not by hide(). Its last text stays in
        // m_badgeText, so a later show still places it, unseen.
        m_badge->setStyleSheet(QString::fromLatin1(kBadgeHidden));
        return;
    }
    m_badge->setStyleSheet(QString::fromLatin1(kBadgeShown));
    // 99 is still shown as a number; from 100 on the dots take its place, which bounds the badge's
    // width.
    m_badgeText = count > 99 ? tr("···") : QString::number(count);
    _placeBadge();
}

void ShareMoreWidget::leaveEvent(QEvent*)
{
    // Leaving does not close the pop-up: the toolbar decides when it goes.
}

void ShareMoreWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    _placeBadge();
}

void ShareMoreWidget::_onOptionClicked()
{
    // The value is whatever follows the last underscore: "button_12" gives 12. sender() is only
    // valid while a signal is being delivered, so this slot must not be called directly.
    const QString name = sender()->objectName();
    const int value = name.mid(name.lastIndexOf(QLatin1Char('_')) + 1).toUInt();
    // Hidden before the signal goes out, so that a receiver already finds the pop-up closed.
    hide();
    emit click(ShareMoreOption(value));
}

void ShareMoreWidget::_placeBadge()
{
    // The row's coordinates are relative to contentWidget. They fit the badge, a child of the
    // pop-up, because contentWidget fills the pop-up without margins.
    const QPushButton* row = m_ui->button_12;
    const int w = ZkTools::horizontalAdvance(m_badge->fontMetrics(), m_badgeText);
    const int right = row->x() + row->width() - 1;
    m_badge->setText(m_badgeText);
    const int top = row->y() + (row->height() - 18) / 2;
    // The badge grows to the left while its right edge stays put. With all rows shown, right is
    // 107 and top is 90 + 6 = 96; a 7 pixel text gives x 78 and width 19, so the last pixel is at
    // x 96, as it is for any other text width.
    m_badge->setGeometry(right - w - 22, top, w + 12, 18);
}
