/*
 * Draws a name strip above an enterprise strip, at a size picked by level. updateFace takes the
 * position and, when the level changed, applies a new look, which sets the text width and hides
 * both strips; updateFaceInfo then elides the texts to that width and shows them. updateFace
 * therefore has to come first, as FaceView ensures by calling it as soon as it creates a marker. A
 * local nameplate ignores the face box and takes its place from the parent's size.
 */
#include "video/NameplateItem.h"

#include "app/UILog.h"
#include "sdk/FaceInfo.h"

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {
struct NameplateLook
{
    QSize size;
    int nameHeight;
    int margin;
    int nameFont;
    int enterpriseFont;
};

NameplateLook nameplateLook(int effectiveLevel)
{
    switch (effectiveLevel) {
    case 0:
        return {QSize(120, 46), 28, 8, 12, 8};
    case 1:
        return {QSize(160, 60), 36, 12, 16, 10};
    case 2:
        return {QSize(196, 76), 44, 12, 20, 11};
    default:
        return {QSize(320, 96), 56, 20, 24, 14};
    }
}

// One strip of the nameplate: a frame whose grid holds one label.
QLabel* nameplateStrip(QWidget* owner, const char* frameName, const char* gridName, const char* labelName,
                       QFrame*& frame, QGridLayout*& grid)
{
    frame = new QFrame(owner);
    frame->setObjectName(QLatin1String(frameName));
    grid = new QGridLayout(frame);
    grid->setObjectName(QLatin1String(gridName));
    grid->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(frame);
    label->setObjectName(QLatin1String(labelName));
    // Safe form: names come from other participants; as rich text their markup would be drawn.
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The strip frames get a style sheet without a selector, which Qt also applies to their
    // children; the label's own sheet keeps the strip picture from being drawn again behind the
    // text.
    label->setStyleSheet(QStringLiteral("border-image: url(); color: #FFFFFF;"));
    grid->addWidget(label, 0, 0);
    return label;
}

void setNameplateFont(QLabel* label, int px, int weight)
{
    QFont font = label->font();
    font.setPixelSize(px);
    font.setWeight(weight);
    label->setFont(font);
}
} // namespace

NameplateItem::NameplateItem(bool local, QWidget* parent) : FaceItem(parent), m_local(local)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("NameplateItem"));
    resize(400, 187);
    m_nameLabel = nameplateStrip(this, "nameFrame", "topLayout", "nameLabel", m_nameFrame, m_topLayout);
    m_enterpriseLabel = nameplateStrip(this, "enterpriseFrame", "bottomLayout", "enterpriseLabel",
                                       m_enterpriseFrame, m_bottomLayout);
    m_nameLabel->clear();
    m_enterpriseLabel->clear();
    m_enterpriseFrame->hide();
}

void NameplateItem::_applyLevel(int level)
{
    m_level = level;
    // A local plate skips look 1: levels 0, 1 and 2 use looks 0, 2 and 3. Local level 1 thus gives
    // 196x76, a text width of 196 - 2 * 12 = 172, a lower strip 32 high and picture 3.
    const int effective = (m_local && level > 0) ? level + 1 : level;
    const NameplateLook look = nameplateLook(qBound(0, effective, 3));
    resize(look.size);
    m_textWidth = look.size.width() - 2 * look.margin;
    m_nameFrame->setGeometry(0, 0, look.size.width(), look.nameHeight);
    m_enterpriseFrame->setGeometry(0, look.nameHeight, look.size.width(),
                                   look.size.height() - look.nameHeight);
    m_topLayout->setContentsMargins(look.margin, 0, look.margin, 2);
    m_bottomLayout->setContentsMargins(look.margin, 0, look.margin, 2);
    setNameplateFont(m_nameLabel, look.nameFont, 57);
    setNameplateFont(m_enterpriseLabel, look.enterpriseFont, 50);
    const int picture = qBound(0, effective, 3) + 1;
    m_nameFrame->setStyleSheet(
        QStringLiteral("border-image: url(:/res/face/nameplate_t_%1.png);").arg(picture));
    m_enterpriseFrame->setStyleSheet(
        QStringLiteral("border-image: url(:/res/face/nameplate_b_%1.png)").arg(picture));
    // The texts were elided for the former font and width, so both strips stay hidden until
    // updateFaceInfo sets them anew.
    m_nameFrame->hide();
    m_enterpriseFrame->hide();
}

void NameplateItem::updateFace(const KorvSDK::ZkFacePosition& position, int level)
{
    UILogImpl("UI", 2, "updateFace %d", position.faceId);
    setFaceId(position.faceId);
    if (level != m_level)
        _applyLevel(level);
    if (m_local) {
        parentResize();
        return;
    }
    const QRect rect = convertFace(position);
    setFaceRect(rect);
    move(rect.left(), rect.bottom() + 20);
}

void NameplateItem::parentResize()
{
    if (!m_local || !parentWidget())
        return;
    const QWidget* parent = parentWidget();
    // The lower edge sits at 88% of the parent's height: in a 1000x500 parent a plate 76 high goes
    // to x 200, y 364.
    move(int(parent->width() * 0.2), int(parent->height() * 0.88 - height()));
}

void NameplateItem::resizeEvent(QResizeEvent* event)
{
    FaceItem::resizeEvent(event);
    // The place depends on the plate's own height, so a change of look has to move it too; for a
    // plate under a face parentResize does nothing.
    parentResize();
}

void NameplateItem::updateFaceInfo(const FaceInfo& info)
{
    const QByteArray name = info.name().toUtf8();
    UILogImpl("UI", 2, "%s---1,%s", "updateFaceInfo", name.constData());
    if (info.name().isEmpty()) {
        hide();
        return;
    }
    UILogImpl("UI", 2, "%s---2,%s", "updateFaceInfo", name.constData());
    m_nameLabel->setText(m_nameLabel->fontMetrics().elidedText(info.name(), Qt::ElideRight, m_textWidth));
    if (info.enterprise().isEmpty()) {
        m_enterpriseFrame->hide();
    } else {
        m_enterpriseLabel->setText(
            m_enterpriseLabel->fontMetrics().elidedText(info.enterprise(), Qt::ElideRight, m_textWidth));
        m_enterpriseFrame->show();
    }
    m_nameFrame->show();
    show();
}
