#include "ui/framework/ZkHomeWindow.h"

#include "ui/framework/ZkFeatureLibrary.h"

namespace {
using HomeWindowFactory = ZkHomeWindow* (*)(QWidget* parent);
} // namespace

ZkHomeWindow* ZkHomeWindow::create(QWidget* parent)
{
    // Not a function-local static: a refused library's notice runs an event
    // loop, from which a second home window may be asked for.
    static HomeWindowFactory factory = nullptr;
    if (!factory)
        factory = reinterpret_cast<HomeWindowFactory>(ZkFeatureLibrary::resolve("libzk_home.so", "zkCreateHomeWindow"));
    return factory(parent);
}

ZkHomeWindow::ZkHomeWindow(QWidget* parent)
    : BaseFramelessWidget(parent)
{
}
