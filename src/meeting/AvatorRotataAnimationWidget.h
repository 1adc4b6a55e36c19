#pragma once

#include "ui/widgets/ZkLoadingWidget.h"

// A ring turning around an avatar while a call is placed or offered; also the
// loading indicator of the call-centre page. The common spinner with the
// ring picture.
class AvatorRotataAnimationWidget : public ZkLoadingWidget
{
    Q_OBJECT

public:
    explicit AvatorRotataAnimationWidget(QWidget* parent = nullptr);

    void startCircle() { startLoading(); }
    void stopCircel() { stopLoading(); }
    bool isRunning() const { return isLoading(); }
};
