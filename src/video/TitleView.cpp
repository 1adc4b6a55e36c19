/*
 * Lays out a name card of up to three centred lines on a background picture. updatePos picks one
 * of three sizes from the face's width and places the card above the face; updateFaceInfo elides
 * the texts to the card's current width and shows the lines it fills.
 */
#include "video/TitleView.h"

#include "sdk/FaceInfo.h"

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {
struct TitleViewLook
{
    int nameFont;
    int lineFont;
    QSize size;
};

TitleViewLook titleViewLook(int level)
{
    switch (level) {
    case 3:
        return {18, 14, QSize(334, 156)};
    case 2:
        return {15, 11, QSize(248, 120)};
    default:
        return {11, 9, QSize(182, 90)};
    }
}

void setTitleViewFontPx(QLabel* label, int px)
{
    QFont font = label->font();
    font.setPixelSize(px);
    label->setFont(font);
}

void setTitleViewElided(QLabel* label, const QString& text, int width)
{
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, width));
}
} // namespace

TitleView::TitleView(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Created before the labels, because _initLabel makes them its children.
    m_frame = new QFrame(this);
    outer->addWidget(m_frame);
    auto* inner = new QVBoxLayout(m_frame);
    m_name = _initLabel();
    m_second = _initLabel();
    m_third = _initLabel();
    inner->addWidget(m_name);
    inner->addWidget(m_second);
    inner->addWidget(m_third);
}

QLabel* TitleView::_initLabel()
{
    auto* label = new QLabel(m_frame);
    // Safe form: names come from other participants; as rich text their markup would be drawn.
    label->setTextFormat(Qt::PlainText);
    // The frame's style sheet has no selector and so reaches its labels; this one keeps the card
    // picture off them.
    label->setStyleSheet(QStringLiteral("border-image: url(); color: white"));
    label->setAlignment(Qt::AlignCenter);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->hide();
    return label;
}

void TitleView::_applyLevel(int level)
{
    m_level = level;
    const TitleViewLook look = titleViewLook(level);
    setTitleViewFontPx(m_name, look.nameFont);
    setTitleViewFontPx(m_second, look.lineFont);
    setTitleViewFontPx(m_third, look.lineFont);
    m_frame->setStyleSheet(QStringLiteral("border-image: url(:/res/face/fd_label_%1.png);").arg(level));
    resize(look.size);
}

void TitleView::updatePos(const QRect& faceRect)
{
    const int fw = faceRect.width();
    // Both limits are exclusive: a face 300 wide is still level 2, one 120 wide level 1.
    const int level = fw > 300 ? 3 : (fw > 120 ? 2 : 1);
    // The size has to be settled before the move, which uses width() and height(). A face 200 wide
    // at left 100, top 300 takes level 2, 248x120: x is 100 + (200 - 248) / 2 = 76 and y is 300 -
    // 120 - 10 = 170.
    if (level != m_level)
        _applyLevel(level);
    move(faceRect.left() + (fw - width()) / 2, faceRect.top() - height() - 10);
}

void TitleView::updateFaceInfo(const FaceInfo& info)
{
    if (info.name().isEmpty()) {
        hide();
        m_name->hide();
        return;
    }
    show();
    const int textWidth = width() - 50;
    setTitleViewElided(m_name, info.name(), textWidth);
    m_name->show();
    // The extra line is looked at only when there is an enterprise.
    if (info.enterprise().isEmpty()) {
        m_second->hide();
        return;
    }
    setTitleViewElided(m_second, info.enterprise(), textWidth);
    if (info.extraLine().isEmpty()) {
        m_third->hide();
    } else {
        setTitleViewElided(m_third, info.extraLine(), textWidth);
        m_third->show();
    }
    m_second->show();
}
