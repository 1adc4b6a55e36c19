#include "meeting/WaitingRoomBubbleView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

WaitingRoomBubbleView::WaitingRoomBubbleView(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("WaitingRoomBubbleView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#WaitingRoomBubbleView{background:#FFFFFF;border-radius:4px;}"
        "QLabel{color:#1F2129;font-size:13px;}"
        "QPushButton{border:none;color:#2D8CF0;font-size:13px;padding:0 4px;}"
        "QPushButton#closeButton{color:#9CA0AB;}"));
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_check = new QPushButton(tr("查看"), this);
    m_neverPrompt = new QPushButton(tr("不再提醒"), this);
    m_close = new QPushButton(QStringLiteral("✕"), this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    for (QPushButton* button : {m_check, m_neverPrompt, m_close})
        button->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 8, 6);
    layout->setSpacing(6);
    layout->addWidget(m_label);
    layout->addWidget(m_check);
    layout->addWidget(m_neverPrompt);
    layout->addWidget(m_close);
    connect(m_check, &QPushButton::clicked, this, &WaitingRoomBubbleView::sigCheckClicked);
    connect(m_neverPrompt, &QPushButton::clicked, this, [this] {
        emit sigNeverPromptClicked();
        hide();
    });
    connect(m_close, &QPushButton::clicked, this, [this] {
        emit sigCloseClicked();
        hide();
    });
    hide();
}

void WaitingRoomBubbleView::setupUI(int count, const QString& text)
{
    m_label->setText(QString::number(count) + text);
    adjustSize();
}

QString WaitingRoomBubbleView::text() const
{
    return m_label->text();
}
