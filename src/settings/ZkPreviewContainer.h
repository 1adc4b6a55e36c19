#pragma once

#include "ui/framework/BaseWidget.h"

// The effects panel's preview area as its form builds it: a BaseWidget that
// drags and centres, as the panel's window does.
class ZkPreviewContainer : public BaseWidget
{
    Q_OBJECT

public:
    explicit ZkPreviewContainer(QWidget* parent = nullptr) : BaseWidget(parent, true, true) {}
};
