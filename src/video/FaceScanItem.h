#pragma once

#include "video/FaceItem.h"

#include <QPointer>

class QLabel;
class TitleView;

// A scan box around a detected face, with a name card once the face is known.
class FaceScanItem : public FaceItem
{
    Q_OBJECT

public:
    explicit FaceScanItem(QWidget* parent = nullptr);
    ~FaceScanItem() override;

    void updateFace(const KorvSDK::ZkFacePosition& position, int level) override;
    void updateFaceInfo(const FaceInfo& info) override;
    int mode() const override { return 1; }

    TitleView* titleView() const { return m_title; }

private:
    QLabel* m_scanLabel = nullptr;
    // Lives beside the item, in the view, so that it can sit above the box.
    QPointer<TitleView> m_title;
};
