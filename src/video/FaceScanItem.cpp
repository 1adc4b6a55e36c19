/*
 * Draws a stretched scan picture over a face box and drives a name card that is the box's sibling.
 * updateFace resizes and moves the item, then hands the rectangle to the card; updateFaceInfo
 * creates the card on first use and fills it.
 */
#include "video/FaceScanItem.h"

#include "video/TitleView.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

FaceScanItem::FaceScanItem(QWidget* parent) : FaceItem(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FaceScanItem"));
    resize(536, 592);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_scanLabel = new QLabel(this);
    m_scanLabel->setObjectName(QStringLiteral("scanLabel"));
    m_scanLabel->setPixmap(QPixmap(QStringLiteral(":/res/face/fd_scan.png")));
    m_scanLabel->setScaledContents(true);
    m_scanLabel->setAlignment(Qt::AlignCenter);
    m_scanLabel->setSizeIncrement(0, 0);
    grid->addWidget(m_scanLabel, 0, 0);
}

FaceScanItem::~FaceScanItem()
{
    // The card is a child of the parent widget, so Qt does not delete it with this item. The
    // QPointer is null if the parent already destroyed it, and deleting null does nothing.
    delete m_title.data();
}

void FaceScanItem::updateFace(const KorvSDK::ZkFacePosition& position, int)
{
    setFaceId(position.faceId);
    const QRect rect = convertFace(position);
    setFaceRect(rect);
    resize(rect.size());
    move(rect.topLeft());
    if (m_title)
        m_title->updatePos(rect);
}

void FaceScanItem::updateFaceInfo(const FaceInfo& info)
{
    if (!m_title)
        m_title = new TitleView(parentWidget());
    m_title->updateFaceInfo(info);
}
