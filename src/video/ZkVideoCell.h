#pragma once

#include <QWidget>

class SDKVideoFrameWrapper;

// A pooled video tile as the pool hands it out.
class ZkVideoCell : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void requestRender(const SDKVideoFrameWrapper& frame, bool mirror) = 0;
    virtual unsigned long long videoRenderId() const = 0;
    virtual void setRecycle(bool recycle) = 0;
    virtual void setLocalPreview(bool preview) = 0;

    static ZkVideoCell* create(QWidget* parent, bool keepDecorations);
};
