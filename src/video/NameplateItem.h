/*
 * Declares a two-strip name marker whose local flag, fixed at construction, decides whether it
 * follows a face box or keeps a place relative to its parent.
 */
#pragma once

#include "video/FaceItem.h"

class QFrame;
class QGridLayout;
class QLabel;

// An electronic nameplate: under a recognised face, or (local) the one a
// participant broadcasts, fixed near the bottom left of the tile.
class NameplateItem : public FaceItem
{
    Q_OBJECT

public:
    NameplateItem(bool local, QWidget* parent = nullptr);

    void updateFace(const KorvSDK::ZkFacePosition& position, int level) override;
    void updateFaceInfo(const FaceInfo& info) override;
    int mode() const override { return 0; }

    // Does nothing unless local; to be called whenever the parent's size changes.
    void parentResize();
    bool isLocal() const { return m_local; }
    int level() const { return m_level; }
    int textWidth() const { return m_textWidth; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* enterpriseLabel() const { return m_enterpriseLabel; }
    QFrame* enterpriseFrame() const { return m_enterpriseFrame; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _applyLevel(int level);

    bool m_local = false;
    // FaceView's levels start at 0, so -1 makes the first updateFace apply a look.
    int m_level = -1;
    // Pixels left for text between the margins; 0 until a look is applied.
    int m_textWidth = 0;
    QFrame* m_nameFrame = nullptr;
    QFrame* m_enterpriseFrame = nullptr;
    QGridLayout* m_topLayout = nullptr;
    QGridLayout* m_bottomLayout = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_enterpriseLabel = nullptr;
};
