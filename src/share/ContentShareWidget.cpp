/*
 * Builds a black page with a status line above one button and switches both between an idle and a
 * sharing look. The constructor creates the child widgets once, and setShareStatus later changes
 * only their text, style and visibility, so the button has no caption until the first call. A
 * click just runs the callback; the look stays as it is until setShareStatus is called.
 */
#include "share/ContentShareWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

ContentShareWidget::ContentShareWidget(std::function<void()> onShareClicked, QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ContentShareWidget"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ContentShareWidget{background:black}"));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(20);
    // This spacer and its twin at the end share the spare height, which centres the content
    // vertically.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_status = new QLabel(tr("已连接成功"), this);
    m_status->setObjectName(QStringLiteral("status_label"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setStyleSheet(QStringLiteral("QLabel{font-size: 20px;color: #FFFFFF;line-height: 32px;}"));
    layout->addWidget(m_status);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("share_buttton"));
    m_button->setFixedSize(160, 32);
    m_button->setLayoutDirection(Qt::LeftToRight);
    m_button->setStyleSheet(QStringLiteral("QPushButton{background: #44B5FF; border-radius: 3px;}"));
    row->addWidget(m_button);
    layout->addLayout(row);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_background = new QLabel(this);
    m_background->setPixmap(QPixmap(QStringLiteral(":/res/meeting/layout_item_background.png")));
    m_background->setScaledContents(true);
    // The newest child is stacked on top, so without this the picture would cover the status and
    // the button.
    m_background->lower();

    // Calling an empty std::function throws, so the click is connected only when there is
    // something to run.
    if (onShareClicked)
        connect(m_button, &QPushButton::clicked, this, [onShareClicked] { onShareClicked(); });
}

void ContentShareWidget::setShareStatus(bool sharing)
{
    // Returning here also skips show(), so a hidden page stays hidden.
    if (m_locked)
        return;
    if (sharing) {
        m_button->setText(tr("结束共享"));
        m_status->hide();
        m_button->setStyleSheet(
            QStringLiteral("QPushButton{background-color: #FF6666;; border-radius: 3px;color: #FFFFFF;}"));
    } else {
        m_button->setText(tr("开始共享"));
        m_status->show();
        m_button->setStyleSheet(
            QStringLiteral("QPushButton{background-color: #44B5FF; border-radius: 3px;color: #FFFFFF;}"));
    }
    show();
}

void ContentShareWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The picture is in no layout, so nothing else makes it follow the page's size.
    m_background->resize(size());
}
