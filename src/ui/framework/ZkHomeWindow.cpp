#include "ui/framework/ZkHomeWindow.h"

#include "ui/framework/ZkFeatureLibrary.h"

namespace {
using HomeWindowFactory = ZkHomeWindow* (*)(QWidget* parent);
} // namespace

ZkHomeWindow* ZkHomeWindow::create(QWidget* parent)
{
    static const auto factory =
        reinterpret_cast<HomeWindowFactory>(ZkFeatureLibrary::resolve("libzk_home.so", "zkCreateHomeWindow"));
    return factory(parent);
}

ZkHomeWindow::ZkHomeWindow(QWidget* parent)
    : BaseFramelessWidget(parent)
{
}
